#!/usr/bin/env bash
# Runs a command so that what it writes into /etc stays out of the system:
# as root, in a mount namespace of its own where /etc is overlaid by a tmpfs
# mounted on DIR; when the command ends, the files it wrote there are named
# and dropped with the namespace. FLTK 1.3 writes its system preferences
# (/etc/fltk/fltk.org/fltk.prefs) at a program's start when they are missing
# and it may, that is as root; nobody else can write /etc, so for them the
# command runs as it is. The status is the command's.
# Usage: own_etc.sh DIR COMMAND [ARGUMENT...]
set -euo pipefail
dir=$1
shift
if [ "$(id -u)" -ne 0 ]; then exec "$@"; fi
mkdir -p "$dir"
dir=$(realpath "$dir")
exec unshare --mount --propagation private -- bash -c '
  set -euo pipefail
  dir=$1
  shift
  mount -t tmpfs own-etc "$dir"
  mkdir "$dir/upper" "$dir/work"
  mount -t overlay own-etc -o "lowerdir=/etc,upperdir=$dir/upper,workdir=$dir/work" /etc
  status=0
  "$@" || status=$?
  written=$(cd "$dir/upper" && find . -mindepth 1 ! -type d | sed "s|^\./|/etc/|" | LC_ALL=C sort)
  if [ -n "$written" ]; then
    echo "own_etc.sh: written into /etc, kept out of the system:" $written
  fi
  exit "$status"
' own_etc "$dir" "$@"
