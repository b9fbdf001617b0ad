/*
 * Decodes the PNG pictures, hands them to FLTK together, and remembers whether there were any.
 */
#include "forms/window_icons.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include <FL/Fl_PNG_Image.H>
#include <FL/Fl_Window.H>

namespace {
bool g_icons_set = false;
}  // namespace

void SetDefaultWindowIcons(std::span<const TPngPicture> pictures) {
  // images owns what list points to, so both must last until default_icons returns. A throw in the
  // loop leaves the earlier icons and flag unchanged.
  std::vector<std::unique_ptr<Fl_PNG_Image>> images;
  std::vector<const Fl_RGB_Image*> list;
  for (const TPngPicture& png : pictures) {
    images.push_back(
        std::make_unique<Fl_PNG_Image>(nullptr, png.data(), static_cast<int>(png.size())));
    if (images.back()->fail() || images.back()->w() <= 0)
      throw std::invalid_argument("an icon picture is not a PNG");
    list.push_back(images.back().get());
  }
  // FLTK turns them into the property's data at once and keeps only that.
  Fl_Window::default_icons(list.data(), static_cast<int>(list.size()));
  g_icons_set = !list.empty();
}

bool HasDefaultWindowIcons() noexcept { return g_icons_set; }
