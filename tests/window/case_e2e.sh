#!/usr/bin/env bash
# A case from the command line, end to end on an X server of its own: the
# window opens with the twelve texts in its fields and «Найти» pressed once.
# A crossing pair gives its line (and, with --view, its picture) and leaves
# the focus on the button; a text that is not a number brings up the
# message box of that press, and the window stays usable with the texts.
# Usage: FORM1_LAYOUT=FILE case_e2e.sh PROGRAM CLOSE-HELPER ARTIFACT-DIR
set -euo pipefail
program=$1 close_window=$2 artifacts=$3
e2e_name=case_e2e e2e_screen="-screen 0 1920x1200x24"
# shellcheck source=e2e_common.sh
. "$(dirname "$0")/e2e_common.sh"

crossing='Пересечение состоит из одной точки(1;0;0)'
common=D62728  # the view's ink for the common part

count_named() { [ "$(named_windows "$1" | grep -c .)" -eq "$2" ]; }
some_named() { [ -n "$(named_windows "$1")" ]; }

start() {  # ARGS...
  "$program" "$@" &
  pid=$!
  wait_for some_named "$main_caption" || fail "$*: no main window"
  # A message box has the same caption, and its window is made after the main one's.
  main=$(named_windows "$main_caption" | sort -n | head -n 1)
}

copy_result_line() {
  click_on Memo1
  got=$(copy_focused)
}

# --- A crossing pair with --view, the view's option after the numbers.
start 0 0 0 2 0 0 1 -1 0 1 1 0 --view
wait_for count_named "$view_caption" 1 || fail "no view window"
view=$(named_windows "$view_caption")
sleep 0.5
count_named "$main_caption" 1 || fail "a message box came up for a crossing pair"
# The focus is still on the button: eight Tabs lead into Edit8, which holds -1.
xdotool windowfocus --sync "$main"
for _ in $(seq 8); do xdotool key --clearmodifiers Tab; done
got=$(copy_focused)
[ "$got" = "-1" ] || fail "Edit8 holds \"$got\" after eight Tabs, expected \"-1\""
copy_result_line
[ "$got" = "$crossing" ] || fail "the result box holds \"$got\", expected \"$crossing\""
import -window "$view" "$artifacts/case_e2e_view.png"
red=$(convert "$artifacts/case_e2e_view.png" -format %c histogram:info:- |
  grep -ic "#$common" || true)
[ "$red" -gt 0 ] || fail "the view does not draw the common point"
stop

# --- A text that is not a number: the press's message box, the box left empty.
start -- 0 0 0 2 0 0 1 -1 0 1 1 abc
dismiss_message_box || fail "no message box came up for «abc»"
kill -0 "$pid" 2>/dev/null || fail "the program ended with the message box"
copy_result_line
[ "$got" = - ] || fail "the result box holds \"$got\" after the error, expected nothing"
# Edit12 put right, the other eleven as given make the crossing pair.
click_field 12
xdotool key ctrl+a
xdotool type 0
click_on Button1
sleep 0.2
copy_result_line
[ "$got" = "$crossing" ] || fail "after putting Edit12 right the box holds \"$got\""
stop
echo "case from the command line end to end: ok"
