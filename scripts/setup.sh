#!/usr/bin/env bash
# Installs the Debian packages the project needs, and nothing when all are there.
# Sourced by run.sh and test.sh; uses sudo when not root.
set -euo pipefail

INTERSECT3D_PACKAGES=(
  g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libfltk1.3-dev libcgal-dev libgmp-dev
  clang libclang-rt-14-dev
  xvfb xauth x11-utils x11-xserver-utils xdotool xclip imagemagick openbox
  fonts-dejavu-core
)

missing=()
for pkg in "${INTERSECT3D_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' \
    || missing+=("$pkg")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
