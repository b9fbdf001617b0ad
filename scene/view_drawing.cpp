#include "scene/view_drawing.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "numbers/number_text.h"
#include "scene/projector.h"
#include "scene/ticks.h"

namespace {

// Pixels at 96 per inch.
constexpr int kMargin = 56;  // around the fitted sphere
constexpr int kSlack = 64;   // how far outside the window a line is still cut
constexpr int kFontSize = 12;
constexpr int kSegmentWidth = 2;
constexpr int kCommonWidth = 6;
constexpr int kEndRadius = 3;
constexpr int kPointRadius = 5;
constexpr int kMeetingRadius = 7;
constexpr int kTickLength = 4;

constexpr TRgb kBackground{255, 255, 255};
constexpr TRgb kAxisColor{128, 128, 128};
constexpr TRgb kTextColor{32, 32, 32};
constexpr TRgb kWarningColor{160, 0, 0};

TRgb InkColor(TInk ink) {
  switch (ink) {
    case TInk::First: return {31, 119, 180};
    case TInk::Second: return {44, 160, 44};
    case TInk::Common: return {214, 39, 40};
    case TInk::Gap: return {148, 103, 189};
  }
  return {};
}

const char* CaseText(const TIntersection& found) {
  switch (found.Kind) {
    case TIntersectionKind::Point: return "Пересечение — одна точка";
    case TIntersectionKind::Segment: return "Пересечение — общий отрезок";
    case TIntersectionKind::Empty: break;
  }
  switch (found.Case) {
    case TIntersectionCase::Collinear: return "Пусто: отрезки на одной прямой не перекрываются";
    case TIntersectionCase::Skew: return "Пусто: прямые скрещиваются";
    case TIntersectionCase::Crossing: return "Пусто: прямые пересекаются вне отрезков (кружок)";
    case TIntersectionCase::Parallel: return "Пусто: прямые параллельны";
  }
  return "";
}

// How far apart, where the gap could be computed: for an empty answer, and
// wherever the connector is drawn; "" otherwise.
std::string GapText(const TPicture& picture) {
  if (!picture.Gap) return "";
  const bool empty = picture.Found.Kind == TIntersectionKind::Empty;
  if (picture.Gap->Distance == 0) return empty ? "Отрезки ближе, чем различает арифметика" : "";
  return "Расстояние " + FloatToStr(picture.Gap->Distance) + " (пунктир)";
}

bool SamePoint(const TPoint3& p, const TPoint3& q) {
  return p.X == q.X && p.Y == q.Y && p.Z == q.Z;
}

long double ScreenLength(TScreenPoint a, TScreenPoint b) {
  return std::hypot(b.X - a.X, b.Y - a.Y);
}

// A text waiting for its place: the first of Centres where it covers no
// text placed before it.
struct TLabelText {
  std::vector<TPixel> Centres;
  std::string Text;
  TRgb Color;
};

// Greedy at the spaces; a word wider than width keeps a line of its own.
std::vector<std::string> Wrapped(std::string_view text, int width, const TTextMetrics& metrics) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at <= text.size()) {
    const std::size_t space = std::min(text.find(' ', at), text.size());
    const std::string_view word = text.substr(at, space - at);
    const std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
    if (!line.empty() && metrics.Width(longer) > width) {
      lines.push_back(line);
      line = std::string(word);
    } else {
      line = longer;
    }
    at = space + 1;
  }
  lines.push_back(line);
  return lines;
}

class TViewPainter {
 public:
  TViewPainter(const TViewScene& scene, int width, int height, const std::function<int(int)>& scale,
               const TTextMetrics& metrics)
      : scene_(scene), scale_(scale), metrics_(metrics) {
    drawing_.Width = width;
    drawing_.Height = height;
    drawing_.FontSize = S(kFontSize);
  }

  TDrawing Paint() {
    const int w = drawing_.Width, h = drawing_.Height;
    Add(TFilledBox{{0, 0, w, h}, kBackground});
    if (!scene_.Fault.empty() || !scene_.Picture) {
      // No answer: nothing of an earlier one may pass for it.
      Centred(scene_.Fault.empty() ? "Введите координаты и нажмите «Найти»" : "Ответа нет");
      if (!scene_.Fault.empty()) {
        TLabelBoard board;
        DrawStatus(board, scene_.Fault, kWarningColor, "", {});
      }
      return std::move(drawing_);
    }
    const TPicture& picture = *scene_.Picture;
    // A small window keeps most of itself for the picture.
    const int margin = std::min(S(kMargin), std::min(w, h) / 5);
    const TProjector projector(scene_.Fit, scene_.Camera, w, h, margin);
    const TClipRect clip = WindowClip(w, h, S(kSlack));
    std::vector<TLabelText> names, ticks, ends;
    DrawAxes(projector, clip, names, ticks);
    std::vector<std::string> warnings;
    for (const TStroke& stroke : picture.Strokes) DrawStroke(projector, clip, stroke, warnings);
    for (const TMark& mark : picture.Marks) DrawMark(projector, clip, mark, ends);
    // The corners' texts first, then the ends' names and the common
    // coordinates, which always show, then the axes' names and ticks where
    // they cover nothing before them.
    TLabelBoard board;
    DrawLegend(board);
    DrawStatus(board, CaseText(picture.Found), kTextColor, GapText(picture), warnings);
    for (const TLabelText& end : ends)
      if (!DrawLabel(board, end)) DrawLabel(board, end, true);
    for (const TLabelText& name : names) DrawLabel(board, name);
    for (const TLabelText& tick : ticks) DrawLabel(board, tick);
    return std::move(drawing_);
  }

 private:
  int S(int v) const { return scale_(v); }

  template <class TKind>
  void Add(TKind shape) {
    drawing_.Shapes.emplace_back(std::in_place_type<TKind>, std::move(shape));
  }

  void Text(int left, int baseline, std::string text, TRgb color) {
    const int width = metrics_.Width(text);
    Add(TTextShape{left, baseline, width, std::move(text), color});
  }

  void Centred(const std::string& text) {
    const int line = metrics_.LineHeight();
    Text((drawing_.Width - metrics_.Width(text)) / 2,
         (drawing_.Height - line) / 2 + line - metrics_.Descent(), text, kTextColor);
  }

  void Line(const TClipRect& clip, TScreenPoint a, TScreenPoint b, TRgb color, int width,
            bool dashed = false, bool round = false) {
    if (const auto line = ClipLine(a, b, clip)) Add(TLineShape{*line, color, width, dashed, round});
  }

  void Dot(const TClipRect& clip, TScreenPoint p, int radius, TRgb color) {
    if (const auto at = ClipPoint(p, clip)) Add(TCircleShape{*at, radius, color});
  }

  // The places among points that lie in the window.
  static std::vector<TPixel> Centres(const TClipRect& clip,
                                     std::initializer_list<TScreenPoint> points) {
    std::vector<TPixel> centres;
    for (const TScreenPoint& p : points)
      if (const auto at = ClipPoint(p, clip)) centres.push_back(*at);
    return centres;
  }

  void DrawAxes(const TProjector& projector, const TClipRect& clip, std::vector<TLabelText>& names,
                std::vector<TLabelText>& tickLabels) {
    const TFit& fit = projector.Fit();
    static const char* const axisNames[3] = {"x", "y", "z"};
    const TScreenPoint origin = projector.ProjectNormalised(fit.Low);
    for (int k = 0; k < 3; ++k) {
      TPoint3 end = fit.Low;
      Coordinate(end, k) = Coordinate(fit.High, k);
      const TScreenPoint tip = projector.ProjectNormalised(end);
      Line(clip, origin, tip, kAxisColor, 1);
      const long double length = ScreenLength(origin, tip);
      // Looked at along its own direction, an axis has no room for ticks.
      if (!(length >= S(24))) continue;
      const long double ux = (tip.X - origin.X) / length, uy = (tip.Y - origin.Y) / length;
      // Ticks stand across the axis, labels beyond them away from the scene.
      const TScreenPoint centre = projector.ProjectNormalised(fit.Centre);
      long double nx = -uy, ny = ux;
      const TScreenPoint mid{(origin.X + tip.X) / 2, (origin.Y + tip.Y) / 2};
      if ((centre.X - mid.X) * nx + (centre.Y - mid.Y) * ny > 0) {
        nx = -nx;
        ny = -ny;
      }
      const std::vector<TTick> ticks =
          AxisTicks(Coordinate(fit.Low, k), Coordinate(fit.High, k), fit.Exponent);
      const std::vector<std::string> labels = TickLabels(ticks);
      for (std::size_t n = 0; n < ticks.size(); ++n) {
        TPoint3 at = fit.Low;
        Coordinate(at, k) = ticks[n].Position;
        const TScreenPoint p = projector.ProjectNormalised(at);
        const long double t = S(kTickLength);
        Line(clip, p, {p.X + nx * t, p.Y + ny * t}, kAxisColor, 1);
        // The corner the three axes share is labelled once, on x.
        const long double low = Coordinate(fit.Low, k), high = Coordinate(fit.High, k);
        if (k > 0 && std::fabs(ticks[n].Position - low) <= (high - low) * 1e-9L) continue;
        tickLabels.push_back(
            {Centres(clip, {{p.X + nx * 3 * t, p.Y + ny * 3 * t}}), labels[n], kAxisColor});
      }
      const long double a = S(14), b = S(28);
      names.push_back({Centres(clip, {{tip.X + ux * a, tip.Y + uy * a},
                                      {tip.X + ux * a + nx * a, tip.Y + uy * a + ny * a},
                                      {tip.X + ux * b, tip.Y + uy * b}}),
                       axisNames[k], kTextColor});
    }
  }

  // The text in the first free place it has, or with force in its first
  // place whatever it covers, over a patch of the paper; false when it found
  // none.
  bool DrawLabel(TLabelBoard& board, const TLabelText& label, bool force = false) {
    if (label.Centres.empty()) return false;
    const int tw = metrics_.Width(label.Text), line = metrics_.LineHeight();
    std::optional<TPixelBox> box = board.Place(label.Centres, tw, line);
    if (!box && force) {
      box =
          TPixelBox{label.Centres.front().X - tw / 2, label.Centres.front().Y - line / 2, tw, line};
      board.Reserve(*box);
    }
    if (!box) return false;
    Add(TFilledBox{{box->Left - 1, box->Top, box->Width + 2, box->Height}, kBackground});
    Text(box->Left, box->Top + line - metrics_.Descent(), label.Text, label.Color);
    return true;
  }

  void DrawStroke(const TProjector& projector, const TClipRect& clip, const TStroke& stroke,
                  std::vector<std::string>& warnings) {
    const TScreenPoint a = projector.Project(stroke.From), b = projector.Project(stroke.To);
    const TRgb color = InkColor(stroke.Ink);
    switch (stroke.Style) {
      case TStrokeStyle::Solid: Line(clip, a, b, color, S(kSegmentWidth), false, true); break;
      case TStrokeStyle::Dashed: Line(clip, a, b, color, S(kSegmentWidth) / 2 + 1, true); break;
      case TStrokeStyle::Thick: Line(clip, a, b, color, S(kCommonWidth), false, true); break;
    }
    if (stroke.Style == TStrokeStyle::Dashed || SamePoint(stroke.From, stroke.To)) return;
    if (ScreenLength(a, b) >= 1) return;
    switch (stroke.Ink) {
      case TInk::First: warnings.push_back("Отрезок A₁B₁ меньше пикселя при этом масштабе"); break;
      case TInk::Second: warnings.push_back("Отрезок A₂B₂ меньше пикселя при этом масштабе"); break;
      case TInk::Gap: break;  // dashed: not here
      case TInk::Common:
        warnings.push_back("Общий отрезок меньше пикселя при этом масштабе");
        // Still to be found: its place gets the common point's mark.
        Dot(clip, a, S(kPointRadius), InkColor(TInk::Common));
        break;
    }
  }

  void DrawMark(const TProjector& projector, const TClipRect& clip, const TMark& mark,
                std::vector<TLabelText>& labels) {
    const TScreenPoint p = projector.Project(mark.At);
    const TRgb color = InkColor(mark.Ink);
    switch (mark.Style) {
      case TMarkStyle::End: Dot(clip, p, S(kEndRadius), color); break;
      case TMarkStyle::CommonPoint:
        Dot(clip, p, S(kPointRadius) + 1, kBackground);
        Dot(clip, p, S(kPointRadius), color);
        break;
      case TMarkStyle::CommonEnd: break;  // the thick stroke's round end shows it
      case TMarkStyle::MeetingPoint:
        if (const auto at = ClipPoint(p, clip))
          Add(TCircleShape{*at, S(kMeetingRadius), color, S(2)});
        break;
    }
    if (mark.Label.empty()) return;
    // Beyond the end and above the segment's line, clear of both; up and
    // right where the segment has no length on the screen. Where that is
    // taken, below the line, then farther out.
    const TScreenPoint other = projector.Project(mark.Other);
    const long double length = ScreenLength(other, p), off = S(12);
    long double ux = 0.7071L, uy = -0.7071L, nx = 0.7071L, ny = -0.7071L;
    if (length >= 1) {
      ux = (p.X - other.X) / length;
      uy = (p.Y - other.Y) / length;
      const bool clockwise = ux > 0 || (ux == 0 && uy > 0);
      nx = clockwise ? uy : -uy;
      ny = clockwise ? -ux : ux;
    }
    // A long text (coordinates) stands with its middle farther out.
    const long double reach = std::max(1.0L, metrics_.Width(mark.Label) / (2.0L * off));
    const auto at = [&](long double along, long double across) {
      return TScreenPoint{p.X + (along * ux + across * nx) * off,
                          p.Y + (along * uy + across * ny) * off};
    };
    labels.push_back({Centres(clip, {at(0.5L, 0.85L), at(0.5L, -0.85L), at(0.3L + reach, 0),
                                     at(0, 1.5L), at(0, -1.5L), at(0.6L + reach, 1.4L),
                                     at(0.6L + reach, -1.4L), at(1.6L + reach, 0)}),
                      mark.Label, color});
  }

  // The legend in the top left corner; in a narrow window the ends' names alone.
  void DrawLegend(TLabelBoard& board) {
    const int pad = S(6), line = metrics_.LineHeight();
    const struct {
      TInk Ink;
      const char* Text;
      const char* Short;
    } legend[] = {{TInk::First, "первый отрезок A₁B₁", "A₁B₁"},
                  {TInk::Second, "второй отрезок A₂B₂", "A₂B₂"}};
    int y = pad;
    for (const auto& entry : legend) {
      const char* text = entry.Text;
      int tw = metrics_.Width(text);
      if (pad + S(22) + tw > drawing_.Width - pad) {
        text = entry.Short;
        tw = metrics_.Width(text);
      }
      Add(TFilledBox{{pad, y + line / 2 - S(2), S(16), S(4)}, InkColor(entry.Ink)});
      Text(pad + S(22), y + line - metrics_.Descent(), text, kTextColor);
      board.Reserve({pad, y, S(22) + tw, line});
      y += line;
    }
  }

  // How they meet, or why there is no answer, above it how far apart
  // (gap, when not empty), and above that what cannot be seen, in the
  // bottom left corner; each wrapped to the window's width.
  void DrawStatus(TLabelBoard& board, const std::string& status, TRgb color, const std::string& gap,
                  const std::vector<std::string>& warnings) {
    const int pad = S(6), width = std::max(1, drawing_.Width - 2 * pad);
    const int line = metrics_.LineHeight();
    int bottom = drawing_.Height - pad;
    const auto draw = [&](const std::string& text, TRgb ink) {
      const std::vector<std::string> lines = Wrapped(text, width, metrics_);
      const int th = static_cast<int>(lines.size()) * line;
      int tw = 0, top = bottom - th;
      for (const std::string& l : lines) {
        tw = std::max(tw, metrics_.Width(l));
        Text(pad, top + line - metrics_.Descent(), l, ink);
        top += line;
      }
      board.Reserve({pad, bottom - th, tw, th});
      bottom -= th;
    };
    draw(status, color);
    if (!gap.empty()) draw(gap, InkColor(TInk::Gap));
    for (const std::string& warning : warnings) draw(warning, kWarningColor);
  }

  const TViewScene& scene_;
  const std::function<int(int)>& scale_;
  const TTextMetrics& metrics_;
  TDrawing drawing_;
};

}  // namespace

TDrawing DrawView(const TViewScene& scene, int width, int height,
                  const std::function<int(int)>& scale, const TTextMetrics& metrics) {
  return TViewPainter(scene, width, height, scale, metrics).Paint();
}

TDrawing DrawPicture(const TPicture& picture, int width, int height, const TTextMetrics& metrics) {
  TViewScene scene;
  scene.Picture = &picture;
  scene.Fit = FitBox(picture.Extent);
  return DrawView(
      scene, width, height, [](int v) { return v; }, metrics);
}
