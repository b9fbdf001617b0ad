#include "forms/message_box.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "forms/desktop.h"
#include "forms/widgets.h"
#include "forms/window_names.h"

namespace {

void CloseBox(Fl_Widget* w, void*) {
  (w->as_window() ? w->as_window() : w->window())->hide();
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t Characters(std::string_view s) {
  return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return !IsContinuation(c); }));
}

// The longest start of s, whole characters and at least one, that fits.
std::size_t FittingPrefix(std::string_view s, const std::function<bool(std::string_view)>& fits) {
  std::size_t end = 0;
  for (std::size_t next = 1; next <= s.size(); ++next) {
    if (next < s.size() && IsContinuation(s[next])) continue;
    if (end != 0 && !fits(s.substr(0, next))) break;
    end = next;
  }
  return end;
}

}  // namespace

std::vector<std::string> WrapMessage(std::string_view text, std::size_t max_chars, int max_width,
                                     const std::function<int(std::string_view)>& width) {
  const auto fits = [&](std::string_view s) {
    return Characters(s) <= max_chars && width(s) <= max_width;
  };
  std::vector<std::string> lines;
  while (true) {
    const std::size_t eol = text.find('\n');
    std::string_view paragraph = text.substr(0, eol);
    const std::size_t first = lines.size();
    std::string line;
    while (!paragraph.empty()) {
      const std::size_t space = paragraph.find(' ');
      std::string_view word = paragraph.substr(0, space);
      paragraph = space == std::string_view::npos ? std::string_view{} : paragraph.substr(space + 1);
      if (word.empty()) continue;
      if (!line.empty() && fits(line + ' ' + std::string(word))) {
        line += ' ';
        line += word;
        continue;
      }
      if (!line.empty()) lines.push_back(std::move(line));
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
    text.remove_prefix(eol + 1);
  }
  return lines;
}

void ShowMessageBox(const std::string& title, const std::string& text, Fl_Window* over,
                    int pixels_per_inch) {
  const auto S = [&](int v) { return ScaleToDpi(v, pixels_per_inch, 96); };
  const int margin = S(12), icon = S(32), gap = S(12), button_w = S(75), button_h = S(23);
  const Fl_Font face = FL_HELVETICA;
  const auto size = static_cast<Fl_Fontsize>(S(13));

  // The screen the box comes up on, less what its frame will take.
  const int cx = over && over->shown() ? over->x() + over->w() / 2 : Fl::event_x_root();
  const int cy = over && over->shown() ? over->y() + over->h() / 2 : Fl::event_y_root();
  int sx, sy, sw, sh;
  Fl::screen_work_area(sx, sy, sw, sh, cx, cy);
  const TFrameExtents frame = DesktopFrameExtents();
  sx += frame.Left;
  sy += frame.Top;
  sw -= frame.Left + frame.Right;
  sh -= frame.Top + frame.Bottom;

  fl_font(face, size);
  const int text_left = margin + icon + gap;
  const int max_text_w = std::max(1, sw - text_left - margin);
  std::vector<std::string> lines =
      WrapMessage(text, kMessageLineChars, max_text_w, [](std::string_view s) {
        return static_cast<int>(fl_width(s.data(), static_cast<int>(s.size())) + 0.999);
      });
  const int line_h = fl_height();
  const int fixed_h = 2 * margin + gap + button_h;
  const auto max_lines = static_cast<std::size_t>(std::max(1, (sh - fixed_h) / line_h));
  if (lines.size() > max_lines) {
    lines.resize(max_lines);
    std::string& last = lines.back();
    while (!last.empty() &&
           fl_width((last + "…").c_str()) > max_text_w) {
      do last.pop_back();
      while (!last.empty() && IsContinuation(last.back()));
    }
    last += "…";
  }
  int text_w = 0;
  for (const std::string& l : lines)
    text_w = std::max(text_w, static_cast<int>(fl_width(l.data(), static_cast<int>(l.size())) + 0.999));
  const int text_h = static_cast<int>(lines.size()) * line_h;

  const int w = std::min(sw, std::max(text_left + text_w + margin, 2 * margin + button_w + S(100)));
  const int body_h = std::max(icon, text_h);
  const int h = std::min(sh, margin + body_h + gap + button_h + margin);
  const int x = std::clamp(cx - w / 2, sx, std::max(sx, sx + sw - w));
  const int y = std::clamp(cy - h / 2, sy, std::max(sy, sy + sh - h));

  Fl_Window box(x, y, w, h);
  box.copy_label(title.c_str());
  new TErrorIconWidget(margin, margin, icon, icon);
  auto* message = new TMessageTextWidget(text_left, margin + std::max(0, (icon - text_h) / 2),
                                         text_w, text_h, face, size);
  message->SetLines(text, std::move(lines));
  auto* ok = new TPushButtonWidget((w - button_w) / 2, h - margin - button_h, button_w, button_h);
  ok->label("OK");
  ok->labelsize(size);
  ok->callback(CloseBox);
  box.end();
  // A fixed size: no resizing, and window managers offer no maximise.
  box.resizable(nullptr);
  box.size_range(w, h, w, h);
  box.callback(CloseBox);  // the frame's close button and Escape
  box.set_modal();
  ShowWindow(box);
  ok->take_focus();
  while (box.shown()) Fl::wait();
}
