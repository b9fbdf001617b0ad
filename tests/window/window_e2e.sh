#!/usr/bin/env bash
# The window program as a user meets it, on an X server of its own: find the
# window by its caption, check where it stands, type coordinates with real
# key events, press the button, copy the result line through the clipboard;
# then a letter in a field brings up the message box; close both; nothing is
# left in HOME.
# With "framed" it runs under a window manager instead and checks only that
# the outer frame, title bar included, stands where the layout puts it.
# Where the window and its controls stand comes from the file FORM1_LAYOUT
# names, which the build writes from the stored layout.
# Usage: FORM1_LAYOUT=FILE window_e2e.sh PROGRAM CLOSE-HELPER ARTIFACT-DIR [framed]
set -euo pipefail
program=$1 close_window=$2 artifacts=$3 mode=${4:-bare}
e2e_name=window_e2e_$mode e2e_screen="-screen 0 1280x1024x24"
# shellcheck source=e2e_common.sh
. "$(dirname "$0")/e2e_common.sh"

# shellcheck source=/dev/null
. "$FORM1_LAYOUT"
expected_frame="$form_left,$form_top,$form_width,$form_height"
caption='Определение пересечения двух отрезков'

wait_for_windows() {  # COUNT
  local i list
  for i in $(seq 100); do
    list=$(named_windows "$caption")
    [ "$(printf '%s' "$list" | grep -c .)" -eq "$1" ] && { printf '%s\n' "$list"; return 0; }
    sleep 0.05
  done
  return 1
}

if [ "$mode" = framed ]; then
  start_openbox
fi

"$program" &
pid=$!
main=$(wait_for_windows 1) || fail "no window captioned \"$caption\""

if [ "$mode" = framed ]; then
  extents=
  for i in $(seq 100); do
    extents=$(xprop -id "$main" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
    [ -n "$extents" ] && break
    sleep 0.05
  done
  [ -n "$extents" ] || fail "the window manager reported no frame extents"
  # The program moves its window once it knows the frame, so the place (and
  # the extents) may still change for a moment after the extents appear.
  for i in $(seq 100); do
    extents=$(xprop -id "$main" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
    IFS=, read -r left right top bottom <<<"$extents"
    # xwininfo's absolute corner is the client area's; xdotool's is not,
    # under a reparenting window manager.
    info=$(xwininfo -id "$main")
    X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    WIDTH=$(sed -n 's/^ *Width: *//p' <<<"$info")
    HEIGHT=$(sed -n 's/^ *Height: *//p' <<<"$info")
    outer="$((X - left)),$((Y - top)),$((WIDTH + left + right)),$((HEIGHT + top + bottom))"
    [ "$outer" = "$expected_frame" ] && break
    sleep 0.05
  done
  [ "$outer" = "$expected_frame" ] ||
    fail "outer frame at $outer (frame $extents), expected $expected_frame"
  "$close_window" "$main"
  for i in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$pid" 2>/dev/null && fail "the program is still running after its window was closed"
  pid=
  echo "window end to end, framed: ok"
  exit 0
fi


eval "$(xdotool getwindowgeometry --shell "$main")"
[ "$X,$Y,$WIDTH,$HEIGHT" = "$expected_frame" ] ||
  fail "window at $X,$Y size ${WIDTH}x$HEIGHT, expected $expected_frame"

xdotool windowfocus --sync "$main"
# The focus starts on the button: Tab leads into Edit1, then field by field.
for value in 0 0 0 2 0 0 1 -1 0 1 1 0; do
  xdotool key --clearmodifiers Tab
  xdotool type --delay 5 -- "$value"
done
xdotool key Escape  # must not close the window
click_on Button1   # "Найти"
sleep 0.2
click_on Memo1
xdotool key ctrl+a ctrl+c
sleep 0.2
line=$(xclip -o -selection clipboard 2>/dev/null || true)
expected='Пересечение состоит из одной точки(1;0;0)'
[ "$line" = "$expected" ] || fail "result box holds \"$line\", expected \"$expected\""

# A letter in Edit1: the press raises and the message box comes up.
click_on Edit1
xdotool key ctrl+a
xdotool type a
click_on Button1
windows=$(wait_for_windows 2) || fail "no message box came up"
box=$(printf '%s\n' "$windows" | grep -vx "$main" | head -n 1)
xdotool windowfocus --sync "$box"
xdotool key Return
wait_for_windows 1 >/dev/null || fail "the message box did not close on Enter"
kill -0 "$pid" 2>/dev/null || fail "the program ended with the message box"

# The frame's close button ends the program.
"$close_window" "$main"
for i in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$pid" 2>/dev/null && fail "the program is still running after its window was closed"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "the program exited with status $status"
# Focus, keys, the clipboard and a message box: still nothing kept between
# runs, not even the toolkit's preference files.
kept=$(cd "$home" && find . -mindepth 1 | head -n 5)
[ -z "$kept" ] || fail "the program wrote into HOME: $kept"
echo "window end to end: ok"
