// The view's picture as files to keep: SVG from its shapes, PNG from the
// pixels a window painted them into. No toolkit and no display needed.
#pragma once

#include <span>
#include <string>

#include "scene/drawing.h"

// A standalone SVG document of drawing, in pixels; each text is fitted to the
// width its metrics measured, so that labels keep the places they were given.
std::string SvgOfDrawing(const TDrawing& drawing);

// A PNG file of width x height pixels given as RGB bytes, row by row from
// the top; stored without compression, which every reader takes.
std::string PngOfPixels(std::span<const unsigned char> rgb, int width, int height);
