#!/usr/bin/env bash
# The view on a screen of the given size, under openbox or with no window
# manager: its outer frame wholly on the screen, and no part of it covered
# by the main window, when both have opened and again after a click in the
# main window. What is on top is asked of the X server, point by point over
# the view (the window the pointer is in).
# Usage: FORM1_LAYOUT=FILE view_cover_e2e.sh PROGRAM CLOSE-HELPER ARTIFACT-DIR WIDTHxHEIGHT openbox|bare
set -euo pipefail
program=$1 close_window=$2 artifacts=$3 screen=$4 wm_kind=$5
e2e_name="view_cover_${screen}_$wm_kind" e2e_screen="-screen 0 ${screen}x24"
e2e_context="$screen, $wm_kind"
# shellcheck source=e2e_common.sh
. "$(dirname "$0")/e2e_common.sh"

read -r sw sh <<<"${screen/x/ }"

top_level() {  # WINDOW: the child of the root that holds it (a frame, if any)
  local w=$1 parent
  while :; do
    parent=$(xwininfo -tree -id "$w" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    [ -z "$parent" ] || [ "$((parent))" -eq "$((root))" ] && { echo "$((w))"; return; }
    w=$parent
  done
}
root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')

# Every point of a grid over the view's client area (its edges included)
# that is on the screen shows the view.
uncovered() {  # WHEN
  local x y w h i j px py under view_top
  read -r x y w h <<<"$(geometry "$view")"
  view_top=$(top_level "$view")
  for i in 0 1 2 3 4 5 6; do
    for j in 0 1 2 3 4 5 6; do
      px=$((x + (w - 1) * i / 6)) py=$((y + (h - 1) * j / 6))
      [ "$px" -lt "$sw" ] && [ "$py" -lt "$sh" ] || continue
      xdotool mousemove --sync "$px" "$py" 2>/dev/null || xdotool mousemove "$px" "$py"
      under=$(xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p')
      [ "$under" = "$view" ] || [ "$(top_level "$under")" = "$view_top" ] ||
        fail "$1: at $px,$py the view is covered by window $under ($(xdotool getwindowname "$under" 2>/dev/null || true))"
    done
  done
}

[ "$wm_kind" = openbox ] && start_openbox
start_with_view
frames=$(settled_frames) || fail "the frames did not settle"
read -r vx vy vw vh <<<"${frames#*;}"
echo "$screen, $wm_kind: main ${frames%;*}, view $vx $vy $vw $vh"
[ "$vx" -ge 0 ] && [ "$vy" -ge 0 ] && [ $((vx + vw)) -le "$sw" ] && [ $((vy + vh)) -le "$sh" ] ||
  fail "the view is not wholly on the screen"
[ "$vw" -ge 120 ] && [ "$vh" -ge 120 ] || fail "the view is only ${vw}x$vh"
uncovered "opened"

# A click in the main window, away from the view: in the first field, or
# else at the main window's first point that the view leaves free.
read -r mx my mw mh <<<"$(geometry "$main")"
read -r x y w h <<<"$(geometry "$view")"
free_point() {
  local px py
  for px in $((mx + Edit1_left + Edit1_width / 2)) $(seq "$mx" 7 $((mx + mw - 1))); do
    for py in $((my + Edit1_top + Edit1_height / 2)) $(seq "$my" 7 $((my + mh - 1))); do
      [ "$px" -ge 0 ] && [ "$py" -ge 0 ] && [ "$px" -lt "$sw" ] && [ "$py" -lt "$sh" ] || continue
      [ "$px" -ge "$x" ] && [ "$px" -lt $((x + w)) ] && [ "$py" -ge "$y" ] &&
        [ "$py" -lt $((y + h)) ] && continue
      echo "$px $py"
      return 0
    done
  done
  return 1
}
point=$(free_point) || fail "the view leaves no point of the main window free"
# shellcheck disable=SC2086  # x and y
xdotool mousemove $point click 1
sleep 0.5
uncovered "after a click in the main window"

stop
echo "view never covered ($screen, $wm_kind): ok"
