// The program's icon as every window gives it to the window manager
// (_NET_WM_ICON), one picture a size.
#pragma once

#include <span>

// One size of the icon as the bytes of a PNG file.
using TPngPicture = std::span<const unsigned char>;

// From now on every window without an icon of its own carries these
// pictures, in this order. Throws std::invalid_argument on a picture that
// is not a PNG FLTK reads.
void SetDefaultWindowIcons(std::span<const TPngPicture> pictures);

bool HasDefaultWindowIcons() noexcept;
