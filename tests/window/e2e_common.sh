# What the end-to-end window scripts share, sourced after `set -euo pipefail`
# with the script's own arguments: the run moved onto an X server of its own,
# a HOME of its own, fail() with a screenshot of the screen, cleanup of the
# program ($pid) and the window manager ($wm), wait_for, the program's windows
# by caption, openbox started and waited for, the stored layout (the file
# FORM1_LAYOUT names, which the build writes) with clicks on the main
# window's controls where it puts them and typing into the fields, the
# windows' frames, the clipboard and the context menus, the message box,
# and the program's end.
# A script sets before sourcing: artifacts (where the screenshot goes),
# e2e_name (the screenshot's name), e2e_screen (Xvfb's arguments),
# close_window (the helper that closes a window as its close button does);
# it may set e2e_context (said with each failure), e2e_tries (wait_for's
# polls of 0.05 seconds, 100 unless set) and e2e_dpi (the density the
# program draws at, the layout's unless set).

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

main_caption='Определение пересечения двух отрезков'
view_caption='Отрезки и их пересечение'
main= view=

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

# shellcheck source=/dev/null
. "$FORM1_LAYOUT"

# Where the stored layout puts a control of the main window ($main), at
# e2e_dpi: its middle, and a click there.
middle_of() {  # CONTROL
  local left top width height dpi=${e2e_dpi:-$form_dpi}
  eval "left=\$${1}_left top=\$${1}_top width=\$${1}_width height=\$${1}_height"
  echo "$(((left + width / 2) * dpi / form_dpi)) $(((top + height / 2) * dpi / form_dpi))"
}
click_on() {  # CONTROL [BUTTON]
  # shellcheck disable=SC2046  # x and y
  xdotool mousemove --window "$main" $(middle_of "$1") click "${2:-1}"
}
# Coordinate field N (1 to 12) in the layout's order, coordinate_fields.
click_field() { click_on "${coordinate_fields[$1 - 1]}" "${2:-1}"; }  # N [BUTTON]
fill() {  # TWELVE VALUES: each field clicked, emptied and typed into
  local i=1 value
  xdotool windowfocus --sync "$main"
  for value in "$@"; do
    click_field "$i"
    xdotool key ctrl+a BackSpace
    [ -n "$value" ] && xdotool type --delay 5 -- "$value"
    i=$((i + 1))
  done
}

# The program with --view and ARGS: its $pid, and $main and $view once both
# windows show.
start_with_view() {  # ARGS...
  "$program" --view "$@" &
  pid=$!
  wait_for named_window "$main_caption" >/dev/null || fail "no main window"
  wait_for named_window "$view_caption" >/dev/null || fail "no view"
  main=$(named_window "$main_caption")
  view=$(named_window "$view_caption")
}
alive() { kill -0 "$pid" 2>/dev/null || fail "the program ended: $1"; }  # AFTER-WHAT
# The main window closed as its close button does: the program ends with 0.
stop() {
  "$close_window" "$main"
  wait_for eval '! kill -0 "$pid" 2>/dev/null' ||
    fail "the program is still running after its main window was closed"
  local status=0
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq 0 ] || fail "the program exited with status $status"
}

# The message box over the main window, captioned as it is: its window once
# it is there, or false (after e2e_tries polls).
message_box() {
  local box=
  wait_for eval 'box=$(named_windows "$main_caption" | grep -vx "$main" | head -n 1); [ -n "$box" ]' ||
    return 1
  echo "$box"
}
close_message_box() {  # BOX: Enter on it, until it is gone
  local box=$1
  xdotool windowfocus --sync "$box"
  xdotool key Return
  wait_for eval '! named_windows "$main_caption" | grep -qx "$box"' ||
    fail "the message box did not close on Enter"
}
# A message box came and is closed with Enter; false when none came.
dismiss_message_box() {
  local box
  box=$(message_box) || return 1
  close_message_box "$box"
}

# The clipboard. xclip returns before its server owns the selection: until
# the selection gives back what was offered, a paste could still get the
# earlier owner's text. Texts up to 32 MiB are read back whole (16 MiB in
# about a second); of larger ones the first 64 KiB, for a copy takes
# seconds a hundred MiB.
holds() {  # SELECTION FILE
  if [ "$(stat -c %s "$2")" -le $((32 << 20)) ]; then
    xclip -o -selection "$1" 2>/dev/null | cmp -s - "$2"
  else
    cmp -s <(xclip -o -selection "$1" 2>/dev/null | head -c 65536) <(head -c 65536 "$2")
  fi
}
offer() {  # SELECTION: stdin onto it; xclip serves it, holding no pipe open
  local offered="$home/offered.$1"
  cat >"$offered"
  xclip -selection "$1" -i "$offered" >/dev/null 2>&1
  e2e_tries=600 wait_for holds "$1" "$offered" || fail "xclip did not come to own the $1 selection"
  rm -f "$offered"
}
clipboard() { xclip -o -selection clipboard 2>/dev/null || true; }
clear_clipboard() { printf 'x' | offer clipboard; }
# The clipboard once a copy has replaced clear_clipboard's text (or it is
# given up: what is there is then compared).
copied() {
  e2e_tries=200 wait_for eval '[ "$(clipboard)" != x ]' || true
  clipboard
}
# What Ctrl+A Ctrl+C copies from the focused control, "-" when nothing.
copy_focused() {
  printf '%s' - | offer clipboard
  xdotool key --clearmodifiers ctrl+a ctrl+c
  e2e_tries=20 wait_for eval '[ "$(clipboard)" != - ]' || true
  clipboard
}

# A context menu item picked with the keys: Up from the bottom, Down from
# the top (inactive items are passed over).
menu() {  # FIELD-N-OR-memo KEYS...
  local where=$1 before
  shift
  before=$(windows | sort)
  menu_window=
  if [ "$where" = memo ]; then
    click_on Memo1 3
  else
    click_field "$where" 3
  fi
  # Keys go to the menu once its window shows, and the next step waits for
  # it to go, so a slow start sends them nowhere else.
  e2e_tries=600 wait_for eval \
    'menu_window=$(comm -13 <(echo "$before") <(windows | sort) | head -n 1); [ -n "$menu_window" ]' ||
    fail "no context menu over $where"
  xdotool key "$@" Return
  e2e_tries=600 wait_for eval '! windows | grep -qx "$menu_window"' ||
    fail "the context menu over $where stayed"
}
fields_line() {  # the twelve fields through «Копировать как строку»
  clear_clipboard
  menu 1 Up Up
  copied
}
result_line() {  # the result box through Выделить всё and Копировать
  clear_clipboard
  menu memo Up Up
  menu memo Down
  copied
}

# A window's client area as left top width height, and its outer frame:
# with the extents of the window manager this script started, which must
# have given them, or the client area itself when none runs.
geometry() {  # WINDOW
  local info
  info=$(xwininfo -id "$1") || return 1
  echo "$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")" \
    "$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")" \
    "$(sed -n 's/^ *Width: *//p' <<<"$info")" "$(sed -n 's/^ *Height: *//p' <<<"$info")"
}
outer_frame() {  # WINDOW
  local left=0 right=0 top=0 bottom=0 extents x y w h
  if [ -n "$wm" ]; then
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
    [ -n "$extents" ] || return 1
    IFS=, read -r left right top bottom <<<"$extents"
  fi
  read -r x y w h <<<"$(geometry "$1")" || return 1
  echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}
# The frames of $main and $view as "MAIN;VIEW", once they have stood still
# for a moment.
settled_frames() {
  local i before= now
  for i in $(seq 100); do
    now="$(outer_frame "$main" || true);$(outer_frame "$view" || true)"
    [ -n "$before" ] && [ "$now" = "$before" ] && [[ "$now" != ";"* ]] && [[ "$now" != *";" ]] &&
      { echo "$now"; return 0; }
    before=$now
    sleep 0.1
  done
  return 1
}
