#!/usr/bin/env bash
# The window program's answers before any window: --help, --version (also
# when standard output cannot take them), arguments it does not know, a case
# of the wrong count of numbers, and no display; then, on an X server of its own, the X
# class its window carries, which the desktop entry's StartupWMClass must name.
# Usage: window_command_line.sh PROGRAM VERSION DESKTOP-ENTRY
set -euo pipefail
program=$1 version=$2 entry=$3

# The X class needs a display; this one is the test's own.
if [ -z "${WINDOW_CLI_DISPLAY:-}" ]; then
  export WINDOW_CLI_DISPLAY=1
  exec "$(dirname "$0")/../../scripts/own_x_server.sh" "-screen 0 640x480x24" "$0" "$@"
fi

fail() { echo "FAIL: $*" >&2; exit 1; }

# run ARGS...: sets out, err and status.
run() {
  local o e
  o=$(mktemp) e=$(mktemp)
  status=0
  "$program" "$@" >"$o" 2>"$e" || status=$?
  out=$(cat "$o") err=$(cat "$e")
  rm -f "$o" "$e"
}

run --help
[ "$status" -eq 0 ] || fail "--help: status $status"
[ -z "$err" ] || fail "--help wrote to stderr: $err"
[[ "$out" == "Использование: intersect3d "* ]] || fail "--help: usage does not open the text: $out"
for option in -display --help --version --view --picture --; do
  grep -q -- "^  \(-h, \)\?$option " <<<"$out" || fail "--help does not list $option: $out"
done
run -h
[ "$status" -eq 0 ] && [[ "$out" == "Использование: intersect3d "* ]] || fail "-h: status $status"

grep -qF 'intersect3d $(sed -n 5p cases.txt)' <<<"$out" || fail "--help shows no case: $out"

run --version
[ "$status" -eq 0 ] && [ "$(head -n 1 <<<"$out")" = "intersect3d $version" ] && [ -z "$err" ] ||
  fail "--version: status $status, out '$out', err '$err'"
grep -qx 'Copyright (c) 2026 The intersect3d developers' <<<"$out" || fail "--version: no copyright: $out"
grep -q '^Лицензия MIT' <<<"$out" || fail "--version names no licence: $out"

# A full disk or a closed stream: status 3 and one line on stderr.
for option in --help --version; do
  for sink in /dev/full closed; do
    status=0
    if [ "$sink" = closed ]; then
      err=$("$program" "$option" 2>&1 >&-) || status=$?
    else
      err=$("$program" "$option" 2>&1 >"$sink") || status=$?
    fi
    [ "$status" -eq 3 ] || fail "$option to $sink: status $status, not 3"
    [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] && [[ "$err" == "intersect3d: не удалось вывести "*": "?* ]] ||
      fail "$option to $sink: $err"
  done
done

# A file name, a short form, a second argument after a good one, a value
# missing, eleven and thirteen numbers of a case.
for args in "segments.txt" "-v" "--help --bogus" "-display" "0 0 0 2 0 0 1 -1 0 1 1" \
  "--view 0 0 0 2 0 0 1 -1 0 1 1 0 5"; do
  # shellcheck disable=SC2086
  run $args
  [ "$status" -eq 2 ] || fail "'$args': status $status, not 2"
  [ -z "$out" ] || fail "'$args' wrote to stdout: $out"
  [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "'$args': not one line on stderr: $err"
  [[ "$err" == "intersect3d: "*"Справка: intersect3d --help" ]] || fail "'$args': $err"
done
run --bogus
[[ "$err" == *"неизвестный аргумент «--bogus»"* ]] || fail "--bogus not named: $err"
run 0 0 0 2 0 0 1 -1 0 1 1
[[ "$err" == *"координат в командной строке: 11, а нужно 12"* ]] || fail "eleven numbers: $err"

# No display: DISPLAY unset, and DISPLAY naming a server that is not there.
status=0
err=$(env -u DISPLAY "$program" 2>&1 >/dev/null) || status=$?
[ "$status" -eq 1 ] || fail "without DISPLAY: status $status, not 1"
[[ "$err" == "intersect3d: Нет X-дисплея: переменная окружения DISPLAY не задана."* ]] ||
  fail "without DISPLAY: $err"
# Each names where the display came from.
run -display :4711
[ "$status" -eq 1 ] || fail "-display :4711: status $status, not 1"
[ "$err" = "intersect3d: Не удалось подключиться к X-дисплею «:4711», заданному параметром -display." ] ||
  fail "-display :4711: $err"
status=0
err=$(DISPLAY=:4712 "$program" 2>&1 >/dev/null) || status=$?
[ "$status" -eq 1 ] || fail "DISPLAY=:4712: status $status, not 1"
[ "$err" = "intersect3d: Не удалось подключиться к X-дисплею «:4712», заданному переменной окружения DISPLAY." ] ||
  fail "DISPLAY=:4712: $err"

# The window's X class.
"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null' EXIT
# Until the window shows or the program ends: a loaded machine can take
# many seconds to start it, so the deadline is long.
class=
deadline=$((SECONDS + 30))
while [ "$SECONDS" -lt "$deadline" ] && kill -0 "$pid" 2>/dev/null; do
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    class=$(xprop -id "$w" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = //p')
  done
  [ -n "$class" ] && break
  sleep 0.05
done
[ "$class" = '"intersect3d", "Intersect3d"' ] || fail "WM_CLASS is '$class'"
wmclass=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ "$class" = "\"intersect3d\", \"$wmclass\"" ] ||
  fail "the desktop entry's StartupWMClass '$wmclass' is not the window's class $class"
echo "window_command_line: all answers as expected; WM_CLASS $class"
