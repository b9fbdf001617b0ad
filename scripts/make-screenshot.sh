#!/usr/bin/env bash
# Makes docs/screenshot.png, the README's picture: the main window with the
# fifth case of examples/cases.txt answered and its 3D view beside it, under
# openbox on an X server of its own, the screen cut to the two frames and
# reduced to a few colours so that it stays a few tens of KB.
# Usage: scripts/make-screenshot.sh [BUILD-DIR [OUTPUT.png]]
# (build/release and docs/screenshot.png by default). Needs xvfb, xauth,
# openbox, xdotool and imagemagick, from the test list of scripts/setup.sh.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$source_dir/build/release}")
output=$(realpath "${2:-$source_dir/docs/screenshot.png}")

if [ -z "${SCREENSHOT_OWN_DISPLAY:-}" ]; then
  export SCREENSHOT_OWN_DISPLAY=1
  exec "$source_dir/scripts/own_x_server.sh" "-screen 0 1280x800x24" "$0" "$build" "$output"
fi

work=$(mktemp -d)
pid= wm=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# FLTK's preferences of the user's own stay out of the picture.
export HOME=$work LC_ALL=C.UTF-8

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 600); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done

# shellcheck disable=SC2046  # the twelve numbers are words
"$build/window/intersect3d" --view $(sed -n 5p "$source_dir/examples/cases.txt") &
pid=$!
windows=()
for _ in $(seq 400); do
  mapfile -t windows < <(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true)
  [ "${#windows[@]}" -ge 2 ] && break
  sleep 0.05
done
[ "${#windows[@]}" -ge 2 ] || { echo "make-screenshot.sh: the two windows did not open" >&2; exit 1; }
# Let both draw, and openbox frame them.
sleep 1

# The smallest rectangle that holds both frames: each window's place less
# the frame's extents openbox gives it.
left=100000 top=100000 right=0 bottom=0
for w in "${windows[@]}"; do
  # xwininfo's absolute place is the client's on the root (xdotool's is off
  # by the frame under openbox).
  info=$(xwininfo -id "$w")
  X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  WIDTH=$(sed -n 's/.*Width: *//p' <<<"$info")
  HEIGHT=$(sed -n 's/.*Height: *//p' <<<"$info")
  extents=$(xprop -id "$w" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
  IFS=, read -r el er et eb <<<"${extents:-0,0,0,0}"
  l=$((X - el)) t=$((Y - et)) r=$((X + WIDTH + er)) b=$((Y + HEIGHT + eb))
  ((l < left)) && left=$l
  ((t < top)) && top=$t
  ((r > right)) && right=$r
  ((b > bottom)) && bottom=$b
done
import -window root "$work/root.png"
convert "$work/root.png" -crop "$((right - left))x$((bottom - top))+$left+$top" +repage \
  "$work/screen.png"
# A few colours without dithering keep the file small and the text sharp;
# no time stamps, so that the same picture makes the same bytes.
convert "$work/screen.png" +dither -colors 48 -define png:exclude-chunks=date,time \
  -strip "$output"
echo "make-screenshot.sh: $output, $(stat -c %s "$output") bytes, $((right - left))x$((bottom - top))"
