#!/usr/bin/env bash
# What every window tells the window manager, read back with xprop on an X
# server of its own: the main window, the view and the message box give
# their caption in WM_NAME and WM_ICON_NAME as ICCCM text (COMPOUND_TEXT for
# Cyrillic, which old window managers decode) and in _NET_WM_NAME as UTF-8;
# _NET_WM_ICON holds the icon at 16, 32, 48, 64 and 128 pixels, each pixel
# that of the installed PNG of its size.
# Usage: wm_names_e2e.sh PROGRAM CLOSE-HELPER ARTIFACT-DIR PNG-DIR
set -euo pipefail
program=$1 close_window=$2 artifacts=$3 pngs=$4
e2e_name=wm_names_e2e e2e_screen="-screen 0 1280x1024x24"
# shellcheck source=e2e_common.sh
. "$(dirname "$0")/e2e_common.sh"

# xprop shows COMPOUND_TEXT in the locale's own encoding.
export LC_ALL=C.UTF-8
check_names() {  # WINDOW CAPTION WHAT
  local row
  for row in "WM_NAME(COMPOUND_TEXT) = \"$2\"" "WM_ICON_NAME(COMPOUND_TEXT) = \"$2\"" \
             "_NET_WM_NAME(UTF8_STRING) = \"$2\""; do
    xprop -id "$1" "${row%%(*}" | grep -qxF "$row" ||
      fail "$3: want $row, xprop says: $(xprop -id "$1" "${row%%(*}")"
  done
}

# The icon property's pictures, one a line: "W H ARGB ARGB ..." in decimal.
icon_rows() {  # WINDOW
  xprop -id "$1" -notype 32c _NET_WM_ICON | sed 's/^_NET_WM_ICON = //' | tr -d ' ' | tr ',' '\n' |
    awk 'phase == 0 { row = $1; w = $1; phase = 1; next }
         phase == 1 { row = row " " $1; left = w * $1; phase = 2; if (left == 0) { print row; phase = 0 }; next }
         { row = row " " $1; if (--left == 0) { print row; phase = 0 } }'
}
png_row() {  # SIZE: the PNG's pixels as the property holds them
  convert "$pngs/intersect3d-$1.png" -depth 8 RGBA:- | od -An -tu1 -v |
    awk -v s="$1" 'BEGIN { row = s " " s }
      { for (i = 1; i <= NF; i++) { c[k++] = $i; if (k == 4) {
          row = row " " sprintf("%.0f", c[3] * 16777216 + c[0] * 65536 + c[1] * 256 + c[2]); k = 0 } } }
      END { print row }'
}
check_icons() {  # WINDOW WHAT
  local sizes size
  icon_rows "$1" >"$home/icons"
  sizes=$(awk '{ printf "%s%sx%s", (NR > 1 ? " " : ""), $1, $2 }' "$home/icons")
  [ "$sizes" = "16x16 32x32 48x48 64x64 128x128" ] || fail "$2: icon sizes are \"$sizes\""
  for size in 16 32 48 64 128; do
    png_row "$size" >"$home/png"
    grep -qxFf "$home/png" "$home/icons" || fail "$2: the ${size}px icon is not intersect3d-$size.png"
  done
}

start_with_view
check_names "$main" "$main_caption" "the main window"
check_names "$view" "$view_caption" "the view"
check_icons "$main" "the main window"
check_icons "$view" "the view"

# A letter in the first field and «Найти»: the message box, captioned as the window.
xdotool windowfocus --sync "$main"
click_field 1
xdotool type a
click_on Button1
box=$(message_box) || fail "no message box came up"
check_names "$box" "$main_caption" "the message box"
check_icons "$box" "the message box"
close_message_box "$box"

stop
echo "window names and icons: ok"
