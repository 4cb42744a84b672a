// The worked examples of the extraction, each run through both the engine and the reference
// pipeline: the engine must give them, and the reference must too, or it is no oracle.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine_testing.h"
#include "phrase_engine.h"
#include "phrase_engine_internal.h"
#include "reference_pipeline.h"

namespace morivane {
namespace {

using reference::Entry;
using reference::Result;
using reference::Row;
using testing::CodePoints;
using testing::Describe;
using testing::RecordingHost;

// A phrase of the inclusion filter's input: one surviving or discarded entry.
struct FilterInput {
  std::u16string phrase;
  std::int32_t groupId;
  std::int32_t count;
};

using Documents = std::vector<std::u16string>;

// Every run goes through the collection entry; the single-text examples are collections of one
// document, so they also show that one document gives exactly the rows of one text.
struct Implementation {
  const char* name;
  // Extract, then optionally BuildRows alone with the given argument.
  std::function<Result(const Documents&, LanguageMode, bool, bool, Boundaries,
                       std::optional<bool>)>
      run;
  // NormalizeText and Tokenize only: the token starts.
  std::function<std::vector<std::size_t>(const Documents&, LanguageMode)> tokenStarts;
  // RemoveIncludedPhrases alone over the given entries: their counts afterwards.
  std::function<std::vector<std::int32_t>(const std::vector<FilterInput>&)> filterCounts;
};

Result RunEngine(const Documents& documents, LanguageMode mode, bool removeDuplicates,
                 bool removeIncluded, Boundaries boundaries, std::optional<bool> rebuild) {
  RecordingHost host;
  CPhraseEngine engine(&host, EmptyAnalyserRegistry());
  const std::vector<std::u16string_view> views(documents.begin(), documents.end());
  engine.Extract(views, {mode, removeDuplicates, removeIncluded, boundaries});
  const int extractPumps = host.pumps;
  if (rebuild) engine.BuildRows(*rebuild);
  Result r = testing::Snapshot(engine);
  r.textReplaced = host.pumps > 0;
  // BuildRows must not pump: count only what Extract did, and flag anything more.
  r.pumpPoints = host.pumps == extractPumps ? extractPumps : -1;
  r.messages = host.messages;
  return r;
}

Result RunReference(const Documents& documents, LanguageMode mode, bool removeDuplicates,
                    bool removeIncluded, Boundaries boundaries, std::optional<bool> rebuild) {
  Result r = reference::RunLiteral(documents, mode, removeDuplicates, removeIncluded, boundaries);
  if (rebuild) reference::RebuildRows(r, *rebuild);
  return r;
}

std::vector<std::size_t> EngineTokenStarts(const Documents& documents, LanguageMode mode) {
  CPhraseEngine engine(nullptr, EmptyAnalyserRegistry());
  const std::vector<std::u16string_view> views(documents.begin(), documents.end());
  CPhraseEngineInternal::NormalizeText(engine, views);
  std::vector<std::size_t> starts = CPhraseEngineInternal::Tokenize(engine, mode);
  // Entries are made by the selection, for the kept starts only.
  EXPECT_TRUE(CPhraseEngineInternal::Entries(engine).empty());
  return starts;
}

std::vector<std::size_t> ReferenceTokenStarts(const Documents& documents, LanguageMode mode) {
  return reference::CollectionTokenStarts(reference::NormalizeDocuments(documents), mode);
}

// Lays the phrases out one after another in m_text so every position is a real place of its phrase.
std::vector<std::int32_t> EngineFilterCounts(const std::vector<FilterInput>& inputs) {
  RecordingHost host;
  CPhraseEngine engine(&host, EmptyAnalyserRegistry());
  std::u16string text;
  std::vector<std::size_t> offsets;
  for (const FilterInput& in : inputs) {
    offsets.push_back(text.size());
    text += in.phrase + u" ";
  }
  CPhraseEngineInternal::NormalizeText(engine, text);
  std::vector<CPhraseEngineInternal::Entry> entries(inputs.size());
  for (std::size_t k = 0; k < inputs.size(); ++k) {
    entries[k].lcp = 0;
    entries[k].repeatLen = static_cast<std::int32_t>(inputs[k].phrase.size());
    entries[k].groupId = inputs[k].groupId;
    entries[k].count = inputs[k].count;
    entries[k].isMaximal = true;
    entries[k].position = static_cast<std::uint32_t>(offsets[k]);
  }
  CPhraseEngineInternal::SetEntries(engine, entries);
  CPhraseEngineInternal::RemoveIncludedPhrases(engine);
  const auto after = CPhraseEngineInternal::Entries(engine);
  EXPECT_EQ(after.size(), inputs.size());
  std::vector<std::int32_t> counts;
  for (std::size_t k = 0; k < after.size() && k < inputs.size(); ++k) {
    EXPECT_EQ(after[k]->position, offsets[k]) << "the filter reordered m_entries";
    EXPECT_EQ(after[k]->groupId, inputs[k].groupId);
    EXPECT_EQ(after[k]->Phrase(engine.m_text), inputs[k].phrase);
    counts.push_back(after[k]->count);
  }
  EXPECT_TRUE(host.messages.empty());
  return counts;
}

std::vector<std::int32_t> ReferenceFilterCounts(const std::vector<FilterInput>& inputs) {
  std::vector<Entry> entries;
  std::size_t index = 0;
  for (const FilterInput& in : inputs) {
    Entry e;
    e.repeatLen = static_cast<std::int32_t>(in.phrase.size());
    e.groupId = in.groupId;
    e.count = in.count;
    e.isMaximal = true;
    e.index = index;
    e.phrase = in.phrase;
    index += in.phrase.size() + 1;
    entries.push_back(std::move(e));
  }
  std::vector<reference::Message> messages;
  reference::RemoveIncludedPhrases(entries, messages);
  EXPECT_TRUE(messages.empty());
  std::vector<std::int32_t> counts;
  for (const Entry& e : entries) counts.push_back(e.count);
  return counts;
}

const Implementation kEngine{"Engine", RunEngine, EngineTokenStarts, EngineFilterCounts};
const Implementation kReference{"Reference", RunReference, ReferenceTokenStarts,
                                ReferenceFilterCounts};

class WorkedExample : public ::testing::TestWithParam<const Implementation*> {
 protected:
  Result Run(std::u16string_view text, LanguageMode mode, bool removeDuplicates = false,
             bool removeIncluded = false, std::optional<bool> rebuild = std::nullopt) {
    return GetParam()->run({std::u16string(text)}, mode, removeDuplicates, removeIncluded,
                           Boundaries::kNone, rebuild);
  }
  Result RunCollection(const Documents& documents, LanguageMode mode,
                       bool removeDuplicates = false, bool removeIncluded = false) {
    return GetParam()->run(documents, mode, removeDuplicates, removeIncluded, Boundaries::kNone,
                           std::nullopt);
  }
  Result RunWithBoundaries(std::u16string_view text, LanguageMode mode, Boundaries boundaries,
                           bool removeIncluded = false) {
    return GetParam()->run({std::u16string(text)}, mode, false, removeIncluded, boundaries,
                           std::nullopt);
  }
};

// The entry that starts at index, or a failure.
const Entry* At(const Result& r, std::size_t index) {
  for (const Entry& e : r.entries) {
    if (e.index == index) return &e;
  }
  ADD_FAILURE() << "no entry at index " << index;
  return nullptr;
}

std::vector<std::size_t> Indexes(const Result& r) {
  std::vector<std::size_t> out;
  for (const Entry& e : r.entries) out.push_back(e.index);
  return out;
}

// A row as the examples give it; phrase2 and right2 are always empty. A collection's rows say
// their document; a single text's are all in document 0.
struct ExpectedRow {
  std::int32_t id;
  std::u16string left, phrase, right;
  std::int32_t document = 0;
};

void ExpectSameRows(const Result& r, const std::vector<Row>& expected);

void ExpectRows(const Result& r, const std::vector<ExpectedRow>& expected) {
  std::vector<Row> rows;
  for (const ExpectedRow& e : expected) {
    Row row;
    row.id = e.id;
    row.left = e.left;
    row.phrase = e.phrase;
    row.right = e.right;
    row.document = e.document;
    rows.push_back(std::move(row));
  }
  ExpectSameRows(r, rows);
}

void ExpectSameRows(const Result& r, const std::vector<Row>& expected) {
  ASSERT_EQ(r.rows.size(), expected.size()) << "text [" << CodePoints(r.text) << "]";
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(r.rows[k], expected[k]) << "row " << k << " is " << Describe(r.rows[k])
                                      << ", expected " << Describe(expected[k]);
  }
}

TEST_P(WorkedExample, AbabKeepsTheTwoWholeRepeats) {
  const Result r = Run(u"abab", kModeOther);
  // Text order repeatLen 2, 1, 2, 1: the selection keeps indexes 0 and 2 only.
  ASSERT_EQ(r.entries.size(), 2u);
  const Entry* first = At(r, 0);
  const Entry* second = At(r, 2);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->repeatLen, 2);
  EXPECT_EQ(second->repeatLen, 2);
  // lcp of «abab» (second in suffix order, before «b») is 0; of «ab» (first) 2.
  EXPECT_EQ(first->lcp, 0);
  EXPECT_EQ(second->lcp, 2);
  for (const Entry* e : {first, second}) {
    EXPECT_TRUE(e->isMaximal);
    EXPECT_EQ(e->phrase, u"ab");
    EXPECT_EQ(e->groupId, 1);
  }
  // The grouping keeps text order among equal phrases: the earliest occurrence opens the group.
  EXPECT_EQ(first->count, 2);
  EXPECT_EQ(second->count, 0);
  ExpectRows(r, {{1, u"", u"ab", u"ab"}, {2, u"ab", u"ab", u""}});
}

TEST_P(WorkedExample, TheCatSatInModeTwo) {
  const Result r = Run(u"the cat sat. the cat ran.", kModeSpaceSeparated);
  const std::vector<std::pair<std::size_t, std::int32_t>> repeatLenByIndex = {
      {0, 8}, {4, 4}, {8, 0}, {13, 8}, {17, 4}, {21, 0}};
  ASSERT_EQ(r.entries.size(), 6u) << "the selection keeps all six word starts";
  for (auto [index, repeatLen] : repeatLenByIndex) {
    const Entry* e = At(r, index);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->repeatLen, repeatLen) << "index " << index;
  }
  EXPECT_EQ(At(r, 0)->phrase, u"the cat ");
  EXPECT_EQ(At(r, 13)->phrase, u"the cat ");
  EXPECT_EQ(At(r, 4)->phrase, u"cat ");
  EXPECT_EQ(At(r, 17)->phrase, u"cat ");
  for (std::size_t index : {8u, 21u}) {
    EXPECT_TRUE(At(r, index)->phrase.empty());
    EXPECT_EQ(At(r, index)->groupId, -1);
    EXPECT_EQ(At(r, index)->count, -1);
  }
  EXPECT_EQ(At(r, 0)->groupId, At(r, 13)->groupId);
  EXPECT_EQ(At(r, 4)->groupId, At(r, 17)->groupId);
  EXPECT_NE(At(r, 0)->groupId, At(r, 4)->groupId);
  ExpectRows(r, {{1, u"", u"the cat ", u"sat. the cat ran."},
                 {2, u"the cat sat. ", u"the cat ", u"ran."},
                 {3, u"the ", u"cat ", u"sat. the cat ran."},
                 {4, u"e cat sat. the ", u"cat ", u"ran."}});
  // Entries end in the order of the rows, the empty phrases last by position.
  EXPECT_EQ(Indexes(r), (std::vector<std::size_t>{0, 13, 4, 17, 8, 21}));
}

TEST_P(WorkedExample, ThreeOccurrencesTwoOfWhichContinueAlike) {
  const Result r = Run(u"abcX abcY abcX", kModeOther);
  EXPECT_EQ(At(r, 0)->phrase, u"abcX");
  EXPECT_EQ(At(r, 0)->count, 2);
  EXPECT_EQ(At(r, 10)->phrase, u"abcX");
  EXPECT_EQ(At(r, 10)->count, 0);
  EXPECT_EQ(At(r, 5)->phrase, u"abc");
  EXPECT_EQ(At(r, 5)->count, 1);
  ExpectRows(r, {{1, u"", u"abcX", u" abcY abcX"},
                 {2, u"abcX abcY ", u"abcX", u""},
                 {3, u"abcX ", u"abc", u"Y abcX"}});
}

TEST_P(WorkedExample, SelectionChainFiveFourThreeSevenSixTwo) {
  // The first six token starts (indexes 0, 1, 2, 3, 4, 10; spaces start no token in mode 3) have
  // repeatLen 5, 4, 3, 7, 6, 2 in text order: «abcXY», its tails «bcXY» and «cXY», then
  // «XY     » (a longer repeat, so a new chain), its tail «Y     », then «qk», which breaks the
  // chain. Kept, dropped, dropped, kept, dropped, kept.
  const Result r = Run(u"abcXY     qkm abcXYZ XY     rqkn", kModeOther);
  const std::vector<std::pair<std::size_t, std::u16string>> kept = {
      {0, u"abcXY"}, {3, u"XY     "}, {10, u"qk"}};
  for (const auto& [index, phrase] : kept) {
    const Entry* e = At(r, index);
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->isMaximal);
    EXPECT_EQ(e->phrase, phrase) << "index " << index;
    EXPECT_EQ(e->repeatLen, static_cast<std::int32_t>(phrase.size()));
  }
  for (std::size_t dropped : {1u, 2u, 4u}) {
    for (const Entry& e : r.entries) EXPECT_NE(e.index, dropped) << "kept a tail";
  }
}

TEST_P(WorkedExample, DuplicatesRemovedOrNotAbAbCdeCde) {
  for (bool removeIncluded : {false, true}) {
    SCOPED_TRACE(removeIncluded ? "removeIncluded" : "keep included");
    ExpectRows(Run(u"ab ab cde cde", kModeOther, false, removeIncluded),
               {{1, u"ab ab ", u"cde", u" cde"},
                {2, u"ab ab cde ", u"cde", u""},
                {3, u"", u"ab ", u"ab cde cde"},
                {4, u"ab ", u"ab ", u"cde cde"}});
    ExpectRows(Run(u"ab ab cde cde", kModeOther, true, removeIncluded),
               {{2, u"ab ab ", u"cde", u" cde"}, {1, u"", u"ab ", u"ab cde cde"}});
  }
}

TEST_P(WorkedExample, ToggleRebuildsRowsFromTheSameEntries) {
  const std::u16string text = u"ab ab cde cde";
  const Result plain = Run(text, kModeOther, false, false);
  const Result toggledOn = Run(text, kModeOther, false, false, true);
  const Result toggledBack = Run(text, kModeOther, true, false, false);
  ExpectSameRows(toggledOn, Run(text, kModeOther, true, false).rows);
  ExpectSameRows(toggledBack, plain.rows);
  EXPECT_EQ(toggledOn.pumpPoints, 8) << "BuildRows alone pumps nothing";
}

TEST_P(WorkedExample, RunsWithoutRows) {
  struct Case {
    const char* name;
    std::u16string text;
    LanguageMode mode;
    std::size_t entries;
  };
  const std::vector<Case> cases = {
      {"repeat cut at the comma", u"a,b a,c", kModeOther, 4},
      {"no repeats", u"abc", kModeOther, 3},
      {"spaces only, mode 3", u"     ", kModeOther, 0},
      {"spaces only, mode 2", u"     ", kModeSpaceSeparated, 0},
      {"single token start", u"a", kModeOther, 1},
      {"leading NUL", std::u16string(u"\0abab", 5), kModeOther, 0},
      {"one-character repeats only", u"aba", kModeOther, 2},
      {"mode 2 group ending in a letter", u"cats cats", kModeSpaceSeparated, 2},
      {"no clause mark, mode 0", u"abab abab", kModeJapanese, 0},
      {"no clause mark, mode 1", u"abab abab", kModeChinese, 0},
  };
  for (const Case& c : cases) {
    for (bool removeDuplicates : {false, true}) {
      const Result r = Run(c.text, c.mode, removeDuplicates, false);
      EXPECT_TRUE(r.rows.empty()) << c.name;
      EXPECT_EQ(r.entries.size(), c.entries) << c.name;
    }
  }
}

TEST_P(WorkedExample, RepeatsRunAcrossLineBreaksButNotAcrossStops) {
  const Result r = Run(u"ab\r\ncd ab\ncd", kModeOther);
  EXPECT_EQ(r.text, u"ab  cd ab cd");
  // «ab  cd» and «ab cd» share «ab »; the context shows the line breaks as spaces.
  ASSERT_FALSE(r.rows.empty());
  EXPECT_EQ(r.rows[0].phrase, u"ab ");
  EXPECT_EQ(r.rows[0].right, u" cd ab cd");

  const Result cut = Run(u"xy\u3002z xy\u3002z", kModeOther);
  ASSERT_FALSE(cut.rows.empty());
  for (const Row& row : cut.rows) {
    EXPECT_EQ(row.phrase.find(u'\u3002'), std::u16string::npos) << Describe(row);
  }
}

TEST_P(WorkedExample, ContextWidths) {
  // 40 distinct letters around two copies of «QZ» at indexes 5 and 45.
  std::u16string text;
  for (int k = 0; k < 50; ++k) text += static_cast<char16_t>(u'\u4E00' + k);
  text[5] = u'Q';
  text[6] = u'Z';
  text[45] = u'Q';
  text[46] = u'Z';
  const Result r = Run(text, kModeOther);
  ASSERT_EQ(r.rows.size(), 2u);
  EXPECT_EQ(r.rows[0].left, text.substr(0, 5));
  EXPECT_EQ(r.rows[0].right, text.substr(7, 30));
  EXPECT_EQ(r.rows[1].left, text.substr(30, 15));
  EXPECT_EQ(r.rows[1].right, text.substr(47, 3));
  for (const Row& row : r.rows) {
    EXPECT_TRUE(row.phrase2.empty());
    EXPECT_TRUE(row.right2.empty());
  }
}

TEST_P(WorkedExample, InclusionFilterInThePipeline) {
  // «ab cd» (ending in a letter) is discarded by the word-boundary filter before the inclusion
  // filter runs, so «ab », which lies inside it, stays.
  const Result r = Run(u"ab cdx ab cdy ab q", kModeSpaceSeparated, false, true);
  EXPECT_EQ(At(r, 0)->phrase, u"ab cd");
  EXPECT_EQ(At(r, 0)->count, -1);
  ExpectRows(r, {{1, u"ab cdx ab cdy ", u"ab ", u"q"}});

  // In mode 3 «ab cd» survives and swallows «ab ».
  const Result other = Run(u"ab cdx ab cdy ab q", kModeOther, false, true);
  EXPECT_EQ(At(other, 0)->phrase, u"ab cd");
  EXPECT_EQ(At(other, 0)->count, 2);
  EXPECT_EQ(At(other, 14)->phrase, u"ab ");
  EXPECT_EQ(At(other, 14)->count, -1);
  for (const Row& row : other.rows) EXPECT_NE(row.phrase, u"ab ") << Describe(row);
}

TEST_P(WorkedExample, InclusionFilterCases) {
  struct Case {
    const char* name;
    std::vector<FilterInput> entries;
    std::vector<std::int32_t> counts;
  };
  const std::vector<Case> cases = {
      {"nothing surviving", {{u"ab", -1, -1}, {u"abc", 2, -1}}, {-1, -1}},
      {"prefix", {{u"ab", 1, 2}, {u"ab", 1, 0}, {u"abc", 2, 1}}, {-1, -1, 1}},
      {"middle", {{u"abcd", 1, 1}, {u"bc", 2, 1}}, {1, -1}},
      {"end", {{u"cd", 1, 1}, {u"abcd", 2, 1}}, {-1, 1}},
      {"twice overlapping", {{u"aa", 1, 2}, {u"aaa", 2, 1}, {u"aa", 1, 0}}, {-1, 1, -1}},
      {"shared first or last characters", {{u"abc", 1, 1}, {u"abd", 2, 1}, {u"xbd", 3, 1}},
       {1, 1, 1}},
      {"never across two copies", {{u"ab", 1, 1}, {u"cd", 2, 1}, {u"bc", 3, 1}}, {1, 1, 1}},
      {"chain of three", {{u"ab", 1, 1}, {u"abcd", 3, 1}, {u"abc", 2, 1}}, {-1, 1, -1}},
      {"container discarded before", {{u"ab", 1, 1}, {u"abc", 2, -1}}, {1, -1}},
      {"equal phrases only", {{u"xy", 1, 3}, {u"xy", 1, 0}, {u"xy", 1, 0}}, {3, 0, 0}},
      {"group of one inside a group of two",
       {{u"\u3042\u3044\u3046", 1, 2}, {u"\u3044\u3046", 2, 1}, {u"\u3042\u3044\u3046", 1, 0}},
       {2, -1, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetParam()->filterCounts(c.entries), c.counts) << c.name;
  }
}

TEST_P(WorkedExample, TokenStarts) {
  struct Case {
    const char* name;
    std::u16string text;
    LanguageMode mode;
    std::vector<std::size_t> starts;
  };
  const std::vector<Case> cases = {
      {"mode 2 two words", u"hello, world.", kModeSpaceSeparated, {0, 7}},
      {"mode 2 leading spaces", u"  ab", kModeSpaceSeparated, {2}},
      {"mode 2 separators only", u" ,.!? ", kModeSpaceSeparated, {}},
      {"mode 2 line break", u"a\nb", kModeSpaceSeparated, {0, 2}},
      {"mode 2 CRLF and ideographic space", u"a\r\nb\u3000c", kModeSpaceSeparated, {0, 3, 5}},
      {"mode 2 other punctuation joins", u"a-b;c:d\"e\tf", kModeSpaceSeparated, {0}},
      {"mode 2 fullwidth forms join", u"a\uFF01b\uFF1Fc\uFF0Cd\uFF0Ee\u3002f",
       kModeSpaceSeparated, {0}},
      {"mode 3 skips bracket and exclamation", u"ab\u300Cc!d", kModeOther, {0, 1, 3, 5}},
      {"mode 3 fullwidth question and ideographic stop", u"\uFF1F\u3002", kModeOther, {0, 1}},
      {"mode 3 space and question mark", u"a b?c", kModeOther, {0, 2, 4}},
      {"mode 4 acts as 3", u"ab\u300Cc!d", 4, {0, 1, 3, 5}},
      {"mode -1 acts as 3", u"ab\u300Cc!d", -1, {0, 1, 3, 5}},
      {"mode 7 acts as 3", u"a b?c", 7, {0, 2, 4}},
      {"text after NUL is gone", std::u16string(u"ab\0cd", 5), kModeOther, {0, 1}},
      {"mode 0 no clause mark", u"abc def", kModeJapanese, {}},
      {"mode 0 text after the last mark", u"ab\u3002cd", kModeJapanese, {0, 1, 2}},
      {"mode 0 leading marks keep positions", u"\u300D\u3002ab\u3001", kModeJapanese, {2, 3}},
      {"mode 0 fallback skips the opening bracket", u"\u300Cab\u300D", kModeJapanese,
       {1, 2, 3}},
      {"mode 0 two clauses", u"ab\u3001cd\u3002", kModeJapanese, {0, 1, 3, 4, 5}},
      {"mode 0 separators inside a clause", u"a b\uFF0C\uFF0Cc\u3002", kModeJapanese, {0, 2, 5, 6}},
      {"mode 0 line break does not end a clause", u"a\nb\u3002", kModeJapanese, {0, 2, 3}},
      {"mode 1 falls back like mode 0", u"\u300Cab\u300D", kModeChinese, {1, 2, 3}},
      {"mode 1 trailing text", u"x\u3001yz", kModeChinese, {0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetParam()->tokenStarts({c.text}, c.mode), c.starts) << c.name;
  }
  for (LanguageMode mode : {0, 1, 2, 3, 4, -1}) {
    EXPECT_TRUE(GetParam()->tokenStarts({u""}, mode).empty()) << "empty text, mode " << mode;
  }
}

TEST_P(WorkedExample, AnExpressionOnceInEachDocumentIsARepeat) {
  // «abc» ends the first document and starts the second: a repeat, with each context stopping
  // at its document's edge. As one text «xyz abcabc def» would give other contexts.
  const Result r = RunCollection({u"xyz abc", u"abc def"}, kModeOther);
  EXPECT_EQ(r.text, std::u16string(u"xyz abc\0abc def", 15));
  ExpectRows(r, {{1, u"xyz ", u"abc", u"", 0}, {2, u"", u"abc", u" def", 1}});
}

TEST_P(WorkedExample, NoExpressionOrContextCrossesABoundary) {
  // Joined without boundaries these would repeat «xabcd»; each document is its own text.
  const Result r = RunCollection({u"xab", u"cd", u"xab", u"cdy"}, kModeOther);
  ExpectRows(r, {{1, u"", u"xab", u"", 0},
                           {2, u"", u"xab", u"", 2},
                           {3, u"", u"cd", u"", 1},
                           {4, u"", u"cd", u"y", 3}});
  for (const Entry& e : r.entries) {
    EXPECT_EQ(e.phrase.find(u'\0'), std::u16string::npos) << Describe(e);
  }

  // A wide context is cut at the boundary on both sides, as at the ends of a single text.
  const Result wide = RunCollection({u"0123456789QZ", u"QZ0123456789abcdefghijklmnopqrstuvwxyz"},
                                    kModeOther);
  ASSERT_FALSE(wide.rows.empty());
  const Row& first = wide.rows[0];
  EXPECT_EQ(first.phrase, u"0123456789");
  EXPECT_EQ(first.document, 0);
  EXPECT_EQ(first.left, u"");
  EXPECT_EQ(first.right, u"QZ");
}

TEST_P(WorkedExample, EachDocumentIsTokenisedOnItsOwn) {
  struct Case {
    const char* name;
    Documents documents;
    LanguageMode mode;
    std::vector<std::size_t> starts;
  };
  const std::vector<Case> cases = {
      {"mode 2 a word starts each document", {u"ab", u"cd"}, kModeSpaceSeparated, {0, 3}},
      {"mode 2 blanks folded in each", {u"a\r\nb", u"c"}, kModeSpaceSeparated, {0, 3, 5}},
      {"mode 3 an empty document between", {u"a", u"", u"b"}, kModeOther, {0, 3}},
      {"each document cut at its own NUL", {std::u16string(u"x\0y", 3), u"z"}, kModeOther, {0, 2}},
      {"mode 0 a clause ends with its document", {u"ab", u"cd\u3001"}, kModeJapanese, {3, 4}},
      {"mode 1 text after the last mark of each", {u"x\u3002y", u"z\u3002w"}, kModeChinese,
       {0, 1, 4, 5}},
      {"one document", {u"ab cd"}, kModeSpaceSeparated, {0, 3}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetParam()->tokenStarts(c.documents, c.mode), c.starts) << c.name;
  }
}

TEST_P(WorkedExample, FiltersRunOverTheWholeCollection) {
  // Mode 2: «the» of the second document starts a word although no separator precedes it.
  ExpectRows(RunCollection({u"the cat ", u"the cat sat"}, kModeSpaceSeparated),
                       {{1, u"", u"the cat ", u"", 0},
                        {2, u"", u"the cat ", u"sat", 1},
                        {3, u"the ", u"cat ", u"", 0},
                        {4, u"the ", u"cat ", u"sat", 1}});
  // A phrase cut by a boundary fares as one cut by the end of a single text: «the cat» ends in
  // a letter, so the word-boundary filter drops it.
  EXPECT_TRUE(RunCollection({u"the cat", u"the cat"}, kModeSpaceSeparated).rows.empty());
  // The inclusion filter compares phrases from different documents: «ab » lies inside
  // «xab » of another document and goes.
  ExpectRows(RunCollection({u"xab q", u"xab r", u"ab s ab"}, kModeOther, false, true),
                       {{1, u"", u"xab ", u"q", 0}, {2, u"", u"xab ", u"r", 1}});
  // Without duplicates, one row per phrase: the earliest occurrence, in any document.
  ExpectRows(RunCollection({u"pq", u"zz pq"}, kModeOther, true, false),
                       {{1, u"", u"pq", u"", 0}});
}

TEST_P(WorkedExample, EmptyCollectionsKeepThePreviousText) {
  for (const Documents& documents : {Documents{}, Documents{u""}, Documents{u"", u"", u""}}) {
    const Result r = RunCollection(documents, kModeOther);
    EXPECT_FALSE(r.textReplaced) << documents.size() << " documents";
    EXPECT_EQ(r.pumpPoints, 0);
    EXPECT_TRUE(r.rows.empty());
  }
  // One non-empty document is enough for a run, and the empty ones keep their places.
  const Result r = RunCollection({u"", u"abab", u""}, kModeOther);
  EXPECT_EQ(r.text, std::u16string(u"\0abab\0", 6));
  ExpectRows(r, {{1, u"", u"ab", u"ab", 1}, {2, u"ab", u"ab", u"", 1}});
}

TEST_P(WorkedExample, JapaneseRepeatsCutAtSentenceAndLineEnds) {
  // No analyser: every character of a clause starts a token; the inclusion filter is on. 。 is
  // a stop whatever the boundaries; ！ is not, and only sentences cut there. The line end that
  // follows a 。 cuts nothing more; one inside a repeat cuts it, and the repeat may then end
  // with it, as a blank.
  const std::u16string exclaimed = u"はい！そうです。\nはい！そうですか。";
  const std::vector<ExpectedRow> whole = {
      {1, u"", u"はい！そうです", u"。 はい！そうですか。"},
      {2, u"はい！そうです。 ", u"はい！そうです", u"か。"}};
  const std::vector<ExpectedRow> cutAtExclamation = {
      {1, u"はい！", u"そうです", u"。 はい！そうですか。"},
      {2, u"はい！そうです。 はい！", u"そうです", u"か。"},
      {3, u"", u"はい！", u"そうです。 はい！そうですか。"},
      {4, u"はい！そうです。 ", u"はい！", u"そうですか。"}};
  const std::u16string broken = u"はい\nそうです。はい\nそうですか。";
  const std::vector<ExpectedRow> acrossTheLineEnd = {
      {1, u"", u"はい そうです", u"。はい そうですか。"},
      {2, u"はい そうです。", u"はい そうです", u"か。"}};
  const std::vector<ExpectedRow> cutAtTheLineEnd = {
      {1, u"はい ", u"そうです", u"。はい そうですか。"},
      {2, u"はい そうです。はい ", u"そうです", u"か。"},
      {3, u"", u"はい ", u"そうです。はい そうですか。"},
      {4, u"はい そうです。", u"はい ", u"そうですか。"}};
  // The sentence rules end no sentence at the fullwidth point between digits.
  const std::u16string decimal = u"値は３．１４！値は３．１４か。";
  const std::vector<ExpectedRow> decimalRows = {
      {1, u"", u"値は３．１４", u"！値は３．１４か。"},
      {2, u"値は３．１４！", u"値は３．１４", u"か。"}};
  struct Case {
    const std::u16string* text;
    Boundaries boundaries;
    const std::vector<ExpectedRow>* rows;
  };
  const std::vector<Case> cases = {
      {&exclaimed, Boundaries::kNone, &whole},
      {&exclaimed, Boundaries::kLines, &whole},
      {&exclaimed, Boundaries::kSentences, &cutAtExclamation},
      {&broken, Boundaries::kNone, &acrossTheLineEnd},
      {&broken, Boundaries::kLines, &cutAtTheLineEnd},
      {&broken, Boundaries::kSentences, &cutAtTheLineEnd},
      {&decimal, Boundaries::kSentences, &decimalRows},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CodePoints(*c.text) + ", boundaries " +
                 std::string(kBoundaryNames[static_cast<std::size_t>(c.boundaries)].first));
    ExpectRows(RunWithBoundaries(*c.text, kModeJapanese, c.boundaries, true), *c.rows);
  }
}

TEST_P(WorkedExample, EnglishRepeatsCutAtExclamationAndQuestionMarksNotAtSemicolons) {
  // Mode 2, inclusion filter on. Whole, «Wait; stop! Go on? » repeats and swallows every shorter
  // repeat inside it. Cut at the sentence ends (after the blank that follows ! and ?, not at the
  // semicolon), its two sentences repeat on their own, and «Go on? » survives the filter.
  const std::u16string text = u"Wait; stop! Go on? Wait; stop! Go on? Go.";
  for (Boundaries boundaries : {Boundaries::kNone, Boundaries::kLines}) {
    ExpectRows(RunWithBoundaries(text, kModeSpaceSeparated, boundaries, true),
               {{1, u"", u"Wait; stop! Go on? ", u"Wait; stop! Go on? Go."},
                {2, u"; stop! Go on? ", u"Wait; stop! Go on? ", u"Go."}});
  }
  ExpectRows(RunWithBoundaries(text, kModeSpaceSeparated, Boundaries::kSentences, true),
             {{1, u"", u"Wait; stop! ", u"Go on? Wait; stop! Go on? Go."},
              {2, u"; stop! Go on? ", u"Wait; stop! ", u"Go on? Go."},
              {3, u"Wait; stop! ", u"Go on? ", u"Wait; stop! Go on? Go."},
              {4, u"n? Wait; stop! ", u"Go on? ", u"Go."}});
}

INSTANTIATE_TEST_SUITE_P(, WorkedExample, ::testing::Values(&kEngine, &kReference),
                         [](const auto& info) { return std::string(info.param->name); });

// What only the engine can show: state it keeps from one run to the next.
TEST(EngineRuns, EmptyTextKeepsThePreviousText) {
  RecordingHost host;
  CPhraseEngine engine(&host, EmptyAnalyserRegistry());
  EXPECT_TRUE(engine.m_text.empty());
  EXPECT_TRUE(engine.m_rows.empty());
  EXPECT_EQ(engine.m_contextWidth, 15);
  engine.BuildRows(false);
  EXPECT_TRUE(engine.m_rows.empty()) << "a new engine has nothing to build rows from";

  engine.Extract(u"abab", kModeOther, false, false);
  ASSERT_EQ(engine.m_rows.size(), 2u);
  engine.Extract(u"", kModeOther, false, false);
  EXPECT_EQ(engine.m_text, u"abab");
  EXPECT_TRUE(CPhraseEngineInternal::Entries(engine).empty());
  EXPECT_TRUE(engine.m_rows.empty());
  engine.BuildRows(true);
  EXPECT_TRUE(engine.m_rows.empty()) << "BuildRows after an early return";
}

TEST(EngineRuns, DocumentOfAPositionAndDocumentCount) {
  CPhraseEngine engine(nullptr, EmptyAnalyserRegistry());
  EXPECT_EQ(engine.DocumentCount(), 1u) << "before any run, the empty text is one document";
  const std::vector<std::u16string_view> documents = {u"ab", u"", u"cd"};
  engine.Extract(documents, kModeOther, false, false);
  EXPECT_EQ(engine.m_text, std::u16string(u"ab\0\0cd", 6));
  EXPECT_EQ(engine.DocumentCount(), 3u);
  // A boundary belongs to the document before it; the end of the text to the last one.
  const std::vector<std::int32_t> expected = {0, 0, 0, 1, 2, 2, 2};
  for (std::size_t p = 0; p < expected.size(); ++p) {
    EXPECT_EQ(engine.DocumentOf(p), expected[p]) << "position " << p;
  }

  // An empty collection keeps the previous text and its documents.
  engine.Extract(std::vector<std::u16string_view>{u"", u""}, kModeOther, false, false);
  EXPECT_EQ(engine.DocumentCount(), 3u);
  engine.Extract(u"abab", kModeOther, false, false);
  EXPECT_EQ(engine.DocumentCount(), 1u);
  EXPECT_EQ(engine.DocumentOf(3), 0);
}

TEST(EngineRuns, LeadingNulReplacesTheText) {
  RecordingHost host;
  CPhraseEngine engine(&host, EmptyAnalyserRegistry());
  engine.Extract(u"abab", kModeOther, false, false);
  host.Clear();
  engine.Extract(std::u16string(u"\0abab", 5), kModeOther, false, false);
  EXPECT_TRUE(engine.m_text.empty());
  EXPECT_TRUE(CPhraseEngineInternal::Entries(engine).empty());
  EXPECT_TRUE(engine.m_rows.empty());
  EXPECT_EQ(host.pumps, 2) << "normalised, tokenised, then stopped for want of tokens";
}

}  // namespace
}  // namespace morivane
