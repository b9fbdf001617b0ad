// StrToFloat, FloatToStr and the round-trip text beside the straightforward
// conversions over the C library, on the batch mix's texts and values, on
// random reals, on long decimals at any magnitude and on values far from 1
// (printing only); the
// reading of texts in a buffer also twelve at a time, as the batch tool reads.
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "batch_bench_mix.h"
#include "bench_ratios.h"
#include "numbers/number_text.h"
#include "numbers/reference/library_conversions.h"
#include "numbers/round_trip_text.h"
#include "random_lines.h"

namespace {

// Texts feed the parsing benchmarks and Values the formatting ones, so the two vectors need not
// match in length, and the corpora far from 1 have no texts at all. Fixed seeds make the corpora
// repeatable, and a static behind an accessor holds each one. Register combines the functions
// under test with those accessors under names of the form function/corpus, and main then asks for
// ratios by these names. The benchmark bodies fetch their corpus before the timed loop, so
// building it is not timed.
struct TCorpus {
  std::vector<std::string> Texts;
  std::vector<Extended> Values;
};

TCorpus MixCorpus() {
  TCorpus c;
  // 256 pairs of each of the four cases are read for their texts, but only crossing and collinear
  // pairs add values: 2 * 256 pairs with 6 coordinates make 3072, the count that the other corpora
  // have too.
  for (const TTextPair& pair : MakeTextPairMix(20240611, 256)) {
    for (const std::string& t : pair.Texts) c.Texts.push_back(t);
    // What the tool prints: the crossing points and the overlaps' ends.
    if (pair.Case == TPairCase::Crossing || pair.Case == TPairCase::Collinear)
      for (const TPoint3& p : {pair.P, pair.Q}) c.Values.insert(c.Values.end(), {p.X, p.Y, p.Z});
  }
  return c;
}

TCorpus RandomCorpus() {
  TCorpus c;
  TRandomFieldTexts fields(20261223);
  for (int i = 0; i < 3072; ++i) {
    c.Texts.push_back(fields.Next());
    // A third of a short decimal seldom ends in binary or decimal, so printing it has to round a
    // full significand.
    c.Values.push_back(StrToFloat(c.Texts.back(), '.') / 3);
  }
  return c;
}

// 15 to 21 significant digits at any magnitude, the 128-bit product's
// ground: what programs print at full precision, in any range.
TCorpus LongCorpus() {
  TCorpus c;
  uint64_t state = 20261226;
  // SplitMix64: the state advances by a constant and the mixing works on a copy. The arithmetic is
  // meant to wrap modulo 2^64, so the types must stay unsigned and 64 bits wide.
  const auto draw = [&state] {
    uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  };
  for (int i = 0; i < 3072; ++i) {
    // The sum lies from 10^18 to just below 10^19, so it fits in 64 bits and has exactly 19
    // digits, the first of them not 0.
    std::string digits = std::to_string(draw() % 9000000000000000000ULL + 1000000000000000000ULL);
    // The new length is 15 to 19, so resize only cuts digits off and never pads with null
    // characters.
    digits.resize(15 + draw() % 5);
    std::string text = draw() % 2 ? "-" : "";
    text += digits.substr(0, 1) + "." + digits.substr(1) + "e";
    // The remainder becomes an int before the subtraction, which would wrap in unsigned
    // arithmetic. Exponents run from -4930 to 4929, so with one nonzero digit before the point the
    // values stay within the normal range of the x87 format. The digits 123456789012345 with a
    // remainder of 4913 give 1.23456789012345e-17.
    text += std::to_string(static_cast<int>(draw() % 9860) - 4930);
    c.Texts.push_back(text);
    c.Values.push_back(StrToFloat(text, '.'));
  }
  return c;
}

// What the tool prints for inputs far from 1: quotients at 1e-1200 ...
// 1e-4950 (denormals among them), and at 1e-10, 1e17, 1e300, 1e-300 and
// 2^-20 times ordinary numbers.
TCorpus FarCorpus(bool tiny) {
  TCorpus c;
  uint64_t state = tiny ? 20270104 : 20270105;
  const auto draw = [&state] {
    uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  };
  static const char* const kScales[] = {"1e-10", "1e17", "1e300", "1e-300", "9.5367431640625e-7"};
  for (int i = 0; i < 3072; ++i) {
    // The tiny exponents run from 1200 to 4950. The x87 format's normal numbers end near
    // 3.4e-4932, so the last few of them give denormals.
    const std::string scale =
        tiny ? "1e-" + std::to_string(1200 + draw() % 3751) : kScales[draw() % 5];
    // The numerator runs from -1000 to 1000 and the divisor from 1 to 97, so there is no division
    // by zero, but some values are 0. The int cast comes before the subtraction to allow negative
    // numerators.
    const Extended quotient = static_cast<Extended>(static_cast<int>(draw() % 2001) - 1000) /
                              static_cast<Extended>(1 + draw() % 97);
    c.Values.push_back(quotient * StrToFloat(scale, '.'));
  }
  return c;
}

// Built at the first call and shared from then on by the benchmarks that use it. Register passes
// only the accessor's address, so a corpus whose benchmarks are filtered out is never built. The
// four accessors below work the same way.
const TCorpus& Mix() {
  static const TCorpus c = MixCorpus();
  return c;
}
const TCorpus& Random() {
  static const TCorpus c = RandomCorpus();
  return c;
}
const TCorpus& Long() {
  static const TCorpus c = LongCorpus();
  return c;
}
const TCorpus& Tiny() {
  static const TCorpus c = FarCorpus(true);
  return c;
}
const TCorpus& Scaled() {
  static const TCorpus c = FarCorpus(false);
  return c;
}

using TParse = Extended (*)(std::string_view, char);
using TFormat = std::string (*)(Extended, char);
using TCorpusOf = const TCorpus& (*)();

// Both the function under test and its library counterpart are called through a pointer, so the
// cost of the call is alike on the two sides of a ratio.
void Parsing(benchmark::State& state, TParse parse, TCorpusOf corpus) {
  const auto& texts = corpus().Texts;
  for (auto _ : state)
    for (const std::string& t : texts) benchmark::DoNotOptimize(parse(t, '.'));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}

// The texts side by side in one buffer, as the batch tool holds its lines.
struct TTextsInBuffer {
  // The buffer must be complete before the first view is taken, because appending can move its
  // characters. The spaces at the end keep a read of up to kReadPastText bytes beyond the last
  // text inside the buffer.
  explicit TTextsInBuffer(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) Buffer += t + ' ';
    Buffer.append(kReadPastText, ' ');
    size_t at = 0;
    for (const std::string& t : texts) {
      // For the texts 1.5 and -2 the views start at 0 and 4: three characters and the space
      // between them.
      Views.emplace_back(Buffer.data() + at, t.size());
      at += t.size() + 1;
    }
  }
  TTextsInBuffer(const TTextsInBuffer&) = delete;  // the views point into Buffer
  std::string Buffer;
  std::vector<std::string_view> Views;
};

void ParsingInBuffer(benchmark::State& state, TCorpusOf corpus) {
  const TTextsInBuffer in(corpus().Texts);
  const std::vector<std::string_view>& views = in.Views;
  for (auto _ : state)
    for (const std::string_view t : views) benchmark::DoNotOptimize(StrToFloatInBuffer(t, '.'));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(views.size()));
}

// The same, twelve texts at a time, as the batch tool reads a line; those
// not read at once one by one.
void ParsingManyInBuffer(benchmark::State& state, TCorpusOf corpus) {
  const TTextsInBuffer in(corpus().Texts);
  const std::vector<std::string_view>& views = in.Views;
  std::vector<Extended> values(views.size());
  for (auto _ : state) {
    // Only full groups of twelve are read; a remainder of fewer texts is left out here and in the
    // item count below.
    for (size_t i = 0; i + 12 <= views.size(); i += 12) {
      Extended* slots[12];
      for (size_t k = 0; k < 12; ++k) slots[k] = &values[i + k];
      const unsigned read = TryStrToFloatsInBuffer(&views[i], 12, '.', slots);
      // Bit k of the result stands for text k. A clear bit sends that text through the single
      // reader, so all twelve slots are filled either way.
      for (size_t k = 0; k < 12; ++k)
        if (!((read >> k) & 1)) values[i + k] = StrToFloatInBuffer(views[i + k], '.');
    }
    // The values are stored but not read again, so this barrier keeps the compiler from dropping
    // the stores.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(views.size() / 12 * 12));
}

// The formatter returns a std::string, so creating and destroying it is part of the time;
// FormattingIntoBuffer measures the conversion without that.
void Formatting(benchmark::State& state, TFormat format, TCorpusOf corpus) {
  const auto& values = corpus().Values;
  for (auto _ : state)
    for (const Extended v : values) benchmark::DoNotOptimize(format(v, '.'));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}

void FormattingIntoBuffer(benchmark::State& state, TCorpusOf corpus) {
  const auto& values = corpus().Values;
  char buf[kFloatCharsRoom];
  for (auto _ : state)
    // By reference, where the value lies, as the result lines pass it: a
    // copy just stored by the x87 would stall FloatToChars' integer loads.
    for (const Extended& v : values) {
      // This keeps the returned value alive, while the clobber after it does the same for the
      // characters written to buf, which the next value overwrites.
      benchmark::DoNotOptimize(FloatToChars(v, '.', buf));
      benchmark::ClobberMemory();
    }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}

// The round-trip functions take no decimal separator; the unnamed parameter only gives these
// wrappers the TFormat signature that Formatting calls.
std::string RoundTripText(Extended value, char) { return FloatToRoundTripStr(value); }
std::string RoundTripTextByLibrary(Extended value, char) {
  return FloatToRoundTripStrByLibrary(value);
}

void Register() {
  // Typed pointers settle the signature here, since the RegisterBenchmark template has no
  // parameter type that could choose between overloads.
  const TParse fastParse = StrToFloat;
  const TFormat fastFormat = FloatToStr;
  for (const auto& [name, corpus] : {std::pair<std::string, TCorpusOf>{"mix", Mix},
                                     std::pair<std::string, TCorpusOf>{"random", Random},
                                     std::pair<std::string, TCorpusOf>{"long", Long}}) {
    benchmark::RegisterBenchmark(("StrToFloat/" + name).c_str(), Parsing, fastParse, corpus);
    benchmark::RegisterBenchmark(("StrToFloatInBuffer/" + name).c_str(), ParsingInBuffer, corpus);
    benchmark::RegisterBenchmark(("TryStrToFloatsInBuffer/" + name).c_str(), ParsingManyInBuffer,
                                 corpus);
    benchmark::RegisterBenchmark(("StrToFloatByLibrary/" + name).c_str(), Parsing,
                                 StrToFloatByLibrary, corpus);
    // The long decimals are for the reading; printing values that extreme
    // is the library's own work either way.
    if (name == "long") continue;
    benchmark::RegisterBenchmark(("FloatToStr/" + name).c_str(), Formatting, fastFormat, corpus);
    benchmark::RegisterBenchmark(("FloatToChars/" + name).c_str(), FormattingIntoBuffer, corpus);
    benchmark::RegisterBenchmark(("FloatToStrByLibrary/" + name).c_str(), Formatting,
                                 FloatToStrByLibrary, corpus);
    benchmark::RegisterBenchmark(("FloatToRoundTripStr/" + name).c_str(), Formatting, RoundTripText,
                                 corpus);
    benchmark::RegisterBenchmark(("FloatToRoundTripStrByLibrary/" + name).c_str(), Formatting,
                                 RoundTripTextByLibrary, corpus);
  }
  // Far from 1: printing alone.
  for (const auto& [name, corpus] : {std::pair<std::string, TCorpusOf>{"tiny", Tiny},
                                     std::pair<std::string, TCorpusOf>{"scaled", Scaled}}) {
    // There are no parsing entries here, as FarCorpus fills only Values and a parsing loop would
    // run over nothing.
    benchmark::RegisterBenchmark(("FloatToStr/" + name).c_str(), Formatting, fastFormat, corpus);
    benchmark::RegisterBenchmark(("FloatToChars/" + name).c_str(), FormattingIntoBuffer, corpus);
    benchmark::RegisterBenchmark(("FloatToStrByLibrary/" + name).c_str(), Formatting,
                                 FloatToStrByLibrary, corpus);
    benchmark::RegisterBenchmark(("FloatToRoundTripStr/" + name).c_str(), Formatting, RoundTripText,
                                 corpus);
    benchmark::RegisterBenchmark(("FloatToRoundTripStrByLibrary/" + name).c_str(), Formatting,
                                 RoundTripTextByLibrary, corpus);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Registration happens at run time, not through the BENCHMARK macro, so it has to come before
  // the run.
  Register();
  // Most entries set a function against its library counterpart on the same corpus. Those that
  // name one function twice, such as FloatToChars/tiny with FloatToChars/mix, compare its cost far
  // from 1 with its cost on ordinary values. A name must match the string that Register builds,
  // corpus suffix included.
  return RunWithRatios(argc, argv,
                       {{"StrToFloat/mix", "StrToFloatByLibrary/mix"},
                        {"StrToFloatInBuffer/mix", "StrToFloatByLibrary/mix"},
                        {"StrToFloatInBuffer/random", "StrToFloatByLibrary/random"},
                        {"TryStrToFloatsInBuffer/mix", "StrToFloatByLibrary/mix"},
                        {"TryStrToFloatsInBuffer/random", "StrToFloatByLibrary/random"},
                        {"StrToFloat/random", "StrToFloatByLibrary/random"},
                        {"StrToFloat/long", "StrToFloatByLibrary/long"},
                        {"StrToFloatInBuffer/long", "StrToFloatByLibrary/long"},
                        {"FloatToStr/mix", "FloatToStrByLibrary/mix"},
                        {"FloatToChars/mix", "FloatToStrByLibrary/mix"},
                        {"FloatToStr/random", "FloatToStrByLibrary/random"},
                        {"FloatToChars/random", "FloatToStrByLibrary/random"},
                        {"FloatToRoundTripStr/mix", "FloatToRoundTripStrByLibrary/mix"},
                        {"FloatToRoundTripStr/random", "FloatToRoundTripStrByLibrary/random"},
                        {"FloatToStr/tiny", "FloatToStrByLibrary/tiny"},
                        {"FloatToChars/tiny", "FloatToStrByLibrary/tiny"},
                        {"FloatToChars/tiny", "FloatToChars/mix"},
                        {"FloatToRoundTripStr/tiny", "FloatToRoundTripStrByLibrary/tiny"},
                        {"FloatToRoundTripStr/tiny", "FloatToRoundTripStr/mix"},
                        {"FloatToStr/scaled", "FloatToStrByLibrary/scaled"},
                        {"FloatToChars/scaled", "FloatToStrByLibrary/scaled"},
                        {"FloatToChars/scaled", "FloatToChars/mix"},
                        {"FloatToRoundTripStr/scaled", "FloatToRoundTripStrByLibrary/scaled"},
                        {"FloatToRoundTripStr/scaled", "FloatToRoundTripStr/mix"}});
}
