#!/usr/bin/env bash
# --picture without a display: the SVG is well-formed XML (xmllint), renders
# (rsvg-convert), and the rendering shows the segments, the common point and
# its coordinates where the file puts them; a bad number or an unwritable
# file gives its status and leaves no file.
# Usage: picture_file.sh PROGRAM
set -euo pipefail
program=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
unset DISPLAY

"$program" --picture "$dir/case.svg" 0 0 0 2 0 0 1 -1 0 1 1 0 || fail "status $? for a good case"
xmllint --noout "$dir/case.svg" || fail "not well-formed XML"
rsvg-convert "$dir/case.svg" -o "$dir/case.png" || fail "rsvg-convert refused the file"

# The rendered pixel at x,y as "R,G,B".
pixel() {
  convert "$dir/case.png" -alpha off -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:
}
# Attribute NAME of the first element of svg matching PATTERN.
attribute() {  # PATTERN NAME
  grep -m1 -- "$1" "$dir/case.svg" | sed -n "s/.* $2=\"\([^\"]*\)\".*/\1/p"
}
int() { awk -v v="$1" 'BEGIN { printf "%.0f", v }'; }

# The common point: a disc of the common ink.
cx=$(int "$(attribute 'fill="#d62728"' cx)") cy=$(int "$(attribute 'fill="#d62728"' cy)")
[ "$(pixel "$cx" "$cy")" = "214,39,40" ] || fail "no common point at $cx,$cy: $(pixel "$cx" "$cy")"
# A quarter along the first segment's stroke is in its ink (its middle is
# the common point).
line=$(grep -m1 'stroke="#1f77b4"' "$dir/case.svg")
x1=$(sed -n 's/.* x1="\([^"]*\)".*/\1/p' <<<"$line") x2=$(sed -n 's/.* x2="\([^"]*\)".*/\1/p' <<<"$line")
y1=$(sed -n 's/.* y1="\([^"]*\)".*/\1/p' <<<"$line") y2=$(sed -n 's/.* y2="\([^"]*\)".*/\1/p' <<<"$line")
mx=$(awk -v a="$x1" -v b="$x2" 'BEGIN { printf "%.0f", (3 * a + b) / 4 - 0.5 }')
my=$(awk -v a="$y1" -v b="$y2" 'BEGIN { printf "%.0f", (3 * a + b) / 4 - 0.5 }')
[ "$(pixel "$mx" "$my")" = "31,119,180" ] || fail "the first segment is not at $mx,$my"
# The coordinates as the result line writes them, over a patch of paper,
# and drawn: some pixel of the text's box is in the common ink's shade.
grep -q '>(1;0;0)</text>' "$dir/case.svg" || fail "no coordinates beside the point"
tx=$(attribute '>(1;0;0)</text>' x) ty=$(attribute '>(1;0;0)</text>' y)
tw=$(attribute '>(1;0;0)</text>' textLength)
inked=$(convert "$dir/case.png" -alpha off -crop "${tw}x10+${tx}+$((ty - 10))" +repage \
  -fx 'r > 0.6 && g < 0.4 && b < 0.4' -format '%[fx:mean > 0]' info:)
[ "$inked" = 1 ] || fail "the coordinates' text is not drawn at $tx,$ty"
# Tick labels as the program writes numbers.
grep -q '>0.5</text>' "$dir/case.svg" || fail "no tick label 0.5"
if grep -q 'e+' "$dir/case.svg"; then fail "a label in C notation"; fi

# To standard output, with the locale's separator.
LC_ALL=C "$program" --picture - 0 0 0 2 0 0 1 -1 0 1 1 0 | cmp -s - "$dir/case.svg" ||
  fail "standard output differs from the file"

# A text that is not a number: status 1, its message, no file.
status=0
"$program" --picture "$dir/bad.svg" 0 0 0 2 0 0 1 -1 0 1 1 x 2>"$dir/err" || status=$?
[ "$status" -eq 1 ] || fail "status $status for a bad number"
grep -q '«x» не является числом' "$dir/err" || fail "message: $(cat "$dir/err")"
[ ! -e "$dir/bad.svg" ] || fail "a file was written for a bad number"
# A file that cannot be written: status 3.
status=0
"$program" --picture "$dir/no/such/dir.svg" 0 0 0 2 0 0 1 -1 0 1 1 0 2>"$dir/err" || status=$?
[ "$status" -eq 3 ] || fail "status $status for an unwritable file"
grep -q 'не удалось записать рисунок' "$dir/err" || fail "message: $(cat "$dir/err")"
# Without a case there is no picture.
status=0
"$program" --picture "$dir/none.svg" 2>"$dir/err" || status=$?
[ "$status" -eq 2 ] || fail "status $status without a case"
echo "picture file: ok"
