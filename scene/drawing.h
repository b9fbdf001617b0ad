// A picture as a list of shapes in window pixels, in drawing order: what the
// view's window paints and what its picture files hold, made once for both.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "scene/clip.h"
#include "scene/labels.h"

struct TRgb {
  unsigned char R = 0, G = 0, B = 0;
  friend bool operator==(const TRgb&, const TRgb&) = default;
};

struct TFilledBox {
  TPixelBox Box;
  TRgb Color;
};

struct TLineShape {
  TPixelLine Line;
  TRgb Color;
  int Width = 1;  // pixels; 0 draws the thinnest line the output has
  bool Dashed = false;
  bool RoundCaps = false;
};

// A filled circle, or with RingWidth > 0 its outline alone.
struct TCircleShape {
  TPixel Centre;
  int Radius = 0;
  TRgb Color;
  int RingWidth = 0;
};

// One line of text whose left end stands at Left, on the baseline Baseline;
// Width is what the text metrics measured.
struct TTextShape {
  int Left = 0, Baseline = 0, Width = 0;
  std::string Text;
  TRgb Color;
};

using TShape = std::variant<TFilledBox, TLineShape, TCircleShape, TTextShape>;

struct TDrawing {
  int Width = 0, Height = 0;
  int FontSize = 0;  // pixels, every text alike
  std::vector<TShape> Shapes;
};

// How wide a text is in the drawing's face and size, and how high a line.
class TTextMetrics {
 public:
  virtual ~TTextMetrics() = default;
  virtual int Width(std::string_view text) const = 0;
  virtual int LineHeight() const = 0;
  virtual int Descent() const = 0;
};

// Metrics of DejaVu Sans at size pixels from its advance widths by kind of
// character, for pictures made without a display: the picture files ask the
// reader to fit each text to the width measured here.
class TApproximateMetrics : public TTextMetrics {
 public:
  explicit TApproximateMetrics(int size) : size_(size) {}
  int Width(std::string_view text) const override;
  int LineHeight() const override;
  int Descent() const override;

 private:
  int size_;
};
