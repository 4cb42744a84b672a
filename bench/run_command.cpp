// morivane-bench run: CPhraseEngine::Extract on one case, timed stage by stage at its pump
// points, then the suffix array and its common prefixes alone on the same text, in the same
// process, after the engine is gone: the floor of the engine's time. With
// MORIVANE_BENCH_STAGE_PEAKS set, also prints to standard error the peak resident set at the end
// of each stage, which shows the stage that holds it.

#include <cstdlib>
#include <iostream>
#include <memory>

#include "analyser_registry.h"
#include "bench_commands.h"
#include "extract_options.h"
#include "bench_goals.h"
#include "phrase_engine.h"
#include "suffix_order.h"
#include "usable_cores.h"

namespace morivane::bench {
namespace {

// Whether the analyser that modes 0 and 1 ask for opens on this machine; without it they take
// the per-character fallback, which is a different workload.
std::string AnalyserState(std::int32_t mode) {
  if (mode != kModeJapanese && mode != kModeChinese) return "-";
  const auto progId = mode == kModeJapanese ? kJapaneseProgId : kChineseProgId;
  std::unique_ptr<IMorphAnalyser> analyser = DefaultAnalyserRegistry().Create(progId);
  if (!analyser) return "fallback(none)";
  const bool opened = analyser->Open() == 0;
  if (opened) analyser->Close();
  return opened ? "analyser" : "fallback(open-failed)";
}

// The suffix array of the whole text and its common prefixes in suffix order, the fastest way
// this program has (both on the one-byte renumbering when the text has one), timed on both
// clocks.
void TimeSuffixArrayAndLcp(const std::u16string& text, RunRecord& r) {
  const CStopwatch watch;
  {
    const detail::SuffixOrder order = detail::BuildSuffixOrder(text);
    std::vector<std::int32_t> lcp(order.sa.size(), 0);
    for (std::size_t k = 0; k + 1 < lcp.size(); ++k) {
      lcp[k] = order.plcp[static_cast<std::size_t>(order.sa[k + 1])];
    }
    const Timing took = watch.Elapsed();  // before the arrays are freed, as Extract's time is
    r.saLcpSeconds = took.wallSeconds;
    r.saLcpCpuSeconds = took.cpuSeconds;
  }
}

}  // namespace

int RunEngine(const RunArgs& a) {
  std::optional<std::u16string> text = LoadCaseCorpus(a);
  if (!text) return kUsageError;
  RunRecord r = NewRecord(a, "engine");
  std::u16string normalized;
  {
    CStageClock clock;
    CPhraseEngine engine(&clock, DefaultAnalyserRegistry());
    const std::vector<std::u16string_view> documents = Documents(*text, a.documents);
    // The peak from here on is the run's: the program, the corpus and what Extract holds.
    ResetPeakRss();
    r.baseKib = CurrentRssKib();
    clock.Start();
    engine.Extract(documents, {a.mode, a.removeDuplicates, a.removeIncluded,
                               *BoundariesNamed(a.boundaries),
                               a.threads > 0 ? a.threads : UsableCores()});
    clock.Stop();
    r.peakKib = PeakRssKib();
    r.status = "ok";
    r.totalSeconds = clock.TotalSeconds();
    r.cpuSeconds = clock.TotalCpuSeconds();
    r.stageSeconds = clock.StageSeconds();
    r.stageCpuSeconds = clock.StageCpuSeconds();
    if (std::getenv("MORIVANE_BENCH_STAGE_PEAKS")) {
      const CStageClock::Stages peaks = clock.StagePeakKib();
      for (std::size_t i = 0; i < kStageCount; ++i) {
        std::cerr << "peak after " << kExtractStages[i].name << ": " << static_cast<long>(peaks[i])
                  << " KiB\n";
      }
    }
    r.rows = engine.m_rows.size();
    r.pumps = clock.PumpCount();
    normalized = std::move(engine.m_text);
  }
  r.analyser = AnalyserState(a.mode);
  // Said at once on a huge case, where the suffix array alone takes as long again.
  if (a.units >= kHugeUnits) {
    std::cerr << "morivane-bench: " << a.caseName << " mode " << a.mode << ": Extract took "
              << r.totalSeconds << " s (cpu " << r.cpuSeconds << " s), peak " << r.peakKib
              << " KiB, " << r.rows << " rows" << std::endl;
  }
  text.reset();
  TimeSuffixArrayAndLcp(normalized, r);
  std::cout << FormatRecord(r) << std::endl;
  return 0;
}

}  // namespace morivane::bench
