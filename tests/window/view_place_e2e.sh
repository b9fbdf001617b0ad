#!/usr/bin/env bash
# Where the view opens, on a screen of the given size and density, under a
# window manager: its outer frame (title bar included) wholly on the screen,
# and on the side of the main window's that the room leaves for it. Then a
# pair is typed and found, and the screen is kept as a picture.
# Usage: FORM1_LAYOUT=FILE view_place_e2e.sh PROGRAM CLOSE-HELPER ARTIFACT-DIR WIDTHxHEIGHT DPI SIDE
#   SIDE: right, left, below or above: where the view must stand.
set -euo pipefail
program=$1 close_window=$2 artifacts=$3 screen=$4 dpi=$5 side=$6
name="view_place_${screen}_$dpi"
e2e_name=$name e2e_screen="-screen 0 ${screen}x24" e2e_context="$screen at $dpi dpi" e2e_dpi=$dpi
# shellcheck source=e2e_common.sh
. "$(dirname "$0")/e2e_common.sh"

xrdb -merge <<<"Xft.dpi: $dpi"
start_openbox

start_with_view
frames=$(settled_frames) || fail "the frames did not settle"
read -r mx my mw mh <<<"${frames%;*}"
read -r vx vy vw vh <<<"${frames#*;}"
read -r sw sh <<<"${screen/x/ }"
echo "$screen at $dpi dpi: main $mx,$my ${mw}x$mh, view $vx,$vy ${vw}x$vh"

on_screen() {  # X Y W H
  [ "$1" -ge 0 ] && [ "$2" -ge 0 ] && [ $(($1 + $3)) -le "$sw" ] && [ $(($2 + $4)) -le "$sh" ]
}
# The main window stands where its layout puts it, moved onto a small screen
# by FLTK and the window manager, which may leave its lower frame edge off it.
on_screen "$vx" "$vy" "$vw" "$vh" || fail "the view is not wholly on the screen"
case $side in
  right) [ "$vx" -ge $((mx + mw)) ] ;;
  left) [ $((vx + vw)) -le "$mx" ] ;;
  below) [ "$vy" -ge $((my + mh)) ] ;;
  above) [ $((vy + vh)) -le "$my" ] ;;
esac || fail "the view does not stand $side of the main window"
# The smallest view still shows a picture.
[ "$vw" -ge 120 ] && [ "$vh" -ge 120 ] || fail "the view is only ${vw}x$vh"

# A crossing pair, typed into the fields where the layout puts them at this
# density, and found.
[ "$dpi" -ge "$form_dpi" ] || fail "a density below the layout's"
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
fill 0 0 0 2 0 0 1 -1 0 1 1 0
click_on Button1
# The common point's red in the view, once it is drawn.
drawn() {
  import -window "$view" "$artifacts/$name-view.png" 2>/dev/null &&
    [ "$(convert "$artifacts/$name-view.png" -format %c histogram:info:- | grep -ci '#D62728')" -gt 0 ]
}
wait_for drawn || fail "the view drew no common point"
sleep 0.3
import -window root "$artifacts/$name.png"
import -window "$view" "$artifacts/$name-view.png"

stop
echo "view placement end to end ($screen at $dpi dpi): ok"
