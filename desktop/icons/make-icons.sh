#!/usr/bin/env bash
# Renders every icon the program installs from the one picture intersect3d.svg:
# PNGs of the usual sizes, and the 32x32 16-colour XPM the window carries (hard
# edges, the 16 standard colours, fully transparent or fully opaque pixels).
# Run it after changing the picture and commit what it writes; the tests run
# it into a scratch folder (the argument) and compare.
# Needs Debian's librsvg2-bin and imagemagick.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$(mkdir -p "${1:-$here}" && cd "${1:-$here}" && pwd)
cd "$here"

sizes=(16 22 24 32 48 64 128 256)
mkdir -p "$out/png"
for n in "${sizes[@]}"; do
  rsvg-convert -w "$n" -h "$n" intersect3d.svg -o "$out/png/intersect3d-$n.png"
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sed 's/<svg /<svg shape-rendering="crispEdges" /' intersect3d.svg |
  rsvg-convert -w 32 -h 32 -o "$tmp/32.png"
palette=()
for c in 000000 800000 008000 808000 000080 800080 008080 C0C0C0 \
         808080 FF0000 00FF00 FFFF00 0000FF FF00FF 00FFFF FFFFFF; do
  palette+=("xc:#$c")
done
convert "${palette[@]}" +append "$tmp/palette.png"
# Colours on white, then the alpha channel as a mask: XPM knows only opaque
# pixels and "None".
convert "$tmp/32.png" -background white -alpha remove -dither None \
  -remap "$tmp/palette.png" "$tmp/colours.png"
convert "$tmp/32.png" -alpha extract -threshold 50% "$tmp/mask.png"
convert "$tmp/colours.png" "$tmp/mask.png" -alpha off -compose CopyOpacity -composite \
  "$tmp/icon.xpm"
# ImageMagick names some colours; the window's reader wants numbers.
names='s/ c black"/ c #000000"/; s/ c maroon"/ c #800000"/; s/ c green"/ c #008000"/
  s/ c olive"/ c #808000"/; s/ c navy"/ c #000080"/; s/ c purple"/ c #800080"/
  s/ c teal"/ c #008080"/; s/ c silver"/ c #C0C0C0"/; s/ c gray"/ c #808080"/
  s/ c grey"/ c #808080"/; s/ c red"/ c #FF0000"/; s/ c lime"/ c #00FF00"/
  s/ c yellow"/ c #FFFF00"/; s/ c blue"/ c #0000FF"/; s/ c fuchsia"/ c #FF00FF"/
  s/ c magenta"/ c #FF00FF"/; s/ c aqua"/ c #00FFFF"/; s/ c cyan"/ c #00FFFF"/
  s/ c white"/ c #FFFFFF"/; s/^\("[0-9]* [0-9]* [0-9]* [0-9]*\) "/\1"/'
{
  echo '/* XPM */'
  echo '/* Made by make-icons.sh from intersect3d.svg. */'
  echo 'static const char* const intersect3d_xpm[] = {'
  sed -n '/^"/,$p' "$tmp/icon.xpm" | sed "$names"
} > "$out/intersect3d.xpm"
