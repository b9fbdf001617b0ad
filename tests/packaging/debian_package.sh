#!/usr/bin/env bash
# The Debian package as a packager and a user meet it.
#
# build: builds the package with `dpkg-buildpackage -us -uc -b` in a copy of
#   the source under SCRATCH (it writes into the copy's parent), and the
#   source package beside it; lintian must report no error and no warning on
#   either, and hardening-check must pass on both programs in the package.
#   Runs wherever the tools are; a missing tool skips, or fails under
#   INTERSECT3D_NO_SKIPS.
# install: in CI's fresh root only (installing a package on a user's machine
#   is not a test's to do): installs the built package with apt-get, runs
#   both programs from /usr/bin (the window on X servers of its own), checks
#   that the menu entry, icons and manual pages are where the desktop looks,
#   purges the package and finds nothing of it left.
#
# Usage: debian_package.sh build SOURCE-DIR SCRATCH VERSION
#        FORM1_LAYOUT=FILE debian_package.sh install SOURCE-DIR SCRATCH VERSION CLOSE-HELPER
set -euo pipefail
mode=$1 source=$2 scratch=$3 version=$4
out=$scratch/out
copy=$out/intersect3d-$version
deb=

fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIPPED: $*"; exit 0; }
need() {  # PROGRAM PACKAGE
  command -v "$1" >/dev/null && return 0
  [ -n "${INTERSECT3D_NO_SKIPS:-}" ] && fail "$1 is not installed (Debian package $2)"
  skip "$1 is not installed (Debian package $2)"
}

find_deb() {
  deb=$(find "$out" -maxdepth 1 -name "intersect3d_${version}_*.deb" | head -n 1)
  [ -n "$deb" ] || fail "no intersect3d_${version}_*.deb in $out"
}

if [ "$mode" = build ]; then
  need dpkg-buildpackage dpkg-dev
  need dh debhelper
  need lintian lintian
  need hardening-check devscripts
  rm -rf "$out"
  mkdir -p "$copy"
  # The files of the checkout as they stand, without its build trees.
  if git -C "$source" rev-parse --show-toplevel >/dev/null 2>&1; then
    (cd "$source" && git -c safe.directory='*' ls-files -z --cached --others --exclude-standard |
      while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
      tar --null -T - -c) | tar -x -C "$copy"
  else
    tar -C "$source" --exclude=./build --exclude=./.git -c . | tar -x -C "$copy"
  fi
  (cd "$copy" && dpkg-source -b . >"$out/source.log" 2>&1) ||
    { cat "$out/source.log" >&2; fail "dpkg-source -b failed"; }
  (cd "$copy" && DEB_BUILD_OPTIONS="parallel=${INTERSECT3D_PACKAGE_JOBS:-4}" \
    dpkg-buildpackage -us -uc -b >"$out/build.log" 2>&1) ||
    { tail -n 40 "$out/build.log" >&2; fail "dpkg-buildpackage -us -uc -b failed; log: $out/build.log"; }
  find_deb
  changes=$out/intersect3d_${version}_$(dpkg-deb -f "$deb" Architecture).changes
  # -I: the informational tags too, to see; only errors and warnings fail.
  status=0
  lintian -I --fail-on error,warning "$changes" "$out/intersect3d_$version.dsc" \
    >"$out/lintian.log" 2>&1 || status=$?
  grep -v '^running with root privileges is not recommended!$' "$out/lintian.log" || true
  [ "$status" -eq 0 ] || fail "lintian: status $status"
  ! grep -q '^[EW]: ' "$out/lintian.log" || fail "lintian reports errors or warnings"
  echo "lintian: no error, no warning"
  dpkg-deb -x "$deb" "$out/root"
  "$source/tests/packaging/hardening_check.sh" "$out/root/usr/bin/intersect3d" \
    "$out/root/usr/bin/intersect3d-batch" || fail "hardening-check failed on the package's programs"
  echo "package built: $deb"
  exit 0
fi

[ "$mode" = install ] || fail "unknown mode '$mode'"
close_window=$5
[ "${INTERSECT3D_FRESH_ROOT:-}" = 1 ] ||
  skip "installs and removes a package, which only CI's fresh root (INTERSECT3D_FRESH_ROOT=1) lets a test do"
[ "$(id -u)" -eq 0 ] || fail "the fresh root runs its tests as root"
find_deb
apt() { DEBIAN_FRONTEND=noninteractive apt-get -y -q "$@"; }
is_installed() { dpkg-query -W -f='${Status}' intersect3d 2>/dev/null | grep -q 'ok installed'; }
! is_installed || fail "intersect3d is installed before the test"
apt install --no-install-recommends "$(realpath "$deb")" >"$out/install.log" 2>&1 ||
  { cat "$out/install.log" >&2; fail "apt-get install ./$(basename "$deb") failed"; }
# Removed again whatever happens below.
installed=1
trap 'if [ -n "$installed" ]; then apt purge intersect3d >/dev/null 2>&1 || true; fi' EXIT
files=$(dpkg -L intersect3d)

# The programs, found where the desktop entry's Exec finds them.
[ "$(command -v intersect3d)" = /usr/bin/intersect3d ] || fail "intersect3d is not /usr/bin/intersect3d"
[ "$(command -v intersect3d-batch)" = /usr/bin/intersect3d-batch ] ||
  fail "intersect3d-batch is not /usr/bin/intersect3d-batch"
got=$(intersect3d --version | head -n 1)
[ "$got" = "intersect3d $version" ] || fail "intersect3d --version: '$got'"
got=$(echo "0 0 0 2 0 0 1 -1 0 1 1 0" | intersect3d-batch)
[ "$got" = "Пересечение состоит из одной точки(1;0;0)" ] || fail "intersect3d-batch answered '$got'"
# The window: its command line and X class against the installed entry, then
# a case that opens filled, draws, brings up a message box, and is closed.
"$source/tests/packaging/window_command_line.sh" /usr/bin/intersect3d "$version" \
  /usr/share/applications/intersect3d.desktop
mkdir -p "$out/window"
"$source/tests/window/case_e2e.sh" /usr/bin/intersect3d "$close_window" "$out/window"

# Where the desktop looks: the menu entry, its icon in the hicolor theme and
# as a pixmap, the metainfo, the manual pages.
entry=/usr/share/applications/intersect3d.desktop
[ -f "$entry" ] || fail "no $entry"
desktop-file-validate "$entry" || fail "desktop-file-validate $entry"
grep -qx 'Icon=intersect3d' "$entry" || fail "$entry names another icon"
for size in 16 22 24 32 48 64 128 256; do
  [ -f "/usr/share/icons/hicolor/${size}x${size}/apps/intersect3d.png" ] ||
    fail "no ${size}x$size icon in the hicolor theme"
done
for f in /usr/share/icons/hicolor/scalable/apps/intersect3d.svg /usr/share/pixmaps/intersect3d.xpm \
  /usr/share/metainfo/org.intersect3d.intersect3d.metainfo.xml /usr/share/doc/intersect3d/copyright \
  /usr/share/doc/intersect3d/examples/pairs.txt /usr/share/doc/intersect3d/docs/screenshot.png \
  /usr/share/intersect3d/intersect3d-batch.schema.json; do
  [ -f "$f" ] || fail "no $f"
done
# The manual pages' examples run from the folder of the installed example files.
(cd /usr/share/doc/intersect3d && intersect3d-batch examples/pairs.txt >/dev/null) ||
  fail "intersect3d-batch examples/pairs.txt in /usr/share/doc/intersect3d failed"
for page in intersect3d intersect3d-batch; do
  man=/usr/share/man/man1/$page.1.gz
  [ -f "$man" ] || fail "no $man"
  upper=$(tr '[:lower:]' '[:upper:]' <<<"$page" | sed 's/-/\\-/g')
  zcat "$man" | grep -qF ".TH $upper 1 " || fail "$man is not the page of $page"
done

apt purge intersect3d >"$out/purge.log" 2>&1 || { cat "$out/purge.log" >&2; fail "apt-get purge failed"; }
installed=
! is_installed || fail "intersect3d is still installed after apt-get purge"
# What is left of the package's paths: only directories other packages own
# or keep their own files in.
left=
while IFS= read -r path; do
  [ -e "$path" ] || continue
  if [ -d "$path" ] && { dpkg-query -S "$path" >/dev/null 2>&1 || [ -n "$(ls -A "$path")" ]; }; then
    continue
  fi
  left+="  $path"$'\n'
done <<<"$files"
[ -z "$left" ] || fail "left after apt-get purge:"$'\n'"$left"
echo "installed, ran from /usr/bin, found by the desktop, purged with nothing left"
