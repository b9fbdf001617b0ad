#include "window/intersection_view.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "forms/desktop.h"
#include "forms/window_names.h"
#include "scene/clip.h"
#include "scene/projector.h"
#include "scene/ticks.h"

namespace {

// Drawn for 96 pixels per inch: the outer frame stands right of the main
// window's, as tall as it.
constexpr int kLayoutDpi = 96;
constexpr int kLeft = 736, kTop = 114, kWidth = 480, kHeight = 474;
constexpr int kMinWidth = 200, kMinHeight = 160;
constexpr const char* kCaption = "Отрезки и их пересечение";

// Pixels at 96 per inch.
constexpr int kMargin = 56;        // around the fitted sphere
constexpr int kSlack = 64;         // how far outside the window a line is still cut
constexpr int kFontSize = 12;
constexpr int kSegmentWidth = 2;
constexpr int kCommonWidth = 6;
constexpr int kEndRadius = 3;
constexpr int kPointRadius = 5;
constexpr int kMeetingRadius = 7;
constexpr int kTickLength = 4;

constexpr double kDragDegreesPerPixel = 0.5;
constexpr double kKeyDegrees = 15;
constexpr double kZoomStep = 1.25;

Fl_Color InkColor(TInk ink) {
  switch (ink) {
    case TInk::First: return fl_rgb_color(31, 119, 180);
    case TInk::Second: return fl_rgb_color(44, 160, 44);
    case TInk::Common: return fl_rgb_color(214, 39, 40);
  }
  return FL_BLACK;
}

const Fl_Color kBackground = FL_WHITE;
const Fl_Color kAxisColor = fl_rgb_color(128, 128, 128);
const Fl_Color kTextColor = fl_rgb_color(32, 32, 32);
const Fl_Color kWarningColor = fl_rgb_color(160, 0, 0);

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

bool SamePoint(const TPoint3& p, const TPoint3& q) {
  return p.X == q.X && p.Y == q.Y && p.Z == q.Z;
}

long double ScreenLength(TScreenPoint a, TScreenPoint b) {
  return std::hypot(b.X - a.X, b.Y - a.Y);
}

std::string TickText(long double value, int digits) {
  if (value == 0) value = 0;  // no "-0"
  char text[64];
  std::snprintf(text, sizeof text, "%.*Lg", digits, value);
  return text;
}

}  // namespace

class TViewWindow : public Fl_Double_Window {
 public:
  TViewWindow(int x, int y, int w, int h, int dpi)
      : Fl_Double_Window(x, y, w, h), dpi_(dpi), font_(ResolveFont(CyrillicSansFamily())) {
    copy_label(kCaption);
    color(kBackground);
    callback(Closing);
    end();
    resizable(this);
    size_range(S(kMinWidth), S(kMinHeight));
  }

  void Present(const TPicture& picture) {
    picture_ = picture;
    fit_ = FitBox(picture.Extent);
    camera_ = TCamera{};
    redraw();
  }

  int handle(int event) override {
    switch (event) {
      case FL_FOCUS:
      case FL_UNFOCUS:
      case FL_ENTER:
      case FL_LEAVE:
        return 1;
      case FL_PUSH:
        take_focus();
        if (Fl::event_button() == FL_LEFT_MOUSE && Fl::event_clicks() > 0) {
          Fl::event_clicks(0);
          View(TCamera{});
        }
        drag_x_ = Fl::event_x();
        drag_y_ = Fl::event_y();
        return 1;
      case FL_DRAG: {
        const int dx = Fl::event_x() - drag_x_, dy = Fl::event_y() - drag_y_;
        drag_x_ = Fl::event_x();
        drag_y_ = Fl::event_y();
        View(Rotated(camera_, -dx * kDragDegreesPerPixel, dy * kDragDegreesPerPixel));
        return 1;
      }
      case FL_RELEASE:
        return 1;
      case FL_MOUSEWHEEL:
        if (Fl::event_dy() != 0)
          View(Zoomed(camera_, Fl::event_dy() < 0 ? kZoomStep : 1 / kZoomStep));
        return 1;
      case FL_KEYBOARD:
      case FL_SHORTCUT:
        if (Key(Fl::event_key(), Fl::event_text())) return 1;
        break;
      default:
        break;
    }
    return Fl_Double_Window::handle(event);
  }

  void draw() override {
    fl_color(kBackground);
    fl_rectf(0, 0, w(), h());
    fl_font(static_cast<Fl_Font>(font_), S(kFontSize));
    if (!picture_) {
      fl_color(kTextColor);
      fl_draw("Введите координаты и нажмите «Найти»", 0, 0, w(), h(), FL_ALIGN_CENTER);
      return;
    }
    const TProjector projector(fit_, camera_, w(), h(), S(kMargin));
    const TClipRect clip = WindowClip(w(), h(), S(kSlack));
    DrawAxes(projector, clip);
    std::vector<std::string> warnings;
    for (const TStroke& stroke : picture_->Strokes) DrawStroke(projector, clip, stroke, warnings);
    for (const TMark& mark : picture_->Marks) DrawMark(projector, clip, mark);
    fl_line_style(FL_SOLID, 0);
    DrawTexts(warnings);
  }

 private:
  int S(int v) const { return ScaleToDpi(v, dpi_, kLayoutDpi); }

  static void Closing(Fl_Widget* w, void*) {
    // Only the frame's close button closes the view, as with the main window.
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
    w->hide();
  }

  void View(const TCamera& camera) {
    camera_ = camera;
    redraw();
  }

  bool Key(int key, const char* text) {
    const char c = text && text[0] && !text[1] ? text[0] : '\0';
    if (key == FL_Left) View(Rotated(camera_, kKeyDegrees, 0));
    else if (key == FL_Right) View(Rotated(camera_, -kKeyDegrees, 0));
    else if (key == FL_Up) View(Rotated(camera_, 0, kKeyDegrees));
    else if (key == FL_Down) View(Rotated(camera_, 0, -kKeyDegrees));
    else if (c == '+' || c == '=' || key == FL_KP + '+') View(Zoomed(camera_, kZoomStep));
    else if (c == '-' || key == FL_KP + '-') View(Zoomed(camera_, 1 / kZoomStep));
    else if (key == FL_Home) View(TCamera{});
    else return false;
    return true;
  }

  void Line(const TClipRect& clip, TScreenPoint a, TScreenPoint b) {
    if (const auto line = ClipLine(a, b, clip))
      fl_line(line->From.X, line->From.Y, line->To.X, line->To.Y);
  }

  void DrawAxes(const TProjector& projector, const TClipRect& clip) {
    const TFit& fit = projector.Fit();
    static const char* const names[3] = {"x", "y", "z"};
    const TScreenPoint origin = projector.ProjectNormalised(fit.Low);
    for (int k = 0; k < 3; ++k) {
      TPoint3 end = fit.Low;
      Coordinate(end, k) = Coordinate(fit.High, k);
      const TScreenPoint tip = projector.ProjectNormalised(end);
      fl_color(kAxisColor);
      fl_line_style(FL_SOLID, 1);
      Line(clip, origin, tip);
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
      const int digits = TickDigits(ticks);
      for (const TTick& tick : ticks) {
        TPoint3 at = fit.Low;
        Coordinate(at, k) = tick.Position;
        const TScreenPoint p = projector.ProjectNormalised(at);
        const long double t = S(kTickLength);
        fl_color(kAxisColor);
        Line(clip, p, {p.X + nx * t, p.Y + ny * t});
        // The corner the three axes share is labelled once, on x.
        const long double low = Coordinate(fit.Low, k), high = Coordinate(fit.High, k);
        if (k > 0 && std::fabs(tick.Position - low) <= (high - low) * 1e-9L) continue;
        Text(clip, {p.X + nx * 3 * t, p.Y + ny * 3 * t}, TickText(tick.Value, digits), kAxisColor);
      }
      Text(clip, {tip.X + ux * S(14), tip.Y + uy * S(14)}, names[k], kTextColor);
    }
  }

  // text centred on p, when p lies in the window.
  void Text(const TClipRect& clip, TScreenPoint p, const std::string& text, Fl_Color color) {
    const auto at = ClipPoint(p, clip);
    if (!at) return;
    int tw = 0, th = 0;
    fl_measure(text.c_str(), tw, th, 0);
    fl_color(color);
    fl_draw(text.c_str(), at->X - tw / 2, at->Y + fl_height() / 2 - fl_descent());
  }

  void DrawStroke(const TProjector& projector, const TClipRect& clip, const TStroke& stroke,
                  std::vector<std::string>& warnings) {
    const TScreenPoint a = projector.Project(stroke.From), b = projector.Project(stroke.To);
    switch (stroke.Style) {
      case TStrokeStyle::Solid: fl_line_style(FL_SOLID | FL_CAP_ROUND, S(kSegmentWidth)); break;
      case TStrokeStyle::Dashed: fl_line_style(FL_DASH, S(kSegmentWidth) / 2 + 1); break;
      case TStrokeStyle::Thick: fl_line_style(FL_SOLID | FL_CAP_ROUND, S(kCommonWidth)); break;
    }
    fl_color(InkColor(stroke.Ink));
    Line(clip, a, b);
    fl_line_style(FL_SOLID, 0);
    if (stroke.Style == TStrokeStyle::Dashed || SamePoint(stroke.From, stroke.To)) return;
    if (ScreenLength(a, b) >= 1) return;
    switch (stroke.Ink) {
      case TInk::First: warnings.push_back("Отрезок A₁B₁ меньше пикселя при этом масштабе"); break;
      case TInk::Second: warnings.push_back("Отрезок A₂B₂ меньше пикселя при этом масштабе"); break;
      case TInk::Common:
        warnings.push_back("Общий отрезок меньше пикселя при этом масштабе");
        // Still to be found: its place gets the common point's mark.
        Dot(clip, a, S(kPointRadius), InkColor(TInk::Common));
        break;
    }
  }

  void Dot(const TClipRect& clip, TScreenPoint p, int radius, Fl_Color color) {
    const auto at = ClipPoint(p, clip);
    if (!at) return;
    fl_color(color);
    fl_pie(at->X - radius, at->Y - radius, 2 * radius + 1, 2 * radius + 1, 0, 360);
  }

  void DrawMark(const TProjector& projector, const TClipRect& clip, const TMark& mark) {
    const TScreenPoint p = projector.Project(mark.At);
    const Fl_Color color = InkColor(mark.Ink);
    switch (mark.Style) {
      case TMarkStyle::End:
        Dot(clip, p, S(kEndRadius), color);
        break;
      case TMarkStyle::CommonPoint:
        Dot(clip, p, S(kPointRadius) + 1, kBackground);
        Dot(clip, p, S(kPointRadius), color);
        break;
      case TMarkStyle::MeetingPoint:
        if (const auto at = ClipPoint(p, clip)) {
          const int r = S(kMeetingRadius);
          fl_color(color);
          fl_line_style(FL_SOLID, S(2));
          fl_arc(at->X - r, at->Y - r, 2 * r + 1, 2 * r + 1, 0, 360);
          fl_line_style(FL_SOLID, 0);
        }
        break;
    }
    if (!mark.Label.empty()) {
      // Beyond the end and above the segment's line, clear of both; up and
      // right where the segment has no length on the screen.
      const TScreenPoint other = projector.Project(mark.Other);
      const long double length = ScreenLength(other, p), off = S(12);
      long double ux = 0, uy = 0, nx = 0.7071L, ny = -0.7071L;
      if (length >= 1) {
        ux = (p.X - other.X) / length;
        uy = (p.Y - other.Y) / length;
        const bool clockwise = ux > 0 || (ux == 0 && uy > 0);
        nx = clockwise ? uy : -uy;
        ny = clockwise ? -ux : ux;
      }
      Text(clip, {p.X + (0.5L * ux + 0.85L * nx) * off, p.Y + (0.5L * uy + 0.85L * ny) * off},
           mark.Label, color);
    }
  }

  void DrawTexts(const std::vector<std::string>& warnings) {
    const int pad = S(6), line = fl_height();
    // The legend in the top left corner.
    const struct {
      TInk Ink;
      const char* Text;
    } legend[] = {{TInk::First, "первый отрезок A₁B₁"}, {TInk::Second, "второй отрезок A₂B₂"}};
    int y = pad;
    for (const auto& entry : legend) {
      fl_color(InkColor(entry.Ink));
      fl_rectf(pad, y + line / 2 - S(2), S(16), S(4));
      fl_color(kTextColor);
      fl_draw(entry.Text, pad + S(22), y + line - fl_descent());
      y += line;
    }
    // How they meet, and what cannot be seen, in the bottom left corner.
    y = h() - pad;
    fl_color(kTextColor);
    fl_draw(CaseText(picture_->Found), pad, y - fl_descent());
    fl_color(kWarningColor);
    for (const std::string& warning : warnings) {
      y -= line;
      fl_draw(warning.c_str(), pad, y - fl_descent());
    }
  }

  int dpi_;
  int font_;
  std::optional<TPicture> picture_;
  TFit fit_;
  TCamera camera_;
  int drag_x_ = 0, drag_y_ = 0;
};

TIntersectionView::TIntersectionView() {
  // As with the main window: never so dense that it would not fit the
  // screen, where X could not make it.
  int sx, sy, sw, sh;
  Fl::screen_work_area(sx, sy, sw, sh, kLeft, kTop);
  const int dpi = DpiFittingArea(std::max(DesktopDpi(), kLayoutDpi), kLayoutDpi, kWidth, kHeight,
                                 sw, sh);
  const auto S = [dpi](int v) { return ScaleToDpi(v, dpi, kLayoutDpi); };
  const TClientRect client = InsideFrame(S(kLeft), S(kTop), S(kWidth), S(kHeight));
  // It carries the application's icons, as every window does.
  window_ = std::make_unique<TViewWindow>(client.X, client.Y, client.W, client.H, dpi);
}

TIntersectionView::~TIntersectionView() = default;

void TIntersectionView::Show() { ShowWindow(*window_); }

void TIntersectionView::Present(const TPicture& picture) { window_->Present(picture); }

Fl_Double_Window* TIntersectionView::Handle() const noexcept { return window_.get(); }
