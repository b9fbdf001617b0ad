#include "window/intersection_view.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include "forms/desktop.h"
#include "forms/form.h"
#include "forms/top_level.h"
#include "forms/window_names.h"
#include "numbers/number_text.h"
#include "scene/clip.h"
#include "scene/labels.h"
#include "scene/projector.h"
#include "scene/ticks.h"
#include "window/view_placement.h"

namespace {

// Drawn for 96 pixels per inch: the outer frame as tall as the main
// window's, a gap away from it.
constexpr int kLayoutDpi = 96;
constexpr int kWidth = 480, kGap = 12;
constexpr int kMinWidth = 200, kMinHeight = 160;
// Where the screen has less room than the view's size, the view shrinks to
// what is free, down to this, before it would cover the main window.
constexpr int kLeast = 120;
constexpr const char* kCaption = "Отрезки и их пересечение";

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

constexpr double kDragDegreesPerPixel = 0.5;
constexpr double kKeyDegrees = 15;
constexpr double kZoomStep = 1.25;

Fl_Color InkColor(TInk ink) {
  switch (ink) {
    case TInk::First: return fl_rgb_color(31, 119, 180);
    case TInk::Second: return fl_rgb_color(44, 160, 44);
    case TInk::Common: return fl_rgb_color(214, 39, 40);
    case TInk::Gap: return fl_rgb_color(148, 103, 189);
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

// How far apart, for an empty answer whose gap could be computed; "" otherwise.
std::string GapText(const TPicture& picture) {
  if (!picture.Gap) return "";
  if (picture.Gap->Distance == 0) return "Отрезки ближе, чем различает арифметика";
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
  Fl_Color Color;
};

}  // namespace

class TViewWindow : public Fl_Double_Window {
 public:
  TViewWindow(int x, int y, int w, int h, int dpi)
      : Fl_Double_Window(x, y, w, h), dpi_(dpi), font_(ResolveFont(CyrillicSansFamily())) {
    copy_label(kCaption);
    color(kBackground);
    callback(HideUnlessEscape);
    end();
    resizable(this);
    // Never larger than the place it was given: a small screen has no more.
    size_range(std::min(S(kMinWidth), w), std::min(S(kMinHeight), h));
  }

  void Present(const TPicture& picture) {
    picture_ = picture;
    fault_.clear();
    fit_ = FitBox(picture.Extent);
    camera_ = TCamera{};
    redraw();
  }

  void Fault(const std::string& message) {
    picture_.reset();
    fault_ = message;
    redraw();
  }

  int handle(int event) override {
    switch (event) {
      case FL_FOCUS:
      case FL_UNFOCUS:
      case FL_ENTER:
      case FL_LEAVE: return 1;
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
      case FL_RELEASE: return 1;
      case FL_MOUSEWHEEL:
        if (Fl::event_dy() != 0)
          View(Zoomed(camera_, Fl::event_dy() < 0 ? kZoomStep : 1 / kZoomStep));
        return 1;
      case FL_KEYBOARD:
      case FL_SHORTCUT:
        if (Key(Fl::event_key(), Fl::event_text())) return 1;
        break;
      default: break;
    }
    return Fl_Double_Window::handle(event);
  }

  void draw() override {
    fl_color(kBackground);
    fl_rectf(0, 0, w(), h());
    fl_font(static_cast<Fl_Font>(font_), S(kFontSize));
    if (!fault_.empty()) {
      // No answer: nothing of an earlier one may pass for it.
      fl_color(kTextColor);
      fl_draw("Ответа нет", 0, 0, w(), h(), FL_ALIGN_CENTER);
      TLabelBoard board;
      DrawStatus(board, fault_.c_str(), kWarningColor, "", {});
      return;
    }
    if (!picture_) {
      fl_color(kTextColor);
      fl_draw("Введите координаты и нажмите «Найти»", 0, 0, w(), h(), FL_ALIGN_CENTER);
      return;
    }
    // A small window keeps most of itself for the picture.
    const int margin = std::min(S(kMargin), std::min(w(), h()) / 5);
    const TProjector projector(fit_, camera_, w(), h(), margin);
    const TClipRect clip = WindowClip(w(), h(), S(kSlack));
    std::vector<TLabelText> names, ticks, ends;
    DrawAxes(projector, clip, names, ticks);
    std::vector<std::string> warnings;
    for (const TStroke& stroke : picture_->Strokes) DrawStroke(projector, clip, stroke, warnings);
    for (const TMark& mark : picture_->Marks) DrawMark(projector, clip, mark, ends);
    fl_line_style(FL_SOLID, 0);
    // The corners' texts first, then the ends' names, which always show,
    // then the axes' names and ticks where they cover nothing before them.
    TLabelBoard board;
    DrawLegend(board);
    DrawStatus(board, CaseText(picture_->Found), kTextColor, GapText(*picture_), warnings);
    for (const TLabelText& end : ends)
      if (!DrawLabel(board, end)) DrawLabel(board, end, true);
    for (const TLabelText& name : names) DrawLabel(board, name);
    for (const TLabelText& tick : ticks) DrawLabel(board, tick);
  }

 private:
  int S(int v) const { return ScaleToDpi(v, dpi_, kLayoutDpi); }

  void View(const TCamera& camera) {
    camera_ = camera;
    redraw();
  }

  bool Key(int key, const char* text) {
    const char c = text && text[0] && !text[1] ? text[0] : '\0';
    if (key == FL_Left)
      View(Rotated(camera_, kKeyDegrees, 0));
    else if (key == FL_Right)
      View(Rotated(camera_, -kKeyDegrees, 0));
    else if (key == FL_Up)
      View(Rotated(camera_, 0, kKeyDegrees));
    else if (key == FL_Down)
      View(Rotated(camera_, 0, -kKeyDegrees));
    else if (c == '+' || c == '=' || key == FL_KP + '+')
      View(Zoomed(camera_, kZoomStep));
    else if (c == '-' || key == FL_KP + '-')
      View(Zoomed(camera_, 1 / kZoomStep));
    else if (key == FL_Home)
      View(TCamera{});
    else
      return false;
    return true;
  }

  void Line(const TClipRect& clip, TScreenPoint a, TScreenPoint b) {
    if (const auto line = ClipLine(a, b, clip))
      fl_line(line->From.X, line->From.Y, line->To.X, line->To.Y);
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
                std::vector<TLabelText>& tick_labels) {
    const TFit& fit = projector.Fit();
    static const char* const axis_names[3] = {"x", "y", "z"};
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
      const std::vector<std::string> labels = TickLabels(ticks);
      for (std::size_t n = 0; n < ticks.size(); ++n) {
        TPoint3 at = fit.Low;
        Coordinate(at, k) = ticks[n].Position;
        const TScreenPoint p = projector.ProjectNormalised(at);
        const long double t = S(kTickLength);
        fl_color(kAxisColor);
        Line(clip, p, {p.X + nx * t, p.Y + ny * t});
        // The corner the three axes share is labelled once, on x.
        const long double low = Coordinate(fit.Low, k), high = Coordinate(fit.High, k);
        if (k > 0 && std::fabs(ticks[n].Position - low) <= (high - low) * 1e-9L) continue;
        tick_labels.push_back(
            {Centres(clip, {{p.X + nx * 3 * t, p.Y + ny * 3 * t}}), labels[n], kAxisColor});
      }
      const long double a = S(14), b = S(28);
      names.push_back({Centres(clip, {{tip.X + ux * a, tip.Y + uy * a},
                                      {tip.X + ux * a + nx * a, tip.Y + uy * a + ny * a},
                                      {tip.X + ux * b, tip.Y + uy * b}}),
                       axis_names[k], kTextColor});
    }
  }

  // text in the first free place it has, or with force in its first place
  // whatever it covers; false when it found none.
  bool DrawLabel(TLabelBoard& board, const TLabelText& label, bool force = false) {
    if (label.Centres.empty()) return false;
    int tw = 0, th = 0;
    fl_measure(label.Text.c_str(), tw, th, 0);
    std::optional<TPixelBox> box = board.Place(label.Centres, tw, fl_height());
    if (!box && force) {
      box = TPixelBox{label.Centres.front().X - tw / 2, label.Centres.front().Y - fl_height() / 2,
                      tw, fl_height()};
      board.Reserve(*box);
    }
    if (!box) return false;
    fl_color(label.Color);
    fl_draw(label.Text.c_str(), box->Left, box->Top + fl_height() - fl_descent());
    return true;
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
      case TInk::Gap: break;  // dashed: not here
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

  void DrawMark(const TProjector& projector, const TClipRect& clip, const TMark& mark,
                std::vector<TLabelText>& labels) {
    const TScreenPoint p = projector.Project(mark.At);
    const Fl_Color color = InkColor(mark.Ink);
    switch (mark.Style) {
      case TMarkStyle::End: Dot(clip, p, S(kEndRadius), color); break;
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
    const auto at = [&](long double along, long double across) {
      return TScreenPoint{p.X + (along * ux + across * nx) * off,
                          p.Y + (along * uy + across * ny) * off};
    };
    labels.push_back({Centres(clip, {at(0.5L, 0.85L), at(0.5L, -0.85L), at(1.3L, 0), at(0, 1.5L),
                                     at(0, -1.5L), at(1.6L, 1.4L), at(1.6L, -1.4L), at(2.6L, 0)}),
                      mark.Label, color});
  }

  // The legend in the top left corner; in a narrow window the ends' names alone.
  void DrawLegend(TLabelBoard& board) {
    const int pad = S(6), line = fl_height();
    const struct {
      TInk Ink;
      const char* Text;
      const char* Short;
    } legend[] = {{TInk::First, "первый отрезок A₁B₁", "A₁B₁"},
                  {TInk::Second, "второй отрезок A₂B₂", "A₂B₂"}};
    int y = pad;
    for (const auto& entry : legend) {
      const char* text = entry.Text;
      int tw = 0, th = 0;
      fl_measure(text, tw, th, 0);
      if (pad + S(22) + tw > w() - pad) {
        text = entry.Short;
        tw = 0;
        fl_measure(text, tw, th, 0);
      }
      fl_color(InkColor(entry.Ink));
      fl_rectf(pad, y + line / 2 - S(2), S(16), S(4));
      fl_color(kTextColor);
      fl_draw(text, pad + S(22), y + line - fl_descent());
      board.Reserve({pad, y, S(22) + tw, line});
      y += line;
    }
  }

  // How they meet, or why there is no answer, above it how far apart
  // (gap, when not empty), and above that what cannot be seen, in the
  // bottom left corner; each wrapped to the window's width.
  void DrawStatus(TLabelBoard& board, const char* status, Fl_Color color, const std::string& gap,
                  const std::vector<std::string>& warnings) {
    const int pad = S(6), width = std::max(1, w() - 2 * pad);
    int bottom = h() - pad;
    const auto draw = [&](const char* text, Fl_Color ink) {
      int tw = width, th = 0;
      fl_measure(text, tw, th, 0);
      fl_color(ink);
      fl_draw(text, pad, bottom - th, width, th, FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_WRAP);
      board.Reserve({pad, bottom - th, tw, th});
      bottom -= th;
    };
    draw(status, color);
    if (!gap.empty()) draw(gap.c_str(), InkColor(TInk::Gap));
    for (const std::string& warning : warnings) draw(warning.c_str(), kWarningColor);
  }

  int dpi_;
  int font_;
  std::optional<TPicture> picture_;
  std::string fault_;
  TFit fit_;
  TCamera camera_;
  int drag_x_ = 0, drag_y_ = 0;
};

TIntersectionView::TIntersectionView(const TFormLayout& form, int form_dpi) {
  // Where the main window will stand, as its form scales it.
  const auto M = [&](int v) { return ScaleToDpi(v, form_dpi, form.PixelsPerInch); };
  const TScreenBox beside{M(form.Left), M(form.Top), M(form.Width), M(form.Height)};
  const int height = form.Height * kLayoutDpi / form.PixelsPerInch;
  const int dpi = FittedDpi(kLayoutDpi, kWidth, height, beside.Left, beside.Top);
  const auto S = [dpi](int v) { return ScaleToDpi(v, dpi, kLayoutDpi); };
  int sx, sy, sw, sh;
  Fl::screen_work_area(sx, sy, sw, sh, beside.Left, beside.Top);
  const TScreenBox frame =
      ViewPlacement(beside, {sx, sy, sw, sh}, S(kWidth), S(height), S(kLeast), S(kGap));
  over_main_ = Overlap(frame, KeptOnScreen(beside, {sx, sy, sw, sh}));
  const TClientRect client = InsideFrame(frame.Left, frame.Top, frame.Width, frame.Height);
  window_ = std::make_unique<TViewWindow>(client.X, client.Y, client.W, client.H, dpi);
  SetWindowIcon(*window_, form.Icon, FL_BACKGROUND_COLOR);
}

TIntersectionView::~TIntersectionView() {
  Fl::remove_timeout(KeepAbove, this);
  if (main_) Fl::remove_system_handler(Restacked);
}

void TIntersectionView::Show() { ShowWindow(*window_); }

void TIntersectionView::StayAbove(const TForm& main) {
  if (!over_main_) return;
  main_ = main.Handle();
  Fl::add_timeout(0.0, KeepAbove, this);
  Fl::add_system_handler(Restacked, this);
}

// With no window manager FLTK raises a window clicked in, or given the
// focus: the view goes back above main each time main is restacked.
int TIntersectionView::Restacked(void* event, void* view) {
  const auto& e = *static_cast<const XEvent*>(event);
  const auto& self = *static_cast<const TIntersectionView*>(view);
  if (e.type == ConfigureNotify && !e.xconfigure.send_event && self.main_->shown() &&
      e.xconfigure.window == fl_xid(self.main_))
    Fl::add_timeout(0.0, KeepAbove, view);
  return 0;
}

// Once both windows are shown: main, shown after the view, is above it.
void TIntersectionView::KeepAbove(void* view) {
  auto& self = *static_cast<TIntersectionView*>(view);
  if (!self.window_->shown()) return;  // closed already
  if (!self.main_->shown()) {
    Fl::repeat_timeout(0.05, KeepAbove, view);
    return;
  }
  XSetTransientForHint(fl_display, fl_xid(self.window_.get()), fl_xid(self.main_));
  XRaiseWindow(fl_display, fl_xid(self.window_.get()));
  XFlush(fl_display);
}

void TIntersectionView::Present(const TPicture& picture) { window_->Present(picture); }

void TIntersectionView::Fault(const std::string& message) { window_->Fault(message); }

Fl_Double_Window* TIntersectionView::Handle() const noexcept { return window_.get(); }
