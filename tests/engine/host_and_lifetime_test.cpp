// What the engine owes the window around it: pumping at exactly the eight points of a run and
// nowhere else, telling how far a run has come and stopping it when asked, rows that outlive the
// next run until the list lets go of them, and no hang on the text that makes naive suffix
// sorting quadratic.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "engine_testing.h"
#include "expression_list.h"
#include "phrase_engine.h"
#include "phrase_engine_internal.h"

namespace morivane {
namespace {

using testing::RecordingHost;

TEST(EnginePumps, EightInAFullRunFewerWhenItStopsEarly) {
  struct Case {
    const char* name;
    std::u16string text;
    LanguageMode mode;
    int pumps;
  };
  const std::vector<Case> cases = {
      {"empty text", u"", kModeOther, 0},
      {"spaces only", u"   ", kModeOther, 2},
      {"separators only, mode 2", u" ,. !?", kModeSpaceSeparated, 2},
      {"leading NUL", std::u16string(u"\0abc", 4), kModeOther, 2},
      {"no clause mark, mode 0", u"abc abc", kModeJapanese, 2},
      {"one token start", u"x", kModeOther, 8},
      {"no repeats", u"abc", kModeOther, 8},
      {"repeats", u"the cat sat. the cat ran.", kModeSpaceSeparated, 8},
      {"clauses, mode 1", u"ab\u3001ab\u3002", kModeChinese, 8},
  };
  for (const Case& c : cases) {
    for (int options = 0; options < 4; ++options) {
      RecordingHost host;
      CPhraseEngine engine(&host, EmptyAnalyserRegistry());
      engine.Extract(c.text, c.mode, (options & 1) != 0, (options & 2) != 0);
      EXPECT_EQ(host.pumps, c.pumps) << c.name << ", options " << options;
      EXPECT_TRUE(host.messages.empty()) << c.name;
      host.Clear();
      engine.BuildRows((options & 1) == 0);
      EXPECT_EQ(host.pumps, 0) << "BuildRows pumped: " << c.name;
    }
  }
}

// A host that looks at the engine whenever it is pumped, as a repainting window would.
class WatchingHost final : public CEngineHost {
 public:
  std::function<void(int)> onPump;
  int pumps = 0;

  void PumpOneMessage() override {
    ++pumps;
    if (onPump) onPump(pumps);
  }
  void ShowMessageBox(std::u16string_view, std::u16string_view) override {}
};

TEST(EnginePumps, FirstPointsComeAfterNormalisingAndAfterTokenising) {
  WatchingHost host;
  CPhraseEngine engine(&host, EmptyAnalyserRegistry());
  std::vector<std::size_t> entriesAtPump;
  std::vector<std::u16string> textAtPump;
  std::vector<std::size_t> rowsAtPump;
  host.onPump = [&](int) {
    entriesAtPump.push_back(CPhraseEngineInternal::Entries(engine).size());
    textAtPump.push_back(engine.m_text);
    rowsAtPump.push_back(engine.m_rows.size());
  };
  engine.Extract(u"abab", kModeOther, false, false);
  ASSERT_EQ(host.pumps, 2 + 6);
  engine.Extract(u"ab\r\nab", kModeOther, false, false);
  ASSERT_EQ(host.pumps, 16);
  // First point: the text is normalised and no token start exists yet.
  EXPECT_EQ(textAtPump[8], u"ab  ab");
  EXPECT_EQ(entriesAtPump[8], 0u);
  // Second point: the token starts are known, but a run makes entries only for those that
  // survive the maximal-repeat selection, so none exists yet.
  EXPECT_EQ(entriesAtPump[9], 0u);
  // From the selection's point on, m_entries holds the kept ones: "ab" at 0 and at 4 (each "b"
  // is the tail of the "ab" before it).
  for (std::size_t k = 12; k < 16; ++k) EXPECT_EQ(entriesAtPump[k], 2u) << "pump " << k;
  // The rows of the previous run are gone from m_rows for the whole run.
  for (std::size_t k = 8; k < 16; ++k) EXPECT_EQ(rowsAtPump[k], 0u) << "pump " << k;
  EXPECT_EQ(engine.m_rows.size(), 2u);
}

struct RowCopy {
  std::int32_t id;
  std::u16string left, phrase, right;
  bool operator==(const RowCopy&) const = default;
};

RowCopy Copy(const KwicRow& r) {
  return {r.id, std::u16string(r.left), std::u16string(r.phrase), std::u16string(r.right)};
}

std::vector<RowCopy> Read(const std::vector<KwicRow*>& rows) {
  std::vector<RowCopy> out;
  for (const KwicRow* r : rows) out.push_back(Copy(*r));
  return out;
}

TEST(EngineRowLifetime, ListedRowsStayReadableUntilHandedOver) {
  WatchingHost host;
  CPhraseEngine engine(&host, EmptyAnalyserRegistry());
  engine.Extract(u"the cat sat. the cat ran.", kModeSpaceSeparated, false, false);
  // The list takes its copy of the pointers, then the dialog tells the engine.
  const std::vector<KwicRow*> listed = engine.m_rows;
  const std::vector<RowCopy> listedText = Read(listed);
  ASSERT_EQ(listed.size(), 4u);
  engine.RowsHandedOver();

  // During the next run the list repaints its rows at every pump point.
  int repaints = 0;
  host.onPump = [&](int) {
    EXPECT_EQ(Read(listed), listedText);
    ++repaints;
  };
  engine.Extract(u"abcX abcY abcX and then a longer text abcX", kModeOther, false, true);
  EXPECT_EQ(repaints, 8);
  host.onPump = nullptr;
  EXPECT_EQ(Read(listed), listedText) << "after the run, before the list has the new rows";

  // A check box toggle rebuilds twice before anything is handed over.
  const std::vector<KwicRow*> second = engine.m_rows;
  const std::vector<RowCopy> secondText = Read(second);
  engine.BuildRows(true);
  engine.BuildRows(false);
  EXPECT_EQ(Read(listed), listedText);
  EXPECT_EQ(Read(second), secondText);

  // Once the list holds the newest rows, only those must live on.
  const std::vector<KwicRow*> newest = engine.m_rows;
  const std::vector<RowCopy> newestText = Read(newest);
  engine.RowsHandedOver();
  EXPECT_EQ(Read(newest), newestText);
  engine.Extract(u"", kModeOther, false, false);
  EXPECT_EQ(Read(newest), newestText) << "an empty run empties m_rows but not the list";
  engine.Extract(u"zz zz", kModeOther, false, false);
  EXPECT_EQ(Read(newest), newestText);
}

std::vector<RowCopy> Read(const std::vector<KwicRow>& rows) {
  std::vector<RowCopy> out;
  for (const KwicRow& r : rows) out.push_back(Copy(r));
  return out;
}

TEST(EngineRowLifetime, RowsAndExpressionRowsViewTheirRunsTextWhileTheNextRunRewritesIt) {
  // Equal lengths: the second run writes its text over the first one's, in place, so a row that
  // viewed m_text would read the new characters even without a sanitizer.
  const std::u16string first = u"the cat sat. the cat ran. a dog sat.";
  const std::u16string second = u"XYZ XYZ XYZ! ab ab ab. qq qq qq rr!!";
  ASSERT_EQ(first.size(), second.size());
  CPhraseEngine engine(nullptr, EmptyAnalyserRegistry());
  engine.Extract(first, kModeSpaceSeparated, false, false);
  const std::vector<KwicRow*> listed = engine.m_rows;
  const std::vector<RowCopy> listedText = Read(listed);
  ASSERT_GE(listed.size(), 4u);
  const ExpressionList list = ListExpressions(engine);
  ASSERT_GE(list.size(), 2u);
  std::vector<std::u16string> expressionTexts;
  std::vector<std::int32_t> all;
  for (std::size_t i = 0; i < list.size(); ++i) {
    expressionTexts.emplace_back(list.Text(i));
    all.push_back(static_cast<std::int32_t>(i));
  }
  // The window's rows of a selection in the expression table, shown in the list.
  const std::vector<KwicRow> selected = OccurrenceRows(engine, list, all);
  const std::vector<RowCopy> selectedText = Read(selected);
  ASSERT_EQ(selected.size(), listed.size());
  engine.RowsHandedOver();

  engine.Extract(second, kModeSpaceSeparated, false, false);
  ASSERT_EQ(engine.m_text, second);
  EXPECT_EQ(Read(listed), listedText);
  EXPECT_EQ(Read(selected), selectedText);
  for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list.Text(i), expressionTexts[i]) << i;
  // And through the check box toggles of the new run, until the list has the newest rows.
  engine.BuildRows(true);
  engine.BuildRows(false);
  EXPECT_EQ(Read(listed), listedText);
  EXPECT_EQ(Read(selected), selectedText);
  EXPECT_EQ(list.Text(0), expressionTexts[0]);
}

TEST(EngineRowLifetime, RebuiltRowsViewTheSameCopyOfTheRunsText) {
  const std::u16string text = u"abc abd abc abd xy xy abc";
  CPhraseEngine engine(nullptr, EmptyAnalyserRegistry());
  engine.Extract(text, kModeOther, false, true);
  const std::vector<RowCopy> ran = Read(engine.m_rows);
  ASSERT_FALSE(ran.empty());
  const std::u16string_view rowText = engine.RowText();
  EXPECT_EQ(rowText, engine.m_text);
  EXPECT_NE(rowText.data(), engine.m_text.data()) << "a copy, which the next run leaves alone";

  engine.BuildRows(true);
  engine.RowsHandedOver();
  engine.BuildRows(false);
  engine.RowsHandedOver();
  EXPECT_EQ(Read(engine.m_rows), ran);
  // One copy per run: the rebuilt rows view the run's copy, not one of their own.
  EXPECT_EQ(engine.RowText().data(), rowText.data());
  for (const KwicRow* row : engine.m_rows) {
    EXPECT_TRUE(row->left.data() >= rowText.data() &&
                row->right.data() + row->right.size() <= rowText.data() + rowText.size())
        << "row " << row->id;
  }

  // A new text gets a new copy; the rows made from it match a fresh engine's.
  engine.Extract(u"zz zz", kModeOther, false, false);
  EXPECT_EQ(engine.RowText(), u"zz zz");
  CPhraseEngine fresh(nullptr, EmptyAnalyserRegistry());
  fresh.Extract(u"zz zz", kModeOther, false, false);
  EXPECT_EQ(Read(engine.m_rows), Read(fresh.m_rows));
}

// ---------------------------------------------------------------------------------------------
// Progress and cancel

// Records every stage it hears of (with the pumps seen before it), and cancels the run or fails
// an allocation when a chosen point is reached.
class ProgressHost final : public CEngineHost {
 public:
  struct Event {
    int pumpsBefore;
    ExtractStage stage;
    double fraction;
  };
  // The point to act at: a stage, and with within = true the first report inside it.
  struct Point {
    ExtractStage stage;
    bool within = false;
    bool Matches(const Event& e) const { return e.stage == stage && (e.fraction > 0) == within; }
  };

  std::vector<Event> events;
  int pumps = 0;
  std::optional<Point> cancelAt;
  std::optional<Point> failAt;

  void PumpOneMessage() override { ++pumps; }
  void ShowMessageBox(std::u16string_view, std::u16string_view) override {}
  void StageReached(ExtractStage stage, double fraction) override {
    events.push_back({pumps, stage, fraction});
    if (failAt && failAt->Matches(events.back())) throw std::bad_alloc();
  }
  bool CancelRequested() override {
    if (cancelAt && !events.empty() && cancelAt->Matches(events.back())) m_cancelled = true;
    return m_cancelled;
  }
  void Reset() {
    events.clear();
    pumps = 0;
    cancelAt.reset();
    failAt.reset();
    m_cancelled = false;
  }

 private:
  bool m_cancelled = false;
};

std::vector<ExtractStage> StagesBegun(const ProgressHost& host) {
  std::vector<ExtractStage> stages;
  for (const auto& e : host.events) {
    if (e.fraction == 0) stages.push_back(e.stage);
  }
  return stages;
}

std::vector<ExtractStage> FirstStages(int count) {
  std::vector<ExtractStage> stages;
  for (int k = 0; k < count; ++k) stages.push_back(static_cast<ExtractStage>(k));
  return stages;
}

// "abcabc ..." in mode 3 over n units: long enough that tokenising reports from inside.
std::u16string LongText(std::size_t n) {
  std::u16string text;
  for (std::size_t i = 0; text.size() < n; ++i) {
    text += u"word";
    text += static_cast<char16_t>(u'a' + i % 23);
    text += i % 7 == 0 ? u"\u3002" : u" ";
  }
  text.resize(n);
  return text;
}

TEST(EngineProgress, EachStageBeginsOnceInOrderRightAfterItsPumpPoint) {
  struct Case {
    const char* name;
    std::u16string text;
    LanguageMode mode;
    int stages;  // the stages a run of the text begins
  };
  const std::vector<Case> cases = {
      {"full run", u"the cat sat. the cat ran.", kModeSpaceSeparated, kExtractStageCount},
      {"no repeats", u"abc", kModeOther, kExtractStageCount},
      // The stage after the last pump point is announced, then the run finds nothing to sort.
      {"no token start", u"   ", kModeOther, 3},
      {"empty text", u"", kModeOther, 0},
  };
  for (const Case& c : cases) {
    ProgressHost host;
    CPhraseEngine engine(&host, EmptyAnalyserRegistry());
    engine.Extract(c.text, c.mode, true, true);
    EXPECT_EQ(StagesBegun(host), FirstStages(c.stages)) << c.name;
    for (const auto& e : host.events) {
      EXPECT_EQ(e.pumpsBefore, static_cast<int>(e.stage)) << c.name;
    }
    // A rebuild is no run: it reports nothing.
    host.events.clear();
    engine.BuildRows(false);
    EXPECT_TRUE(host.events.empty()) << c.name;
  }
}

TEST(EngineProgress, TokenisingALongTextReportsGrowingFractionsInEveryMode) {
  const std::u16string text = LongText(300'000);
  for (LanguageMode mode : {kModeJapanese, kModeSpaceSeparated, kModeOther}) {
    ProgressHost host;
    CPhraseEngine engine(&host, EmptyAnalyserRegistry());
    engine.Extract(text, mode, true, true);
    EXPECT_EQ(host.pumps, 8) << mode;
    std::vector<double> within;
    for (const auto& e : host.events) {
      if (e.fraction == 0) continue;
      EXPECT_EQ(e.stage, ExtractStage::kTokenize) << mode;
      EXPECT_EQ(e.pumpsBefore, 1) << mode;
      within.push_back(e.fraction);
    }
    EXPECT_GE(within.size(), 5u) << mode;
    EXPECT_TRUE(std::is_sorted(within.begin(), within.end())) << mode;
    EXPECT_EQ(std::adjacent_find(within.begin(), within.end()), within.end()) << mode;
    if (!within.empty()) {
      EXPECT_GT(within.front(), 0.0) << mode;
      EXPECT_LT(within.back(), 1.0) << mode;
    }
  }
}

// What a run stopped part way must leave: no entries, no rows, the rows the list holds still
// readable, and an engine whose next run and next rebuild work as on a fresh one.
void ExpectNoHalfRun(CPhraseEngine& engine, const std::vector<KwicRow*>& listed,
                     const std::vector<RowCopy>& listedText, const std::string& name) {
  EXPECT_TRUE(CPhraseEngineInternal::Entries(engine).empty()) << name;
  EXPECT_TRUE(engine.m_rows.empty()) << name;
  EXPECT_EQ(Read(listed), listedText) << name;
  engine.BuildRows(false);
  EXPECT_TRUE(engine.m_rows.empty()) << name << ": a rebuild found leftovers";
  EXPECT_EQ(Read(listed), listedText) << name;
}

std::vector<RowCopy> FreshRows(std::u16string_view text, LanguageMode mode) {
  CPhraseEngine fresh(nullptr, EmptyAnalyserRegistry());
  fresh.Extract(text, mode, false, true);
  return Read(fresh.m_rows);
}

TEST(EngineCancel, StopsAtThePointItWasAskedAtAndLeavesNoHalfRun) {
  const std::u16string before = u"the cat sat. the cat ran.";
  const std::u16string text = LongText(100'000);
  const std::vector<RowCopy> expected = FreshRows(text, kModeOther);
  ASSERT_FALSE(expected.empty());

  std::vector<ProgressHost::Point> points;
  for (int k = 0; k < kExtractStageCount; ++k) points.push_back({static_cast<ExtractStage>(k)});
  points.push_back({ExtractStage::kTokenize, true});

  for (const ProgressHost::Point& point : points) {
    const std::string name = "stage " + std::to_string(static_cast<int>(point.stage)) +
                             (point.within ? " (within)" : "");
    ProgressHost host;
    CPhraseEngine engine(&host, EmptyAnalyserRegistry());
    engine.Extract(before, kModeSpaceSeparated, false, false);
    const std::vector<KwicRow*> listed = engine.m_rows;
    const std::vector<RowCopy> listedText = Read(listed);
    ASSERT_EQ(listed.size(), 4u);
    engine.RowsHandedOver();

    host.Reset();
    host.cancelAt = point;
    engine.Extract(text, kModeOther, false, true);
    ASSERT_FALSE(host.events.empty()) << name;
    EXPECT_TRUE(point.Matches(host.events.back())) << name << ": went on after the cancel";
    EXPECT_EQ(host.pumps, static_cast<int>(point.stage)) << name;
    // Stopped before copying the text, the engine keeps the old one; after, it has the new one.
    EXPECT_EQ(engine.m_text.size(),
              point.stage == ExtractStage::kNormalize ? before.size() : text.size())
        << name;
    ExpectNoHalfRun(engine, listed, listedText, name);

    host.Reset();
    engine.Extract(text, kModeOther, false, true);
    EXPECT_EQ(Read(engine.m_rows), expected) << name << ": the run after the cancel";
    EXPECT_EQ(Read(listed), listedText) << name;
  }
}

TEST(EngineOutOfMemory, AFailureAtAnyStageReachesTheCallerAndLeavesNoHalfRun) {
  const std::u16string text = LongText(100'000);
  const std::vector<RowCopy> expected = FreshRows(text, kModeOther);
  for (int k = 0; k < kExtractStageCount; ++k) {
    const std::string name = "stage " + std::to_string(k);
    ProgressHost host;
    CPhraseEngine engine(&host, EmptyAnalyserRegistry());
    engine.Extract(u"abab cdcd abab", kModeOther, false, true);
    const std::vector<KwicRow*> listed = engine.m_rows;
    const std::vector<RowCopy> listedText = Read(listed);
    ASSERT_FALSE(listed.empty());
    engine.RowsHandedOver();

    host.Reset();
    host.failAt = ProgressHost::Point{static_cast<ExtractStage>(k)};
    EXPECT_THROW(engine.Extract(text, kModeOther, false, true), std::bad_alloc) << name;
    ExpectNoHalfRun(engine, listed, listedText, name);

    host.Reset();
    engine.Extract(text, kModeOther, false, true);
    EXPECT_EQ(Read(engine.m_rows), expected) << name << ": the run after the failure";
  }
}

TEST(EnginePathological, TwoMillionEqualCharactersFinish) {
  // Every suffix is a prefix of the longer ones. In suffix order (shortest first) the lcp of the
  // suffix of length k with the next is k, and the longest one's lcp is 0; so repeatLen is n-1
  // at indexes 0 and 1 and n-i at every later index i. In text order that is n-1, n-1, n-2, …,
  // 1: index 0 is kept, index 1 breaks the chain (n-1, not n-2) and is kept, and every later
  // index continues index 1's chain down to 1 and is dropped. Two entries, one group «a»*(n-1).
  constexpr std::size_t n = 2'000'000;
  const std::u16string text(n, u'a');
  RecordingHost host;
  CPhraseEngine engine(&host, EmptyAnalyserRegistry());
  engine.Extract(text, kModeOther, false, false);
  EXPECT_EQ(host.pumps, 8);
  const auto entries = CPhraseEngineInternal::Entries(engine);
  ASSERT_EQ(entries.size(), 2u);
  const std::u16string phrase(n - 1, u'a');
  ASSERT_EQ(engine.m_rows.size(), 2u);
  const KwicRow& first = *engine.m_rows[0];
  const KwicRow& second = *engine.m_rows[1];
  EXPECT_EQ(first.id, 1);
  EXPECT_TRUE(first.left.empty());
  EXPECT_TRUE(first.phrase == phrase);
  EXPECT_EQ(first.right, u"a");
  EXPECT_EQ(second.id, 2);
  EXPECT_EQ(second.left, u"a");
  EXPECT_TRUE(second.phrase == phrase);
  EXPECT_TRUE(second.right.empty());
  const CPhraseEngineInternal::Entry& opener = *entries[0];
  const CPhraseEngineInternal::Entry& member = *entries[1];
  EXPECT_EQ(opener.position, 0u);
  EXPECT_EQ(opener.count, 2);
  EXPECT_EQ(opener.lcp, 0);
  EXPECT_EQ(member.position, 1u);
  EXPECT_EQ(member.count, 0);
  EXPECT_EQ(member.lcp, static_cast<std::int32_t>(n - 1));
  for (const CPhraseEngineInternal::Entry* e : entries) {
    EXPECT_EQ(e->repeatLen, static_cast<std::int32_t>(n - 1));
    EXPECT_EQ(e->groupId, 1);
  }

  engine.BuildRows(true);
  ASSERT_EQ(engine.m_rows.size(), 1u);
  EXPECT_EQ(engine.m_rows[0]->id, 1);
  EXPECT_TRUE(engine.m_rows[0]->left.empty());
}

}  // namespace
}  // namespace morivane
