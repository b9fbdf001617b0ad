#!/usr/bin/env bash
# What a new user without a display meets, in a fresh root made by
# scripts/fresh-root.sh: ./run.sh installs the run list of scripts/setup.sh and
# no package of its test list, builds both programs, says in one line that the
# window needs a graphical session and fails; ./run.sh --help and --version
# answer all the same. Then the test set-up installs the rest, and COMMAND
# runs (default ./test.sh, as CI does) on a root that has every package: it
# must leave /etc (each path's type, size, mode, time and checksum) and the
# processes of this root as it found them. The packages ./run.sh installed
# are counted beside all that were installed by the end. Exits with
# COMMAND's status, or 1 when a check fails.
# Usage: scripts/fresh-root.sh . -- scripts/run-then-test.sh [COMMAND...]
#   e.g. ... -- scripts/run-then-test.sh bash -c 'source scripts/setup.sh test'
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${INTERSECT3D_FRESH_ROOT:-}" ]; then
  echo "run-then-test: only in a fresh root: scripts/fresh-root.sh . -- $0 $*" >&2
  exit 2
fi
[ $# -gt 0 ] || set -- ./test.sh
command="$*"
source scripts/setup.sh lists

installed() {
  dpkg-query -W -f='${Status} ${Package}\n' | sed -n 's/^install ok installed //p' | LC_ALL=C sort -u
}
failed=0
check_failed() { echo "run-then-test: FAIL: $*" >&2; failed=1; }

before=$(installed)
log=$(mktemp)
status=0
env -u DISPLAY ./run.sh >"$log" 2>&1 || status=$?
last=$(tail -n 1 "$log")
no_display='intersect3d: Нет X-дисплея: переменная окружения DISPLAY не задана. Программа работает только в графическом сеансе.'
if [ "$status" -ne 1 ] || [ "$last" != "$no_display" ]; then
  tail -n 20 "$log" >&2
  check_failed "./run.sh without a display: status $status, last line: $last"
fi
if grep -qi xvfb "$log"; then
  check_failed "./run.sh hints at a virtual display: $(grep -i xvfb "$log")"
fi
for program in build/release/window/intersect3d build/release/batch/intersect3d-batch; do
  [ -x "$program" ] || check_failed "./run.sh did not build $program"
done
for option in --help --version; do
  status=0
  out=$(env -u DISPLAY ./run.sh "$option" 2>/dev/null) || status=$?
  [ "$status" -eq 0 ] || check_failed "./run.sh $option without a display: status $status"
  grep -q '^intersect3d [0-9]\|^Использование: intersect3d ' <<<"$out" ||
    check_failed "./run.sh $option without a display: $out"
done
rm -f "$log"

after_run=$(installed)
run_new=$(LC_ALL=C comm -13 <(printf '%s\n' "$before") <(printf '%s\n' "$after_run"))
for pkg in "${INTERSECT3D_RUN_PACKAGES[@]}"; do
  grep -qx "$pkg" <<<"$after_run" || check_failed "./run.sh did not install $pkg"
done
for pkg in "${INTERSECT3D_TEST_PACKAGES[@]}" "${INTERSECT3D_FRESH_ROOT_PACKAGES[@]}"; do
  if grep -qx "$pkg" <<<"$run_new"; then check_failed "./run.sh installed $pkg, of a test list"; fi
done

# Every path of /etc: type, size, mode, modification time, checksum.
etc_state() {
  find /etc -xdev -printf '%p %y %s %m %T@\n' | LC_ALL=C sort
  find /etc -xdev -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum
}
# Each process whose root is this one (/proc shows the host's too), but
# the one listing them: its number and command line.
root_processes() {
  local p cmd
  for p in /proc/[0-9]*; do
    [ "${p#/proc/}" != "$BASHPID" ] && [ "$p/root" -ef / ] 2>/dev/null || continue
    cmd=$(tr '\0' ' ' <"$p/cmdline" 2>/dev/null) || continue
    echo "${p#/proc/} $cmd"
  done
}
# diff_state WHAT BEFORE AFTER
diff_state() {
  local changes
  changes=$(diff <(printf '%s\n' "$2") <(printf '%s\n' "$3") | grep '^[<>]' || true)
  [ -z "$changes" ] || check_failed "'$command' changed $1:"$'\n'"$(head -n 40 <<<"$changes" | cut -c 1-300)"
}

# The set-up first, so that COMMAND meets a root with every package.
bash -c 'source scripts/setup.sh test'
etc_before=$(etc_state)
processes_before=$(root_processes)

status=0
"$@" || status=$?

diff_state /etc "$etc_before" "$(etc_state)"
diff_state "the processes" "$processes_before" "$(root_processes)"

all_new=$(LC_ALL=C comm -13 <(printf '%s\n' "$before") <(installed))
run_count=$(grep -c . <<<"$run_new" || true)
all_count=$(grep -c . <<<"$all_new" || true)
echo "run-then-test: ./run.sh installed $run_count packages: $(tr '\n' ' ' <<<"$run_new")"
echo "run-then-test: by the end of '$*' $all_count were installed, $((all_count - run_count)) more"
[ "$run_count" -lt "$all_count" ] || check_failed "./run.sh installed no fewer packages than the test set-up"
[ "$failed" -eq 0 ] || exit 1
exit "$status"
