#!/usr/bin/env bash
# Runs a command in a fresh minimal Debian system holding a clean clone of a
# repository at /src: a debootstrap minbase root of this machine's own release
# and apt mirror, made once and cached, then overlaid for each run so that every
# run starts from the clean root and leaves it as it was.
#
# usage: fresh-root.sh [REPO] [-- COMMAND...]   (defaults: this repository, ./test.sh)
#        fresh-root.sh --check   exits 0 when this machine can make such a root,
#                                else prints why in a few words and exits 1
# Needs root, overlayfs and debootstrap (installed when missing). Exits 75 when
# the root cannot be made (no debootstrap, no mirror), before the command runs. Variables
# named INTERSECT3D_* reach the command; nothing else of the environment does,
# and INTERSECT3D_FRESH_ROOT=1 tells it where it runs.
set -euo pipefail

cache=${XDG_CACHE_HOME:-$HOME/.cache}/intersect3d/fresh-root

cannot() {
  [ "$(id -u)" -eq 0 ] || { echo "not root"; return 0; }
  command -v chroot >/dev/null || { echo "no chroot"; return 0; }
  mkdir -p "$cache" 2>/dev/null || { echo "cannot write $cache"; return 0; }
  local probe
  probe=$(mktemp -d -p "$cache" probe.XXXXXX)
  mkdir "$probe/lower" "$probe/upper" "$probe/work" "$probe/root"
  if mount -t overlay overlay \
       -o "lowerdir=$probe/lower,upperdir=$probe/upper,workdir=$probe/work" "$probe/root" \
       2>/dev/null; then
    umount "$probe/root"
    rm -rf "$probe"
    return 1
  fi
  rm -rf "$probe"
  echo "no overlay mount"
}

if [ "${1:-}" = "--check" ]; then
  why=$(cannot) || exit 0
  echo "$why"
  exit 1
fi

repo=.
if [ $# -gt 0 ] && [ "$1" != "--" ]; then repo=$1; shift; fi
[ "${1:-}" = "--" ] && shift
[ $# -gt 0 ] || set -- ./test.sh
if why=$(cannot); then
  echo "fresh-root: cannot make a fresh root here: $why" >&2
  exit 1
fi
repo=$(cd "$repo" && git -c safe.directory='*' rev-parse --show-toplevel)

# This machine's release and the mirror it installs that release from: the
# first enabled deb source for the release's suite, deb822 or one-line style.
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ -n "$suite" ] || { echo "fresh-root: /etc/os-release names no release" >&2; exit 75; }
mirror=$(
  shopt -s nullglob
  for f in /etc/apt/sources.list.d/*.sources; do
    awk -v suite="$suite" '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && (" " suites " ") ~ (" " suite " ") && enabled != "no" && uri != "")
          print uri
        types = suites = uri = enabled = ""
      }
      /^[ \t]*#/ { next }
      /^[ \t]*$/ { flush(); next }
      tolower($1) == "types:"   { $1 = ""; types = substr($0, 2) }
      tolower($1) == "uris:"    { uri = $2 }
      tolower($1) == "suites:"  { $1 = ""; suites = substr($0, 2) }
      tolower($1) == "enabled:" { enabled = tolower($2) }
      END { flush() }' "$f"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -e 's/\[[^]]*\]//' "$f" | awk -v suite="$suite" '$1 == "deb" && $3 == suite { print $2 }'
  done
)
mirror=${mirror%%$'\n'*}
[ -n "$mirror" ] || { echo "fresh-root: no apt source for $suite in /etc/apt" >&2; exit 75; }

base=$cache/$suite
if [ ! -f "$base/.ready" ]; then
  # One maker at a time; a half-made root is never taken for a made one.
  exec 9>"$cache/$suite.lock"
  flock 9
  if [ ! -f "$base/.ready" ]; then
    if ! command -v debootstrap >/dev/null; then
      apt-get update -q >/dev/null || true
      DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
        debootstrap >/dev/null || { echo "fresh-root: cannot install debootstrap" >&2; exit 75; }
    fi
    echo "fresh-root: making a minimal $suite root from $mirror (once; cached in $base)" >&2
    rm -rf "$base.new"
    if ! debootstrap --variant=minbase "$suite" "$base.new" "$mirror" \
         >"$cache/debootstrap.log" 2>&1; then
      echo "fresh-root: debootstrap failed, see $cache/debootstrap.log" >&2
      exit 75
    fi
    touch "$base.new/.ready"
    rm -rf "$base"
    mv "$base.new" "$base"
  fi
  exec 9>&-
fi

run=$(mktemp -d -p "$cache" run.XXXXXX)
root=$run/root
cleanup() {
  local m
  for m in dev sys proc; do
    mountpoint -q "$root/$m" 2>/dev/null && { umount "$root/$m" || umount -l "$root/$m"; }
  done
  mountpoint -q "$root" 2>/dev/null && { umount "$root" || umount -l "$root"; }
  # Never delete through a mount that stayed: that would be the machine's own.
  if grep -q " $run/" /proc/self/mounts; then
    echo "fresh-root: $run is still mounted; left in place" >&2
  else
    rm -rf --one-file-system "$run"
  fi
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

mkdir "$run/upper" "$run/work" "$root"
mount -t overlay overlay -o "lowerdir=$base,upperdir=$run/upper,workdir=$run/work" "$root"
for m in proc sys dev; do mount --bind "/$m" "$root/$m"; done
cp /etc/resolv.conf "$root/etc/resolv.conf"
git -c safe.directory='*' clone -q "$repo" "$root/src"

pass=()
while IFS= read -r name; do pass+=("$name=${!name}"); done < <(compgen -e | grep '^INTERSECT3D_' || true)
status=0
chroot "$root" /usr/bin/env -i \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  HOME=/root TERM=dumb LANG=C.UTF-8 "${pass[@]}" INTERSECT3D_FRESH_ROOT=1 \
  bash -c 'cd /src && exec "$@"' fresh-root "$@" || status=$?
exit "$status"
