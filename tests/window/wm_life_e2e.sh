#!/usr/bin/env bash
# The window keeps the user's work through what a window manager does to it,
# on an X server of its own under openbox: with --view, fields typed and a
# pair found, the focus in Edit5; then each window minimised and restored,
# a switch to another workspace and back, openbox stopped, killed, replaced
# and started again. After each: the process lives, both windows are there,
# every field and the result line hold what they held, the focus is where it
# was, and the view draws what it drew. Closing the view leaves the program
# running; only closing the main window (Alt+F4) ends it, with status 0.
# Usage: wm_life_e2e.sh PROGRAM CLOSE-HELPER ARTIFACT-DIR
set -euo pipefail
program=$1 close_window=$2 artifacts=$3
# wait_for: ten seconds at most.
e2e_name=wm_life_e2e e2e_screen="-screen 0 1280x1024x24" e2e_tries=200
# shellcheck source=e2e_common.sh
. "$(dirname "$0")/e2e_common.sh"

# Minimised windows count too.
windows() { xdotool search --pid "$pid" 2>/dev/null || true; }
# Managed: reparented into a frame, no longer a child of the root.
framed() { ! xwininfo -tree -id "$1" 2>/dev/null | grep -q 'Parent window id: .*(the root window)'; }
wm_ready() {
  wait_for_wm || fail "openbox did not start again"
  wait_for eval 'xprop -root _NET_SUPPORTED | grep -q _NET_ACTIVE_WINDOW' ||
    fail "openbox does not say what it supports"
  wait_for framed "$main" || fail "openbox did not take the main window"
  wait_for framed "$view" || fail "openbox did not take the view"
}
state() { xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/^[[:space:]]*window state: //p'; }

values=(0 0 0 2 0 0 1 -1 0 1 1 0)
expected_line='Пересечение состоит из одной точки(1;0;0)'

is_normal() { [ "$(state "$1")" = Normal ]; }
activate() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowactivate "$1"
  wait_for is_normal "$1" || fail "window $1 did not come back"
  sleep 0.2
}

# Each field read through the clipboard, the result box too; the focus ends
# back in Edit5, where it stood.
check_work() {  # WHAT
  local i text
  activate "$main"
  # Whatever the window's own focus was, typing goes on in Edit5.
  [ "$(copy_focused)" = "${values[4]}" ] || fail "after $1: the focus left Edit5"
  for i in "${!values[@]}"; do
    click_field $((i + 1))
    text=$(copy_focused)
    [ "$text" = "${values[i]}" ] ||
      fail "after $1: ${coordinate_fields[i]} holds \"$text\", not \"${values[i]}\""
  done
  click_on Memo1
  text=$(copy_focused)
  [ "$text" = "$expected_line" ] || fail "after $1: the result box holds \"$text\""
  click_on Edit5
  activate "$view"
  import -window "$view" "$home/view-now.png"
  differ=$(compare -metric AE "$home/view-before.png" "$home/view-now.png" null: 2>&1 || true)
  [ "$differ" = 0 ] || fail "after $1: the view draws something else ($differ pixels differ)"
  echo "kept after $1"
}

start_openbox

start_with_view
wait_for eval '[ "$(state "$main")" = Normal ] && [ "$(state "$view")" = Normal ]' ||
  fail "the windows were not mapped"

activate "$main"
fill "${values[@]}"
click_on Button1   # «Найти»
sleep 0.3
click_on Edit5
activate "$view"
import -window "$view" "$home/view-before.png"
check_work "typing"

xdotool windowminimize --sync "$main" 2>/dev/null || xdotool windowminimize "$main"
wait_for eval '[ "$(state "$main")" = Iconic ]' || fail "the main window was not minimised"
sleep 0.3
alive "minimising the main window"
check_work "minimising and restoring the main window"

xdotool windowminimize "$view"
wait_for eval '[ "$(state "$view")" = Iconic ]' || fail "the view was not minimised"
sleep 0.3
alive "minimising the view"
check_work "minimising and restoring the view"

# Both at once, each restored by _NET_ACTIVE_WINDOW (windowactivate).
xdotool windowminimize "$main"
xdotool windowminimize "$view"
wait_for eval '[ "$(state "$main")" = Iconic ] && [ "$(state "$view")" = Iconic ]' ||
  fail "the two windows were not minimised"
alive "minimising both windows"
check_work "minimising and restoring both windows"

xdotool set_desktop 1
wait_for eval '[ "$(xdotool get_desktop)" = 1 ]' || fail "no second workspace"
sleep 0.3
alive "moving to another workspace"
xdotool set_desktop 0
check_work "moving to another workspace and back"

kill -TERM "$wm"
wait "$wm" 2>/dev/null || true
wm=
sleep 0.5
alive "stopping the window manager"
start_wm
wm_ready
check_work "stopping and restarting the window manager"

kill -KILL "$wm"
wait "$wm" 2>/dev/null || true
wm=
sleep 0.5
alive "killing the window manager"
start_wm
wm_ready
check_work "killing and restarting the window manager"

# With the main window minimised, a new openbox replaces the running one.
xdotool windowminimize "$main"
wait_for eval '[ "$(state "$main")" = Iconic ]' || fail "the main window was not minimised"
old=$wm
start_wm --replace
wait_for eval '! kill -0 "$old" 2>/dev/null' || fail "the old openbox did not give way"
wm_ready
alive "replacing the window manager"
check_work "replacing the window manager"

# The view's close button closes the view alone.
"$close_window" "$view"
wait_for eval '[ -z "$(xwininfo -id "$view" 2>/dev/null | grep "IsViewable")" ]' ||
  fail "the view did not close"
sleep 0.3
alive "closing the view"

# Alt+F4, which openbox turns into the close button's message.
activate "$main"
xdotool key --clearmodifiers alt+F4
wait_for eval '! kill -0 "$pid" 2>/dev/null' ||
  fail "the program is still running after its main window was closed"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "the program exited with status $status"
echo "window life under a window manager: ok"
