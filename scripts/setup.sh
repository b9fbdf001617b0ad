#!/usr/bin/env bash
# Installs the Debian packages the project needs and makes the comma locale the
# tests use, doing nothing when all is there. Sourced by run.sh and test.sh;
# uses sudo when not root.
set -euo pipefail

INTERSECT3D_PACKAGES=(
  # building the two programs; FLTK's CMake package names fluid's binary
  g++ cmake ninja-build pkg-config
  libfltk1.3-dev fluid libfontconfig-dev
  # the batch tool's exact second opinion
  libgmp-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev libcgal-dev
  clang libclang-rt-14-dev
  # the check of the C++ files' layout (.clang-format)
  clang-format
  xvfb xauth x11-utils x11-xserver-utils xdotool xclip imagemagick openbox
  fonts-dejavu-core
  locales
  # checks of the desktop entry, metainfo and manual pages
  desktop-file-utils appstream groff-base librsvg2-bin
)
# A UTF-8 locale whose decimal separator is a comma.
INTERSECT3D_COMMA_LOCALE=ru_RU.UTF-8

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

missing=()
for pkg in "${INTERSECT3D_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' \
    || missing+=("$pkg")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends "${missing[@]}"
fi

# locale -a spells it ru_RU.utf8.
if ! locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\?8'; then
  echo "Generating the locale $INTERSECT3D_COMMA_LOCALE"
  "${sudo[@]}" sed -i "s/^# *\($INTERSECT3D_COMMA_LOCALE UTF-8\)/\1/" /etc/locale.gen
  grep -q "^$INTERSECT3D_COMMA_LOCALE UTF-8" /etc/locale.gen ||
    echo "$INTERSECT3D_COMMA_LOCALE UTF-8" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo[@]}" locale-gen
fi
