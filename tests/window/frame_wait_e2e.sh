#!/usr/bin/env bash
# Where the main window opens under a window manager that answers the frame
# question late (x11_slow_frame_wm, which draws no frame, so the window's
# place is where the program put it). "listed": the manager lists the
# request and answers 1.5 s later; the program waits for the answer and the
# window opens inside the frame the layout places. "unlisted": the manager
# does not list the request (yet would answer it at once): the program must
# not ask, so the window opens, with no frame assumed, where the layout
# places the outer frame. "late": the manager lists the request but answers
# only after the program stopped waiting; it sets the window's extents when it
# maps it, and the program then moves its window inside the frame.
# Usage: FORM1_LAYOUT=FILE frame_wait_e2e.sh PROGRAM CLOSE-HELPER ARTIFACT-DIR WM-HELPER MODE
set -euo pipefail
program=$1 close_window=$2 artifacts=$3 slow_wm=$4 mode=$5
e2e_name=frame_wait_e2e_$mode e2e_screen="-screen 0 1280x1024x24"
# shellcheck source=e2e_common.sh
. "$(dirname "$0")/e2e_common.sh"

left=3 right=5 top=21 bottom=4
inside="$((form_left + left)) $((form_top + top)) $((form_width - left - right))"
inside+=" $((form_height - top - bottom))"
case $mode in
  listed) delay=1500 listing=listed expected=$inside ;;
  unlisted) delay=100 listing=unlisted expected="$form_left $form_top $form_width $form_height" ;;
  late) delay=30000 listing=listed expected=$inside ;;
  *) fail "unknown mode $mode" ;;
esac
"$slow_wm" "$delay" "$listing" "$left" "$right" "$top" "$bottom" >>"$home/wm.log" 2>&1 &
wm=$!
wait_for_wm || fail "the window manager did not start: $(cat "$home/wm.log")"

"$program" &
pid=$!
# The first place the window is seen at: it must open in place, not get there.
e2e_tries=400 wait_for named_window "$main_caption" >/dev/null ||
  fail "no window captioned \"$main_caption\""
main=$(named_window "$main_caption")
place=$(geometry "$main")
if [ "$mode" = late ]; then
  wait_for eval 'place=$(geometry "$main"); [ "$place" = "$expected" ]' ||
    fail "window at $place, expected $expected"
  # Moved once: it stays.
  sleep 0.5
  place=$(geometry "$main")
fi
[ "$place" = "$expected" ] || fail "window at $place, expected $expected"
stop
echo "frame wait end to end, $mode: ok"
