// What the X desktop tells about itself: its density, the frames its window
// manager draws, and which font faces it has.
#pragma once

#include <string>
#include <string_view>

// The Xft.dpi value in an X resource string, rounded; 0 when it has none.
int XftDpiFromResources(std::string_view resources);

// Xft.dpi as the root window holds it now (not as it was when the display
// was opened); 0 when unset.
int DesktopDpi();

// v laid out at fromDpi, for a screen of toDpi; only ever enlarged.
int ScaleToDpi(int v, int toDpi, int fromDpi);

// dpi, lowered as far as needed for a w x h figure laid out at fromDpi to
// fit an areaW x areaH area when scaled to it; never below fromDpi.
int DpiFittingArea(int dpi, int fromDpi, int w, int h, int areaW, int areaH);

struct TFrameExtents {
  int Left = 0, Right = 0, Top = 0, Bottom = 0;
};

// The frame a window manager puts around an ordinary top-level window;
// zeros when no EWMH window manager runs, as under a bare X server, or when
// it does not list _NET_REQUEST_FRAME_EXTENTS (then at once) or gives no
// answer within seconds.
TFrameExtents DesktopFrameExtents();

// The _NET_FRAME_EXTENTS the window manager set on an X window, false when
// none (yet).
bool WindowFrameExtents(unsigned long window, TFrameExtents& out);

struct TClientRect {
  int X = 0, Y = 0, W = 1, H = 1;
};

// The window inside an outer frame placed at left, top and sized width x
// height, once the window manager has drawn frame round it.
TClientRect InsideFrame(int left, int top, int width, int height, const TFrameExtents& frame);

// True when fontconfig has a face of exactly this family.
bool FontInstalled(std::string_view family);

// The family fontconfig picks for sans-serif text in Russian.
std::string CyrillicSansFamily();

// An FLTK font index for family, or for CyrillicSansFamily() when the family
// is not installed. The same name gives the same index.
int ResolveFont(std::string_view family);
