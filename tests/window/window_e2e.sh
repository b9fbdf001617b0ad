#!/usr/bin/env bash
# The window program as a user meets it, on an X server of its own: find the
# window by its caption, check where it stands, type coordinates with real
# key events, press the button, copy the result line through the clipboard;
# then a letter in a field brings up the message box; close both; nothing is
# left in HOME.
# With "framed" it runs under a window manager instead and checks only that
# the outer frame, title bar included, stands where the layout puts it.
# Usage: FORM1_LAYOUT=FILE window_e2e.sh PROGRAM CLOSE-HELPER ARTIFACT-DIR [framed]
set -euo pipefail
program=$1 close_window=$2 artifacts=$3 mode=${4:-bare}
e2e_name=window_e2e_$mode e2e_screen="-screen 0 1280x1024x24"
# shellcheck source=e2e_common.sh
. "$(dirname "$0")/e2e_common.sh"

expected_frame="$form_left,$form_top,$form_width,$form_height"

if [ "$mode" = framed ]; then
  start_openbox
fi

"$program" &
pid=$!
wait_for named_window "$main_caption" >/dev/null || fail "no window captioned \"$main_caption\""
main=$(named_window "$main_caption")

if [ "$mode" = framed ]; then
  wait_for eval '[ -n "$(xprop -id "$main" _NET_FRAME_EXTENTS | sed -n "s/.*= //p")" ]' ||
    fail "the window manager reported no frame extents"
  # The program moves its window once it knows the frame, so the place (and
  # the extents) may still change for a moment after the extents appear.
  outer=
  wait_for eval 'outer=$(outer_frame "$main" | tr " " ,); [ "$outer" = "$expected_frame" ]' ||
    fail "outer frame at $outer, expected $expected_frame"
  stop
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
line=$(copy_focused)
expected='Пересечение состоит из одной точки(1;0;0)'
[ "$line" = "$expected" ] || fail "result box holds \"$line\", expected \"$expected\""

# A letter in Edit1: the press raises and the message box comes up.
click_on Edit1
xdotool key ctrl+a
xdotool type a
click_on Button1
dismiss_message_box || fail "no message box came up"
kill -0 "$pid" 2>/dev/null || fail "the program ended with the message box"

# The frame's close button ends the program.
stop
# Focus, keys, the clipboard and a message box: still nothing kept between
# runs, not even the toolkit's preference files.
kept=$(cd "$home" && find . -mindepth 1 | head -n 5)
[ -z "$kept" ] || fail "the program wrote into HOME: $kept"
echo "window end to end: ok"
