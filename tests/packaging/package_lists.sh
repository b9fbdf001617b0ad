#!/usr/bin/env bash
# The README's table of packages names what scripts/setup.sh installs: each
# list's row holds exactly the packages of that list, in backticks.
# Usage: package_lists.sh SOURCE-DIR
set -euo pipefail
source "$1/scripts/setup.sh" lists

status=0
check() {  # LIST-NAME PACKAGE...
  local name=$1 row
  shift
  row=$(grep "^| $name | " "$readme")
  local named wanted
  named=$(grep -o '`[^`]*`' <<<"${row#*|*|*|}" | tr -d '`' | LC_ALL=C sort -u)
  wanted=$(printf '%s\n' "$@" | LC_ALL=C sort -u)
  if [ "$named" != "$wanted" ]; then
    echo "FAIL: the README's $name row differs from setup.sh's list:" >&2
    diff <(echo "$wanted") <(echo "$named") | sed -n 's/^</  only in setup.sh:/p; s/^>/  only in README:/p' >&2
    status=1
  fi
}
readme=$1/README.md
check run "${INTERSECT3D_RUN_PACKAGES[@]}"
check test "${INTERSECT3D_TEST_PACKAGES[@]}"
check "fresh root" "${INTERSECT3D_FRESH_ROOT_PACKAGES[@]}"
[ "$status" -eq 0 ] && echo "package lists: the README names what setup.sh installs"
exit "$status"
