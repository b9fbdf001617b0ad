// The field reference (docs/fields.md), the manual page and the JSON Schema
// describe the machine formats' column table as it is: every column, with
// its json key and tsv names, and every error code; and docs/fields.md
// describes no column the table lacks.
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "batch/row_columns.h"

namespace {

std::string Read(const std::string& relative) {
  std::ifstream in(std::string(INTERSECT3D_SOURCE_DIR) + "/" + relative);
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_FALSE(text.str().empty()) << relative;
  return text.str();
}

std::string Joined(const std::vector<std::string>& names, const std::string& before,
                   const std::string& after) {
  std::string joined;
  for (const std::string& name : names)
    joined += (joined.empty() ? "" : ", ") + before + name + after;
  return joined;
}

// "| `key` | `tsv`, `tsv` |": how the reference's tables begin a row.
std::string ReferenceRow(const TColumn& c) {
  return "| `" + std::string(c.Key) + "` | " + Joined(TsvNames(c), "`", "`") + " |";
}

// The manual page's tags: ".B key", then "(tsv: \fBname\fR, ...)".
std::string ManualEntry(const TColumn& c) {
  return ".B " + std::string(c.Key) + "\n(tsv: " + Joined(TsvNames(c), "\\fB", "\\fR") + ")";
}

TEST(BatchFieldsDoc, TheReferenceAndTheManualNameEveryColumn) {
  const std::string reference = Read("docs/fields.md");
  const std::string manual = Read("desktop/man/intersect3d-batch.1");
  for (const TColumn& c : row_columns::kColumns) {
    EXPECT_NE(reference.find("\n" + ReferenceRow(c)), std::string::npos)
        << "docs/fields.md lacks the row " << ReferenceRow(c);
    EXPECT_NE(manual.find(ManualEntry(c)), std::string::npos) << "the manual page lacks the entry\n"
                                                              << ManualEntry(c);
  }
}

// Each row of the reference's field tables (four cells, the first a key) is
// a column of the table.
TEST(BatchFieldsDoc, TheReferenceDescribesNoOtherColumn) {
  std::set<std::string> rows;
  for (const TColumn& c : row_columns::kColumns) rows.insert(ReferenceRow(c));
  std::istringstream reference(Read("docs/fields.md"));
  int checked = 0;
  for (std::string line; std::getline(reference, line);) {
    if (!line.starts_with("| `")) continue;
    std::size_t cells = 0;
    for (const char ch : line) cells += ch == '|' ? 1 : 0;
    if (cells != 5) continue;  // the codes' table has two cells
    const std::size_t second = line.find(" | ", 2);
    const std::size_t third = line.find(" | ", second + 3);
    EXPECT_TRUE(rows.contains(line.substr(0, third + 2))) << "not a column: " << line;
    ++checked;
  }
  EXPECT_EQ(checked, static_cast<int>(row_columns::kColumnCount));
}

// Every error code in the reference's codes table, the manual page and the
// schema's list of codes; the exact limit's and the faults' too.
TEST(BatchFieldsDoc, EveryCodeIsDescribed) {
  const std::string reference = Read("docs/fields.md");
  const std::string manual = Read("desktop/man/intersect3d-batch.1");
  const std::string schema = Read("batch/intersect3d-batch.schema.json");
  for (int i = 0; i <= static_cast<int>(TLineErrorCode::LineTooLong); ++i) {
    const std::string code(ErrorCodeName(static_cast<TLineErrorCode>(i)));
    EXPECT_NE(reference.find("| `" + code + "` | "), std::string::npos) << code;
    EXPECT_TRUE(manual.find(".BR " + code + " ") != std::string::npos ||
                manual.find(".B " + code + "\n") != std::string::npos)
        << code;
    EXPECT_NE(schema.find("\"" + code + "\""), std::string::npos) << code;
  }
  EXPECT_NE(schema.find("\"code\": {\"const\": \"" + std::string(kExactLimitCode) + "\"}"),
            std::string::npos);
  // A distance's faults: distance_code's values.
  std::string faults;
  for (const TFault fault : {TFault::Overflow, TFault::ZeroDivide, TFault::InvalidOp})
    faults +=
        (faults.empty() ? "\"" : ", \"") + std::string(ErrorCodeName(FaultCode(fault))) + "\"";
  EXPECT_NE(schema.find("\"fault\": {\"enum\": [" + faults + "]}"), std::string::npos) << faults;
}

// Each json key is a property of the schema's row or, for the exact
// opinion's, of its exact object.
TEST(BatchFieldsDoc, TheSchemaHasEveryKey) {
  const std::string schema = Read("batch/intersect3d-batch.schema.json");
  const std::size_t defs = schema.find("\"$defs\"");
  const std::size_t exact = schema.find("\"exact\": {\n      \"description\"");
  ASSERT_NE(defs, std::string::npos);
  ASSERT_NE(exact, std::string::npos);
  for (const TColumn& c : row_columns::kColumns) {
    const std::string property = "\"" + std::string(c.Key) + "\": {";
    if (JsonObject(c.Part).empty()) {
      const std::size_t at = schema.find(property);
      EXPECT_LT(at, defs) << c.Key << " is not a property of the row";
    } else {
      EXPECT_NE(schema.find(property, exact), std::string::npos)
          << c.Key << " is not a property of the exact object";
    }
  }
}

}  // namespace
