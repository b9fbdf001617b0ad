#!/usr/bin/env bash
# The context menus under keys that come while the pointer is off them: a
# field's and the result box's menu popped up with the right button, the
# pointer moved away, then a key, then Escape. The program lives on, and the
# twelve typed numbers and the result line are still there. Run under openbox
# or with no window manager at all.
# Usage: menu_keys_e2e.sh PROGRAM CLOSE-HELPER ARTIFACT-DIR openbox|bare
set -euo pipefail
program=$1 close_window=$2 artifacts=$3 wm_kind=$4
e2e_name="menu_keys_e2e_$wm_kind" e2e_screen="-screen 0 1280x1024x24" e2e_context=$wm_kind
# shellcheck source=e2e_common.sh
. "$(dirname "$0")/e2e_common.sh"

captioned() { named_windows "$main_caption"; }

# The menu of CONTROL, the pointer moved off it (up and left of where the
# menu opens, over the main window), KEYS, then Escape for whatever is left.
off_menu() {  # CONTROL KEYS...
  local control=$1 x y
  shift
  read -r x y <<<"$(middle_of "$control")"
  xdotool mousemove --window "$main" "$x" "$y" click 3
  sleep 0.2
  xdotool mousemove --window "$main" $((x - 15)) $((y - 12))
  sleep 0.1
  xdotool key "$@"
  sleep 0.1
  xdotool key Escape
  sleep 0.2
}

[ "$wm_kind" = openbox ] && start_openbox
"$program" &
pid=$!
wait_for eval '[ "$(captioned | grep -c .)" -eq 1 ]' || fail "no window"
main=$(captioned)
xdotool windowfocus --sync "$main"

typed=(0 0 0 2 0 0 1 -1 0 1 1 0)
fill "${typed[@]}"
click_on Button1
sleep 0.3
line='Пересечение состоит из одной точки(1;0;0)'
[ "$(result_line)" = "$line" ] || fail "the result box holds \"$(result_line)\""

# The keys that move the menu's choice backward (those FLTK's own menu
# crashed on with the pointer off it), those that move it forward, and the
# rest of the keys a menu knows, each also twice in a row; then those that
# close it, once (a second would reach the control).
moving=(BackSpace shift+Tab shift+ISO_Left_Tab Up shift+Up ctrl+BackSpace
  Down Tab Left Right Home End Page_Up Page_Down)
closing=(space Return KP_Enter)
for control in Edit5 Memo1; do
  for key in "${moving[@]}" "${closing[@]}"; do
    e2e_context="$wm_kind, $key over the menu of $control"
    off_menu "$control" "$key"
    alive "$key"
  done
  for key in "${moving[@]}"; do
    e2e_context="$wm_kind, $key twice over the menu of $control"
    off_menu "$control" "$key" "$key"
    alive "$key twice"
  done
done
e2e_context=$wm_kind
[ "$(fields_line)" = "${typed[*]}" ] || fail "the fields read \"$(fields_line)\""
[ "$(result_line)" = "$line" ] || fail "the result box now holds \"$(result_line)\""

stop
echo "context menu keys ($wm_kind): ok"
