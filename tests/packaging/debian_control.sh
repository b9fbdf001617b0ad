#!/usr/bin/env bash
# The Debian package's control files agree with the project: debian/changelog's
# newest entry carries the project's version, and every package of the run
# list is a build dependency of the package or, when only the running program
# needs it, a dependency of the binary package.
# Usage: debian_control.sh SOURCE-DIR VERSION
set -euo pipefail
source=$1 version=$2
source "$source/scripts/setup.sh" lists

fail() { echo "FAIL: $*" >&2; exit 1; }

# The first line: "intersect3d (VERSION) DISTRIBUTION; urgency=...".
head=$(head -n 1 "$source/debian/changelog")
[[ "$head" =~ ^intersect3d\ \(([^\)]*)\)\  ]] || fail "debian/changelog opens with '$head'"
[ "${BASH_REMATCH[1]}" = "$version" ] ||
  fail "debian/changelog's newest version is ${BASH_REMATCH[1]}, the project's $version"

# A field's package names, one a line, its continuation lines joined and
# version constraints dropped.
field() {  # NAME
  awk -v name="$1" '
    $0 ~ "^" name ":" { on = 1; sub("^[^:]*:", ""); print; next }
    on && /^[ \t]/ { print; next }
    { on = 0 }' "$source/debian/control" |
    tr ',' '\n' | sed -e 's/([^)]*)//g' -e 's/[[:space:]]//g' | grep -v '^$' || true
}
build_depends=$(field Build-Depends)
depends=$(field Depends)
grep -qx 'debhelper-compat' <<<"$build_depends" || fail "Build-Depends lacks debhelper-compat"
for pkg in "${INTERSECT3D_RUN_PACKAGES[@]}"; do
  grep -qxF "$pkg" <<<"$build_depends" || grep -qxF "$pkg" <<<"$depends" ||
    fail "debian/control names $pkg of the run list neither in Build-Depends nor in Depends"
done
echo "debian/control and debian/changelog agree with the project (version $version)"
