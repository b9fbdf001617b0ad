/*
 * Scans the line once, skipping blanks and then taking a field, until only blanks remain.
 */
#include "batch/reference/batch_split_reference.h"

#include "numbers/blanks.h"

TBatchFields SplitBatchFields(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  TBatchFields fields;
  size_t i = 0;
  const size_t n = line.size();
  while (true) {
    while (i < n && IsBlank(line[i])) ++i;
    if (i == n) break;
    const size_t start = i;
    while (i < n && !IsBlank(line[i])) ++i;
    // Extra fields are counted but not stored, so the caller can report their true number.
    if (fields.Count < fields.Texts.size())
      fields.Texts[fields.Count] = line.substr(start, i - start);
    ++fields.Count;
  }
  return fields;
}
