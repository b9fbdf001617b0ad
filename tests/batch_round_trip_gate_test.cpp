// Every coordinate the json and tsv rows write reads back with StrToFloat
// to the very bits of the answer's record, on INTERSECT3D_GATE_CASES
// generated lines: crossings inside and outside, overlaps, at every scale.
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "batch/batch_answer.h"
#include "batch/batch_formats.h"
#include "batch/reference/batch_reference.h"
#include "gate_cases.h"
#include "numbers/extended_bits.h"
#include "numbers/number_text.h"

namespace {

// 15 digits: the C library's printing would take most of the gate's time.
std::string Text(Extended v) { return FloatToStr(v, '.'); }

// Twelve texts of a pair that crosses (inside or beyond an end), overlaps
// or misses, scaled by a power of ten: mostly near 1, now and then far out
// (where the library's slow way writes the texts).
std::string Line(std::mt19937_64& random) {
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  const int power = random() % 100 == 0 ? static_cast<int>(random() % 8001) - 4000
                                        : static_cast<int>(random() % 61) - 30;
  const Extended scale = std::pow(10.0L, static_cast<Extended>(power));
  const auto value = [&] { return static_cast<Extended>(unit(random)) * scale; };
  Extended p[3], u[3], v[3];
  for (int i = 0; i < 3; ++i) {
    p[i] = value();
    u[i] = value();
    v[i] = random() % 4 == 0 ? 2 * u[i] : value();  // a quarter collinear
  }
  if (random() % 3 == 0) v[2] = 0, u[2] = 0;         // in one plane: crossing
  const Extended along = random() % 3 == 0 ? 3 : 1;  // beyond the second segment's end
  std::string line;
  for (const Extended c :
       {p[0] - u[0], p[1] - u[1], p[2] - u[2], p[0] + u[0], p[1] + u[1], p[2] + u[2],
        p[0] + along * v[0], p[1] + along * v[1], p[2] + along * v[2], p[0] + (along + 1) * v[0],
        p[1] + (along + 1) * v[1], p[2] + (along + 1) * v[2]}) {
    if (!line.empty()) line += ' ';
    line += Text(c);
  }
  return line;
}

// The numbers of the json array after key, or none.
std::vector<std::string> JsonArray(const std::string& row, const std::string& key) {
  const std::size_t at = row.find("\"" + key + "\":[");
  if (at == std::string::npos) return {};
  std::vector<std::string> numbers;
  std::size_t i = at + key.size() + 4;
  const std::size_t end = row.find(']', i);
  while (i < end) {
    const std::size_t comma = std::min(row.find(',', i), end);
    numbers.push_back(row.substr(i, comma - i));
    i = comma + 1;
  }
  return numbers;
}

std::vector<std::string> TsvFields(const std::string& row) {
  std::vector<std::string> fields;
  std::size_t i = 0;
  while (true) {
    const std::size_t tab = row.find('\t', i);
    fields.push_back(row.substr(i, tab == std::string::npos ? row.size() - i - 1 : tab - i));
    if (tab == std::string::npos) break;
    i = tab + 1;
  }
  return fields;
}

void ExpectPoint(const std::vector<std::string>& texts, std::size_t from, const TPoint3& p,
                 const std::string& row) {
  ASSERT_GE(texts.size(), from + 3) << row;
  const Extended* const coordinates[3] = {&p.X, &p.Y, &p.Z};
  for (std::size_t i = 0; i < 3; ++i) {
    const Extended back = StrToFloat(texts[from + i], '.');
    ASSERT_TRUE(SameEncoding(back, *coordinates[i])) << texts[from + i] << " in " << row;
  }
}

TEST(BatchRoundTripGate, EveryCoordinateReadsBackToTheRecordsBits) {
  const auto json = FindFormat("json")->Make({});
  const auto tsv = FindFormat("tsv")->Make({});
  std::mt19937_64 random(1818);
  const long n = GateCases(1000000);
  long points = 0;
  for (long i = 0; i < n; ++i) {
    std::string line = Line(random);
    const TBatchAnswer answer = AnswerBatchLine(line);
    if (answer.IsError) continue;
    line += std::string(kReadPastText, ' ');
    const std::string_view view(line.data(), line.size() - kReadPastText);
    std::string jsonRow, tsvRow, message;
    ASSERT_FALSE(AnswerBatchLineInto(view, {}, *json, jsonRow, message));
    ASSERT_FALSE(AnswerBatchLineInto(view, {}, *tsv, tsvRow, message));
    const TIntersection& r = answer.Record.Intersection;
    const std::vector<std::string> fields = TsvFields(tsvRow);
    ASSERT_EQ(fields.size(), 15u) << tsvRow;  // with code and field, empty
    const bool meets = r.Kind == TIntersectionKind::Empty && r.Case == TIntersectionCase::Crossing;
    if (r.Kind != TIntersectionKind::Empty) {
      ExpectPoint(JsonArray(jsonRow, "p"), 0, r.P, jsonRow);
      ExpectPoint(fields, 4, r.P, tsvRow);
      ++points;
    }
    if (r.Kind == TIntersectionKind::Segment) {
      ExpectPoint(JsonArray(jsonRow, "q"), 0, r.Q, jsonRow);
      ExpectPoint(fields, 7, r.Q, tsvRow);
    }
    if (meets) {
      ExpectPoint(JsonArray(jsonRow, "meeting"), 0, r.P, jsonRow);
      ExpectPoint(fields, 10, r.P, tsvRow);
      ++points;
    }
    if (HasFatalFailure()) return;
  }
  // Most lines name a point: the gate is not vacuous.
  EXPECT_GT(points, n / 3);
}

}  // namespace
