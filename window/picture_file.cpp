/*
 * Answers a case without a window and writes its picture as SVG. The texts pass through the
 * segment reader, Intersect and the drawing code into a string held in memory, and only then is
 * the output opened. SaveToFile, which does the writing to a path, also serves the view's save
 * commands.
 */
#include "window/picture_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

#include "command/find_command.h"
#include "kernel/intersection.h"
#include "numbers/quoted_text.h"
#include "scene/drawing.h"
#include "scene/picture.h"
#include "scene/picture_files.h"
#include "scene/view_drawing.h"
#include "text/program_notice.h"
#include "window/unit1.h"

namespace {

class TCaseTexts : public TCoordinateTexts {
 public:
  // Keeps a view of the texts, not a copy, so they must outlive this object.
  explicit TCaseTexts(std::span<const std::string> texts) : texts_(texts) {}
  std::string Text(int index) const override { return texts_[static_cast<std::size_t>(index)]; }

 private:
  std::span<const std::string> texts_;
};

// The view's design size: as wide as it opens, as tall as the main window.
constexpr int kPictureWidth = 480;
constexpr int kFontSize = 12;

int Complain(const std::string& text) {
  WriteWhole(STDERR_FILENO, "intersect3d: " + text + "\n");
  return 1;
}

}  // namespace

int WritePictureFile(const std::string& path, std::span<const std::string> texts) {
  std::string svg;
  try {
    TSegment3 Seg1, Seg2;
    ReadSegments(TCaseTexts(texts), Seg1, Seg2);
    const TPicture picture = PictureOf(Seg1, Seg2, Intersect(Seg1, Seg2));
    const int height = Form1Layout.Height * 96 / Form1Layout.PixelsPerInch;
    svg = SvgOfDrawing(DrawPicture(picture, kPictureWidth, height, TApproximateMetrics(kFontSize)));
  } catch (const std::exception& e) {
    return Complain(e.what());
  }
  const bool toOutput = path == "-";
  const int error = toOutput ? WriteWhole(STDOUT_FILENO, svg) : SaveToFile(path, svg);
  if (error == 0) return 0;
  Complain("не удалось записать рисунок в " +
           (toOutput ? std::string("стандартный вывод") : QuotedText(path)) + ": " +
           std::strerror(error) + ".");
  return 3;
}

int SaveToFile(const std::string& path, std::string_view bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  int error = WriteWhole(fd, bytes);
  // close can report a write that failed late. It runs in either case, but its error counts only
  // if the write had none, so the first reason is the one returned.
  if (close(fd) != 0 && error == 0) error = errno;
  return error;
}
