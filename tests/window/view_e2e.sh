#!/usr/bin/env bash
# The 3D view end to end, on an X server of its own: without --view the
# program has one window; with it a second window draws each answer. Pairs
# are typed into the main window with real key events and «Найти» pressed
# with the mouse; the view's image is taken with import and its pixels read
# where the projection puts the answer (the view's default turn, at its
# size under a bare X server: 480 x 474).
# Usage: FORM1_LAYOUT=FILE view_e2e.sh PROGRAM CLOSE-HELPER ARTIFACT-DIR
set -euo pipefail
program=$1 close_window=$2 artifacts=$3
e2e_name=view_e2e e2e_screen="-screen 0 1920x1200x24"
# shellcheck source=e2e_common.sh
. "$(dirname "$0")/e2e_common.sh"

# The inks: first segment, second segment, common part, the gap between
# segments apart; the background; warnings.
first=1F77B4 second=2CA02C common=D62728 gap=9467BD paper=FFFFFF warning=A00000

window_count() { windows | grep -c . || true; }
has_windows() { [ "$(window_count)" -eq "$1" ]; }

start() {  # ARGS...
  "$program" "$@" &
  pid=$!
  wait_for named_window "$main_caption" >/dev/null || fail "no main window"
  main=$(named_window "$main_caption")
}

press() { click_on Button1; }

snap() {  # NAME: the view's image now
  import -window "$view" "$artifacts/view_e2e_$1.png"
}

pixel() {  # NAME X Y: its colour as RRGGBB
  convert "$artifacts/view_e2e_$1.png" -format '%[hex:p{'"$2,$3"'}]' info: | cut -c1-6
}

pixels_of() {  # NAME RRGGBB: how many pixels have that colour
  convert "$artifacts/view_e2e_$1.png" -format %c histogram:info:- |
    grep -i "#$2" | sed 's/^ *\([0-9]*\):.*/\1/' | head -n 1 | grep . || echo 0
}

pixels_in() {  # NAME WxH+X+Y RRGGBB: how many pixels in that part have that colour
  convert "$artifacts/view_e2e_$1.png" -crop "$2" +repage -format %c histogram:info:- |
    grep -i "#$3" | sed 's/^ *\([0-9]*\):.*/\1/' | head -n 1 | grep . || echo 0
}

snap_until_pixel() {  # NAME X Y RRGGBB: snaps until the pixel has the colour
  local i
  for i in $(seq 40); do
    snap "$1"
    [ "$(pixel "$1" "$2" "$3")" = "$4" ] && return 0
    sleep 0.05
  done
  fail "view pixel $2,$3 is $(pixel "$1" "$2" "$3") in $1, expected $4"
}

expect_pixel() {  # NAME X Y RRGGBB
  local got
  got=$(pixel "$1" "$2" "$3")
  [ "$got" = "$4" ] || fail "view pixel $2,$3 is $got in $1, expected $4"
}

same_image() {  # NAME NAME
  local diff
  diff=$(compare -metric AE "$artifacts/view_e2e_$1.png" "$artifacts/view_e2e_$2.png" null: 2>&1 || true)
  [ "$diff" = 0 ]
}

# snap_until same|differs NAME OTHER: snaps NAME until it is the same as OTHER,
# or differs from it; two seconds at most, for a loaded machine.
snap_until() {
  local i
  for i in $(seq 40); do
    snap "$2"
    if same_image "$2" "$3"; then [ "$1" = same ] && return 0; else [ "$1" = differs ] && return 0; fi
    sleep 0.05
  done
  return 1
}

# A press that raises: the message box comes up over the two windows and
# goes on Enter.
press_for_message_box() {
  press
  wait_for has_windows 3 || fail "no message box came up"
  local w box=
  for w in $(windows); do [ "$w" != "$main" ] && [ "$w" != "$view" ] && box=$w; done
  xdotool windowfocus --sync "$box"
  xdotool key Return
  wait_for has_windows 2 || fail "the message box did not close on Enter"
}

# --- Without --view: the main window alone.
start
sleep 0.5
[ "$(window_count)" -eq 1 ] || fail "without --view the program shows $(window_count) windows"
stop

# --- With --view: the view stands right of the main window, 12 pixels
# away, 480 wide and as tall as it; empty at first.
start --view
wait_for named_window "$view_caption" >/dev/null || fail "no view window with --view"
view=$(named_window "$view_caption")
eval "$(xdotool getwindowgeometry --shell "$main")"
[ "$X,$Y,$WIDTH,$HEIGHT" = "$form_left,$form_top,$form_width,$form_height" ] ||
  fail "main window at $X,$Y ${WIDTH}x$HEIGHT"
eval "$(xdotool getwindowgeometry --shell "$view")"
[ "$X,$Y,$WIDTH,$HEIGHT" = "$((form_left + form_width + 12)),$form_top,480,$form_height" ] ||
  fail "view at $X,$Y ${WIDTH}x$HEIGHT"
snap empty
[ "$(pixels_of empty $first)" -eq 0 ] && [ "$(pixels_of empty $second)" -eq 0 ] ||
  fail "the view draws segments before any press"

# A crossing pair: the common point (1, 0, 0) projects to 240, 289.
fill 0 0 0 2 0 0 1 -1 0 1 1 0
press
snap_until_pixel crossing 240 289 $common
for at in "238 287" "242 291" "242 287" "238 291"; do expect_pixel crossing $at $common; done
expect_pixel crossing 270 263 $first    # (0.5, 0, 0) on the first segment
expect_pixel crossing 292 304 $second   # (1, 0.5, 0) on the second
[ "$(pixels_of crossing $first)" -gt 100 ] || fail "too little of the first segment's ink"
[ "$(pixels_of crossing $second)" -gt 100 ] || fail "too little of the second segment's ink"
[ "$(pixels_of crossing $gap)" -eq 0 ] || fail "a gap drawn for segments that meet"

# A conversion error leaves the picture as it was, as it leaves the line.
click_on Edit1
xdotool key ctrl+a
xdotool type a
press_for_message_box
sleep 0.3
snap after_error
same_image crossing after_error || fail "a conversion error changed the view"
# An arithmetic fault empties the box: the picture goes, and the status line
# in the bottom left corner names the fault in the warning ink.
fill -1e4932 0 0 1e4932 0 0 0 -1 0 0 1 0
press_for_message_box
snap_until differs after_fault crossing || fail "an arithmetic fault left the view as it was"
for ink in $first $second $common; do
  [ "$(pixels_of after_fault $ink)" -eq 0 ] || fail "after a fault the view still draws ink $ink"
done
convert "$artifacts/view_e2e_after_fault.png" -crop 480x40+0+434 "$artifacts/view_e2e_status.png"
[ "$(pixels_of status $warning)" -gt 20 ] || fail "no fault named in the status line"
fill 0 0 0 2 0 0 1 -1 0 1 1 0
press
snap_until_pixel crossing 240 289 $common

# Keys, wheel and mouse turn and zoom; Home and a double click go back.
xdotool windowfocus --sync "$view"
xdotool key Right
snap_until differs turned crossing || fail "the Right key did not turn the view"
xdotool key Home
snap_until same home crossing || fail "Home did not bring the default view back"
xdotool mousemove --window "$view" 240 237 click 4
snap_until differs zoomed crossing || fail "the wheel did not zoom"
# Zoomed in about the centre, the common point moves away from it.
expect_pixel zoomed 240 $((237 + (289 - 237) * 5 / 4)) $common
xdotool mousemove --window "$view" 200 200 sleep 0.6 mousedown 1 sleep 0.1 \
  mousemove --window "$view" 230 210 sleep 0.1 mousemove --window "$view" 260 220 sleep 0.1 mouseup 1
snap_until differs dragged zoomed || fail "dragging did not turn the view"
xdotool mousemove --window "$view" 100 100 click --repeat 2 --delay 80 1
snap_until same double_click crossing || fail "a double click did not bring the default view back"

# A smaller view refits: at 240 x 237 the common point stands at 120, 136.
xdotool windowsize --sync "$view" 240 237
snap_until_pixel resized 120 136 $common
xdotool windowsize --sync "$view" 480 474
snap_until_pixel restored 240 289 $common

# A collinear overlap: the common part (2..4 on x) is drawn thick over both.
fill 0 0 0 4 0 0 2 0 0 6 0 0
press
snap_until_pixel overlap 176 283 $common
expect_pixel overlap 177 285 $common   # 2 pixels across the common part: still thick
expect_pixel overlap 225 240 $first    # (1, 0, 0): the first segment alone
expect_pixel overlap 226 242 $paper    # 2 pixels across it: thin
expect_pixel overlap 127 325 $second   # (5, 0, 0): the second alone

# Skew, 1 apart: the gap from (1, 0, 0) to (1, 0, 1) dashed in its own ink,
# and its length on a line of the status corner (the bottom 60 pixels).
fill 0 0 0 2 0 0 1 -1 1 1 1 1
press
snap_until differs skew overlap || fail "the skew pair was not drawn"
sleep 0.3
snap skew
dashes=$(pixels_in skew 480x414+0+0 $gap)
[ "$dashes" -gt 20 ] || fail "the gap's dashes have $dashes pixels of its ink"
status=$(pixels_in skew 480x60+0+414 $gap)
[ "$status" -gt 10 ] || fail "no distance in the status corner ($status pixels of the gap's ink)"

stop

# --- At 144 pixels per inch the view is one and a half times as large (on a
# screen wide enough for it to stand beside the main window).
xrdb -merge <<<'Xft.dpi: 144'
start --view
wait_for named_window "$view_caption" >/dev/null || fail "no view window at 144 dpi"
view=$(named_window "$view_caption")
eval "$(xdotool getwindowgeometry --shell "$view")"
at144="$(((form_left + form_width + 12) * 3 / 2)),$((form_top * 3 / 2)),720,$((form_height * 3 / 2))"
[ "$X,$Y,$WIDTH,$HEIGHT" = "$at144" ] || fail "view at 144 dpi at $X,$Y ${WIDTH}x$HEIGHT"
stop
echo "view end to end: ok"
