// The view as shapes and as files, without a window: labels stand over the
// geometry on the paper, the common point carries its coordinates, and the
// SVG and PNG files hold what the shapes say.
#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "kernel/intersection.h"
#include "scene/drawing.h"
#include "scene/picture.h"
#include "scene/picture_files.h"
#include "scene/view_drawing.h"

namespace {

// CrossingDrawing lays out on paper of this size, so the pixel limit on how far a label may stand
// from its point holds for these dimensions.
constexpr int kWidth = 480, kHeight = 474;

// The segments cross at (1, 0, 0). The answer comes from Intersect instead of being written by
// hand, so tests using this drawing run the chain from kernel to shapes.
TDrawing CrossingDrawing() {
  const TSegment3 s1{{0, 0, 0}, {2, 0, 0}}, s2{{1, -1, 0}, {1, 1, 0}};
  const TPicture picture = PictureOf(s1, s2, Intersect(s1, s2));
  return DrawPicture(picture, kWidth, kHeight, TApproximateMetrics(12));
}

// The pointers refer into drawing.Shapes, so the drawing must outlive the result and stay
// unchanged. Callers keep it in a local; a temporary would leave the pointers dangling.
std::vector<const TTextShape*> Texts(const TDrawing& drawing) {
  std::vector<const TTextShape*> texts;
  for (const TShape& shape : drawing.Shapes)
    if (const auto* text = std::get_if<TTextShape>(&shape)) texts.push_back(text);
  return texts;
}

// Sideways the box must hold the whole text; vertically only the bottom edge is checked, with one
// pixel of slack. With a baseline of 22 and a descent of 4, a box ending at 25 passes and one
// ending at 24 does not.
bool Covers(const TPixelBox& box, const TTextShape& text, int descent) {
  return box.Left <= text.Left && text.Left + text.Width <= box.Left + box.Width &&
         box.Top + box.Height >= text.Baseline + descent - 1;
}

TEST(SceneDrawingTest, LabelsStandOverTheGeometryOnThePaper) {
  const TDrawing drawing = CrossingDrawing();
  const TApproximateMetrics metrics(12);
  std::size_t lastGeometry = 0;
  for (std::size_t i = 0; i < drawing.Shapes.size(); ++i)
    if (std::holds_alternative<TLineShape>(drawing.Shapes[i]) ||
        std::holds_alternative<TCircleShape>(drawing.Shapes[i]))
      lastGeometry = i;
  std::vector<std::string> labelled;
  // Starts at 1 because each text is judged together with the shape just before it.
  for (std::size_t i = 1; i < drawing.Shapes.size(); ++i) {
    const auto* text = std::get_if<TTextShape>(&drawing.Shapes[i]);
    const auto* patch = std::get_if<TFilledBox>(&drawing.Shapes[i - 1]);
    // Only a text directly preceded by a white box counts as a label here; other texts are passed
    // over.
    if (!text || !patch || !(patch->Color == TRgb{255, 255, 255})) continue;
    EXPECT_GT(i, lastGeometry) << text->Text;
    EXPECT_TRUE(Covers(patch->Box, *text, metrics.Descent())) << text->Text;
    labelled.push_back(text->Text);
  }
  // Without these names the loop above would also pass on a drawing where it found no label at
  // all.
  for (const char* name : {"A₁", "B₁", "A₂", "B₂", "(1;0;0)", "x", "y", "z", "0"})
    EXPECT_NE(std::find(labelled.begin(), labelled.end(), name), labelled.end()) << name;
  // Catches exponents written like 1e+20 in any text, labels or not. Cyrillic letters cannot trip
  // it: their UTF-8 bytes never equal the Latin 'e'.
  for (const TTextShape* text : Texts(drawing))
    EXPECT_EQ(text->Text.find('e'), std::string::npos) << text->Text;
}

TEST(SceneDrawingTest, TheCommonPointCarriesItsCoordinatesBesideIt) {
  const TDrawing drawing = CrossingDrawing();
  const auto texts = Texts(drawing);
  const auto found = std::find_if(texts.begin(), texts.end(),
                                  [](const TTextShape* t) { return t->Text == "(1;0;0)"; });
  ASSERT_NE(found, texts.end());
  // The point is drawn as a disc of the common ink; the label stands near it.
  const TCircleShape* point = nullptr;
  // There is no break, so if several circles have this ink the last one drawn is taken.
  for (const TShape& shape : drawing.Shapes)
    if (const auto* c = std::get_if<TCircleShape>(&shape); c && c->Color == TRgb{214, 39, 40})
      point = c;
  ASSERT_NE(point, nullptr);
  // The baseline less 6, half the font size of 12, stands for the middle of the text's height. The
  // distance is the sum of both offsets: 60 across and 20 down passes, 60 and 30 does not.
  const int midX = (*found)->Left + (*found)->Width / 2, midY = (*found)->Baseline - 6;
  EXPECT_LT(std::abs(midX - point->Centre.X) + std::abs(midY - point->Centre.Y), 90);
}

TEST(SceneDrawingTest, NoAnswerYetAsksForOne) {
  TViewScene scene;
  const TDrawing drawing = DrawView(
      scene, 300, 200, [](int v) { return v; }, TApproximateMetrics(12));
  const auto texts = Texts(drawing);
  // Exactly one text also means that no axis or tick labels are drawn yet; the assertion guards
  // the index below.
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->Text, "Введите координаты и нажмите «Найти»");
}

TEST(SceneFilesTest, SvgHoldsEveryShapeInItsPlace) {
  TDrawing drawing;
  drawing.Width = 40;
  drawing.Height = 30;
  drawing.FontSize = 12;
  // One shape for each way of writing: a solid line with round caps, a dashed one, a filled disc,
  // a ring with a stroke width, and a text with characters that XML must escape.
  drawing.Shapes = {TFilledBox{{0, 0, 40, 30}, {255, 255, 255}},
                    TLineShape{{{1, 2}, {30, 20}}, {31, 119, 180}, 2, false, true},
                    TLineShape{{{0, 5}, {9, 5}}, {148, 103, 189}, 2, true, false},
                    TCircleShape{{10, 11}, 3, {214, 39, 40}},
                    TCircleShape{{10, 11}, 7, {214, 39, 40}, 2},
                    TTextShape{2, 25, 20, "a<b&\"c\"", {32, 32, 32}}};
  // Lines and circles move by half a pixel, so x 1 becomes 1.5, and radii grow by the same half, 3
  // to 3.5; boxes and texts keep their whole numbers. The comparison is exact, so attribute order
  // and line breaks count too.
  EXPECT_EQ(SvgOfDrawing(drawing),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\" "
            "viewBox=\"0 0 40 30\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"12\">\n"
            "<title>Отрезки и их пересечение</title>\n"
            "<rect x=\"0\" y=\"0\" width=\"40\" height=\"30\" fill=\"#ffffff\"/>\n"
            "<line x1=\"1.5\" y1=\"2.5\" x2=\"30.5\" y2=\"20.5\" stroke=\"#1f77b4\" "
            "stroke-width=\"2\" stroke-linecap=\"round\"/>\n"
            "<line x1=\"0.5\" y1=\"5.5\" x2=\"9.5\" y2=\"5.5\" stroke=\"#9467bd\" "
            "stroke-width=\"2\" stroke-dasharray=\"6 2\"/>\n"
            "<circle cx=\"10.5\" cy=\"11.5\" r=\"3.5\" fill=\"#d62728\"/>\n"
            "<circle cx=\"10.5\" cy=\"11.5\" r=\"7.5\" fill=\"none\" stroke=\"#d62728\" "
            "stroke-width=\"2\"/>\n"
            "<text x=\"2\" y=\"25\" fill=\"#202020\" textLength=\"20\" "
            "lengthAdjust=\"spacingAndGlyphs\">a&lt;b&amp;&quot;c&quot;</text>\n"
            "</svg>\n");
}

TEST(SceneFilesTest, PngIsWhatZlibAndCrc32Make) {
  // One red pixel above one blue one; the bytes made by Python's zlib and crc32.
  const unsigned char rgb[] = {255, 0, 0, 0, 0, 255};
  // The explicit length is needed because the data holds zero bytes, at which a string built from
  // the literal alone would end.
  const std::string expected(
      "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00"
      "\x00\x02\x08\x02\x00\x00\x00\x16\xe3\x21\x70\x00\x00\x00\x13\x49\x44\x41\x54\x78\x01\x01"
      "\x08\x00\xf7\xff\x00\xff\x00\x00\x00\x00\x00\xff\x08\x00\x01\xff\xf0\xe2\x8c\xde\x00\x00"
      "\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
      76);
  EXPECT_EQ(PngOfPixels(rgb, 1, 2), expected);
  // Four pixels need 12 bytes at three each, and the array has 6: the size mismatch must be
  // refused.
  EXPECT_THROW(PngOfPixels(rgb, 2, 2), std::invalid_argument);
}

TEST(SceneFilesTest, ApproximateMetricsCountCharactersNotBytes) {
  const TApproximateMetrics metrics(10);
  EXPECT_EQ(metrics.Width("0"), 7);  // 6.36 rounded up
  // Two bytes, one Cyrillic capital; three bytes, one subscript digit.
  EXPECT_EQ(metrics.Width("А"), 7);
  EXPECT_EQ(metrics.Width("₁"), 4);
  // The subscript adds its own narrow 4, not the 7 of a full-size digit.
  EXPECT_EQ(metrics.Width("A₁"), metrics.Width("A") + 4);
}

}  // namespace
