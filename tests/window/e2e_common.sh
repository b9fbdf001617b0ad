# What the end-to-end window scripts share, sourced after `set -euo pipefail`
# with the script's own arguments: the run moved onto an X server of its own,
# a HOME of its own, fail() with a screenshot of the screen, cleanup of the
# program ($pid) and the window manager ($wm), wait_for, the program's windows
# by caption, openbox started and waited for, and clicks on the main
# window's controls where the stored layout puts them.
# A script sets before sourcing: artifacts (where the screenshot goes),
# e2e_name (the screenshot's name), e2e_screen (Xvfb's arguments); it may set
# e2e_context (said with each failure) and e2e_tries (wait_for's polls of
# 0.05 seconds, 100 unless set).

if [ -z "${E2E_OWN_DISPLAY:-}" ]; then
  export E2E_OWN_DISPLAY=1
  exec "$(dirname "$0")/../../scripts/own_x_server.sh" "$e2e_screen" "$0" "$@"
fi
# The program's children are not end-to-end scripts.
unset E2E_OWN_DISPLAY

home=$(mktemp -d)
export HOME=$home
pid= wm=

fail() {
  echo "FAIL${e2e_context:+ ($e2e_context)}: $*" >&2
  import -window root "$artifacts/$e2e_name-failure.png" 2>/dev/null &&
    echo "screenshot: $artifacts/$e2e_name-failure.png" >&2
  exit 1
}
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  rm -rf "$home"
}
trap cleanup EXIT

wait_for() {  # COMMAND...: until it succeeds, e2e_tries polls at most
  local i
  for i in $(seq "${e2e_tries:-100}"); do "$@" && return 0; sleep 0.05; done
  return 1
}

windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; }
named_windows() {  # CAPTION; --name cannot match Cyrillic, so compare each name
  local w
  for w in $(windows); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && echo "$w"
  done
  return 0
}
named_window() {  # CAPTION: the first such window, or a failure
  local first
  first=$(named_windows "$1" | head -n 1)
  [ -n "$first" ] && echo "$first"
}

# A window manager that runs now: a stopped one leaves its root property,
# but not the window the property names.
wm_running() {
  local check
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
  [ -n "$check" ] && xprop -id "$check" _NET_WM_NAME >/dev/null 2>&1
}
# Until openbox manages the screen: a loaded machine may take many seconds
# for it, so the deadline is long, and a dead openbox ends the wait at once.
wait_for_wm() {
  local deadline=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$deadline" ]; do
    wm_running && return 0
    [ -n "$wm" ] && ! kill -0 "$wm" 2>/dev/null && { wm_running; return; }
    sleep 0.05
  done
  return 1
}
start_wm() {  # ARGS... for openbox; does not wait
  openbox --sm-disable "$@" >>"$home/openbox.log" 2>&1 &
  wm=$!
}
start_openbox() {
  start_wm
  wait_for_wm || fail "openbox did not start: $(cat "$home/openbox.log")"
}

# Where the stored layout (the file FORM1_LAYOUT names, sourced by the
# script) puts a control of the main window ($main): its middle, and a click
# there.
middle_of() {  # CONTROL
  local left top width height
  eval "left=\$${1}_left top=\$${1}_top width=\$${1}_width height=\$${1}_height"
  echo "$((left + width / 2)) $((top + height / 2))"
}
click_on() {  # CONTROL [BUTTON]
  # shellcheck disable=SC2046  # x and y
  xdotool mousemove --window "$main" $(middle_of "$1") click "${2:-1}"
}
