#!/usr/bin/env bash
# Pastes into the window as a user makes them, on an X server of its own:
# texts put on the clipboard or the primary selection by xclip, pasted with
# Ctrl+V, the middle button and the fields' context menu; the fields read
# back through «Копировать как строку», the result box through its own
# context menu. A text of twelve numbers fills the twelve fields and leaves
# the result box alone, any other text goes into the field; pastes of 1, 2
# and 16 MiB arrive whole (the last byte decides the answer). The comma run
# uses the ru_RU.UTF-8 locale.
# Usage: paste_e2e.sh PROGRAM CLOSE-HELPER ARTIFACT-DIR
set -euo pipefail
program=$1 close_window=$2 artifacts=$3
e2e_name=paste_e2e e2e_screen="-screen 0 1280x1024x24"
# shellcheck source=e2e_common.sh
. "$(dirname "$0")/e2e_common.sh"

caption='Определение пересечения двух отрезков'
point='Пересечение состоит из одной точки'
main=

captioned() { named_windows "$caption"; }  # those named as the main window
count_is() { [ "$(captioned | grep -c .)" -eq "$1" ]; }
alive() { kill -0 "$pid" 2>/dev/null || fail "the program ended: $1"; }

start() {  # the program in the locale given
  env "$@" "$program" &
  pid=$!
  wait_for count_is 1 || fail "no window"
  main=$(captioned)
  xdotool windowfocus --sync "$main"
}
stop() {
  "$close_window" "$main"
  wait_for eval '! kill -0 "$pid" 2>/dev/null' || fail "the program did not end"
  local status=0
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq 0 ] || fail "the program exited with status $status"
}

# The middle of a control, where the stored layout (the file FORM1_LAYOUT
# names, which the build writes) puts it.
# shellcheck source=/dev/null
. "$FORM1_LAYOUT"
middle_of() {  # CONTROL
  local left top width height
  eval "left=\$${1}_left top=\$${1}_top width=\$${1}_width height=\$${1}_height"
  echo "$((left + width / 2)) $((top + height / 2))"
}
click_on() {  # CONTROL [BUTTON]
  # shellcheck disable=SC2046  # x and y
  xdotool mousemove --window "$main" $(middle_of "$1") click "${2:-1}"
}
click_field() { click_on "Edit$1" "${2:-1}"; }  # N [BUTTON]

# The clipboard's text, emptied before so a stale one never passes.
# xclip's first process ends before the one that serves has taken the
# selection: so until the selection reads back what was offered.
holds() { cmp -s "$2" <(xclip -o -selection "$1" 2>/dev/null); }  # SELECTION FILE
offer() {  # SELECTION: stdin onto it; xclip serves it, holding no pipe open
  cat >"$home/offered"
  xclip -selection "$1" -i "$home/offered" >/dev/null 2>&1
  e2e_tries=600 wait_for holds "$1" "$home/offered" || fail "xclip did not take the $1 selection"
}
clipboard() { xclip -o -selection clipboard 2>/dev/null || true; }
clear_clipboard() { printf 'x' | offer clipboard; }
# The clipboard once a copy has replaced clear_clipboard's text (or it is
# given up: what is there is then compared).
copied() {
  e2e_tries=200 wait_for eval '[ "$(clipboard)" != x ]' || true
  clipboard
}

# A context menu item picked with the keys: Up from the bottom, Down from
# the top (inactive items are passed over).
menu() {  # FIELD-OR-memo KEYS...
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
fields() {  # each field through Ctrl+A Ctrl+C, '|' between
  local i all=
  for i in $(seq 12); do
    clear_clipboard
    click_field "$i"
    xdotool key ctrl+a ctrl+c
    all+="${all:+|}$(copied)"
  done
  echo "$all"
}
result_line() {  # the result box through Выделить всё and Копировать
  clear_clipboard
  menu memo Up Up
  menu memo Down
  copied
}
fill() {  # TWELVE VALUES: each field emptied and typed into
  local i=1 value
  for value in "$@"; do
    click_field "$i"
    xdotool key ctrl+a BackSpace
    [ -n "$value" ] && xdotool type --delay 2 -- "$value"
    i=$((i + 1))
  done
}
press_find() { click_on Button1; sleep 0.3; }

start LC_ALL=C.UTF-8
# A line in the result box that the pastes must leave alone.
fill 0 0 0 2 0 0 1 -1 0 1 1 0
press_find
kept_line="$point(1;0;0)"
[ "$(result_line)" = "$kept_line" ] || fail "the result box holds \"$(result_line)\""

# The paste table: how it is pasted, into which field, the text, and the
# twelve fields after it, as one line.
check_paste() {  # WHAT HOW FIELD TEXT EXPECTED
  local what=$1 how=$2 field=$3 text=$4 expected=$5 got
  fill 1 2 3 4 5 6 7 8 9 10 11 12
  case $how in
    ctrl+v) printf '%b' "$text" | offer clipboard; click_field "$field"; xdotool key End ctrl+v ;;
    middle) click_field "$field"; xdotool key End; printf '%b' "$text" | offer primary
            click_field "$field" 2 ;;
    menu) printf '%b' "$text" | offer clipboard; click_field "$field"; xdotool key End
          menu "$field" Down ;;
    menu-line) printf '%b' "$text" | offer clipboard; menu "$field" Up ;;
  esac
  sleep 0.2
  alive "$what"
  got=$(fields)
  [ "$got" = "$expected" ] || fail "$what: the fields read \"$got\", expected \"$expected\""
  [ "$(result_line)" = "$kept_line" ] || fail "$what: the result box changed"
  echo "paste: $what"
}
crossing='0|0|0|2|0|0|1|-1|0|1|1|0'
check_paste "Ctrl+V, blanks" ctrl+v 1 '0 0 0 2 0 0 1 -1 0 1 1 0' "$crossing"
check_paste "Ctrl+V into Edit12, tabs and newlines" ctrl+v 12 '0\t0\t0\n2\t0\t0\n1\t-1\t0\n1\t1\t0\n' "$crossing"
check_paste "middle button, newlines and blanks" middle 7 '  0 0 0\r\n2 0 0\r\n1 -1 0\r\n1 1 0\r\n' "$crossing"
check_paste "context menu Вставить" menu 5 '0 0 0 2 0 0 1 -1 0 1 1 0' "$crossing"
check_paste "context menu Вставить строку из 12 чисел" menu-line 9 '0 0 0 2 0 0 1 -1 0 1 1 0' "$crossing"
check_paste "Ctrl+V, eleven numbers" ctrl+v 2 '0 0 0 2 0 0 1 -1 0 1 1' \
  "1|20 0 0 2 0 0 1 -1 0 1 1|3|4|5|6|7|8|9|10|11|12"
check_paste "middle button, a number and text" middle 3 '5 abc' "1|2|35 abc|4|5|6|7|8|9|10|11|12"
check_paste "context menu Вставить, a number and text" menu 4 '5 abc\n' \
  "1|2|3|45 abc|5|6|7|8|9|10|11|12"

# «Копировать как строку»: the line the batch tool reads.
fill 0 0 0 2 0 0 1 -1 0 1 1 0
click_field 1
xdotool key Home
xdotool type ' '
[ "$(fields_line)" = '0 0 0 2 0 0 1 -1 0 1 1 0' ] || fail "copied as a line: \"$(fields_line)\""
echo "copy as a line"

# «Вставить строку из 12 чисел» with eleven numbers: a message, the fields kept.
fill 1 2 3 4 5 6 7 8 9 10 11 12
printf '0 0 0 2 0 0 1 -1 0 1 1' | offer clipboard
menu 6 Up
wait_for count_is 2 || fail "no message box for a line of eleven numbers"
box=$(captioned | grep -vx "$main" | head -n 1)
xdotool windowfocus --sync "$box"
xdotool key Return
wait_for count_is 1 || fail "the message box did not close"
[ "$(fields_line)" = "1 2 3 4 5 6 7 8 9 10 11 12" ] || fail "eleven numbers changed the fields"
echo "paste: a line of eleven numbers refused"

# Large pastes, clipboard and primary: Edit4 gets 2 with zeros before it, as
# many as the size asks; the answer is (1;0;0) only if the last byte came.
big() {  # SIZE SELECTION
  local size=$1 selection=$2
  fill 0 0 0 '' 0 0 1 -1 0 1 1 0
  { head -c $((size - 1)) /dev/zero | tr '\0' '0'; printf 2; } >"$home/big"
  if [ "$selection" = clipboard ]; then
    offer clipboard <"$home/big"
    click_field 4
    xdotool key ctrl+v
  else
    click_field 4
    offer primary <"$home/big"
    click_field 4 2
  fi
  sleep 0.5
  alive "a paste of $size bytes from the $selection"
  press_find
  alive "a press after a paste of $size bytes"
  local line
  line=$(result_line)
  [ "$line" = "$point(1;0;0)" ] ||
    fail "a paste of $size bytes from the $selection: the result box holds \"$line\""
  echo "paste: $size bytes from the $selection"
}
for size in 1048576 2097152 16777216; do
  big "$size" clipboard
  big "$size" primary
done
stop

# The comma locale: numbers with commas fill the fields; with points they
# are text.
# The build's own (LOCPATH), which locale -a does not list, or the system's.
if [ "$(LC_ALL=ru_RU.UTF-8 locale decimal_point 2>/dev/null)" = , ]; then
  start LC_ALL=ru_RU.UTF-8
  fill 0 0 0 2 0 0 1 -1 0 1 1 0
  press_find
  kept_line="$point(1;0;0)"
  check_paste "comma locale, commas" ctrl+v 1 '0,5 0 0 2,5 0 0 1,5 -1 0 1,5 1 0\n' \
    "0,5|0|0|2,5|0|0|1,5|-1|0|1,5|1|0"
  [ "$(fields_line)" = '0,5 0 0 2,5 0 0 1,5 -1 0 1,5 1 0' ] ||
    fail "comma locale: copied as a line: \"$(fields_line)\""
  press_find
  kept_line="$point(1,5;0;0)"
  [ "$(result_line)" = "$kept_line" ] || fail "comma locale: \"$(result_line)\""
  check_paste "comma locale, points" ctrl+v 1 '0.5 0 0 2.5 0 0 1.5 -1 0 1.5 1 0' \
    "10.5 0 0 2.5 0 0 1.5 -1 0 1.5 1 0|2|3|4|5|6|7|8|9|10|11|12"
  stop
elif [ -n "${INTERSECT3D_NO_SKIPS:-}" ]; then
  fail "the ru_RU.UTF-8 locale is missing"
else
  echo "SKIPPED: the comma rows, for want of the ru_RU.UTF-8 locale"
fi
echo "pastes end to end: ok"
