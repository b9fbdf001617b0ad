// The program's icon as every window gives it to the window manager
// (_NET_WM_ICON), one picture a size.
#pragma once

#include <span>

// One size of the icon: a square of Size pixels, its RGBA bytes row by row.
struct TIconPicture {
  int Size = 0;
  std::span<const unsigned char> Rgba;
};

// From now on every window without an icon of its own carries these
// pictures, in this order. Throws std::invalid_argument on a picture whose
// bytes are not Size x Size RGBA pixels.
void SetDefaultWindowIcons(std::span<const TIconPicture> pictures);

bool HasDefaultWindowIcons() noexcept;
