/*
 * Turns a finished drawing into SVG text, and a buffer of RGB bytes into a PNG file held in a
 * string. For SVG, each shape goes through std::visit to the SvgOf overload for its type, in the
 * drawing's order, so later shapes paint over earlier ones. For PNG, the rows are wrapped in an
 * uncompressed zlib stream, which then goes into length-prefixed, checksummed chunks. The two
 * paths share nothing but the input conventions of their callers.
 */
#include "scene/picture_files.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <type_traits>

namespace {

std::string Colour(const TRgb& c) {
  // Exactly '#', six hex digits and the terminator: {31, 119, 180} gives "#1f77b4".
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.R, c.G, c.B);
  return text;
}

// Pixel centres: the window's shapes stand on them.
std::string Centre(int v) { return std::to_string(v) + ".5"; }

// Works byte by byte; UTF-8 letters pass unchanged, since none of their bytes equals an ASCII one.
std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string SvgOf(const TFilledBox& s) {
  return "<rect x=\"" + std::to_string(s.Box.Left) + "\" y=\"" + std::to_string(s.Box.Top) +
         "\" width=\"" + std::to_string(s.Box.Width) + "\" height=\"" +
         std::to_string(s.Box.Height) + "\" fill=\"" + Colour(s.Color) + "\"/>";
}

std::string SvgOf(const TLineShape& s) {
  const int width = s.Width > 0 ? s.Width : 1;
  std::string out = "<line x1=\"" + Centre(s.Line.From.X) + "\" y1=\"" + Centre(s.Line.From.Y) +
                    "\" x2=\"" + Centre(s.Line.To.X) + "\" y2=\"" + Centre(s.Line.To.Y) +
                    "\" stroke=\"" + Colour(s.Color) + "\" stroke-width=\"" +
                    std::to_string(width) + "\"";
  if (s.RoundCaps) out += " stroke-linecap=\"round\"";
  // The pattern scales with the stroke: width 2 gives dashes of 6 and gaps of 2.
  if (s.Dashed)
    out += " stroke-dasharray=\"" + std::to_string(3 * width) + " " + std::to_string(width) + "\"";
  return out + "/>";
}

std::string SvgOf(const TCircleShape& s) {
  // The radius gets the extra half as well: centre 10 and radius 3 span 7 to 14, seven whole
  // pixels.
  const std::string at = "<circle cx=\"" + Centre(s.Centre.X) + "\" cy=\"" + Centre(s.Centre.Y) +
                         "\" r=\"" + Centre(s.Radius) + "\"";
  if (s.RingWidth > 0)
    return at + " fill=\"none\" stroke=\"" + Colour(s.Color) + "\" stroke-width=\"" +
           std::to_string(s.RingWidth) + "\"/>";
  return at + " fill=\"" + Colour(s.Color) + "\"/>";
}

std::string SvgOf(const TTextShape& s) {
  // No font size here: it is inherited from the root element that SvgOfDrawing writes.
  return "<text x=\"" + std::to_string(s.Left) + "\" y=\"" + std::to_string(s.Baseline) +
         "\" fill=\"" + Colour(s.Color) + "\" textLength=\"" + std::to_string(s.Width) +
         "\" lengthAdjust=\"spacingAndGlyphs\">" + Escaped(s.Text) + "</text>";
}

// CRC-32 of PNG chunks (ISO 3309), bit by bit over a table made once.
std::uint32_t Crc32(const std::string& bytes, std::size_t from) {
  // Built on the first call; entry n is the remainder of byte n after eight shifts, low bit first.
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320U ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFU;
  for (std::size_t i = from; i < bytes.size(); ++i)
    c = table[(c ^ static_cast<unsigned char>(bytes[i])) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFU;
}

void Put32(std::string& out, std::uint32_t v) {
  // Most significant byte first, as PNG's integers and zlib's checksum need: 258 becomes 0, 0, 1,
  // 2.
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

void Chunk(std::string& out, const char* type, const std::string& data) {
  Put32(out, static_cast<std::uint32_t>(data.size()));
  // Taken after the length, because the checksum covers the type and the data but not the length.
  const std::size_t start = out.size();
  out += type;
  out += data;
  Put32(out, Crc32(out, start));
}

}  // namespace

std::string SvgOfDrawing(const TDrawing& drawing) {
  const std::string w = std::to_string(drawing.Width), h = std::to_string(drawing.Height);
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
      w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h +
      "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"" + std::to_string(drawing.FontSize) +
      "\">\n"
      "<title>Отрезки и их пересечение</title>\n";
  for (const TShape& shape : drawing.Shapes) {
    out += std::visit([](const auto& s) { return SvgOf(s); }, shape);
    out += '\n';
  }
  return out + "</svg>\n";
}

std::string PngOfPixels(std::span<const unsigned char> rgb, int width, int height) {
  // The signs are tested first, since a negative size would turn huge in the cast; the casts come
  // before the product so that it is not formed in int.
  if (width <= 0 || height <= 0 ||
      rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
    throw std::invalid_argument("PngOfPixels: not width x height RGB pixels");
  const std::size_t row = static_cast<std::size_t>(width) * 3;
  // Each row after its filter byte (none), then as zlib's stored blocks.
  std::string raw;
  raw.reserve((row + 1) * static_cast<std::size_t>(height));
  for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
    raw += '\0';
    raw.append(reinterpret_cast<const char*>(rgb.data()) + y * row, row);
  }
  std::string z = "\x78\x01";
  // Adler-32 of the uncompressed bytes, filter bytes included; a starts at 1.
  std::uint32_t a = 1, b = 0;
  for (const char c : raw) {
    a = (a + static_cast<unsigned char>(c)) % 65521;
    b = (b + a) % 65521;
  }
  for (std::size_t at = 0; at < raw.size() || at == 0;) {
    // A stored block's length has 16 bits: 100000 bytes become blocks of 65535 and 34465, only the
    // second flagged as last.
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    const bool last = at + n == raw.size();
    z += static_cast<char>(last ? 1 : 0);
    z += static_cast<char>(n & 0xFF);
    z += static_cast<char>(n >> 8);
    // The length is repeated inverted, low byte first, unlike Put32's order.
    z += static_cast<char>(~n & 0xFF);
    z += static_cast<char>((~n >> 8) & 0xFF);
    z.append(raw, at, n);
    at += n;
    if (last) break;
  }
  Put32(z, (b << 16) | a);
  std::string header;
  Put32(header, static_cast<std::uint32_t>(width));
  Put32(header, static_cast<std::uint32_t>(height));
  // The explicit count keeps the zero bytes, at which a plain literal would end.
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, no interlace
  std::string out = "\x89PNG\r\n\x1a\n";
  Chunk(out, "IHDR", header);
  Chunk(out, "IDAT", z);
  Chunk(out, "IEND", "");
  return out;
}
