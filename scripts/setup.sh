#!/usr/bin/env bash
# Installs the Debian packages the project needs, doing nothing when all is
# there. Sourced by run.sh as "setup.sh run": the run list, what building and
# running the programs needs; by test.sh as "setup.sh test": the run list and
# the test list, what the tests, benchmarks, fuzzing and packaging checks
# need. "setup.sh lists" only sets the two lists. Uses sudo when not root.
set -euo pipefail

# Building the two programs and running them.
INTERSECT3D_RUN_PACKAGES=(
  # the compiler and the build tools
  g++ cmake ninja-build pkg-config
  # the toolkit and its fonts (FLTK's CMake package names fluid's binary)
  libfltk1.3-dev fluid libfontconfig-dev
  # the batch tool's exact second opinion
  libgmp-dev
  # a face with Cyrillic letters for the window's texts
  fonts-dejavu-core
)
# Only for test.sh, beyond the run list.
INTERSECT3D_TEST_PACKAGES=(
  # unit tests and benchmarks, the exact layer beside CGAL
  libgtest-dev libgmock-dev libbenchmark-dev libcgal-dev
  # the fuzz target
  clang libclang-rt-14-dev
  # the check of the C++ files' layout (.clang-format)
  clang-format
  # the window tests: X servers, X events, the clipboard, pixels, a window manager
  xvfb xauth x11-utils x11-xserver-utils xdotool xclip imagemagick openbox
  # the sources of the comma locale, which the build compiles into its own tree
  locales
  # checks of the desktop entry, metainfo, manual pages and icons, and of the
  # view's SVG pictures (xmllint)
  desktop-file-utils appstream groff-base librsvg2-bin libxml2-utils
  # the batch tool spread over hosts: GNU parallel through ssh
  parallel openssh-client
  # the Python module (built when pybind11 and numpy are found) and its
  # tests: pytest, and Dask's cluster of worker processes
  pybind11-dev python3-pybind11 python3-dev python3-numpy python3-pytest python3-dask
  python3-distributed
  # the Debian package: building it, lintian, hardening-check (in devscripts)
  build-essential debhelper lintian devscripts
  # the check of the commands the README, docs/ and the manual pages show:
  # the checker, and the one-liners' jq
  python3 jq
  # the check of the batch tool's json rows against their JSON Schema
  python3-jsonschema
)
# Only in CI's fresh root (INTERSECT3D_FRESH_ROOT), beyond the test list:
# packages that start a system service, harmless only there.
INTERSECT3D_FRESH_ROOT_PACKAGES=(
  # the GNU parallel test's own sshd (the package also starts the SSH service)
  openssh-server
)

case "${1:-}" in
  lists) return 0 ;;
  run) wanted=("${INTERSECT3D_RUN_PACKAGES[@]}") ;;
  test)
    wanted=("${INTERSECT3D_RUN_PACKAGES[@]}" "${INTERSECT3D_TEST_PACKAGES[@]}")
    [ -z "${INTERSECT3D_FRESH_ROOT:-}" ] || wanted+=("${INTERSECT3D_FRESH_ROOT_PACKAGES[@]}")
    ;;
  *) echo "setup.sh: say run or test" >&2; exit 2 ;;
esac

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' \
    || missing+=("$pkg")
done

# Each package with the comment above it in the lists here: why it is wanted.
package_reasons() {
  awk '/^INTERSECT3D_[A-Z_]*PACKAGES=\(/ { list = 1; reason = ""; next }
    list && /^\)/ { list = 0; next }
    list && /^ *#/ { sub(/^ *# */, ""); reason = joined ? reason " " $0 : $0; joined = 1; next }
    list { joined = 0; for (i = 1; i <= NF; i++) print $i "\t" reason }' "${BASH_SOURCE[0]}"
}

if ((${#missing[@]})); then
  echo "setup.sh: installing ${#missing[@]} missing Debian packages, and what they depend on" \
    "(apt-get${sudo[*]:+ through sudo}):"
  package_reasons | awk -F'\t' -v missing=" ${missing[*]} " '
    index(missing, " " $1 " ") {
      if (!($2 in names)) order[++n] = $2
      names[$2] = names[$2] " " $1
    }
    END { for (i = 1; i <= n; i++) print " " names[order[i]] ", for " order[i] }'
  "${sudo[@]}" apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends "${missing[@]}"
fi

