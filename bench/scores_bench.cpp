// morivane-scores-bench: what the ranking measures cost, on real corpora.
//
//   morivane-scores-bench run --corpus FILE --units N [--mode M] [--incl 0|1]
//                             [--boundaries none|lines|sentences] [--runs R]
//     Extract without and with the candidates noted, then reading them and scoring every
//     expression of the list (C-value, ARF, DP): the measures' share of the extraction.
//   morivane-scores-bench reference --corpus FILE --units N --reference FILE --reference-units M
//                                   [--mode M] [--boundaries B] [--count C] [--runs R]
//     Indexing a reference of M units and counting C expressions against it (the expressions of
//     a run over N units of the corpus, taken round again until there are C).
//
// Each step runs R times (default 3) and the fastest is printed, in wall and process CPU time:
// on a machine shared with builds the wall time grows while the work does not.

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "bench_support.h"
#include "expression_list.h"
#include "extract_options.h"
#include "model/expression_scores.h"
#include "phrase_engine.h"
#include "reference_corpus.h"
#include "run_candidates.h"

namespace morivane::bench {
namespace {

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

struct Timing {
  double wall = std::numeric_limits<double>::max();
  double cpu = std::numeric_limits<double>::max();
};

Timing Fastest(int runs, const std::function<void()>& step) {
  Timing best;
  for (int r = 0; r < runs; ++r) {
    const double cpu0 = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    step();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best.wall = std::min(best.wall, took.count());
    best.cpu = std::min(best.cpu, CpuSeconds() - cpu0);
  }
  return best;
}

void Report(const char* what, std::size_t items, Timing t) {
  std::printf("%-44s %10zu items %9.3f s wall %9.3f s cpu\n", what, items, t.wall, t.cpu);
}

struct Args {
  std::string command, corpus, reference;
  std::size_t units = 0, referenceUnits = 0, count = 1000000;
  LanguageMode mode = kModeOther;
  Boundaries boundaries = Boundaries::kNone;
  bool removeIncluded = true;
  int runs = 3;
};

std::optional<Args> Parse(int argc, char** argv) {
  if (argc < 2) return std::nullopt;
  Args a;
  a.command = argv[1];
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string key = argv[i], value = argv[i + 1];
    if (key == "--corpus") a.corpus = value;
    else if (key == "--units") a.units = std::stoull(value);
    else if (key == "--mode") a.mode = std::stoi(value);
    else if (key == "--incl") a.removeIncluded = value != "0";
    else if (key == "--boundaries" && BoundariesNamed(value)) a.boundaries = *BoundariesNamed(value);
    else if (key == "--runs") a.runs = std::max(1, std::stoi(value));
    else if (key == "--reference") a.reference = value;
    else if (key == "--reference-units") a.referenceUnits = std::stoull(value);
    else if (key == "--count") a.count = std::stoull(value);
    else return std::nullopt;
  }
  if (a.corpus.empty() || a.units == 0) return std::nullopt;
  if (a.command == "reference" && (a.reference.empty() || a.referenceUnits == 0)) return std::nullopt;
  if (a.command != "run" && a.command != "reference") return std::nullopt;
  return a;
}

int RunCase(const Args& a, const std::u16string& text) {
  CPhraseEngine engine;
  std::size_t rows = 0;
  const Timing plain = Fastest(a.runs, [&] {
    engine.m_noteCandidates = false;
    engine.Extract(text, {a.mode, true, a.removeIncluded, a.boundaries});
    rows = engine.m_rows.size();
    engine.RowsHandedOver();
  });
  const Timing noting = Fastest(a.runs, [&] {
    engine.m_noteCandidates = true;
    engine.Extract(text, {a.mode, true, a.removeIncluded, a.boundaries});
    engine.RowsHandedOver();
  });
  const ExpressionList list = ListExpressions(engine);
  RunCandidates candidates;
  const Timing reading = Fastest(a.runs, [&] { candidates = ReadRunCandidates(engine); });
  ExpressionScores scores;
  const Timing scoring =
      Fastest(a.runs, [&] { scores = ScoreExpressions(list, candidates, nullptr); });
  Report("Extract", rows, plain);
  Report("Extract, candidates noted", rows, noting);
  Report("ReadRunCandidates", candidates.documentBegin.size(), reading);
  Report("ScoreExpressions (C-value, ARF, DP)", list.size(), scoring);
  const auto share = [&](double Timing::*clock) {
    return 100.0 * (noting.*clock - plain.*clock + reading.*clock + scoring.*clock) / (plain.*clock);
  };
  std::printf("measures' share of the extraction: %.1f%% wall, %.1f%% cpu\n",
              share(&Timing::wall), share(&Timing::cpu));
  return 0;
}

int ReferenceCase(const Args& a, const std::u16string& text) {
  const std::optional<std::u16string> reference = LoadCorpus(a.reference, a.referenceUnits);
  if (!reference) {
    std::fprintf(stderr, "cannot read %zu units of %s\n", a.referenceUnits, a.reference.c_str());
    return 2;
  }
  CPhraseEngine engine;
  engine.Extract(text, {a.mode, true, false, a.boundaries});
  const ExpressionList list = ListExpressions(engine);
  if (list.size() == 0) {
    std::fprintf(stderr, "the run found no expression\n");
    return 2;
  }
  std::optional<CReferenceCorpus> corpus;
  const std::u16string_view view = *reference;
  const Timing indexing = Fastest(a.runs, [&] {
    corpus.reset();
    corpus.emplace(std::span<const std::u16string_view>(&view, 1), a.mode, a.boundaries);
  });
  std::int64_t sum = 0;
  const Timing counting = Fastest(a.runs, [&] {
    sum = 0;
    for (std::size_t k = 0; k < a.count; ++k) sum += corpus->Count(list.Text(k % list.size()));
  });
  // CountEach, as the front ends count: the list's expressions in code-unit order, as often
  // over as makes the count asked for.
  std::int64_t sumEach = 0;
  const std::size_t rounds = (a.count + list.size() - 1) / list.size();
  const Timing countingEach = Fastest(a.runs, [&] {
    sumEach = 0;
    for (std::size_t r = 0; r < rounds; ++r) {
      for (std::int64_t c : corpus->CountEach(list)) sumEach += c;
    }
  });
  Report("CReferenceCorpus (index)", corpus->TokenCount(), indexing);
  Report("Count, one at a time", a.count, counting);
  Report("CountEach, the list at once", rounds * list.size(), countingEach);
  std::printf("%zu distinct expressions, %lld occurrences counted in all\n", list.size(),
              static_cast<long long>(sum));
  return 0;
}

}  // namespace
}  // namespace morivane::bench

int main(int argc, char** argv) {
  using namespace morivane::bench;
  const std::optional<Args> args = Parse(argc, argv);
  if (!args) {
    std::fprintf(stderr,
                 "usage: morivane-scores-bench run --corpus FILE --units N [--mode M] [--incl 0|1]\n"
                 "                             [--boundaries none|lines|sentences] [--runs R]\n"
                 "       morivane-scores-bench reference --corpus FILE --units N --reference FILE\n"
                 "                             --reference-units M [--mode M] [--boundaries B]\n"
                 "                             [--count C] [--runs R]\n");
    return 2;
  }
  const std::optional<std::u16string> text = LoadCorpus(args->corpus, args->units);
  if (!text) {
    std::fprintf(stderr, "cannot read %zu units of %s\n", args->units, args->corpus.c_str());
    return 2;
  }
  return args->command == "run" ? RunCase(*args, *text) : ReferenceCase(*args, *text);
}
