/*
 * Breaks a message into lines, sizes a window round them and runs it modally until it is hidden.
 * The wrapping takes its measuring function as a parameter, so it does not depend on FLTK, while
 * the box passes in the width of the current FLTK font. Sizes follow from one another: the work
 * area less the frame limits the text, the wrapped text sets the box, and the box is then centred
 * and pushed back inside the area.
 */
#include "forms/message_box.h"

#include <algorithm>

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include "forms/desktop.h"
#include "forms/widgets.h"
#include "forms/window_names.h"
#include "text/utf8.h"

namespace {

// Serves both the button and the window itself: a window hides itself, another widget hides the
// window that holds it.
void CloseBox(Fl_Widget* w, void*) { (w->as_window() ? w->as_window() : w->window())->hide(); }

// The longest start of s, whole characters and at least one, that fits.
std::size_t FittingPrefix(std::string_view s, const std::function<bool(std::string_view)>& fits) {
  std::size_t end = 0;
  for (std::size_t next = 1; next <= s.size(); ++next) {
    // A cut before a continuation byte would split a character, so such positions are passed over.
    if (next < s.size() && IsUtf8Continuation(s[next])) continue;
    // The first character is taken without a check, so the caller's loop always advances, even
    // when nothing fits.
    if (end != 0 && !fits(s.substr(0, next))) break;
    end = next;
  }
  return end;
}

}  // namespace

// Fills each line with as many words as fit. With at most 7 characters, "aa bb ccccccccc" gives
// "aa bb", "ccccccc" and "cc", and a following word may still join "cc".
std::vector<std::string> WrapMessage(std::string_view text, std::size_t maxChars, int maxWidth,
                                     const std::function<int(std::string_view)>& width) {
  const auto fits = [&](std::string_view s) {
    return Utf8Characters(s) <= maxChars && width(s) <= maxWidth;
  };
  std::vector<std::string> lines;
  while (true) {
    const std::size_t eol = text.find('\n');
    std::string_view paragraph = text.substr(0, eol);
    // Remembered to tell whether this paragraph has produced a line yet.
    const std::size_t first = lines.size();
    std::string line;
    while (!paragraph.empty()) {
      const std::size_t space = paragraph.find(' ');
      std::string_view word = paragraph.substr(0, space);
      paragraph =
          space == std::string_view::npos ? std::string_view{} : paragraph.substr(space + 1);
      // Neighbouring spaces yield empty words; skipping them joins the words with a single space.
      if (word.empty()) continue;
      if (!line.empty() && fits(line + ' ' + std::string(word))) {
        line += ' ';
        line += word;
        continue;
      }
      if (!line.empty()) lines.push_back(std::move(line));
      // A moved-from string has no guaranteed content, so it is emptied explicitly.
      line.clear();
      while (!fits(word)) {
        const std::size_t cut = FittingPrefix(word, fits);
        lines.emplace_back(word.substr(0, cut));
        word.remove_prefix(cut);
      }
      line = word;
    }
    // Every paragraph gives a line, an empty one gives an empty line.
    if (!line.empty() || lines.size() == first) lines.push_back(std::move(line));
    if (eol == std::string_view::npos) break;
    // Text ending in a newline leaves an empty rest, which gives one more, empty line.
    text.remove_prefix(eol + 1);
  }
  return lines;
}

void ShowMessageBox(const std::string& title, const std::string& text, Fl_Window* over,
                    int pixelsPerInch) {
  const auto S = [&](int v) { return ScaleToDpi(v, pixelsPerInch, 96); };
  const int margin = S(12), icon = S(32), gap = S(12), buttonW = S(75), buttonH = S(23);
  const Fl_Font face = FL_HELVETICA;
  const auto size = static_cast<Fl_Fontsize>(S(13));

  // The screen the box comes up on, less what its frame will take.
  const int cx = over && over->shown() ? over->x() + over->w() / 2 : Fl::event_x_root();
  // Without a shown window the box centres on the position of the last mouse event.
  const int cy = over && over->shown() ? over->y() + over->h() / 2 : Fl::event_y_root();
  int sx, sy, sw, sh;
  Fl::screen_work_area(sx, sy, sw, sh, cx, cy);
  const TFrameExtents frame = DesktopFrameExtents();
  // The window's position excludes its frame, so the area shrinks by the frame on each side to
  // keep the borders on the screen too.
  sx += frame.Left;
  sy += frame.Top;
  sw -= frame.Left + frame.Right;
  sh -= frame.Top + frame.Bottom;

  // Sets the font that the fl_width and fl_height calls below measure with, so it has to come
  // before wrapping.
  fl_font(face, size);
  const int textLeft = margin + icon + gap;
  const int maxTextW = std::max(1, sw - textLeft - margin);
  std::vector<std::string> lines =
      WrapMessage(text, kMessageLineChars, maxTextW, [](std::string_view s) {
        // Rounds a fractional width up, so 100.2 counts as 101 and the text is not given too
        // little room.
        return static_cast<int>(fl_width(s.data(), static_cast<int>(s.size())) + 0.999);
      });
  const int lineH = fl_height();
  const int fixedH = 2 * margin + gap + buttonH;
  // With 600 pixels of height, 59 of them fixed, and lines of 16, 33 lines fit; at least one is
  // kept on any screen.
  const auto maxLines = static_cast<std::size_t>(std::max(1, (sh - fixedH) / lineH));
  if (lines.size() > maxLines) {
    lines.resize(maxLines);
    std::string& last = lines.back();
    while (!last.empty() && fl_width((last + "…").c_str()) > maxTextW) {
      do last.pop_back();
      while (!last.empty() && IsUtf8Continuation(last.back()));
    }
    last += "…";
  }
  int textW = 0;
  for (const std::string& l : lines)
    textW =
        std::max(textW, static_cast<int>(fl_width(l.data(), static_cast<int>(l.size())) + 0.999));
  const int textH = static_cast<int>(lines.size()) * lineH;

  const int w = std::min(sw, std::max(textLeft + textW + margin, 2 * margin + buttonW + S(100)));
  const int bodyH = std::max(icon, textH);
  const int h = std::min(sh, margin + bodyH + gap + buttonH + margin);
  // An area 1000 wide from 0 and a box of 400 centred at 900 would start at 700; it is moved to
  // 600. The inner max keeps the upper bound from falling below the lower, which std::clamp
  // requires.
  const int x = std::clamp(cx - w / 2, sx, std::max(sx, sx + sw - w));
  const int y = std::clamp(cy - h / 2, sy, std::max(sy, sy + sh - h));

  // Widgets created from here to end() become children of the box, which deletes them when it goes
  // out of scope.
  Fl_Window box(x, y, w, h);
  box.copy_label(title.c_str());
  new TErrorIconWidget(margin, margin, icon, icon);
  // Text shorter than the icon is centred against it: 16 pixels beside 32 start 8 lower.
  auto* message = new TMessageTextWidget(textLeft, margin + std::max(0, (icon - textH) / 2), textW,
                                         textH, face, size);
  message->SetLines(text, std::move(lines));
  auto* ok = new TPushButtonWidget((w - buttonW) / 2, h - margin - buttonH, buttonW, buttonH);
  ok->label("OK");
  ok->labelsize(size);
  ok->callback(CloseBox);
  box.end();
  // A fixed size: no resizing, and window managers offer no maximise.
  box.resizable(nullptr);
  box.size_range(w, h, w, h);
  box.callback(CloseBox);  // the frame's close button and Escape
  // Set before the window is shown, since FLTK applies modality when it creates the window.
  box.set_modal();
  ShowWindow(box);
  ok->take_focus();
  while (box.shown()) Fl::wait();
}
