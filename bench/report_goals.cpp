// The goal lines of morivane-bench report: each goal of bench_goals.h judged on the records of
// the cases it names, by wall time and by CPU time. On a machine shared with builds the wall
// time grows while the CPU time does not, so a goal met only by CPU time says the run would meet
// it on an idle machine, nothing more. A goal whose cases did not run says so.

#include <algorithm>
#include <optional>
#include <utility>

#include "bench_goals.h"
#include "bench_report.h"
#include "usable_cores.h"

namespace morivane::bench {
namespace {

double SortShare(const RunRecord& r) {
  return r.totalSeconds > 0 ? r.stageSeconds[kSortStage] / r.totalSeconds : 0;
}

double SortCpuShare(const RunRecord& r) {
  return r.cpuSeconds > 0 ? r.stageCpuSeconds[kSortStage] / r.cpuSeconds : 0;
}

// The stage other than the suffix order that took longest, with its share.
std::string LargestOtherStage(const RunRecord& r) {
  std::size_t largest = 0;
  for (std::size_t i = 0; i < kStageCount; ++i) {
    if (i != kSortStage && r.stageSeconds[i] > r.stageSeconds[largest]) largest = i;
  }
  return std::string(kExtractStages[largest].name) + " " +
         Fixed(r.totalSeconds > 0 ? 100 * r.stageSeconds[largest] / r.totalSeconds : 0, 1) + "%";
}

// One goal line: whether it was met by wall time and by CPU time, then the figures behind it.
struct Verdict {
  std::optional<bool> wall;
  std::optional<bool> cpu;
};

void Goal(std::ostream& out, Verdict v, const std::string& text) {
  const char* tag = "[no data]      ";
  if (v.wall && v.cpu) {
    tag = *v.wall && *v.cpu ? "[met]          "
          : *v.cpu          ? "[met cpu only] "
          : *v.wall         ? "[met wall only]"
                            : "[MISSED]       ";
  } else if (v.wall || v.cpu) {
    tag = (v.wall ? *v.wall : *v.cpu) ? "[met]          " : "[MISSED]       ";
  }
  out << tag << " " << text << "\n";
}

}  // namespace

void PrintGoals(const CReport& report, std::ostream& out) {
  out << "Goals (measured, not asserted; judged by wall time and by CPU time):\n";

  // Memory and the suffix-array floor on the English 10M text.
  const std::string floorGoal =
      " at most " + Fixed(kMaxTimesSuffixArray, 1) + "x the suffix array + LCP";
  for (const auto& [dup, bytesGoal] :
       {std::pair{true, kMaxPeakBytesPerUnit}, std::pair{false, kMaxPeakBytesPerUnitAllOff}}) {
    const std::string what = "en-10m mode 3 " + Options(dup, dup);
    const CaseResult* c = report.Find("en-10m", kModeOther, dup, dup);
    if (!c) {
      Goal(out, {}, what + " peak at most " + Fixed(bytesGoal, 0) + " bytes per unit");
      Goal(out, {}, what + floorGoal);
      continue;
    }
    const double bytes = BytesPerUnit(c->worstPeakKib, c->best.units);
    Goal(out, {bytes <= bytesGoal, bytes <= bytesGoal},
         what + " peak at most " + Fixed(bytesGoal, 0) + " bytes per unit: " + Fixed(bytes, 1) +
             " (" + Mib(c->worstPeakKib) + " MiB, of which " + Mib(c->best.baseKib) +
             " MiB before Extract)");
    const RunRecord& r = c->best;
    if (r.saLcpSeconds <= 0) {
      Goal(out, {}, what + floorGoal);
      continue;
    }
    const double wall = r.totalSeconds / r.saLcpSeconds;
    const double cpu = r.cpuSeconds / r.saLcpCpuSeconds;
    Goal(out, {wall <= kMaxTimesSuffixArray, cpu <= kMaxTimesSuffixArray},
         what + floorGoal + ": " + Fixed(wall, 2) + "x wall, " +
             Fixed(cpu, 2) + "x cpu (" + Seconds(r.totalSeconds, r.cpuSeconds) + " vs " +
             Seconds(r.saLcpSeconds, r.saLcpCpuSeconds) + ")");
  }

  // Whole morivane-cli processes against the literal pipeline's run on the same text.
  for (const auto& [key, cli] : report.CliRuns()) {
    const std::string what = cli.caseName + " mode " + std::to_string(cli.mode) + " " +
                             Options(cli.removeDuplicates, cli.removeIncluded) +
                             " whole morivane-cli process at least " +
                             Fixed(kMinCliSpeedup, 0) + "x faster than the literal";
    auto ref = report.References().find(key);
    if (ref == report.References().end() || !ref->second.seconds) {
      Goal(out, {}, what + ": " + Seconds(cli.totalSeconds, cli.cpuSeconds) + ", " +
                        Mib(cli.peakKib) + " MiB peak");
      continue;
    }
    const double wall = *ref->second.seconds / cli.totalSeconds;
    const double cpu = ref->second.cpuSeconds / cli.cpuSeconds;
    Goal(out, {wall >= kMinCliSpeedup, cpu >= kMinCliSpeedup},
         what + ": " + Fixed(wall, 1) + "x wall, " + Fixed(cpu, 1) + "x cpu (literal " +
             Seconds(*ref->second.seconds, ref->second.cpuSeconds) + " vs process " +
             Seconds(cli.totalSeconds, cli.cpuSeconds) + ", " + Mib(cli.peakKib) + " MiB peak)");
  }

  // The billion-unit runs, when they were asked for: that it finishes is the goal.
  for (const CaseKey& key : report.Order()) {
    const CaseResult& c = report.Cases().at(key);
    if (c.best.units < kHugeUnits) continue;
    Goal(out, {true, true},
         c.best.caseName + " mode " + std::to_string(c.best.mode) + " " +
             Options(c.best.removeDuplicates, c.best.removeIncluded) + " finished: " +
             Seconds(c.best.totalSeconds, c.best.cpuSeconds) + ", " +
             Fixed(static_cast<double>(c.worstPeakKib) / (1024.0 * 1024.0), 2) + " GiB peak (" +
             Fixed(BytesPerUnit(c.worstPeakKib, c.best.units), 1) + " bytes per unit), " +
             std::to_string(c.best.rows) + " rows");
  }

  // The repetitive texts against the real text of the same mode and options.
  const std::pair<const char*, const char*> pairs[] = {{"rep-10m", "en-10m"},
                                                        {"single-1m", "bible-1m"}};
  for (const auto& [synthetic, real] : pairs) {
    for (const CaseKey& key : report.Order()) {
      if (std::get<0>(key) != synthetic) continue;
      const RunRecord& s = report.Cases().at(key).best;
      const CaseResult* r = report.Find(real, s.mode, s.removeDuplicates, s.removeIncluded);
      const std::string what = std::string(synthetic) + " mode " + std::to_string(s.mode) +
                               " " + Options(s.removeDuplicates, s.removeIncluded) +
                               " no slower per unit than " + real;
      if (!r) {
        Goal(out, {}, what);
        continue;
      }
      const double wall = NsPerUnit(s) / NsPerUnit(r->best);
      const double cpu = (s.cpuSeconds / static_cast<double>(s.units)) /
                         (r->best.cpuSeconds / static_cast<double>(r->best.units));
      Goal(out, {wall <= kMaxSyntheticOverReal, cpu <= kMaxSyntheticOverReal},
           what + ": " + Fixed(NsPerUnit(s), 1) + " vs " + Fixed(NsPerUnit(r->best), 1) +
               " ns/unit wall (" + Fixed(wall, 2) + "x), cpu " + Fixed(cpu, 2) + "x");
    }
  }

  const std::pair<const char*, double> speedups[] = {{"en-10m", kMinSpeedupEn10m},
                                                      {"bible-1m", kMinSpeedupBible1m}};
  for (const auto& [name, goal] : speedups) {
    for (const auto& [key, ref] : report.References()) {
      if (std::get<0>(key) != name) continue;
      auto c = report.Cases().find(key);
      const std::string what = std::string(name) + " mode " + std::to_string(std::get<1>(key)) +
                               " " + Options(std::get<2>(key), std::get<3>(key)) +
                               " at least " + Fixed(goal, 0) + "x faster than the literal";
      if (c == report.Cases().end() || (!ref.seconds && !ref.cap)) {
        Goal(out, {}, what);
        continue;
      }
      const RunRecord& e = c->second.best;
      if (ref.seconds) {
        const double wall = *ref.seconds / e.totalSeconds;
        const double cpu = ref.cpuSeconds / e.cpuSeconds;
        Goal(out, {wall >= goal, cpu >= goal},
             what + ": " + Fixed(wall, 1) + "x wall, " + Fixed(cpu, 1) + "x cpu (literal " +
                 Seconds(*ref.seconds, ref.cpuSeconds) + " vs " +
                 Seconds(e.totalSeconds, e.cpuSeconds) + "; " +
                 (ref.rows == e.rows ? "both " + std::to_string(e.rows) + " rows"
                                     : "ROW COUNTS DIFFER: literal " +
                                           std::to_string(ref.rows) + ", engine " +
                                           std::to_string(e.rows)) +
                 ")");
      } else {
        // Stopped at the cap: the true ratio is at least cap / engine, which settles the goal
        // only when that bound already reaches it.
        const double atLeast = *ref.cap / e.totalSeconds;
        Goal(out, {atLeast >= goal ? std::optional<bool>(true) : std::nullopt, std::nullopt},
             what + ": more than " + Fixed(atLeast, 1) + "x wall (literal > " +
                 Fixed(*ref.cap, 0) + " s vs " + Seconds(e.totalSeconds, e.cpuSeconds) + ")");
      }
    }
  }

  for (const CaseKey& key : report.Order()) {
    const RunRecord& r = report.Cases().at(key).best;
    if (r.units < kSortShareMinUnits) continue;
    Goal(out, {SortShare(r) >= kMinSortShare, SortCpuShare(r) >= kMinSortShare},
         r.caseName + " mode " + std::to_string(r.mode) + " " +
             Options(r.removeDuplicates, r.removeIncluded) +
             ": suffix order + prefix scan at least " + Fixed(100 * kMinSortShare, 0) +
             "% of the run: " +
             Fixed(100 * SortShare(r), 1) + "% (cpu " + Fixed(100 * SortCpuShare(r), 1) +
             "%); largest other stage: " + LargestOtherStage(r));
  }

  for (const char* name : {"ja-1m", "ja-10m"}) {
    const CaseResult* ja = report.Find(name, kModeJapanese, true, true);
    const CaseResult* other = report.Find(name, kModeOther, true, true);
    const std::string what = std::string(name) + " mode 0 no more than " +
                             Fixed(kMaxJapaneseOverOther, 0) + "x mode 3";
    if (!ja || !other) {
      Goal(out, {}, what);
      continue;
    }
    const RunRecord& j = ja->best;
    const RunRecord& o = other->best;
    const double wall = j.totalSeconds / o.totalSeconds;
    const double cpu = j.cpuSeconds / o.cpuSeconds;
    Goal(out, {wall <= kMaxJapaneseOverOther, cpu <= kMaxJapaneseOverOther},
         what + ": " + Fixed(wall, 2) + "x wall, " + Fixed(cpu, 2) + "x cpu (" +
             Seconds(j.totalSeconds, j.cpuSeconds) + " vs " +
             Seconds(o.totalSeconds, o.cpuSeconds) + "; tokenize " +
             Fixed(100 * j.stageSeconds[kTokenizeStage] / j.totalSeconds, 1) + "% of mode 0, " +
             j.analyser + ")");
  }

  // Every core against one thread on the same text, and how much of the one thread's run the
  // analyser takes: the part the threads can share.
  {
    const CaseResult* all = report.Find("ja-10m", kModeJapanese, true, true);
    const CaseResult* one = report.Find("ja-10m-1t", kModeJapanese, true, true);
    const std::string what = "ja-10m mode 0 on every core (" + std::to_string(UsableCores()) +
                             " here) at most " + Fixed(kMaxAllCoresOverOneThread, 1) +
                             "x one thread (ja-10m-1t)";
    if (!all || !one) {
      Goal(out, {}, what);
    } else {
      const RunRecord& a = all->best;
      const RunRecord& o = one->best;
      const double wall = a.totalSeconds / o.totalSeconds;
      const auto share = [](double part, double whole) {
        return Fixed(whole > 0 ? 100 * part / whole : 0, 1) + "%";
      };
      Goal(out, {wall <= kMaxAllCoresOverOneThread, std::nullopt},
           what + ": " + Fixed(wall, 2) + "x wall (" + Seconds(a.totalSeconds, a.cpuSeconds) +
               " vs " + Seconds(o.totalSeconds, o.cpuSeconds) + "); the analyser's stage " +
               share(o.stageSeconds[kTokenizeStage], o.totalSeconds) + " of the one thread's run (" +
               share(o.stageCpuSeconds[kTokenizeStage], o.cpuSeconds) + " cpu), " +
               share(a.stageSeconds[kTokenizeStage], a.totalSeconds) + " on every core");
    }
  }
}

}  // namespace morivane::bench
