// Build-time tool: decodes the window's icon PNGs into a header of RGBA
// pixels, so that the program hands its icon to the window manager without
// loading an image decoder at start.
//
// Usage: intersect3d_icon_pixels OUTPUT.h SIZE=PNG...
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <FL/Fl_PNG_Image.H>

namespace {

int Fail(const std::string& why) {
  std::fprintf(stderr, "intersect3d_icon_pixels: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Fail("usage: intersect3d_icon_pixels OUTPUT.h SIZE=PNG...");
  std::string out =
      "// Made at build time by desktop/icon_pixels.cpp from icons/png/: the\n"
      "// window's icon sizes as RGBA pixels, row by row.\n"
      "#pragma once\n\n#include <array>\n#include <span>\n\n";
  std::string sizes, list;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto eq = arg.find('=');
    if (eq == std::string::npos) return Fail("not SIZE=PNG: " + arg);
    const int size = std::atoi(arg.substr(0, eq).c_str());
    const std::string path = arg.substr(eq + 1);
    Fl_PNG_Image png(path.c_str());
    // The loops below read size rows of size * 4 bytes from the first data block, so a failed
    // load, another shape or another depth has to stop here, before data() is used.
    if (png.fail() || png.w() != size || png.h() != size || png.d() != 4 || png.count() != 1)
      return Fail(path + " is not a " + std::to_string(size) + "x" + std::to_string(size) +
                  " RGBA PNG");
    // FLTK gives ld() as 0 when rows are packed; a 16-pixel icon then steps 64 bytes from row to
    // row.
    const int rowBytes = png.ld() ? png.ld() : size * 4;
    const auto* bits = reinterpret_cast<const unsigned char*>(png.data()[0]);
    const std::string name = "intersect3d_rgba_" + std::to_string(size);
    out += "inline constexpr unsigned char " + name + "[] = {";
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size * 4; ++x) {
        // The index runs on across rows, so a new line starts at byte 0 and at every 16th byte
        // after it, four pixels to a line.
        if ((y * size * 4 + x) % 16 == 0) out += "\n ";
        out += " " + std::to_string(bits[y * rowBytes + x]) + ",";
      }
    out += "\n};\n";
    sizes += (sizes.empty() ? "" : ", ") + std::to_string(size);
    list += "    std::span<const unsigned char>(" + name + "),\n";
  }
  // Each argument after the output path has added one entry by now, since a bad one returns early.
  const std::string count = std::to_string(argc - 2);
  out += "\ninline constexpr std::array<int, " + count + "> intersect3d_icon_sizes = {" + sizes +
         "};\n";
  out += "// In the order of intersect3d_icon_sizes.\n";
  out += "inline constexpr std::array<std::span<const unsigned char>, " + count +
         "> intersect3d_icon_pixels = {\n" + list + "};\n";
  // Opened only once every icon has decoded, so a rejected PNG leaves an earlier header as it was.
  std::ofstream file(argv[1], std::ios::binary);
  file << out;
  // The flush brings out a failed open or write while it can still become a non-zero exit status.
  return file.flush() ? 0 : Fail(std::string("cannot write ") + argv[1]);
}
