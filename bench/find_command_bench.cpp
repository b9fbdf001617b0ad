// The Find command per pair, from twelve texts to the finished line, beside
// its two ends alone: converting the twelve texts, and formatting the line.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "batch/reference/batch_reference.h"
#include "batch_bench_mix.h"
#include "bench_ratios.h"
#include "command/find_command.h"
#include "command/result_text.h"

namespace {

class TTexts final : public TCoordinateTexts {
 public:
  explicit TTexts(const TTextPair& pair) : pair_(pair) {}
  std::string Text(int index) const override { return pair_.Texts[static_cast<size_t>(index)]; }

 private:
  const TTextPair& pair_;
};

class TBox final : public TResultBox {
 public:
  void Add(const std::string& line) override { line_.assign(line); }
  void Clear() override { line_.clear(); }
  const std::string& Line() const noexcept { return line_; }

 private:
  std::string line_;
};

const std::vector<TTextPair>& Mix() {
  static const std::vector<TTextPair> mix = MakeTextPairMix(20240611, 256);
  return mix;
}

// The kernel's record for the pair, from what the generator knows about it.
TIntersection KnownResult(const TTextPair& pair) {
  using enum TIntersectionKind;
  switch (pair.Case) {
    case TPairCase::Crossing: return {Point, TIntersectionCase::Crossing, pair.P, {}};
    case TPairCase::Collinear: return {Segment, TIntersectionCase::Collinear, pair.P, pair.Q};
    case TPairCase::Parallel: return {Empty, TIntersectionCase::Parallel, {}, {}};
    case TPairCase::Skew: break;
  }
  return {Empty, TIntersectionCase::Skew, {}, {}};
}

// The line the command builds for the pair.
std::string FormatLine(const TTextPair& pair) { return ResultLine(KnownResult(pair)); }

// The formatting benchmark times the real line only if the command, on the
// same texts, writes that very line; stop rather than report a wrong figure.
void CheckMix() {
  for (const TTextPair& pair : Mix()) {
    TSegment3 Seg1;
    TSegment3 Seg2;
    TBox box;
    RunFindCommand(TTexts(pair), Seg1, Seg2, box);
    // A collinear pair's ends may come the other way round.
    const TIntersection reversed{TIntersectionKind::Segment, TIntersectionCase::Collinear, pair.Q,
                                 pair.P};
    const bool same = box.Line() == FormatLine(pair) ||
                      (pair.Case == TPairCase::Collinear && box.Line() == ResultLine(reversed));
    if (!same) {
      std::fprintf(stderr, "mix pair gives \"%s\", expected \"%s\"\n", box.Line().c_str(),
                   FormatLine(pair).c_str());
      std::exit(1);
    }
  }
}

void BM_FindCommand(benchmark::State& state) {
  const auto& mix = Mix();
  TSegment3 Seg1;
  TSegment3 Seg2;
  TBox box;
  size_t i = 0;
  for (auto _ : state) {
    RunFindCommand(TTexts(mix[i]), Seg1, Seg2, box);
    benchmark::DoNotOptimize(box.Line().data());
    i = i + 1 == mix.size() ? 0 : i + 1;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_ConvertTexts(benchmark::State& state) {
  const auto& mix = Mix();
  TSegment3 Seg1;
  TSegment3 Seg2;
  size_t i = 0;
  for (auto _ : state) {
    ReadSegments(TTexts(mix[i]), Seg1, Seg2);
    benchmark::DoNotOptimize(&Seg1);
    benchmark::DoNotOptimize(&Seg2);
    i = i + 1 == mix.size() ? 0 : i + 1;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_FormatLine(benchmark::State& state) {
  const auto& mix = Mix();
  TBox box;
  size_t i = 0;
  for (auto _ : state) {
    box.Clear();
    box.Add(FormatLine(mix[i]));
    benchmark::DoNotOptimize(box.Line().data());
    i = i + 1 == mix.size() ? 0 : i + 1;
  }
  state.SetItemsProcessed(state.iterations());
}

// What the batch tool does per line besides reading and writing it: split,
// then the command with fresh segments and its answer.
void BM_AnswerBatchLine(benchmark::State& state) {
  std::vector<std::string> lines;
  for (const TTextPair& pair : Mix()) lines.push_back(BatchLineOf(pair));
  size_t i = 0;
  for (auto _ : state) {
    const TBatchAnswer answer = AnswerBatchLine(lines[i]);
    benchmark::DoNotOptimize(answer.Line.data());
    i = i + 1 == lines.size() ? 0 : i + 1;
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_FindCommand);
BENCHMARK(BM_AnswerBatchLine);
BENCHMARK(BM_ConvertTexts);
BENCHMARK(BM_FormatLine);

}  // namespace

int main(int argc, char** argv) {
  CheckMix();
  return RunWithRatios(argc, argv,
                       {{"BM_ConvertTexts", "BM_FindCommand"},
                        {"BM_FormatLine", "BM_FindCommand"},
                        {"BM_AnswerBatchLine", "BM_FindCommand"}});
}
