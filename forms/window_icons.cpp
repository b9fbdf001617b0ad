/*
 * Checks the pictures, wraps them as FLTK images and sets them as the default window icons,
 * remembering whether there were any.
 */
#include "forms/window_icons.h"

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <vector>

#include <FL/Fl_Image.H>
#include <FL/Fl_Window.H>

namespace {
bool gIconsSet = false;
}  // namespace

void SetDefaultWindowIcons(std::span<const TIconPicture> pictures) {
  std::vector<std::unique_ptr<Fl_RGB_Image>> images;
  std::vector<const Fl_RGB_Image*> list;
  for (const TIconPicture& picture : pictures) {
    const auto side = static_cast<std::size_t>(picture.Size);
    // A side of 32 needs 32 * 32 * 4 = 4096 bytes. A throw here leaves the earlier icons and
    // gIconsSet as they were.
    if (picture.Size <= 0 || picture.Rgba.size() != side * side * 4)
      throw std::invalid_argument("an icon picture is not Size x Size RGBA pixels");
    images.push_back(
        std::make_unique<Fl_RGB_Image>(picture.Rgba.data(), picture.Size, picture.Size, 4));
    list.push_back(images.back().get());
  }
  // FLTK turns them into the property's data at once and keeps only that.
  Fl_Window::default_icons(list.data(), static_cast<int>(list.size()));
  // An empty list clears the default icons, so the flag goes back to false.
  gIconsSet = !list.empty();
}

bool HasDefaultWindowIcons() noexcept { return gIconsSet; }
