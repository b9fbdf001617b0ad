/*
 * Shows the last answer in a second FLTK window and keeps it beside the main window, or above it.
 * TIntersectionView places the window and handles its stacking under X, while TViewWindow holds
 * what is shown: a picture or a fault message, the fit and the camera. Present, Fault, the mouse
 * and the keys change that state and ask for a redraw; draw then builds a TDrawing from it and
 * paints the shapes. Saving uses the same Drawing call, so a file gets the window's current size
 * and turn.
 */
#include "window/intersection_view.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include "forms/context_menu.h"
#include "forms/desktop.h"
#include "forms/form.h"
#include "forms/save_dialog.h"
#include "forms/top_level.h"
#include "forms/window_names.h"
#include "numbers/quoted_text.h"
#include "scene/drawing.h"
#include "scene/picture_files.h"
#include "scene/view_drawing.h"
#include "window/picture_file.h"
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
constexpr int kFontSize = 12;

constexpr double kDragDegreesPerPixel = 0.5;
constexpr double kKeyDegrees = 15;
constexpr double kZoomStep = 1.25;

Fl_Color Colour(const TRgb& c) { return fl_rgb_color(c.R, c.G, c.B); }

// The face and size set last by fl_font.
class TToolkitMetrics : public TTextMetrics {
 public:
  // fl_measure wants a terminated string, which a string_view need not be, hence the copy. A w of
  // 0 on entry turns wrapping off.
  int Width(std::string_view text) const override {
    const std::string copy(text);
    int w = 0, h = 0;
    fl_measure(copy.c_str(), w, h, 0);
    return w;
  }
  int LineHeight() const override { return fl_height(); }
  int Descent() const override { return fl_descent(); }
};

// Paints in the order of the list, so a later shape covers an earlier one. Text uses whatever font
// is current, which Drawing has set.
void Paint(const TDrawing& drawing) {
  for (const TShape& shape : drawing.Shapes) {
    if (const auto* box = std::get_if<TFilledBox>(&shape)) {
      fl_color(Colour(box->Color));
      fl_rectf(box->Box.Left, box->Box.Top, box->Box.Width, box->Box.Height);
    } else if (const auto* line = std::get_if<TLineShape>(&shape)) {
      fl_color(Colour(line->Color));
      fl_line_style((line->Dashed ? FL_DASH : FL_SOLID) | (line->RoundCaps ? FL_CAP_ROUND : 0),
                    line->Width);
      fl_line(line->Line.From.X, line->Line.From.Y, line->Line.To.X, line->Line.To.Y);
      // The line style outlasts the call in FLTK, so it is put back to plain before the next
      // shape.
      fl_line_style(FL_SOLID, 0);
    } else if (const auto* circle = std::get_if<TCircleShape>(&shape)) {
      // The odd size keeps the centre on a pixel: radius 3 at X 10 gives x 7 and width 7, which is
      // pixels 7 to 13.
      const int r = circle->Radius, x = circle->Centre.X - r, y = circle->Centre.Y - r;
      fl_color(Colour(circle->Color));
      if (circle->RingWidth > 0) {
        fl_line_style(FL_SOLID, circle->RingWidth);
        fl_arc(x, y, 2 * r + 1, 2 * r + 1, 0, 360);
        fl_line_style(FL_SOLID, 0);
      } else {
        fl_pie(x, y, 2 * r + 1, 2 * r + 1, 0, 360);
      }
    } else if (const auto* text = std::get_if<TTextShape>(&shape)) {
      fl_color(Colour(text->Color));
      fl_draw(text->Text.c_str(), text->Left, text->Baseline);
    }
  }
}

}  // namespace

// The window itself. At most one of picture_ and fault_ is set, and before the first Present
// neither is; draw keeps nothing of its own, so a change of state needs only a redraw.
class TViewWindow : public Fl_Double_Window {
 public:
  TViewWindow(int x, int y, int w, int h, int dpi)
      : Fl_Double_Window(x, y, w, h), dpi_(dpi), font_(ResolveFont(CyrillicSansFamily())) {
    copy_label(kCaption);
    color(FL_WHITE);
    callback(HideUnlessEscape);
    // A new Fl_Group becomes the current one, and widgets made later would land in this window if
    // it were not closed.
    end();
    resizable(this);
    // Never larger than the place it was given: a small screen has no more.
    size_range(std::min(S(kMinWidth), w), std::min(S(kMinHeight), h));
  }

  // Keeps a copy, as each later redraw needs the picture again. The camera goes back to the
  // default, so a turn made for the last answer does not carry over.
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
      // Accepting focus is what brings the keys here; accepting a push, below, is what brings its
      // drags and release.
      case FL_FOCUS:
      case FL_UNFOCUS:
      case FL_ENTER:
      case FL_LEAVE: return 1;
      case FL_PUSH:
        take_focus();
        if (Fl::event_button() == FL_RIGHT_MOUSE) {
          ContextMenu(Fl::event_x(), Fl::event_y());
          return 1;
        }
        // event_clicks is 0 for a single click and more for a repeated one. The reset view then
        // falls through to the drag start, so the same press can go on to turn it.
        if (Fl::event_button() == FL_LEFT_MOUSE && Fl::event_clicks() > 0) {
          Fl::event_clicks(0);
          View(TCamera{});
        }
        dragX_ = Fl::event_x();
        dragY_ = Fl::event_y();
        return 1;
      case FL_DRAG: {
        const int dx = Fl::event_x() - dragX_, dy = Fl::event_y() - dragY_;
        // The start moves along with each event, so a drag adds up small turns. A step of 10
        // pixels to the right turns by -5 degrees, and 30 pixels to the left equal one press of
        // the Left key.
        dragX_ = Fl::event_x();
        dragY_ = Fl::event_y();
        View(Rotated(camera_, -dx * kDragDegreesPerPixel, dy * kDragDegreesPerPixel));
        return 1;
      }
      case FL_RELEASE: return 1;
      case FL_MOUSEWHEEL:
        // The wheel turned up has a negative dy and zooms in. A sideways turn has dy 0 and is
        // taken without effect.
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

  void draw() override { Paint(Drawing()); }

  // What draw paints, for the window's size as it is now.
  TDrawing Drawing() {
    // Must come before DrawView: TToolkitMetrics measures with the current font, and Paint later
    // draws the text with it.
    fl_font(static_cast<Fl_Font>(font_), S(kFontSize));
    TViewScene scene;
    scene.Picture = picture_ ? &*picture_ : nullptr;
    scene.Fault = fault_;
    scene.Fit = fit_;
    scene.Camera = camera_;
    return DrawView(
        scene, w(), h(), [this](int v) { return S(v); }, TToolkitMetrics());
  }

 private:
  int S(int v) const { return ScaleToDpi(v, dpi_, kLayoutDpi); }

  void ContextMenu(int x, int y) {
    labelfont(static_cast<Fl_Font>(font_));
    labelsize(S(kFontSize));
    const std::vector<TMenuItem> items = {
        {"Сохранить рисунок как PNG…", [this](TObject*) { Save(false); }},
        {"Сохранить рисунок как SVG…", [this](TObject*) { Save(true); }},
        MenuDivider(),
        {"Исходный вид", [this](TObject*) { View(TCamera{}); }, true, FL_Home},
    };
    PopupContextMenu(nullptr, *this, items, x, y);
  }

  // The picture as the window shows it now, at its size.
  void Save(bool svg) {
    const auto path =
        AskSavePath(svg ? "Сохранить рисунок как SVG" : "Сохранить рисунок как PNG",
                    svg ? "*.svg" : "*.png", svg ? "intersect3d.svg" : "intersect3d.png");
    // Without a path nothing is drawn or written.
    if (!path) return;
    // The drawing is made after the dialog has returned, so it has the window's size and turn at
    // that moment.
    const int error = SaveToFile(*path, svg ? SvgOfDrawing(Drawing()) : Png());
    if (error != 0)
      throw std::runtime_error("Не удалось записать рисунок в " + QuotedText(*path) + ": " +
                               std::strerror(error) + ".");
  }

  // Painted again off the screen, so that no window over the view gets in.
  std::string Png() {
    // The pixmap is created for FLTK's current window, so this window has to be made current
    // first.
    make_current();
// FLTK's macro hands its int depth to X as unsigned.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-conversion"
    const Fl_Offscreen offscreen = fl_create_offscreen(w(), h());
#pragma GCC diagnostic pop
    fl_begin_offscreen(offscreen);
    Paint(Drawing());
    // Three bytes a pixel, red, green and blue: 480 by 600 takes 864000. The casts come first so
    // that the product is not worked out in int.
    std::vector<unsigned char> rgb(static_cast<std::size_t>(w()) * static_cast<std::size_t>(h()) *
                                   3);
    // Reads the current drawing surface, so it stays before fl_end_offscreen; after it the pixels
    // would come from the screen.
    fl_read_image(rgb.data(), 0, 0, w(), h());
    fl_end_offscreen();
    fl_delete_offscreen(offscreen);
    return PngOfPixels(rgb, w(), h());
  }

  void View(const TCamera& camera) {
    camera_ = camera;
    redraw();
  }

  bool Key(int key, const char* text) {
    // Only a text of one byte counts as a character. Going by the text rather than the key finds
    // "+" wherever the layout has it.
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

  int dpi_;
  int font_;
  std::optional<TPicture> picture_;
  std::string fault_;
  TFit fit_;
  TCamera camera_;
  // Where the pointer was at the last push or drag event.
  int dragX_ = 0, dragY_ = 0;
};

// Works in two scales: the main window's box through M, by its own form and formDpi, and the
// view's sizes through S, by the dpi fitted to the screen. Both boxes are in screen pixels by the
// time they are compared.
TIntersectionView::TIntersectionView(const TFormLayout& form, int formDpi) {
  // Where the main window will stand, as its form scales it.
  const auto M = [&](int v) { return ScaleToDpi(v, formDpi, form.PixelsPerInch); };
  const TScreenBox beside{M(form.Left), M(form.Top), M(form.Width), M(form.Height)};
  // Multiplies before it divides, as these are ints: a height of 600 at 120 per inch gives 480,
  // while 96 / 120 first would give 0.
  const int height = form.Height * kLayoutDpi / form.PixelsPerInch;
  const int dpi = FittedDpi(kLayoutDpi, kWidth, height, beside.Left, beside.Top);
  const auto S = [dpi](int v) { return ScaleToDpi(v, dpi, kLayoutDpi); };
  int sx, sy, sw, sh;
  // The work area of the screen that holds the main window's top left corner.
  Fl::screen_work_area(sx, sy, sw, sh, beside.Left, beside.Top);
  const TScreenBox frame =
      ViewPlacement(beside, {sx, sy, sw, sh}, S(kWidth), S(height), S(kLeast), S(kGap));
  overMain_ = Overlap(frame, KeptOnScreen(beside, {sx, sy, sw, sh}));
  const TClientRect client = placement_.Inside(frame.Left, frame.Top, frame.Width, frame.Height);
  window_ = std::make_unique<TViewWindow>(client.X, client.Y, client.W, client.H, dpi);
  SetWindowIcon(*window_, form.Icon, FL_BACKGROUND_COLOR);
}

// The timeout and the system handler both hold a bare pointer to this object, so neither may
// outlive it. main_ is set exactly when the handler was added.
TIntersectionView::~TIntersectionView() {
  Fl::remove_timeout(KeepAbove, this);
  if (main_) Fl::remove_system_handler(Restacked);
}

void TIntersectionView::Show() {
  ShowWindow(*window_);
  placement_.Watch(*window_);
}

void TIntersectionView::StayAbove(const TForm& main) {
  if (!overMain_) return;
  // A timeout of 0 runs from the event loop, not inside this call. A repeated call queues another
  // one but, with main_ set, adds no second handler.
  Fl::add_timeout(0.0, KeepAbove, this);
  if (main_) return;
  main_ = main.Handle();
  Fl::add_system_handler(Restacked, this);
}

// With no window manager FLTK raises a window clicked in, or given the
// focus: the view goes back above main each time main is restacked.
int TIntersectionView::Restacked(void* event, void* view) {
  const auto& e = *static_cast<const XEvent*>(event);
  const auto& self = *static_cast<const TIntersectionView*>(view);
  // A ConfigureNotify with send_event set was sent by a client, such as the window manager, and
  // not caused by the server restacking main. main must be shown before fl_xid, as it has no X
  // window otherwise. Raising the view reports on the view's window and not on main's, so this
  // does not set itself off again.
  if (e.type == ConfigureNotify && !e.xconfigure.send_event && self.main_->shown() &&
      e.xconfigure.window == fl_xid(self.main_))
    Fl::add_timeout(0.0, KeepAbove, view);
  // 0 leaves the event to FLTK's own handling.
  return 0;
}

// Once both windows are shown: main, shown after the view, is above it.
void TIntersectionView::KeepAbove(void* view) {
  auto& self = *static_cast<TIntersectionView*>(view);
  if (!self.window_->shown()) return;  // closed already
  if (!self.main_->shown()) {
    // Tries again every 0.05 seconds until main has an X window to refer to.
    Fl::repeat_timeout(0.05, KeepAbove, view);
    return;
  }
  // The hint is for a window manager; the raise does the work where there is none. Without the
  // flush both could wait in Xlib's buffer.
  XSetTransientForHint(fl_display, fl_xid(self.window_.get()), fl_xid(self.main_));
  XRaiseWindow(fl_display, fl_xid(self.window_.get()));
  XFlush(fl_display);
}

void TIntersectionView::Present(const TPicture& picture) { window_->Present(picture); }

void TIntersectionView::Fault(const std::string& message) { window_->Fault(message); }

Fl_Double_Window* TIntersectionView::Handle() const noexcept { return window_.get(); }
