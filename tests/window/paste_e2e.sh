#!/usr/bin/env bash
# Pastes into the window as a user makes them, on an X server of its own:
# texts put on the clipboard or the primary selection by xclip, pasted with
# Ctrl+V, the middle button and the fields' context menu; the fields read
# back through «Копировать как строку», the result box through its own
# context menu. A text of twelve numbers fills the twelve fields and leaves
# the result box alone, any other text goes into the field; pastes of 1, 2
# and 16 MiB arrive whole (the last byte decides the answer). The comma run
# uses the ru_RU.UTF-8 locale.
# With "bytes" and x11_selection_owner, the checks a paste gets before the
# toolkit sees it instead: text that is not UTF-8, answers that are not
# text, a field's text and the paste of 1 GiB together, an owner too slow in
# all; each refused with a message box and the fields read back as they were.
# Usage: paste_e2e.sh PROGRAM CLOSE-HELPER ARTIFACT-DIR [bytes OWNER-HELPER]
set -euo pipefail
program=$1 close_window=$2 artifacts=$3 part=${4:-} owner=${5:-}
e2e_name=paste_e2e e2e_screen="-screen 0 1280x1024x24"
# shellcheck source=e2e_common.sh
. "$(dirname "$0")/e2e_common.sh"

point='Пересечение состоит из одной точки'

captioned() { named_windows "$main_caption"; }  # those named as the main window
count_is() { [ "$(captioned | grep -c .)" -eq "$1" ]; }

start() {  # the program in the locale given
  env "$@" "$program" &
  pid=$!
  wait_for count_is 1 || fail "no window"
  main=$(captioned)
  xdotool windowfocus --sync "$main"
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
press_find() { click_on Button1; sleep 0.3; }

# The fields filled with 1 … 12, then TEXT pasted into field FIELD, after
# its end: by Ctrl+V, the middle button or the field's «Вставить»;
# «Вставить строку из 12 чисел» over the field (menu-line); Ctrl+V into the
# result box (memo); Ctrl+V of what x11_selection_owner serves, TEXT its
# arguments (owner). The program must live on.
paste_into() {  # WHAT HOW FIELD TEXT
  local what=$1 how=$2 field=$3 text=$4
  fill 1 2 3 4 5 6 7 8 9 10 11 12
  # shellcheck disable=SC2086  # the owner's arguments are words
  case $how in
    ctrl+v) printf '%b' "$text" | offer clipboard; click_field "$field"; xdotool key End ctrl+v ;;
    middle) click_field "$field"; xdotool key End; printf '%b' "$text" | offer primary
            click_field "$field" 2 ;;
    menu) printf '%b' "$text" | offer clipboard; click_field "$field"; xdotool key End
          menu "$field" Down ;;
    menu-line) printf '%b' "$text" | offer clipboard; menu "$field" Up ;;
    memo) printf '%b' "$text" | offer clipboard; click_on Memo1; xdotool key ctrl+v ;;
    owner) "$owner" clipboard $text; click_field "$field"; xdotool key End ctrl+v ;;
  esac
  sleep 0.2
  alive "$what"
}

if [ "$part" = bytes ]; then
  # The bytes of field N, in hex, read back through the clipboard.
  field_bytes() {  # N
    clear_clipboard
    click_field "$1"
    xdotool key ctrl+a ctrl+c
    sleep 0.05
    xclip -o -selection clipboard 2>/dev/null | od -An -v -tx1 | tr -d ' \n'
  }
  field_holds() { [ "$(field_bytes "$1")" = "$(hex "$2")" ]; }  # N TEXT
  hex() { printf '%b' "$1" | od -An -v -tx1 | tr -d ' \n'; }  # TEXT
  # How the text is pasted into which field, the text, and what the field
  # then holds ("refused": a message and the field as it was).
  check_bytes() {  # WHAT HOW FIELD TEXT EXPECTED
    local what=$1 how=$2 field=$3 text=$4 expected=$5 got
    paste_into "$what" "$how" "$field" "$text"
    if [ "$expected" = refused ]; then
      dismiss_message_box || fail "$what: no message box"
      expected=$field
    elif e2e_tries=20 dismiss_message_box; then
      fail "$what: a message box"
    fi
    # A slow owner's pieces keep the window busy until the last.
    wait_for field_holds "$field" "$expected" ||
      fail "$what: field $field holds the bytes $(field_bytes "$field"), expected $(hex "$expected")"
    # Twelve numbers read back in one copy as a line, other texts field by field.
    if [ "$expected" = "$field" ]; then
      got=$(fields_line)
      [ "$got" = "1 2 3 4 5 6 7 8 9 10 11 12" ] || fail "$what: the fields read \"$got\""
    else
      got=$(fields)
      [ "$got" = "$(filled "$field" "$expected")" ] || fail "$what: the fields read \"$got\""
    fi
    [ "$(result_line)" = "$kept_line" ] || fail "$what: the result box changed"
    echo "paste: $what"
  }
  filled() {  # FIELD TEXT: what fields reads after fill 1 … 12 and FIELD given TEXT
    local i all=
    for i in $(seq 12); do
      if [ "$i" = "$1" ]; then all+="${all:+|}$(printf '%b' "$2")"; else all+="${all:+|}$i"; fi
    done
    echo "$all"
  }

  start LC_ALL=C.UTF-8
  fill 0 0 0 2 0 0 1 -1 0 1 1 0
  press_find
  kept_line="$point(1;0;0)"
  check_bytes "Ctrl+V, a text ending in 0xFF" ctrl+v 5 'abc\xff' refused
  check_bytes "middle button, a text ending in 0xFC" middle 3 'abc\xfc' refused
  check_bytes "context menu Вставить, an overlong slash" menu 4 '\xc0\xaf' refused
  check_bytes "Ctrl+V, a sequence cut short" ctrl+v 1 '1 2\xe2\x82' refused
  check_bytes "Ctrl+V, a lone continuation byte" ctrl+v 2 'a\x80b' refused
  check_bytes "Ctrl+V, a surrogate" ctrl+v 7 '\xed\xa0\x80' refused
  check_bytes "Ctrl+V into the result box, a text ending in 0xFF" memo 8 'abc\xff' refused
  check_bytes "Ctrl+V, well-formed UTF-8" ctrl+v 5 'x\xe2\x82\xacy' '5x\xe2\x82\xacy'
  check_bytes "an owner answering in 32-bit items" owner 2 'format32 12345' refused
  check_bytes "an owner answering with an image" owner 9 'type image/png abc' refused
  check_bytes "an owner answering Latin-1 as STRING" owner 10 "type STRING caf$(printf '\xe9')" \
    '10caf\xc3\xa9'
  check_bytes "an owner slow within the limits" owner 6 'pieces 1000 77' 677

  # Ten pieces 4 s apart, each within the 5 s of silence allowed: refused
  # when the whole transfer's 30 s are up, not pasted after 44 s.
  fill 1 2 3 4 5 6 7 8 9 10 11 12
  "$owner" clipboard pieces 4000 0123456789
  click_field 11
  xdotool key End
  began=$(date +%s%N)
  xdotool key ctrl+v
  e2e_tries=800 dismiss_message_box || fail "a slow owner: no message box within 40 s"
  took=$((($(date +%s%N) - began) / 1000000))
  [ "$took" -ge 29500 ] || fail "a slow owner: refused after $took ms, before its 30 s were up"
  got=$(fields_line)
  [ "$got" = "1 2 3 4 5 6 7 8 9 10 11 12" ] || fail "a slow owner: the fields read \"$got\""
  echo "paste: an owner too slow in all, refused after $took ms"

  # 1 GiB into a field that holds one byte: refused whole, the field as it was.
  fill 1 2 3 0 5 6 7 8 9 10 11 12
  { head -c $((1024 * 1024 * 1024 - 1)) /dev/zero | tr '\0' '0'; printf 2; } | offer clipboard
  click_field 4
  xdotool key End ctrl+v
  e2e_tries=1200 dismiss_message_box || fail "1 GiB into a field of one byte: no message box"
  [ "$(field_bytes 4)" = "$(hex 0)" ] || fail "1 GiB into a field of one byte: it changed"
  echo "paste: 1 GiB into a field of one byte refused"
  stop
  echo "pastes checked end to end: ok"
  exit 0
fi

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
  paste_into "$what" "$how" "$field" "$text"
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
dismiss_message_box || fail "no message box for a line of eleven numbers"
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
