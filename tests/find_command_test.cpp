/*
 * Runs RunFindCommand on twelve in-memory coordinate texts and checks what it leaves in a result
 * box and in two segments. The texts come from TFields, which also counts reads, and the output
 * lands in TBox, which keeps its lines in a plain vector. TCommand holds the segments and the box
 * together so that a second press starts from the state the first one left. Together the tests fix
 * an order: a conversion error leaves the box as it was, while an arithmetic fault, which needs
 * all twelve numbers, leaves it empty.
 */
#include "command/find_command.h"

#include <array>

#include <gtest/gtest.h>

#include "command/result_text.h"
#include "kernel_support.h"
#include "numbers/faults.h"
#include "separator_scope.h"

namespace {

// This text and the next differ only in the final period, so the expected line also tells which
// empty case was reached.
const std::string kEmpty = "Пересечение пусто";
const std::string kEmptyCollinear = "Пересечение пусто.";
const std::string kPoint = "Пересечение состоит из одной точки";
const std::string kSegment = "Пересечение представляет отрезок с концами ";

// Indexes 0-2 are the first segment's start, 3-5 its end, 6-8 the second's start and 9-11 its end,
// x, y, z each time.
class TFields : public TCoordinateTexts {
 public:
  TFields() = default;
  TFields(std::initializer_list<const char*> texts) {
    size_t i = 0;
    // Fewer than twelve texts leave the remaining fields empty; a thirteenth makes at() throw
    // instead of writing past the array.
    for (const char* t : texts) texts_.at(i++) = t;
  }
  std::string Text(int index) const override {
    ++reads;
    return texts_.at(static_cast<size_t>(index));
  }
  void Set(int index, std::string text) { texts_.at(static_cast<size_t>(index)) = std::move(text); }
  // Mutable because Text is const in the interface yet has to count its calls.
  mutable int reads = 0;

 private:
  std::array<std::string, 12> texts_;
};

class TBox : public TResultBox {
 public:
  void Add(const std::string& line) override { lines.push_back(line); }
  void Clear() override { lines.clear(); }
  std::vector<std::string> lines;
};

// The command as the window runs it: the segments live between presses.
struct TCommand {
  // Kept outside Press so that a press stopped halfway shows which coordinates it had already
  // stored.
  TSegment3 seg1, seg2;
  TBox box;
  void Press(const TCoordinateTexts& texts) { RunFindCommand(texts, seg1, seg2, box); }
};

struct TFindRow {
  const char* what;
  TFields fields;
  std::string line;
};

TEST(FindCommand, OneLinePerCase) {
  TSeparatorScope point('.');
  // In the crossing row the first segment runs along x from 0 to 2 and the second along y from -1
  // to 1 at x = 1, hence (1;0;0). With the first segment cut to x = 1 and the second moved to x =
  // 3, only the lines would meet.
  const TFindRow rows[] = {
      {"skew", {"0", "0", "0", "1", "0", "0", "0", "1", "1", "0", "2", "1"}, kEmpty},
      {"distinct parallel", {"0", "0", "0", "1", "0", "0", "0", "1", "0", "1", "1", "0"}, kEmpty},
      {"crossing",
       {"0", "0", "0", "2", "0", "0", "1", "-1", "0", "1", "1", "0"},
       kPoint + "(1;0;0)"},
      {"meeting at an end",
       {"0", "0", "0", "1", "0", "0", "1", "0", "0", "1", "1", "0"},
       kPoint + "(1;0;0)"},
      {"meeting at both starts",
       {"1", "1", "1", "2", "5", "3", "1", "1", "1", "4", "1", "9"},
       kPoint + "(1;1;1)"},
      {"lines cross beyond the second",
       {"0", "0", "0", "4", "0", "0", "1", "1", "0", "1", "2", "0"},
       kEmpty},
      {"lines cross beyond both",
       {"0", "0", "0", "1", "0", "0", "3", "1", "0", "3", "2", "0"},
       kEmpty},
      {"collinear, overlapping",
       {"0", "0", "0", "2", "0", "0", "1", "0", "0", "3", "0", "0"},
       kSegment + "(1;0;0) и (2;0;0)"},
      {"collinear, apart",
       {"0", "0", "0", "1", "0", "0", "2", "0", "0", "3", "0", "0"},
       kEmptyCollinear},
      {"first a point, on the second",
       {"1", "0", "0", "1", "0", "0", "0", "0", "0", "3", "0", "0"},
       kPoint + "(1;0;0)"},
      {"first a point, off the second's line",
       {"1", "5", "0", "1", "5", "0", "0", "0", "0", "3", "0", "0"},
       kEmptyCollinear},
      {"second a point off the first's line",
       {"0", "0", "0", "1", "0", "0", "0", "1", "0", "0", "1", "0"},
       kEmpty},
      {"blanks and exponents",
       {" 0 ", "0", "0", "2e0", "0", "0", "1", "-1", "0", "1", "+1", "0.0"},
       kPoint + "(1;0;0)"},
  };
  for (const auto& row : rows) {
    TCommand command;
    command.Press(row.fields);
    // Comparing the whole vector also catches a second line or a missing one.
    EXPECT_EQ(command.box.lines, std::vector<std::string>{row.line}) << row.what;
  }
}

TEST(FindCommand, PrintsWithTheLocaleSeparator) {
  TSeparatorScope comma(',');
  TCommand command;
  // The comma serves both ways here: "0,5" must be read as a half and printed back the same, while
  // semicolons part the coordinates.
  command.Press(TFields{"0", "0", "0", "1", "0", "0", "0,5", "-1", "0", "0,5", "1", "0"});
  EXPECT_EQ(command.box.lines, std::vector<std::string>{kPoint + "(0,5;0;0)"});
}

// The window's view draws what the press returns: it must be the very record
// the line was printed from, the crossing outside the segments included.
TEST(FindCommand, ReturnsTheRecordItsLineWasMadeFrom) {
  TSeparatorScope point('.');
  // The second row's lines meet at x = 3, but the first segment ends at 1: Kind is Empty while
  // Case stays Crossing and P still holds (3, 0, 0). In the third, 0..4 and 2..6 overlap from 2,
  // which is P.
  const struct {
    TFields fields;
    TIntersectionKind kind;
    TIntersectionCase why;
    TPoint3 p;
  } rows[] = {
      {{"0", "0", "0", "2", "0", "0", "1", "-1", "0", "1", "1", "0"},
       TIntersectionKind::Point,
       TIntersectionCase::Crossing,
       {1, 0, 0}},
      {{"0", "0", "0", "1", "0", "0", "3", "-1", "0", "3", "1", "0"},
       TIntersectionKind::Empty,
       TIntersectionCase::Crossing,
       {3, 0, 0}},
      {{"0", "0", "0", "4", "0", "0", "2", "0", "0", "6", "0", "0"},
       TIntersectionKind::Segment,
       TIntersectionCase::Collinear,
       {2, 0, 0}},
  };
  for (const auto& row : rows) {
    TSegment3 seg1, seg2;
    TBox box;
    const TIntersection found = RunFindCommand(row.fields, seg1, seg2, box);
    EXPECT_EQ(found.Kind, row.kind);
    EXPECT_EQ(found.Case, row.why);
    EXPECT_EQ(PointToText(found.P), PointToText(row.p));
    EXPECT_EQ(box.lines, std::vector<std::string>{ResultLine(found)});
  }
}

TEST(FindCommand, PressingTwiceLeavesOneLine) {
  TSeparatorScope point('.');
  TCommand command;
  const TFields fields{"0", "0", "0", "2", "0", "0", "1", "-1", "0", "1", "1", "0"};
  // Lines already in the box must go too, not just the previous answer.
  command.box.lines = {"typed by the user", "and more"};
  command.Press(fields);
  command.Press(fields);
  EXPECT_EQ(command.box.lines, std::vector<std::string>{kPoint + "(1;0;0)"});
}

TEST(FindCommand, ConversionErrorLeavesTheBoxAndStopsAtTheField) {
  TSeparatorScope point('.');
  TCommand command;
  TFields fields{"0", "0", "0", "2", "0", "0", "1", "-1", "0", "1", "1", "0"};
  command.Press(fields);
  const std::vector<std::string> before = command.box.lines;

  // Six good new values come before "abc" at index 6, the second segment's first coordinate, so
  // the stop falls exactly between the two segments.
  TFields changed{"5", "6", "7", "8", "9", "10", "abc", "-1", "0", "1", "1", "0"};
  try {
    command.Press(changed);
    // FAIL returns from the test, so the checks below run only after the expected exception.
    FAIL() << "no conversion error";
  } catch (const EFieldConvertError& e) {
    EXPECT_EQ(e.Field(), 6);
    EXPECT_STREQ(e.what(), "Координата x начала второго отрезка: «abc» не является числом.");
  }
  EXPECT_EQ(command.box.lines, before);
  // Indexes 0 to 6, each read once.
  EXPECT_EQ(changed.reads, 7);  // nothing after the bad field is read
  // The fields before it hold their new values, the rest the old ones.
  EXPECT_TRUE(SameBits(command.seg1, Seg(5, 6, 7, 8, 9, 10)));
  EXPECT_TRUE(SameBits(command.seg2, Seg(1, -1, 0, 1, 1, 0)));
}

TEST(FindCommand, ErrorMessagesNameTheField) {
  struct TRow {
    int field;
    const char* text;
    const char* message;
  };
  // An index splits into point and coordinate: 8 = 2 * 3 + 2 is z of the second segment's start.
  // "1,5" earns the separator hint because a point in place of the comma makes a number; "1,5,"
  // gets none, as it would still be malformed. "1e5000" is well formed but beyond the extended
  // range, about 1.2e4932.
  const TRow rows[] = {
      {0, "", "Не задана координата x начала первого отрезка: поле пустое."},
      {4, "  ", "Не задана координата y конца первого отрезка: поле пустое."},
      {8, "1,5",
       "Координата z начала второго отрезка: «1,5» не является числом. В этой локали "
       "дробная часть отделяется точкой: «1.5»."},
      {8, "1,5,", "Координата z начала второго отрезка: «1,5,» не является числом."},
      {11, "1e5000",
       "Координата z конца второго отрезка: число «1e5000» слишком велико по модулю."},
  };
  TSeparatorScope point('.');
  for (const auto& row : rows) {
    // These twelve convert without error, so the one replaced field is the sole cause of the
    // exception.
    TFields fields{"0", "0", "0", "1", "0", "0", "0", "1", "0", "1", "1", "0"};
    fields.Set(row.field, row.text);
    TCommand command;
    try {
      command.Press(fields);
      // Unlike FAIL, this lets the remaining rows run.
      ADD_FAILURE() << row.message;
    } catch (const EConvertError& e) {
      EXPECT_STREQ(e.what(), row.message);
    }
    EXPECT_TRUE(command.box.lines.empty());
  }
}

TEST(FindCommand, EmptyFieldsAtStartUp) {
  TCommand command;
  // Empty braces pick the default constructor, leaving all twelve texts empty.
  EXPECT_THROW(command.Press(TFields{}), EFieldConvertError);
  EXPECT_TRUE(command.box.lines.empty());
}

TEST(FindCommand, ArithmeticFaultLeavesTheBoxEmpty) {
  TCommand command;
  // Only the first pair shows that the old line is removed; the second starts with the box already
  // emptied.
  command.box.lines = {"earlier line"};
  // The parallel test overflows on the first pair; the overlap itself on the second.
  const TFields faults[] = {
      {"0", "0", "0", "1e3000", "0", "0", "0", "0", "0", "0", "0", "1e3000"},
      {"0", "0", "0", "1e3000", "0", "0", "0", "0", "0", "2e3000", "0", "0"},
  };
  for (const TFields& fields : faults) {
    try {
      command.Press(fields);
      ADD_FAILURE() << "no fault";
    } catch (const EMathError& e) {
      // Matches a fragment, leaving the rest of the wording free.
      EXPECT_NE(std::string(e.what()).find("слишком велики"), std::string::npos);
    }
    EXPECT_TRUE(command.box.lines.empty());
  }
}

}  // namespace
