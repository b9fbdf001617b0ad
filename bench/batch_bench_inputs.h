// The inputs of the batch benchmark's processor-time rows, kLines lines each,
// written once per run into temporary files: the same lines in every run.
#pragma once

#include <cstdint>

#include "batch_bench_run.h"

// splitmix64 from a fixed seed: the same lines in every run.
std::uint64_t Draw(std::uint64_t& state);

// The bench's mix (batch_bench_mix.h).
const TInput& ValidInput();
// The same lines, each made an error of one of four kinds in turn: a field
// that is not a number, one out of range, a field missing, one too many. (An
// arithmetic fault needs numbers so large that reading them is what costs,
// in a valid line as much.)
const TInput& ErrorInput();
// Integers -9..9: about 30 bytes a line.
const TInput& SmallIntegerInput();
// Doubles between -1000 and 1000 as other programs print them, "%.17g":
// about 250 bytes a line.
const TInput& Digits17Input();
// Lines of small integers whose segments cross at a point of small
// integers, so every answer prints a point: as they are; scaled to
// 1e-1200 ... 1e-4950, one power a line, so the answers are that small,
// denormals among them; and scaled by 1e-10, 1e17, 1e300, 1e-300 or 2^-20,
// one a line, as Python's Decimal prints them ("3E-10", "-7E+300",
// "0.00000286102294921875").
const TInput& CrossingIntegerInput();
const TInput& TinyScaledInput();
const TInput& DecimalScaledInput();
// Each coordinate small or near 1e2000...1e4932, mostly overflow faults;
// beside them, the same texts with their exponents brought to 1000...1231,
// of as many digits, which every line answers (in the checked pass).
const TInput& OverflowInput();
const TInput& AnsweredExtremeInput();
// SmallIntegerInput's lines with one field each made a text that is not a
// number, of the same length: its last digit an 'x'.
const TInput& NotANumberInput();
// The random numbers of the elapsed-time rows (random_lines.h), kLines of them.
const TInput& RandomInput();

// Removes the files of the inputs above.
void RemoveLineInputs();
