// The engine against the reference pipeline on thousands of seeded random collections of one to
// four documents: every mode, every option pair, every boundary kind, one thread or several,
// and BuildRows toggled afterwards; the expression list read from each run against a count of
// the reference's rows with duplicates kept, and the word starts the engine keeps against the
// reference's token starts. The alphabets are small so that texts repeat themselves, and they are
// drawn from the characters every stage treats specially; a few texts add hundreds of rare
// units besides.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine_testing.h"
#include "expression_list.h"
#include "phrase_engine.h"
#include "reference_pipeline.h"

namespace morivane {
namespace {

using testing::CodePoints;
using testing::FirstDifference;
using testing::RecordingHost;

const std::vector<std::u16string>& SpecialPieces() {
  static const std::vector<std::u16string> pieces = {
      // prefix stop characters
      u",", u".", u"\u201C", u"\u201D", u"\u3001", u"\u3002", u"\u300D", u"\uFF0C", u"\uFF1B",
      // mode separators and skipped characters
      u" ", u"!", u"?", u"\u300C",
      // what normalisation turns into spaces or cuts at
      u"\r", u"\n", u"\r\n", u"\u3000", std::u16string(1, u'\0'),
      // look-alikes that are ordinary characters
      u";", u"\uFF01", u"\uFF1F", u"\t",
      // surrogate pairs, and a lone half of one
      u"\U0001F600", u"\U00020BB7", std::u16string(1, char16_t{0xD83D}),
  };
  return pieces;
}

// What the Boundaries option cuts at: every kind of line end, and the marks around which the
// sentence rules do or do not end a sentence (。」 stays together, as does ３．１４; a capital
// after ". " starts a sentence, a digit after "." does not).
const std::vector<std::u16string>& BoundaryPieces() {
  static const std::vector<std::u16string> pieces = {
      u"\n", u"\r", u"\r\n", u"\u0085", u"\u2028", u"\u2029",
      u". ", u"! ", u"? ", u"; ", u"\u3002", u"\uFF01", u"\uFF1F", u"\uFF61", u"\u3002\u300D",
      u"\uFF0E", u"A", u"3", u"\uFF13",
  };
  return pieces;
}

const std::vector<std::u16string>& Letters() {
  static const std::vector<std::u16string> letters = {u"a", u"b", u"c", u"\u65E5", u"\u672C",
                                                      u"\U0001F600"};
  return letters;
}

// A collection of one to four documents of roughly `length` code units in all, over one random
// alphabet of two to seven pieces (letters and specialPieces), at least one of them a letter, so that the documents repeat
// one another. Half the time the documents are made of a few random words of that alphabet
// instead, which gives longer repeats, nested phrases and bigger groups. A document may be
// empty.
std::vector<std::u16string> RandomCollection(std::mt19937& rng,
                                             const std::vector<std::u16string>& specialPieces) {
  const auto pick = [&rng](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  std::vector<std::u16string> alphabet;
  const std::size_t letters = 1 + pick(3);
  for (std::size_t k = 0; k < letters; ++k) alphabet.push_back(Letters()[pick(Letters().size())]);
  const std::size_t specials = 1 + pick(4);
  for (std::size_t k = 0; k < specials; ++k) {
    alphabet.push_back(specialPieces[pick(specialPieces.size())]);
  }

  const std::size_t roll = pick(100);
  const std::size_t length = roll < 80 ? pick(61) : roll < 96 ? 60 + pick(140) : 200 + pick(400);
  const bool fromWords = pick(2) == 0;
  std::vector<std::u16string> words(2 + pick(4));
  for (std::u16string& w : words) {
    const std::size_t n = 1 + pick(5);
    for (std::size_t k = 0; k < n; ++k) w += alphabet[pick(alphabet.size())];
  }

  std::vector<std::u16string> documents(1 + pick(4));
  for (std::u16string& text : documents) {
    const std::size_t share = pick(2 * length / documents.size() + 1);
    while (text.size() < share) {
      text += fromWords ? words[pick(words.size())] : alphabet[pick(alphabet.size())];
    }
  }
  // One collection in twelve also has more than 256 distinct units, which the suffix sort codes
  // in one byte or two each: hundreds of rare ideographs, some of them twice, strewn among the
  // pieces, so that repeats hold both kinds of code.
  if (pick(12) == 0) {
    std::u16string& text = documents[pick(documents.size())];
    std::u16string strewn;
    for (char16_t c = 0x4E00; c < 0x4E00 + 300; ++c) strewn.push_back(c);
    for (std::size_t k = 0; k < 100; ++k) strewn.push_back(static_cast<char16_t>(0x4E00 + pick(300)));
    std::shuffle(strewn.begin(), strewn.end(), rng);
    for (char16_t c : strewn) text.insert(text.begin() + static_cast<std::ptrdiff_t>(pick(text.size() + 1)), c);
  }
  return documents;
}

std::string Describe(const std::vector<std::u16string>& documents, LanguageMode mode,
                     bool removeDuplicates, bool removeIncluded,
                     Boundaries boundaries = Boundaries::kNone) {
  std::ostringstream s;
  for (std::size_t d = 0; d < documents.size(); ++d) {
    s << "document " << d << " [" << CodePoints(documents[d]) << "], ";
  }
  s << "mode " << mode << ", removeDuplicates " << removeDuplicates << ", removeIncluded "
    << removeIncluded << ", boundaries " << kBoundaryNames[static_cast<std::size_t>(boundaries)].first;
  return s.str();
}

// Empty when the expression list read from the engine agrees with the reference's rows with
// duplicates kept: each phrase once with its number of rows and the number of documents they
// come from, ordered by frequency, length and code units; and when the rows made from the list
// for every expression are those rows, ids, contexts and documents included. Otherwise the
// first difference.
std::string ExpressionListDifference(const CPhraseEngine& engine, const ExpressionList& list,
                                     const std::vector<reference::Row>& keptRows) {
  struct Counted {
    std::int32_t frequency = 0;
    std::set<std::int32_t> documents;
  };
  std::map<std::u16string, Counted> count;
  for (const reference::Row& row : keptRows) {
    Counted& c = count[row.phrase];
    ++c.frequency;
    c.documents.insert(row.document);
  }
  std::vector<std::pair<std::u16string, Counted>> expected(count.begin(), count.end());
  std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
    return std::tuple(-a.second.frequency, -static_cast<long>(a.first.size()), a.first) <
           std::tuple(-b.second.frequency, -static_cast<long>(b.first.size()), b.first);
  });
  if (list.size() != expected.size()) {
    return "expression list has " + std::to_string(list.size()) + " expressions, expected " +
           std::to_string(expected.size());
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Expression& e = list.expressions[i];
    const Counted& want = expected[i].second;
    if (list.Text(i) != expected[i].first || e.frequency != want.frequency ||
        e.range != static_cast<std::int32_t>(want.documents.size()) ||
        e.length != static_cast<std::int32_t>(expected[i].first.size())) {
      return "expression " + std::to_string(i) + " is [" + CodePoints(list.Text(i)) + "] x" +
             std::to_string(e.frequency) + " in " + std::to_string(e.range) + ", expected [" +
             CodePoints(expected[i].first) + "] x" + std::to_string(want.frequency) + " in " +
             std::to_string(want.documents.size());
    }
  }
  std::vector<std::int32_t> all(list.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::int32_t>(i);
  std::vector<KwicRow> rows = OccurrenceRows(engine, list, all);
  std::sort(rows.begin(), rows.end(), [](const KwicRow& a, const KwicRow& b) { return a.id < b.id; });
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const reference::Row& want = keptRows[r];
    if (rows[r].id != want.id || rows[r].left != want.left || rows[r].phrase != want.phrase ||
        rows[r].right != want.right || rows[r].document != want.document) {
      return "occurrence row " + std::to_string(r) + " differs from the kept row with id " +
             std::to_string(want.id);
    }
  }
  return {};
}

// Empty when the engine keeps the reference's token starts as its word starts after a run in a
// mode that cuts the text into words, and keeps none after any other run (or one without any
// token start), and when the expression list carries the same.
std::string WordStartDifference(const CPhraseEngine& engine, const ExpressionList& list,
                                const std::u16string& text, bool textReplaced, LanguageMode mode) {
  const std::shared_ptr<const std::vector<std::uint64_t>> bits = engine.WordStarts();
  if (list.wordStarts != bits) return "the expression list holds other word starts than the engine";
  const bool words = mode == kModeJapanese || mode == kModeChinese || mode == kModeSpaceSeparated;
  std::vector<std::size_t> expected;
  if (words && textReplaced) expected = reference::CollectionTokenStarts(text, mode);
  if (expected.empty()) return bits ? "word starts kept where none belong" : "";
  if (!bits) return "no word starts kept";
  if (bits->size() != (text.size() + 63) / 64) return "word starts sized for another text";
  std::vector<std::size_t> kept;
  for (std::size_t p = 0; p < text.size(); ++p) {
    if (((*bits)[p / 64] >> (p % 64)) & 1) kept.push_back(p);
  }
  if (kept != expected) {
    return "word starts differ: " + std::to_string(kept.size()) + " kept, " +
           std::to_string(expected.size()) + " token starts";
  }
  return {};
}

// Empty when the engine's rows share a group number exactly when they share a phrase.
std::string RowGroupDifference(const CPhraseEngine& engine) {
  std::map<std::u16string, std::int32_t> groupOf;
  std::map<std::int32_t, std::u16string> phraseOf;
  for (const KwicRow* row : engine.m_rows) {
    if (row->group <= 0) return "row " + std::to_string(row->id) + " has no group";
    const auto [g, newPhrase] = groupOf.emplace(row->phrase, row->group);
    const auto [p, newGroup] = phraseOf.emplace(row->group, row->phrase);
    if (g->second != row->group || p->second != row->phrase) {
      return "row " + std::to_string(row->id) + " shares a group with another phrase";
    }
  }
  return {};
}

// Runs Extract on the engine and the reference with the same options, then the check box toggle
// (BuildRows alone with the other value and back again), and compares everything: entries, rows,
// groups, the expression list, pumps and messages. Empty when they agree, else the first
// difference with the run described. expected is the reference's result; wide tells whether an
// expression of the run lies in more than one document.
std::string CompareRun(CPhraseEngine& engine, RecordingHost& host,
                       const std::vector<std::u16string>& documents, const ExtractOptions& options,
                       reference::Result& expected, bool& wide) {
  const std::vector<std::u16string_view> views(documents.begin(), documents.end());
  const bool removeDuplicates = options.removeDuplicates;
  const std::string run = "\n  " + Describe(documents, options.mode, removeDuplicates,
                                            options.removeIncluded, options.boundaries) +
                          ", threads " + std::to_string(options.threads);
  const std::u16string previousText = engine.m_text;
  expected = reference::RunLiteral(documents, options.mode, removeDuplicates,
                                   options.removeIncluded, options.boundaries);
  host.Clear();
  engine.Extract(views, options);
  const std::u16string expectedText = expected.textReplaced ? expected.text : previousText;

  std::string diff = FirstDifference(engine, expectedText, expected.entries, expected.rows);
  if (!diff.empty()) return "after Extract: " + diff + run;
  diff = RowGroupDifference(engine);
  if (!diff.empty()) return "after Extract: " + diff + run;
  // The list does not change with BuildRows; it is checked where duplicates are kept.
  const ExpressionList list = ListExpressions(engine);
  diff = WordStartDifference(engine, list, expected.text, expected.textReplaced, options.mode);
  if (!diff.empty()) return diff + run;
  wide = std::any_of(list.expressions.begin(), list.expressions.end(),
                     [](const Expression& e) { return e.range > 1; });
  if (!removeDuplicates) {
    diff = ExpressionListDifference(engine, list, expected.rows);
    if (!diff.empty()) return diff + run;
  }
  if (host.pumps != expected.pumpPoints) {
    return "pumped " + std::to_string(host.pumps) + " times, expected " +
           std::to_string(expected.pumpPoints) + run;
  }
  if (host.messages != expected.messages) {
    return "showed " + std::to_string(host.messages.size()) + " messages, expected " +
           std::to_string(expected.messages.size()) + run;
  }

  for (bool rebuild : {!removeDuplicates, removeDuplicates}) {
    host.Clear();
    reference::RebuildRows(expected, rebuild);
    engine.BuildRows(rebuild);
    diff = FirstDifference(engine, expectedText, expected.entries, expected.rows);
    if (!diff.empty()) return "after BuildRows(" + std::to_string(rebuild) + "): " + diff + run;
    if (!rebuild) {
      diff = ExpressionListDifference(engine, list, expected.rows);
      if (!diff.empty()) return "after BuildRows(0): " + diff + run;
    }
    if (host.pumps != 0) return "BuildRows pumped" + run;
  }
  engine.RowsHandedOver();
  return {};
}

constexpr int kShards = 16;
constexpr int kTextsPerShard = 125;
constexpr int kMaxFailuresPerShard = 3;

// Half the texts run on one thread, the others on two to four: the clauses of modes 0 and 1 are
// then cut into batches analysed on several threads, and the result must not show it.
std::int32_t ThreadsFor(int text) { return text % 2 == 0 ? 1 : 2 + (text / 2) % 3; }

class Differential : public ::testing::TestWithParam<int> {};

TEST_P(Differential, EngineMatchesTheReference) {
  std::mt19937 rng(static_cast<std::uint32_t>(1000003 * (GetParam() + 1)));
  RecordingHost host;
  // One engine for the whole shard, as one window keeps its engine for every run.
  CPhraseEngine engine(&host, EmptyAnalyserRegistry());
  int failures = 0;
  // How often the texts reach the stages worth comparing: rows, and each filter discarding.
  int runsWithRows = 0;
  int runsWithInclusionDiscards = 0;
  int runsWithModeTwoDiscards = 0;
  int runsWithWideExpressions = 0;  // an expression in more than one document
  int runsWithRowsInLaterDocuments = 0;

  for (int n = 0; n < kTextsPerShard; ++n) {
    const std::vector<std::u16string> documents = RandomCollection(rng, SpecialPieces());
    for (LanguageMode mode : {0, 1, 2, 3, 7, -1}) {
      for (int options = 0; options < 4; ++options) {
        const bool removeDuplicates = (options & 1) != 0;
        const bool removeIncluded = (options & 2) != 0;
        reference::Result expected;
        bool wide = false;
        const std::string diff =
            CompareRun(engine, host, documents,
                       {mode, removeDuplicates, removeIncluded, Boundaries::kNone, ThreadsFor(n)},
                       expected, wide);
        if (!diff.empty()) {
          ADD_FAILURE() << diff;
          if (++failures >= kMaxFailuresPerShard) return;
        }
        if (!expected.rows.empty()) ++runsWithRows;
        if (std::any_of(expected.rows.begin(), expected.rows.end(),
                        [](const reference::Row& row) { return row.document > 0; })) {
          ++runsWithRowsInLaterDocuments;
        }
        for (const reference::Entry& e : expected.entries) {
          if (e.groupId != -1 && e.count == -1) {
            ++(mode == kModeSpaceSeparated ? runsWithModeTwoDiscards
                                           : runsWithInclusionDiscards);
            break;
          }
        }
        if (wide) ++runsWithWideExpressions;
      }
    }
  }
  // A generator that stopped reaching these would let the comparison pass on nothing.
  EXPECT_GT(runsWithRows, kTextsPerShard * 6);
  EXPECT_GT(runsWithInclusionDiscards, kTextsPerShard / 4);
  EXPECT_GT(runsWithModeTwoDiscards, kTextsPerShard / 4);
  EXPECT_GT(runsWithWideExpressions, kTextsPerShard);
  std::printf("runs with an expression in several documents %d\n", runsWithWideExpressions);
  EXPECT_GT(runsWithRowsInLaterDocuments, kTextsPerShard * 2);
  std::printf("runs with rows %d, with inclusion discards %d, with mode 2 discards %d, with rows "
              "in a later document %d\n", runsWithRows, runsWithInclusionDiscards,
              runsWithModeTwoDiscards, runsWithRowsInLaterDocuments);
}

INSTANTIATE_TEST_SUITE_P(Seeded, Differential, ::testing::Range(0, kShards));

// Every boundary kind on texts full of line ends and sentence marks, in every mode (the locale of
// the sentence rules follows the mode) and with every option pair.
constexpr int kBoundaryShards = 8;
constexpr int kBoundaryTextsPerShard = 60;

class DifferentialBoundaries : public ::testing::TestWithParam<int> {};

TEST_P(DifferentialBoundaries, EngineMatchesTheReference) {
  std::mt19937 rng(static_cast<std::uint32_t>(7000003 * (GetParam() + 1)));
  std::vector<std::u16string> pieces = SpecialPieces();
  pieces.insert(pieces.end(), BoundaryPieces().begin(), BoundaryPieces().end());
  RecordingHost host;
  CPhraseEngine engine(&host, EmptyAnalyserRegistry());
  int failures = 0;
  // Runs whose rows the boundaries changed: lines against none, sentences against lines.
  int runsCutAtLines = 0;
  int runsCutAtSentences = 0;
  int runsWithRows = 0;

  for (int n = 0; n < kBoundaryTextsPerShard; ++n) {
    const std::vector<std::u16string> documents = RandomCollection(rng, pieces);
    for (LanguageMode mode : {0, 1, 2, 3, 7, -1}) {
      for (int options = 0; options < 4; ++options) {
        std::vector<reference::Row> previousRows;
        for (const auto& [name, boundaries] : kBoundaryNames) {
          reference::Result expected;
          bool wide = false;
          const std::string diff = CompareRun(
              engine, host, documents,
              {mode, (options & 1) != 0, (options & 2) != 0, boundaries, ThreadsFor(n)},
              expected, wide);
          if (!diff.empty()) {
            ADD_FAILURE() << diff;
            if (++failures >= kMaxFailuresPerShard) return;
          }
          if (!expected.rows.empty()) ++runsWithRows;
          if (boundaries != Boundaries::kNone && expected.rows != previousRows) {
            ++(boundaries == Boundaries::kLines ? runsCutAtLines : runsCutAtSentences);
          }
          previousRows = expected.rows;
        }
      }
    }
  }
  EXPECT_GT(runsWithRows, kBoundaryTextsPerShard * 18);
  EXPECT_GT(runsCutAtLines, kBoundaryTextsPerShard);
  EXPECT_GT(runsCutAtSentences, kBoundaryTextsPerShard);
  std::printf("runs with rows %d, changed by line ends %d, changed again by sentence ends %d\n",
              runsWithRows, runsCutAtLines, runsCutAtSentences);
}

INSTANTIATE_TEST_SUITE_P(Seeded, DifferentialBoundaries, ::testing::Range(0, kBoundaryShards));

}  // namespace
// Repeats of 255 units and more, which the engine's arrays of lengths keep out of their one
// byte a value (in a table of large values): the common prefixes, the repeats and the reach of
// an expression past the token starts inside it. Each document holds one long block of letters
// two or three times, among random pieces; a copy may differ in one place, which still leaves
// 255 units or more on one side of it.
constexpr int kLongRepeatShards = 2;
constexpr int kLongRepeatTextsPerShard = 10;

std::vector<std::u16string> LongRepeatCollection(std::mt19937& rng) {
  const auto pick = [&rng](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  std::u16string block;
  const std::size_t blockLength = 520 + pick(200);
  const std::size_t letters = 2 + pick(2);
  while (block.size() < blockLength) block += Letters()[pick(letters)];
  std::vector<std::u16string> documents(1 + pick(2));
  for (std::u16string& text : documents) {
    for (std::size_t copy = pick(2); copy < 3; ++copy) {
      for (std::size_t k = pick(20); k > 0; --k) text += SpecialPieces()[pick(SpecialPieces().size())];
      std::u16string edited = block;
      if (pick(2) == 0) edited[pick(edited.size())] = u'x';
      text += edited;
    }
  }
  return documents;
}

class DifferentialLongRepeats : public ::testing::TestWithParam<int> {};

TEST_P(DifferentialLongRepeats, EngineMatchesTheReference) {
  std::mt19937 rng(static_cast<std::uint32_t>(9000011 * (GetParam() + 1)));
  RecordingHost host;
  CPhraseEngine engine(&host, EmptyAnalyserRegistry());
  int failures = 0;
  int runsWithLongExpressions = 0;
  int runsWithLongInclusion = 0;  // an expression inside one of 255 units or more, discarded
  for (int n = 0; n < kLongRepeatTextsPerShard; ++n) {
    const std::vector<std::u16string> documents = LongRepeatCollection(rng);
    for (LanguageMode mode : {2, 3}) {
      for (int options = 0; options < 4; ++options) {
        const bool removeIncluded = (options & 2) != 0;
        reference::Result expected;
        bool wide = false;
        const std::string diff = CompareRun(
            engine, host, documents, {mode, (options & 1) != 0, removeIncluded, Boundaries::kNone},
            expected, wide);
        if (!diff.empty()) {
          ADD_FAILURE() << diff;
          if (++failures >= kMaxFailuresPerShard) return;
        }
        const bool longRow = std::any_of(expected.rows.begin(), expected.rows.end(),
                                         [](const reference::Row& row) { return row.phrase.size() >= 255; });
        if (longRow) ++runsWithLongExpressions;
        if (longRow && removeIncluded &&
            std::any_of(expected.entries.begin(), expected.entries.end(), [](const reference::Entry& e) {
              return e.groupId != -1 && e.count == -1;
            })) {
          ++runsWithLongInclusion;
        }
      }
    }
  }
  EXPECT_GT(runsWithLongExpressions, kLongRepeatTextsPerShard);
  EXPECT_GT(runsWithLongInclusion, kLongRepeatTextsPerShard / 2);
  std::printf("runs with an expression of 255 units or more %d, with inclusion discards %d\n",
              runsWithLongExpressions, runsWithLongInclusion);
}

INSTANTIATE_TEST_SUITE_P(Seeded, DifferentialLongRepeats, ::testing::Range(0, kLongRepeatShards));

// A phrase of 255 units or more whose first occurrence stands alone while its later ones lie
// inside a longer repeat: the inclusion filter must reach those later occurrences through joining
// prefixes that do not fit in a byte. In mode 2 the filter works on the whole text's suffix order.
TEST(DifferentialLongInclusion, LaterOccurrencesInsideALongerRepeatAreFound) {
  std::u16string block;
  std::mt19937 rng(77);
  while (block.size() < 300) {
    for (int k = 0; k < 4; ++k) block += static_cast<char16_t>(u'a' + rng() % 3);
    block += u' ';
  }
  const std::vector<std::u16string> documents = {u"m " + block + u"0 . p c " + block + u"y . q c " +
                                                 block + u"z ."};
  RecordingHost host;
  CPhraseEngine engine(&host, EmptyAnalyserRegistry());
  reference::Result expected;
  bool wide = false;
  EXPECT_EQ(CompareRun(engine, host, documents, {kModeSpaceSeparated, true, true, Boundaries::kNone},
                       expected, wide),
            "");
  // The fixture does what it says: the block's own phrase is discarded as included.
  EXPECT_TRUE(std::any_of(expected.entries.begin(), expected.entries.end(), [](const reference::Entry& e) {
    return e.groupId != -1 && e.count == -1 && e.phrase.size() >= 255;
  }));
}

}  // namespace morivane
