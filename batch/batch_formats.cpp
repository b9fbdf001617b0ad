/*
 * Finds an output format by name in one constant table, whose rows also carry the maker of the
 * writer and the help line.
 */
#include "batch/batch_formats.h"

// Each writer lives in a file of its own.
std::unique_ptr<TAnswerWriter> MakeTextWriter(const TBatchSettings& settings);
std::unique_ptr<TAnswerWriter> MakeJsonWriter(const TBatchSettings& settings);
std::unique_ptr<TAnswerWriter> MakeTsvWriter(const TBatchSettings& settings);

namespace {

// The first row must stay the default format, because callers of Formats() are promised that
// order.
constexpr TFormat kFormats[] = {
    {"text", MakeTextWriter, "строки по-русски, как в окне программы (по умолчанию)"},
    {"json", MakeJsonWriter, "JSON Lines: по объекту на строку входных данных"},
    {"tsv", MakeTsvWriter, "строка заголовка, затем поля через табуляцию"},
};

}  // namespace

std::span<const TFormat> Formats() { return kFormats; }

const TFormat* FindFormat(std::string_view name) {
  for (const TFormat& f : kFormats)
    if (f.Name == name) return &f;
  return nullptr;
}
