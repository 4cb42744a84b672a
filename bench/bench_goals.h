#pragma once
// The speed and memory goals the benchmarks measure against, in one place: `morivane-bench
// report` judges the extraction's records by them (report_goals.cpp), the expression benchmarks
// mark a step that misses kMaxStepMs (bench_support.h's Report). They are measured, never
// asserted: no test fails on them.

#include <cstddef>

namespace morivane::bench {

// en-10m in mode 3: the run's peak resident set per unit of text, with the default options and
// with both filters off (which keeps every row and so more memory).
inline constexpr double kMaxPeakBytesPerUnit = 20.0;
inline constexpr double kMaxPeakBytesPerUnitAllOff = 60.0;

// en-10m in mode 3: Extract within this many times the suffix array and its common prefixes
// alone on the same text.
inline constexpr double kMaxTimesSuffixArray = 1.3;

// The literal reference pipeline over the engine on the same case: en-10m and bible-1m (any
// mode and options that both ran).
inline constexpr double kMinSpeedupEn10m = 20.0;
inline constexpr double kMinSpeedupBible1m = 5.0;
// A whole morivane-cli process over the literal reference on the same text.
inline constexpr double kMinCliSpeedup = 5.0;

// In every case of at least kSortShareMinUnits units, the suffix order and the prefix scan
// take at least this share of the run: everything else costs less than the floor.
inline constexpr double kMinSortShare = 0.5;
inline constexpr std::size_t kSortShareMinUnits = 10'000'000;

// Japanese with the analyser (mode 0) against every character a token (mode 3), same text.
inline constexpr double kMaxJapaneseOverOther = 3.0;

// ja-10m in mode 0 on every core the process may use against the same run on one thread
// (ja-10m-1t), on a machine of two cores or more: at most this ratio of wall times. Judged by
// wall time alone, since threads add CPU time rather than save it.
inline constexpr double kMaxAllCoresOverOneThread = 0.6;

// The repetitive texts (rep-10m, single-1m) take no longer per unit than the real text of the
// same size (en-10m, bible-1m): at most this ratio.
inline constexpr double kMaxSyntheticOverReal = 1.0;

// A case of at least this many units (the billion-unit runs) is judged on finishing.
inline constexpr std::size_t kHugeUnits = 100'000'000;

// A step of the expression table or the list that the user waits for (list, sort, filter).
inline constexpr double kMaxStepMs = 200.0;

}  // namespace morivane::bench
