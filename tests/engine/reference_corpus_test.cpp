// The reference corpus of keyness: its counts against a search at every token start of the
// reference pipeline's own normalisation and tokenisation, on random corpora and expressions.

#include "reference_corpus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine_testing.h"
#include "phrase_engine.h"
#include "reference_pipeline.h"

namespace morivane {
namespace {

using testing::CodePoints;

CReferenceCorpus Index(const std::vector<std::u16string>& documents, LanguageMode mode,
                       Boundaries boundaries = Boundaries::kNone) {
  const std::vector<std::u16string_view> views(documents.begin(), documents.end());
  return CReferenceCorpus(views, mode, boundaries, EmptyAnalyserRegistry());
}

// Every token start of the reference pipeline's text where the expression begins and fits before
// the next break.
std::int64_t PlainCount(const std::vector<std::u16string>& documents, LanguageMode mode,
                        std::u16string_view expression, Boundaries boundaries = Boundaries::kNone) {
  const std::u16string text = reference::NormalizeDocuments(documents);
  const std::vector<std::size_t> breaks = reference::Breaks(documents, boundaries, mode);
  std::int64_t count = 0;
  for (std::size_t t : reference::CollectionTokenStarts(text, mode)) {
    const std::size_t end = t + expression.size();
    const bool crossesBreak =
        std::any_of(breaks.begin(), breaks.end(), [&](std::size_t b) { return t < b && b < end; });
    count += end <= text.size() && !crossesBreak && text.compare(t, expression.size(), expression) == 0;
  }
  return count;
}

TEST(ReferenceCorpus, CountsAtTokenStartsOnly) {
  struct Case {
    std::vector<std::u16string> documents;
    LanguageMode mode;
    std::u16string expression;
    std::int64_t count;
    Boundaries boundaries = Boundaries::kNone;
  };
  const Case cases[] = {
      {{u"aaaa"}, kModeOther, u"aa", 3},                  // overlapping occurrences count
      {{u"xab ab ab"}, kModeSpaceSeparated, u"ab", 2},    // not inside the word xab
      {{u"ab ab ab"}, kModeSpaceSeparated, u"ab ab", 2},
      {{u"ab", u"ab"}, kModeOther, u"ab", 2},
      {{u"ab", u"ab"}, kModeOther, u"bab", 0},            // never across documents
      {{u"a\nb a b"}, kModeOther, u"a b", 2},             // line ends read as blanks, as in runs
      {{u"ab\0ab"}, kModeOther, u"ab", 1},                // a document ends at its first U+0000
      {{u"ab"}, kModeOther, u"abc", 0},
      {{u""}, kModeOther, u"ab", 0},
      // Cut where the run is cut: never across a line end, but up to and from one.
      {{u"a\nb a b"}, kModeOther, u"a b", 1, Boundaries::kLines},
      {{u"a\r\nb a b"}, kModeOther, u"a  b", 0, Boundaries::kLines},
      {{u"a\nb a\nb"}, kModeOther, u"a ", 2, Boundaries::kLines},
      {{u"a\nb a\nb"}, kModeOther, u"b", 2, Boundaries::kLines},
      {{u"One. Two. One. Two"}, kModeSpaceSeparated, u"One. Two", 2, Boundaries::kLines},
      {{u"One. Two. One. Two"}, kModeSpaceSeparated, u"One. Two", 0, Boundaries::kSentences},
      {{u"One. Two. One. Two"}, kModeSpaceSeparated, u"One. ", 2, Boundaries::kSentences},
  };
  for (const Case& c : cases) {
    const CReferenceCorpus corpus = Index(c.documents, c.mode, c.boundaries);
    EXPECT_EQ(corpus.Count(c.expression), c.count)
        << CodePoints(c.expression) << " in " << CodePoints(c.documents[0]);
  }
}

TEST(ReferenceCorpus, LengthIsTheDocumentsWithoutTheirBoundaries) {
  EXPECT_EQ(Index({u"abc", u"", u"de"}, kModeOther).Length(), 5);
  EXPECT_EQ(Index({std::u16string(u"ab\0cd", 5)}, kModeOther).Length(), 2);
  EXPECT_EQ(Index({u"a\nb\nc. d"}, kModeOther, Boundaries::kSentences).Length(), 8);
}

TEST(ReferenceCorpus, EqualsASearchAtEveryTokenStart) {
  std::mt19937 rng(5);
  const std::vector<std::u16string> pieces = {u"a", u"b", u"\u65E5", u" ", u"\u3001", u".",
                                              u"\n", u"\r\n", u". ", u"\u3002"};
  for (int round = 0; round < 300; ++round) {
    std::vector<std::u16string> documents(1 + rng() % 3);
    for (std::u16string& d : documents) {
      const std::size_t n = rng() % 80;
      while (d.size() < n) d += pieces[rng() % pieces.size()];
    }
    const auto boundaries = static_cast<Boundaries>(rng() % kBoundaryNames.size());
    for (LanguageMode mode : {0, 1, 2, 3}) {
      const CReferenceCorpus corpus = Index(documents, mode, boundaries);
      const std::u16string text = reference::NormalizeDocuments(documents);
      for (int q = 0; q < 20; ++q) {
        std::u16string expression;
        if (!text.empty() && q % 2 == 0) {
          const std::size_t at = rng() % text.size();
          expression = text.substr(at, 1 + rng() % 6);
        } else {
          const std::size_t n = 1 + rng() % 4;
          while (expression.size() < n) expression += pieces[rng() % 3];
        }
        if (expression.find(u'\0') != std::u16string::npos) continue;
        ASSERT_EQ(corpus.Count(expression), PlainCount(documents, mode, expression, boundaries))
            << "[" << CodePoints(expression) << "] mode " << mode << " boundaries "
            << kBoundaryNames[static_cast<std::size_t>(boundaries)].first << " in ["
            << CodePoints(text) << "]";
      }
    }
  }
}

// CountEach walks the list in code-unit order and searches onwards from the last place; on
// random runs and references it must give every expression the count of a fresh search.
TEST(ReferenceCorpus, CountEachEqualsASearchAtEveryTokenStart) {
  std::mt19937 rng(9);
  const std::vector<std::u16string> pieces = {u"a", u"b", u"c", u" ", u"\u3001", u"\n", u". "};
  const auto random = [&](std::size_t n) {
    std::u16string d;
    while (d.size() < n) d += pieces[rng() % pieces.size()];
    return d;
  };
  CPhraseEngine engine(nullptr, EmptyAnalyserRegistry());
  for (int round = 0; round < 200; ++round) {
    const LanguageMode mode = static_cast<LanguageMode>(rng() % 4);
    const auto boundaries = static_cast<Boundaries>(rng() % kBoundaryNames.size());
    const std::u16string texts = random(rng() % 200);
    const std::vector<std::u16string> reference = {random(rng() % 300), random(rng() % 50)};
    engine.Extract(texts, {mode, true, false, boundaries});
    const ExpressionList list = ListExpressions(engine);
    const std::vector<std::int64_t> counts = Index(reference, mode, boundaries).CountEach(list);
    ASSERT_EQ(counts.size(), list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      ASSERT_EQ(counts[i], PlainCount(reference, mode, list.Text(i), boundaries))
          << "[" << CodePoints(list.Text(i)) << "] mode " << mode << " boundaries "
          << kBoundaryNames[static_cast<std::size_t>(boundaries)].first;
    }
    engine.RowsHandedOver();
  }
}

TEST(ReferenceCorpus, CountsEveryExpressionOfAList) {
  CPhraseEngine engine(nullptr, EmptyAnalyserRegistry());
  const std::u16string texts = u"the cat sat on the mat the cat ran";
  engine.Extract(texts, kModeSpaceSeparated, true, false);
  const ExpressionList list = ListExpressions(engine);
  ASSERT_GT(list.size(), 1u);
  const CReferenceCorpus corpus = Index({u"the cat and the dog, the cat", u"on the mat"}, kModeSpaceSeparated);
  const std::vector<std::int64_t> counts = corpus.CountEach(list);
  ASSERT_EQ(counts.size(), list.size());
  for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(counts[i], corpus.Count(list.Text(i)));
  EXPECT_EQ(corpus.Count(u"the cat "), 1);  // the second one ends the document: no blank after it
  EXPECT_EQ(corpus.Count(u"the "), 4);
}

}  // namespace
}  // namespace morivane
