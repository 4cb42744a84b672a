// The thread count changes nothing a user sees: on real Japanese, Chinese and English texts with
// the real analysers, every entry, row, expression, word start and score of a run on several
// threads is the one thread's, and so are a reference corpus's counts. And a cancel that comes
// while several threads analyse stops them all at their next clause and leaves the engine
// ready for the next run.

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "analyser_registry.h"
#include "engine_testing.h"
#include "expression_list.h"
#include "model/expression_scores.h"
#include "phrase_engine.h"
#include "reference_corpus.h"
#include "run_candidates.h"
#include "utf_codec.h"

namespace morivane {
namespace {

using testing::FirstDifference;
using testing::Snapshot;

// The first maxUnits code units of a gzip-compressed UTF-8 file of the Debian packages the
// project installs; empty when the file is not there.
std::u16string ReadCompressedText(const std::string& path, std::size_t maxUnits) {
  std::FILE* pipe = popen(("gzip -dc '" + path + "' 2>/dev/null").c_str(), "r");
  if (!pipe) return {};
  std::string bytes;
  char buffer[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
    bytes.append(buffer, got);
    if (bytes.size() > 4 * maxUnits) break;  // UTF-8 takes at most 4 bytes per unit
  }
  pclose(pipe);
  std::u16string text;
  DecodeUtf8(bytes, Utf8Errors::kReplaceEachByte, NulRule::kIsText, maxUnits, text);
  return text;
}

struct RealText {
  const char* name;
  const char* path;
  LanguageMode mode;
  // Cut into this many documents of equal length, so that boundaries are in play too.
  std::size_t documents;
};

// Long enough for hundreds of batches of clauses, short enough for the sanitizer's build.
constexpr std::size_t kUnits = 400000;

const std::vector<RealText>& RealTexts() {
  static const std::vector<RealText> texts = {
      {"Japanese Debian Reference, mode ja",
       "/usr/share/debian-reference/debian-reference.ja.txt.gz", kModeJapanese, 1},
      {"the same in three documents",
       "/usr/share/debian-reference/debian-reference.ja.txt.gz", kModeJapanese, 3},
      {"Chinese Debian Reference, mode zh",
       "/usr/share/debian-reference/debian-reference.zh-cn.txt.gz", kModeChinese, 2},
      {"an English changelog, mode space", "/usr/share/doc/libc6/changelog.Debian.gz",
       kModeSpaceSeparated, 1},
      {"an English changelog, mode other", "/usr/share/doc/libc6/changelog.Debian.gz",
       kModeOther, 1},
  };
  return texts;
}

std::vector<std::u16string_view> Cut(std::u16string_view text, std::size_t documents) {
  std::vector<std::u16string_view> views;
  const std::size_t each = text.size() / documents;
  for (std::size_t d = 0; d < documents; ++d) {
    views.push_back(text.substr(d * each, d + 1 == documents ? std::u16string_view::npos : each));
  }
  return views;
}

// Equal bit for bit, NaN (a measure that does not apply) included.
bool SameScores(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::bit_cast<std::uint64_t>(a[i]) != std::bit_cast<std::uint64_t>(b[i])) return false;
  }
  return true;
}

// What a user sees of a run beyond its entries and rows: the expression list, the word starts
// and every score, with the reference corpus counted for keyness.
struct Seen {
  std::vector<Expression> expressions;
  std::vector<std::int32_t> occurrences;
  std::vector<std::uint64_t> wordStarts;
  ExpressionScores scores;
};

Seen SeenAfter(const CPhraseEngine& engine, const CReferenceCorpus& reference) {
  Seen seen;
  const ExpressionList list = ListExpressions(engine);
  seen.expressions = list.expressions;
  seen.occurrences = list.occurrences;
  if (list.wordStarts) seen.wordStarts = *list.wordStarts;
  const ReferenceCounts counts{reference.CountEach(list), reference.Length()};
  seen.scores = ScoreExpressions(list, ReadRunCandidates(engine), &counts);
  return seen;
}

void ExpectSameSeen(const Seen& one, const Seen& many) {
  ASSERT_EQ(one.expressions.size(), many.expressions.size());
  for (std::size_t i = 0; i < one.expressions.size(); ++i) {
    const Expression& a = one.expressions[i];
    const Expression& b = many.expressions[i];
    ASSERT_TRUE(a.start == b.start && a.length == b.length && a.frequency == b.frequency &&
                a.range == b.range && a.group == b.group && a.firstKeptId == b.firstKeptId)
        << "expression " << i;
  }
  EXPECT_EQ(one.occurrences, many.occurrences);
  EXPECT_EQ(one.wordStarts, many.wordStarts);
  EXPECT_TRUE(SameScores(one.scores.cValue, many.scores.cValue));
  EXPECT_TRUE(SameScores(one.scores.arf, many.scores.arf));
  EXPECT_TRUE(SameScores(one.scores.dpNorm, many.scores.dpNorm));
  EXPECT_EQ(one.scores.referenceCount, many.scores.referenceCount);
  EXPECT_TRUE(SameScores(one.scores.logLikelihood, many.scores.logLikelihood));
  EXPECT_TRUE(SameScores(one.scores.logRatio, many.scores.logRatio));
}

TEST(ThreadCount, RealTextsGiveTheSameResultsOnAnyNumberOfThreads) {
  int compared = 0;
  for (const RealText& t : RealTexts()) {
    SCOPED_TRACE(t.name);
    const std::u16string text = ReadCompressedText(t.path, kUnits);
    if (text.size() < kUnits / 2) continue;  // the package is not installed here
    const std::vector<std::u16string_view> documents = Cut(text, t.documents);
    // The second half as the reference corpus of keyness, read on the same threads.
    const std::u16string_view half = std::u16string_view(text).substr(text.size() / 2);

    testing::RecordingHost oneHost;
    CPhraseEngine one(&oneHost);
    one.m_noteCandidates = true;
    one.Extract(documents, ExtractOptions{t.mode, false, true, Boundaries::kNone, 1});
    ASSERT_GT(one.m_rows.size(), 1000u);
    const CReferenceCorpus oneReference(std::span(&half, 1), t.mode, Boundaries::kNone, DefaultAnalyserRegistry(), 1);
    const Seen oneSeen = SeenAfter(one, oneReference);
    const reference::Result oneRun = Snapshot(one);

    for (std::int32_t threads : {2, 3, 8}) {
      SCOPED_TRACE(::testing::Message() << threads << " threads");
      testing::RecordingHost host;
      CPhraseEngine many(&host);
      many.m_noteCandidates = true;
      many.Extract(documents, ExtractOptions{t.mode, false, true, Boundaries::kNone, threads});
      EXPECT_EQ(FirstDifference(many, oneRun.text, oneRun.entries, oneRun.rows), "");
      const CReferenceCorpus reference(std::span(&half, 1), t.mode, Boundaries::kNone, DefaultAnalyserRegistry(),
                                       threads);
      ExpectSameSeen(oneSeen, SeenAfter(many, reference));
      EXPECT_EQ(host.pumps, oneHost.pumps);
      EXPECT_EQ(host.messages.size(), oneHost.messages.size());
      // The check box applies to the entries of the run as before.
      many.BuildRows(true);
      one.BuildRows(true);
      EXPECT_EQ(FirstDifference(many, one.m_text, Snapshot(one).entries, Snapshot(one).rows), "");
      one.BuildRows(false);
    }
    ++compared;
  }
  if (compared == 0) GTEST_SKIP() << "none of the Debian texts is installed";
}

// While slow, every clause takes a while, as a real analyser's does; each is counted, and those
// that begin after the host has said to cancel are counted apart and take much longer, so that a
// thread that went on after the cancel would show even if the calling thread were held up.
struct SlowAnalysis {
  std::atomic<bool> slow = true;
  std::atomic<bool> cancelled = false;
  std::atomic<int> calls = 0;
  std::atomic<int> lateCalls = 0;
};

class CSlowAnalyser final : public IMorphAnalyser {
 public:
  explicit CSlowAnalyser(SlowAnalysis& analysis) : m_analysis(analysis) {}
  std::int32_t Open() override { return 0; }
  void Close() override {}
  std::int32_t GetJMorphResult(std::uint32_t, std::uint32_t, std::u16string_view text,
                               std::unique_ptr<MorphResult>& result) override {
    ++m_analysis.calls;
    if (m_analysis.cancelled) {
      ++m_analysis.lateCalls;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } else if (m_analysis.slow) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    result = std::make_unique<MorphResult>();
    for (std::size_t i = 0; i < text.size(); ++i) {
      result->wordIndexes.push_back(static_cast<std::uint32_t>(i / 2));
    }
    return 0;
  }

 private:
  SlowAnalysis& m_analysis;
};

// Cancels at the first progress report of the tokenising stage that lies past its start.
class CCancellingHost final : public CEngineHost {
 public:
  explicit CCancellingHost(std::atomic<bool>& cancelled) : m_cancelled(cancelled) {}
  void PumpOneMessage() override {}
  void ShowMessageBox(std::u16string_view, std::u16string_view) override {}
  void StageReached(ExtractStage stage, double fraction) override {
    if (armed && stage == ExtractStage::kTokenize && fraction > 0) m_cancelled = true;
  }
  bool CancelRequested() override { return m_cancelled; }
  bool armed = true;

 private:
  std::atomic<bool>& m_cancelled;
};

TEST(ThreadCount, ACancelStopsEveryAnalysingThreadAndTheEngineRunsAgain) {
  // Clauses of 256 units in batches of 128: the first progress report, and the cancel, come when
  // the calling thread has taken back its first batch.
  constexpr int kClauses = 4000;
  std::mt19937 rng(5);
  std::u16string text;
  for (int k = 0; k < kClauses; ++k) {
    for (int i = 0; i < 255; ++i) text += static_cast<char16_t>(u'あ' + rng() % 40);
    text += u'。';
  }

  for (std::int32_t threads : {2, 4}) {
    SCOPED_TRACE(::testing::Message() << threads << " threads");
    SlowAnalysis analysis;
    CAnalyserRegistry registry;
    registry.Register(std::u16string(kJapaneseProgId),
                      [&] { return std::make_unique<CSlowAnalyser>(analysis); });
    CCancellingHost host(analysis.cancelled);
    CPhraseEngine engine(&host, registry);
    engine.Extract(text, ExtractOptions{kModeJapanese, true, true, Boundaries::kNone, threads});
    EXPECT_TRUE(analysis.cancelled);
    EXPECT_TRUE(engine.m_rows.empty());
    EXPECT_EQ(engine.WordStarts(), nullptr);
    // Each thread finishes the clause it is in and starts no other; one that checked only between
    // batches would go on for hundreds. A margin for a calling thread held up on a busy machine.
    EXPECT_LE(analysis.lateCalls, threads * 3) << analysis.calls << " clauses analysed in all";
    const int callsAtReturn = analysis.calls;
    EXPECT_LT(callsAtReturn, kClauses / 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(analysis.calls, callsAtReturn) << "a thread went on after Extract returned";

    // The same engine runs the text to the end, as an engine that never ran would.
    host.armed = false;
    analysis.cancelled = false;
    analysis.slow = false;
    engine.Extract(text, ExtractOptions{kModeJapanese, true, true, Boundaries::kNone, threads});
    CPhraseEngine fresh(nullptr, registry);
    fresh.Extract(text, ExtractOptions{kModeJapanese, true, true, Boundaries::kNone, 1});
    ASSERT_FALSE(fresh.m_rows.empty());
    const reference::Result expected = Snapshot(fresh);
    EXPECT_EQ(FirstDifference(engine, expected.text, expected.entries, expected.rows), "");
  }
}

}  // namespace
}  // namespace morivane
