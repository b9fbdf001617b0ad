#!/usr/bin/env bash
# Pictures to keep, as a user makes them, on an X server of its own: the
# view's context menu saves the picture through the file chooser as PNG,
# whose pixels are the window's, and as SVG, which is well-formed; the view,
# once closed, opens again from the result box's menu and with Ctrl+3.
# Usage: FORM1_LAYOUT=FILE view_save_e2e.sh PROGRAM CLOSE-HELPER ARTIFACT-DIR
set -euo pipefail
program=$1 close_window=$2 artifacts=$3
e2e_name=view_save_e2e e2e_screen="-screen 0 1920x1200x24"
# shellcheck source=e2e_common.sh
. "$(dirname "$0")/e2e_common.sh"

# The chooser starts in the program's directory, with a name to accept.
program=$(realpath "$program") close_window=$(realpath "$close_window")
cd "$home"
start_with_view 0 0 0 2 0 0 1 -1 0 1 1 0
sleep 0.3  # drawn

# Through the chooser: Return takes the name it suggests; with "bad", Ctrl+V
# and Shift+Insert of bytes that are not UTF-8 in its name field first, which
# must paste nothing (FLTK's own field read past such a text).
save_through_menu() {  # DOWNS FILE CHOOSER-CAPTION [bad]
  xdotool mousemove --window "$view" 240 150 click 3
  sleep 0.3
  local i
  for i in $(seq "$1"); do xdotool key Down; done
  xdotool key Return
  wait_for named_window "$3" >/dev/null || fail "no chooser captioned \"$3\""
  local chooser
  chooser=$(named_window "$3")
  xdotool windowfocus --sync "$chooser"
  if [ "${4:-}" = bad ]; then
    printf 'abc\xff' | offer clipboard  # bytes that are not UTF-8
    xdotool key ctrl+v shift+Insert
    sleep 0.3
    kill -0 "$pid" 2>/dev/null || fail "a paste of bytes that are not UTF-8 into the chooser ended the program"
  fi
  xdotool key Return
  wait_for test -s "$2" || fail "nothing was saved in $2"
  wait_for eval '[ -z "$(named_windows "$3")" ]' || fail "the chooser stayed open"
}

save_through_menu 1 "$home/intersect3d.png" 'Сохранить рисунок как PNG' bad
import -window "$view" "$home/window.png"
differing=$(compare -metric AE "$home/intersect3d.png" "$home/window.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "the saved PNG differs from the window in $differing pixels"

save_through_menu 2 "$home/intersect3d.svg" 'Сохранить рисунок как SVG'
xmllint --noout "$home/intersect3d.svg" || fail "the saved SVG is not well-formed"
grep -q '>(1;0;0)</text>' "$home/intersect3d.svg" ||
  fail "the SVG lacks the common point's coordinates"

# Closed, then opened again: from the result box's menu, then by the key.
reopened() { [ -n "$(named_windows "$view_caption")" ]; }
closed() { ! reopened; }
"$close_window" "$view"
wait_for closed || fail "the view did not close"
kill -0 "$pid" 2>/dev/null || fail "closing the view ended the program"
menu memo Down Down Down
wait_for reopened || fail "the result box's menu did not open the view again"
view=$(named_window "$view_caption")
"$close_window" "$view"
wait_for closed || fail "the view did not close again"
xdotool windowfocus --sync "$main"
xdotool key ctrl+3
wait_for reopened || fail "Ctrl+3 did not open the view again"

stop
echo "view pictures and reopening: ok"
