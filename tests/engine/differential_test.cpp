// The engine against the reference pipeline on thousands of seeded random collections of one to
// four documents: every mode, every option pair, and BuildRows toggled afterwards. The alphabets
// are small so that texts repeat themselves, and they are drawn from the characters every stage
// treats specially.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine_testing.h"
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

const std::vector<std::u16string>& Letters() {
  static const std::vector<std::u16string> letters = {u"a", u"b", u"c", u"\u65E5", u"\u672C",
                                                      u"\U0001F600"};
  return letters;
}

// A collection of one to four documents of roughly `length` code units in all, over one random
// alphabet of two to seven pieces, at least one of them a letter, so that the documents repeat
// one another. Half the time the documents are made of a few random words of that alphabet
// instead, which gives longer repeats, nested phrases and bigger groups. A document may be
// empty.
std::vector<std::u16string> RandomCollection(std::mt19937& rng) {
  const auto pick = [&rng](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  std::vector<std::u16string> alphabet;
  const std::size_t letters = 1 + pick(3);
  for (std::size_t k = 0; k < letters; ++k) alphabet.push_back(Letters()[pick(Letters().size())]);
  const std::size_t specials = 1 + pick(4);
  for (std::size_t k = 0; k < specials; ++k) {
    alphabet.push_back(SpecialPieces()[pick(SpecialPieces().size())]);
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
  return documents;
}

std::string Describe(const std::vector<std::u16string>& documents, LanguageMode mode,
                     bool removeDuplicates, bool removeIncluded) {
  std::ostringstream s;
  for (std::size_t d = 0; d < documents.size(); ++d) {
    s << "document " << d << " [" << CodePoints(documents[d]) << "], ";
  }
  s << "mode " << mode << ", removeDuplicates " << removeDuplicates << ", removeIncluded "
    << removeIncluded;
  return s.str();
}

constexpr int kShards = 16;
constexpr int kTextsPerShard = 125;
constexpr int kMaxFailuresPerShard = 3;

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
  int runsWithRowsInLaterDocuments = 0;
  const auto fail = [&](const std::string& what) {
    ADD_FAILURE() << what;
    return ++failures >= kMaxFailuresPerShard;
  };

  for (int n = 0; n < kTextsPerShard; ++n) {
    const std::vector<std::u16string> documents = RandomCollection(rng);
    const std::vector<std::u16string_view> views(documents.begin(), documents.end());
    for (LanguageMode mode : {0, 1, 2, 3, 7, -1}) {
      for (int options = 0; options < 4; ++options) {
        const bool removeDuplicates = (options & 1) != 0;
        const bool removeIncluded = (options & 2) != 0;
        const std::string run = Describe(documents, mode, removeDuplicates, removeIncluded);
        const std::u16string previousText = engine.m_text;

        reference::Result expected =
            reference::RunLiteral(documents, mode, removeDuplicates, removeIncluded);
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
        host.Clear();
        engine.Extract(views, mode, removeDuplicates, removeIncluded);
        const std::u16string expectedText = expected.textReplaced ? expected.text : previousText;

        std::string diff =
            FirstDifference(engine, expectedText, expected.entries, expected.rows);
        if (!diff.empty() && fail("after Extract: " + diff + "\n  " + run)) return;
        if (host.pumps != expected.pumpPoints &&
            fail("pumped " + std::to_string(host.pumps) + " times, expected " +
                 std::to_string(expected.pumpPoints) + "\n  " + run)) {
          return;
        }
        if (host.messages != expected.messages &&
            fail("showed " + std::to_string(host.messages.size()) + " messages, expected " +
                 std::to_string(expected.messages.size()) + "\n  " + run)) {
          return;
        }

        // The check box toggle: BuildRows alone, with the other value and back again.
        for (bool rebuild : {!removeDuplicates, removeDuplicates}) {
          host.Clear();
          reference::RebuildRows(expected, rebuild);
          engine.BuildRows(rebuild);
          diff = FirstDifference(engine, expectedText, expected.entries, expected.rows);
          if (!diff.empty() && fail("after BuildRows(" + std::to_string(rebuild) +
                                    "): " + diff + "\n  " + run)) {
            return;
          }
          if (host.pumps != 0 && fail("BuildRows pumped\n  " + run)) return;
        }
        engine.RowsHandedOver();
      }
    }
  }
  // A generator that stopped reaching these would let the comparison pass on nothing.
  EXPECT_GT(runsWithRows, kTextsPerShard * 6);
  EXPECT_GT(runsWithInclusionDiscards, kTextsPerShard / 4);
  EXPECT_GT(runsWithModeTwoDiscards, kTextsPerShard / 4);
  EXPECT_GT(runsWithRowsInLaterDocuments, kTextsPerShard * 2);
  std::printf("runs with rows %d, with inclusion discards %d, with mode 2 discards %d, with rows "
              "in a later document %d\n", runsWithRows, runsWithInclusionDiscards,
              runsWithModeTwoDiscards, runsWithRowsInLaterDocuments);
}

INSTANTIATE_TEST_SUITE_P(Seeded, Differential, ::testing::Range(0, kShards));

}  // namespace
}  // namespace morivane
