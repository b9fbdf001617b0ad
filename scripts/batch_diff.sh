#!/usr/bin/env bash
# Runs two builds of intersect3d-batch on the same seeded mix and compares
# standard output, standard error and exit status byte for byte.
#   scripts/batch_diff.sh OLD_BATCH NEW_BATCH [LINES] [SEED] [KIND] [OPTION...]
# KIND is one of batch_mix.py's (mix by default) or of exact_decimals.py's
# (coplanar, moved, collinear, scaled); the options are given to both runs,
# say --format=json --exact -j 8.
set -euo pipefail
old=$1 new=$2 lines=${3:-1000000} seed=${4:-20261223} kind=${5:-mix}
shift $(($# < 5 ? $# : 5))
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
case $kind in
  coplanar|moved|collinear|scaled)
    "$(dirname "$0")/exact_decimals.py" "$kind" "$lines" "$seed" > "$dir/mix.txt" ;;
  *) "$(dirname "$0")/batch_mix.py" "$lines" "$seed" "$kind" > "$dir/mix.txt" ;;
esac
status=0
for locale in C C.UTF-8; do
  for side in old new; do
    bin=$old; [ "$side" = new ] && bin=$new
    set +e
    LC_ALL=$locale "$bin" "$@" < "$dir/mix.txt" > "$dir/$side.out" 2> "$dir/$side.err"
    echo $? > "$dir/$side.rc"
    set -e
  done
  if cmp -s "$dir/old.out" "$dir/new.out" && cmp -s "$dir/old.err" "$dir/new.err" &&
     cmp -s "$dir/old.rc" "$dir/new.rc"; then
    echo "LC_ALL=$locale: $lines $kind lines${*:+ with $*}, stdout, stderr and status identical"
  else
    echo "LC_ALL=$locale: the two runs differ; first differing output lines:"
    diff "$dir/old.out" "$dir/new.out" | head -5 || true
    status=1
  fi
done
exit $status
