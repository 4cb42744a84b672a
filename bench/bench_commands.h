#pragma once
// The commands of morivane-bench, one job each (extract_bench.cpp reads the command line and
// calls one). Each runs in a process of its own, so that the process's peak resident set
// belongs to its one run; run, reference and cli print one record line (bench_support.h) on
// standard output for the report to read. Each returns the process's exit status: 0, or
// kUsageError when its input cannot be read, after one line on standard error.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench_support.h"

namespace morivane::bench {

inline constexpr int kUsageError = 2;

// Every option of every command; each command reads those it needs.
struct RunArgs {
  std::string caseName;
  std::string corpus;
  std::size_t units = 0;
  std::int32_t mode = 3;
  bool removeDuplicates = true;
  bool removeIncluded = true;
  int capSeconds = 60;
  std::string cli;
  std::string file;
  std::string out;
  int runs = 3;
  std::uint64_t seed = 1;
  std::vector<std::string> positional;
  std::size_t documents = 1;  // the corpus cut into this many documents of equal length
  std::string boundaries = "none";  // run only: where expressions may not reach across
  std::int32_t threads = 0;  // run only: the run's thread count; 0, every core it may use
};

// Reads argv[first, argc) into a (options, then for shuffle the corpora into a.positional).
// False for anything COptions refuses, fewer than one run or document.
bool ParseRunArgs(int argc, char** argv, int first, bool positional, RunArgs& a);

// The record of a run of a's case, of kind, with nothing measured yet.
RunRecord NewRecord(const RunArgs& a, std::string kind);

// The text cut into `count` pieces of equal length (the last takes the rest), as a collection.
std::vector<std::u16string_view> Documents(std::u16string_view text, std::size_t count);

// The first a.units units of a.corpus, or nothing after saying on standard error that there
// are not that many.
std::optional<std::u16string> LoadCaseCorpus(const RunArgs& a);

// run_command.cpp: Extract stage by stage, then the suffix array and its common prefixes alone.
int RunEngine(const RunArgs& a);
// reference_command.cpp: the literal reference pipeline in a child killed at a.capSeconds.
int RunReference(const RunArgs& a);
// cli_command.cpp: whole morivane-cli processes on a.file, the fastest of a.runs.
int RunCliProcesses(const RunArgs& a);
// corpus_commands.cpp: the first a.units units of a corpus, and the corpora's sentences in a
// random order, written as UTF-8 to a.out.
int CutCorpus(const RunArgs& a);
int ShuffleCorpora(const RunArgs& a);
// bench_report.cpp: the tables and the goals of a results file.
int PrintReport(const char* path);

}  // namespace morivane::bench
