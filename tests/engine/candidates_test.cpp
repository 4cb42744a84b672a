// The candidates a run notes for the ranking measures, against the reference pipeline's literal
// search on random collections, and the C-value read from them against a plain re-statement of
// Frantzi, Ananiadou & Mima's procedure over strings; then the paper's own example as a text.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "engine_testing.h"
#include "expression_list.h"
#include "model/expression_scores.h"
#include "phrase_engine.h"
#include "reference_pipeline.h"
#include "run_candidates.h"

namespace morivane {
namespace {

using testing::CodePoints;

// Words of a small alphabet joined by separators, so that phrases repeat inside one another;
// with stops, line ends and sentence ends among the separators, and the boundary between
// documents.
std::vector<std::u16string> RandomCollection(std::mt19937& rng) {
  const auto pick = [&rng](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  static const std::vector<std::u16string> letters = {u"a", u"b", u"c", u"\u65E5", u"\u672C"};
  static const std::vector<std::u16string> separators = {u" ", u" ", u" ", u"\u3001", u".", u"\u3002",
                                                          u"\n", u" \r\n", u"! ", u"\uFF1F", u"\u2029"};
  std::vector<std::u16string> words(2 + pick(5));
  for (std::u16string& w : words) {
    const std::size_t n = 1 + pick(3);
    for (std::size_t k = 0; k < n; ++k) w += letters[pick(letters.size())];
  }
  std::vector<std::u16string> documents(1 + pick(3));
  for (std::u16string& text : documents) {
    const std::size_t count = pick(40);
    for (std::size_t k = 0; k < count; ++k) {
      text += words[pick(words.size())];
      text += separators[pick(separators.size())];
    }
  }
  return documents;
}

std::string Describe(const std::vector<std::u16string>& documents, LanguageMode mode,
                     Boundaries boundaries, bool removeIncluded) {
  std::ostringstream s;
  for (const std::u16string& d : documents) s << "[" << CodePoints(d) << "] ";
  s << "mode " << mode << " boundaries " << kBoundaryNames[static_cast<std::size_t>(boundaries)].first
    << " removeIncluded " << removeIncluded;
  return s.str();
}

// Empty when what the engine noted is what the literal search finds.
std::string NotedDifference(const CPhraseEngine& engine, const reference::Candidates& want) {
  const NotedCandidates& noted = engine.m_candidates;
  std::size_t candidates = 0;
  for (std::size_t g = 1; g < noted.tokens.size(); ++g) candidates += noted.tokens[g] >= 0;
  if (candidates != want.candidates.size()) {
    return "noted " + std::to_string(candidates) + " candidates, expected " +
           std::to_string(want.candidates.size());
  }
  for (const reference::Candidate& c : want.candidates) {
    const auto g = static_cast<std::size_t>(c.group);
    if (g >= noted.tokens.size() || noted.tokens[g] != c.tokens || noted.parent[g] != c.parent ||
        noted.frequency[g] != c.frequency || noted.first[g] != static_cast<std::int32_t>(c.first) ||
        noted.length[g] != static_cast<std::int32_t>(c.phrase.size())) {
      const auto at = [g](const std::vector<std::int32_t>& v) {
        return g < v.size() ? std::to_string(v[g]) : std::string("-");
      };
      return "candidate [" + CodePoints(c.phrase) + "] (group " + std::to_string(c.group) +
             "): tokens " + at(noted.tokens) + " parent " + at(noted.parent) + " frequency " +
             at(noted.frequency) + " first " + at(noted.first) + " length " + at(noted.length) +
             ", expected " + std::to_string(c.tokens) + ", " + std::to_string(c.parent) + ", " +
             std::to_string(c.frequency) + ", " + std::to_string(c.first) + ", " +
             std::to_string(c.phrase.size());
    }
  }
  const std::vector<std::size_t> positions(noted.beginPositions.begin(), noted.beginPositions.end());
  if (positions != want.beginPositions || noted.longestBeginning != want.longestBeginning) {
    return "candidates begin at " + std::to_string(positions.size()) + " token starts, expected " +
           std::to_string(want.beginPositions.size()) + " (or the longest differs)";
  }
  return {};
}

// Frantzi, Ananiadou & Mima's procedure over strings: every candidate searched for at every token
// start of every longer candidate's first occurrence.
std::map<std::u16string, double> PlainCValues(const reference::Candidates& c, LanguageMode mode) {
  std::vector<reference::Candidate> order = c.candidates;
  std::sort(order.begin(), order.end(), [](const auto& x, const auto& y) {
    if (x.tokens != y.tokens) return x.tokens > y.tokens;
    if (x.phrase.size() != y.phrase.size()) return x.phrase.size() > y.phrase.size();
    return x.phrase < y.phrase;
  });
  const std::vector<std::size_t> starts = reference::CollectionTokenStarts(c.text, mode);
  std::map<std::u16string, double> t, count, value;
  for (const reference::Candidate& a : order) {
    const double weight = std::log2(static_cast<double>(std::max(a.tokens, 2)));
    const double occurrences = a.frequency;
    value[a.phrase] = count[a.phrase] == 0 ? weight * occurrences
                                           : weight * (occurrences - t[a.phrase] / count[a.phrase]);
    const std::size_t end = a.first + a.phrase.size();
    for (const reference::Candidate& b : c.candidates) {
      if (b.group == a.group) continue;
      const bool inside = std::any_of(starts.begin(), starts.end(), [&](std::size_t s) {
        return s >= a.first && s + b.phrase.size() <= end &&
               c.text.compare(s, b.phrase.size(), b.phrase) == 0;
      });
      if (!inside) continue;
      t[b.phrase] += occurrences - t[a.phrase];
      count[b.phrase] += 1;
    }
  }
  return value;
}

// Every boundary kind too: the candidates are the expressions the run would list without the
// inclusion filter under the same boundaries, so none of them, and none of their occurrences,
// runs past a line end (or a sentence end), and a candidate begins only where it fits before the
// next break.
TEST(Candidates, TheEngineNotesWhatALiteralSearchFinds) {
  std::mt19937 rng(20240611);
  CPhraseEngine engine(nullptr, EmptyAnalyserRegistry());
  engine.m_noteCandidates = true;
  int failures = 0, nested = 0, compared = 0;
  // Runs whose candidates the boundaries changed: lines against none, sentences against lines.
  int cutAtLines = 0, cutAtSentences = 0;
  for (int round = 0; round < 400 && failures < 3; ++round) {
    const std::vector<std::u16string> documents = RandomCollection(rng);
    const std::vector<std::u16string_view> views(documents.begin(), documents.end());
    for (LanguageMode mode : {0, 1, 2, 3}) {
      std::vector<std::u16string> previous;
      for (const auto& [boundaryName, boundaries] : kBoundaryNames) {
        const reference::Candidates want =
            reference::LiteralCandidates(documents, mode, boundaries);
        std::vector<std::u16string> phrases;
        for (const reference::Candidate& c : want.candidates) phrases.push_back(c.phrase);
        if (boundaries != Boundaries::kNone && phrases != previous) {
          ++(boundaries == Boundaries::kLines ? cutAtLines : cutAtSentences);
        }
        previous = std::move(phrases);
        for (bool removeIncluded : {false, true}) {
          const std::string run = Describe(documents, mode, boundaries, removeIncluded);
          engine.Extract(views, {mode, true, removeIncluded, boundaries});
          // Noting changes nothing else.
          const reference::Result plain =
              reference::RunLiteral(documents, mode, true, removeIncluded, boundaries);
          std::string diff = testing::FirstDifference(
              engine, plain.textReplaced ? plain.text : engine.m_text, plain.entries, plain.rows);
          if (diff.empty()) diff = NotedDifference(engine, want);
          if (!diff.empty()) {
            ADD_FAILURE() << diff << "\n  " << run;
            ++failures;
            continue;
          }
          const ExpressionList list = ListCandidates(engine);
          const ExpressionScores scores =
              ScoreExpressions(list, ReadRunCandidates(engine), nullptr);
          const std::map<std::u16string, double> plainValues = PlainCValues(want, mode);
          ASSERT_EQ(list.size(), plainValues.size()) << run;
          std::map<std::u16string, const reference::Candidate*> byPhrase;
          for (const reference::Candidate& c : want.candidates) byPhrase[c.phrase] = &c;
          for (std::size_t i = 0; i < list.size(); ++i) {
            const std::u16string text(list.Text(i));
            ASSERT_EQ(scores.cValue[i], plainValues.at(text)) << CodePoints(text) << "\n  " << run;
            // The occurrences ARF and DP read.
            const std::span<const std::int32_t> found = list.Occurrences(i);
            ASSERT_EQ(std::vector<std::size_t>(found.begin(), found.end()),
                      byPhrase.at(text)->occurrences)
                << CodePoints(text) << "\n  " << run;
          }
          if (removeIncluded) {
            // What the filter kept lies inside no other candidate: read alone, their C-values
            // are those of the whole computation.
            std::map<std::int32_t, double> byGroup;
            for (std::size_t i = 0; i < list.size(); ++i) byGroup[list.expressions[i].group] = scores.cValue[i];
            const ExpressionList shown = ListExpressions(engine);
            const ExpressionScores shownScores =
                ScoreExpressions(shown, ReadRunCandidates(engine), nullptr);
            for (std::size_t i = 0; i < shown.size(); ++i) {
              ASSERT_EQ(shownScores.cValue[i], byGroup.at(shown.expressions[i].group))
                  << CodePoints(shown.Text(i)) << "\n  " << run;
            }
          }
          ++compared;
          nested += std::any_of(want.candidates.begin(), want.candidates.end(),
                                [](const reference::Candidate& c) { return c.parent != 0; });
          engine.RowsHandedOver();
        }
      }
    }
  }
  // A generator that stopped making nested candidates, or line and sentence ends that cut
  // nothing, would let this pass on nothing.
  EXPECT_GT(nested, compared / 4) << nested << " of " << compared;
  EXPECT_GT(cutAtLines, 400);
  EXPECT_GT(cutAtSentences, 300);
}

TEST(Candidates, NothingIsNotedUnlessAsked) {
  CPhraseEngine engine(nullptr, EmptyAnalyserRegistry());
  const std::u16string text = u"a b a b a b";
  engine.m_noteCandidates = true;
  engine.Extract(text, kModeSpaceSeparated, true, true);
  EXPECT_FALSE(engine.m_candidates.empty());
  engine.m_noteCandidates = false;
  engine.Extract(text, kModeSpaceSeparated, true, true);
  EXPECT_TRUE(engine.m_candidates.empty());
  EXPECT_EQ(ReadRunCandidates(engine).noted, nullptr);
  EXPECT_EQ(ListCandidates(engine).size(), 0u);
}

// The example of Frantzi, Ananiadou & Mima (2000) as a text in mode space: each candidate as often
// as the paper counts it (BASAL CELL CARCINOMA 984 times in all, 26 of them inside the longer
// ones), every occurrence between words found nowhere else, so that no other candidate joins
// them.
TEST(Candidates, CValueOfThePapersExampleThroughARun) {
  struct Term {
    std::u16string text;
    int alone;  // occurrences not inside another of these
  };
  const Term terms[] = {
      {u"ADENOID CYSTIC BASAL CELL CARCINOMA", 5},
      {u"CYSTIC BASAL CELL CARCINOMA", 6},  // 11 with the 5 inside the one above
      {u"ULCERATED BASAL CELL CARCINOMA", 7},
      {u"RECURRENT BASAL CELL CARCINOMA", 5},
      {u"CIRCUMSCRIBED BASAL CELL CARCINOMA", 3},
      {u"BASAL CELL CARCINOMA", 958},
  };
  std::u16string text;
  char16_t filler = u'\u4E00';
  for (const Term& term : terms) {
    for (int k = 0; k < term.alone; ++k) {
      text += filler++;
      text += u' ';
      text += term.text;
      text += u' ';
    }
  }
  text += filler;

  CPhraseEngine engine(nullptr, EmptyAnalyserRegistry());
  engine.m_noteCandidates = true;
  engine.Extract(text, kModeSpaceSeparated, true, true);
  const RunCandidates candidates = ReadRunCandidates(engine);
  const ExpressionList all = ListCandidates(engine);
  const ExpressionScores scores = ScoreExpressions(all, candidates, nullptr);
  std::map<std::u16string, std::pair<std::int32_t, double>> found;
  for (std::size_t i = 0; i < all.size(); ++i) {
    found[std::u16string(all.Text(i))] = {all.expressions[i].frequency, scores.cValue[i]};
  }
  const std::map<std::u16string, std::pair<std::int32_t, double>> want = {
      {u"ADENOID CYSTIC BASAL CELL CARCINOMA ", {5, 11.6096}},
      {u"CYSTIC BASAL CELL CARCINOMA ", {11, 12}},
      {u"ULCERATED BASAL CELL CARCINOMA ", {7, 14}},
      {u"RECURRENT BASAL CELL CARCINOMA ", {5, 10}},
      {u"CIRCUMSCRIBED BASAL CELL CARCINOMA ", {3, 6}},
      {u"BASAL CELL CARCINOMA ", {984, 1551.36}},
  };
  for (const auto& [expression, frequencyAndValue] : want) {
    const auto it = found.find(expression);
    ASSERT_NE(it, found.end()) << CodePoints(expression);
    EXPECT_EQ(it->second.first, frequencyAndValue.first) << CodePoints(expression);
    EXPECT_NEAR(it->second.second, frequencyAndValue.second, 5e-3) << CodePoints(expression);
  }
  EXPECT_DOUBLE_EQ(found.at(u"BASAL CELL CARCINOMA ").second, std::log2(3.0) * (984 - 26.0 / 5));

  // The inclusion filter kept the four outermost in the list; they score as their candidates.
  const ExpressionList shown = ListExpressions(engine);
  const ExpressionScores shownScores = ScoreExpressions(shown, candidates, nullptr);
  EXPECT_EQ(shown.size(), 4u);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shownScores.cValue[i], found.at(std::u16string(shown.Text(i))).second);
  }
}

}  // namespace
}  // namespace morivane
