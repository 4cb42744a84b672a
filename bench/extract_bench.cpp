// morivane-bench: times CPhraseEngine::Extract stage by stage on one corpus per process, so that
// the process's peak resident set belongs to that one run, and times the literal reference
// pipeline on the same input in a child process that is killed at its time cap.
//
//   morivane-bench run       --case NAME --corpus FILE --units N --mode M --dup 0|1 --incl 0|1
//                            [--documents N] [--boundaries none|lines|sentences] [--threads N]
//   morivane-bench reference --case NAME --corpus FILE --units N --mode M --dup 0|1 --incl 0|1
//                            [--documents N] [--cap SECONDS]
//   morivane-bench cli       --case NAME --cli PATH --file FILE --units N --mode M --dup 0|1
//                            --incl 0|1 [--runs R]
//   morivane-bench cut       --corpus FILE --units N --out FILE
//   morivane-bench shuffle   --out FILE --units N [--seed S] CORPUS...
//   morivane-bench report RESULTS
//
// One file per command (bench_commands.h says which); run and reference print one record line
// (bench_support.h), scripts/bench.sh collects them into a results file, and report turns that
// file into the tables and the check against the goals (bench_goals.h).

#include <iostream>
#include <string>
#include <string_view>

#include "bench_commands.h"
#include "memory_policy.h"

namespace morivane::bench {
namespace {

int Usage() {
  std::cerr << "usage: morivane-bench run|reference --case NAME --corpus FILE --units N "
               "--mode M --dup 0|1 --incl 0|1 [--cap SECONDS] [--documents N]\n"
               "       (run also [--boundaries none|lines|sentences] [--threads N])\n"
               "       morivane-bench cli --case NAME --cli PATH --file FILE --units N --mode M "
               "--dup 0|1 --incl 0|1 [--runs R]\n"
               "       morivane-bench cut --corpus FILE --units N --out FILE\n"
               "       morivane-bench shuffle --out FILE --units N [--seed S] CORPUS...\n"
               "       morivane-bench report RESULTS\n";
  return kUsageError;
}

int Main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string_view command = argv[1];
  if (command == "report") return argc == 3 ? PrintReport(argv[2]) : Usage();
  RunArgs args;
  const bool shuffle = command == "shuffle";
  if (!ParseRunArgs(argc, argv, 2, shuffle, args) || args.units == 0) return Usage();
  if (shuffle) {
    return args.out.empty() || args.positional.empty() ? Usage() : ShuffleCorpora(args);
  }
  if (command == "cut") return args.corpus.empty() || args.out.empty() ? Usage() : CutCorpus(args);
  if (args.caseName.empty()) return Usage();
  if (command == "cli") {
    return args.cli.empty() || args.file.empty() ? Usage() : RunCliProcesses(args);
  }
  if (args.corpus.empty()) return Usage();
  if (command == "run") return RunEngine(args);
  if (command == "reference") return RunReference(args);
  return Usage();
}

}  // namespace
}  // namespace morivane::bench

int main(int argc, char** argv) {
  // As the programs it measures do.
  morivane::platform::ReturnLargeBlocksToTheSystem();
  return morivane::bench::Main(argc, argv);
}
