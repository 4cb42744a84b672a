// The selection, grouping and cutting kernels on plain arrays, against plain restatements: the
// chain rule walked by hand, phrases compared as strings, cut repeats over all pairs.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "char_classes.h"
#include "maximal_repeats.h"
#include "phrase_groups.h"
#include "repeat_bounds.h"
#include "suffix_order.h"
#include "token_order.h"
#include "token_starts.h"

namespace morivane::detail {
namespace {

// Token starts at the given ascending positions of a text of length n, ranked by rankOf (in
// text order), with the given lcps by rank.
struct Tokens {
  CTokenStarts starts;
  std::vector<std::int32_t> rankAt;
  std::vector<std::int32_t> lcpByRank;
  std::vector<std::uint32_t> positions;
};

Tokens MakeTokens(std::size_t n, std::vector<std::uint32_t> positions,
                  const std::vector<std::int32_t>& rankOf, std::vector<std::int32_t> lcpByRank) {
  Tokens t;
  t.starts.Reset(n);
  t.rankAt.assign(n, -1);
  for (std::size_t k = 0; k < positions.size(); ++k) {
    t.starts.Add(positions[k]);
    t.rankAt[positions[k]] = rankOf[k];
  }
  t.lcpByRank = std::move(lcpByRank);
  t.positions = std::move(positions);
  return t;
}

std::vector<KeptRepeat> Select(const Tokens& t, const std::vector<std::int32_t>& repeatByRank) {
  std::vector<KeptRepeat> kept(t.positions.size(), KeptRepeat{~0u, -7});
  const std::size_t count = SelectMaximalRepeats(t.starts, t.rankAt, CByteLengths(t.lcpByRank), repeatByRank, kept);
  for (std::size_t k = count; k < kept.size(); ++k) {
    EXPECT_EQ(kept[k].position, ~0u) << "written past the kept ones";
  }
  kept.resize(count);
  return kept;
}

// The chain rule by hand over repeat lengths in text order.
std::vector<KeptRepeat> PlainSelection(const std::vector<std::uint32_t>& positions,
                                       const std::vector<std::int32_t>& repeatInTextOrder) {
  std::vector<KeptRepeat> kept;
  for (std::size_t k = 0; k < positions.size(); ++k) {
    const bool tail = !kept.empty() && [&] {
      const auto last = static_cast<std::size_t>(
          std::find(positions.begin(), positions.end(), kept.back().position) - positions.begin());
      return repeatInTextOrder[k] == kept.back().repeatLen - static_cast<std::int32_t>(k - last);
    }();
    if (!tail) kept.push_back({positions[k], repeatInTextOrder[k]});
  }
  return kept;
}

TEST(SelectMaximalRepeats, DropsExactlyTheTailsOfTheLastKeptRepeat) {
  // Repeat lengths 5, 4, 3, 7, 6, 2, 1, 0 in text order (ranks in text order here): 4 and 3 are
  // tails of 5, 6 is the tail of 7, 2 breaks the chain, 1 is its tail, 0 its tail's tail.
  const std::vector<std::int32_t> repeat = {5, 4, 3, 7, 6, 2, 1, 0};
  std::vector<std::int32_t> ranks(repeat.size());
  std::iota(ranks.begin(), ranks.end(), 0);
  const Tokens t = MakeTokens(20, {0, 2, 3, 9, 10, 12, 13, 19}, ranks,
                              std::vector<std::int32_t>(repeat.size(), 0));
  EXPECT_EQ(Select(t, repeat), (std::vector<KeptRepeat>{{0, 5}, {9, 7}, {12, 2}}));

  CTokenStarts none;
  none.Reset(4);
  std::vector<KeptRepeat> room(1);
  EXPECT_EQ(SelectMaximalRepeats(none, {}, {}, {}, room), 0u);
}

TEST(SelectMaximalRepeats, ReadsRanksAndLcpsAsTheChainRuleDoesOnRandomOrders) {
  std::mt19937 rng(7);
  for (int round = 0; round < 300; ++round) {
    // Up to a few hundred starts, so the look-ahead ring runs both short and full.
    const std::size_t n = 1 + rng() % 400;
    std::vector<std::uint32_t> positions;
    for (std::uint32_t p = 0; p < n; ++p) {
      if (rng() % 3 != 0) positions.push_back(p);
    }
    if (positions.empty()) positions.push_back(0);
    const std::size_t count = positions.size();
    std::vector<std::int32_t> rankOf(count);
    std::iota(rankOf.begin(), rankOf.end(), 0);
    std::shuffle(rankOf.begin(), rankOf.end(), rng);
    // Small lcps, so that chains of tails are common.
    std::vector<std::int32_t> lcp(count);
    for (std::int32_t& v : lcp) v = static_cast<std::int32_t>(rng() % 5);
    lcp.back() = 0;
    const Tokens t = MakeTokens(n, positions, rankOf, lcp);

    std::vector<std::int32_t> derived(count);  // by rank
    for (std::size_t r = 0; r < count; ++r) derived[r] = r == 0 ? lcp[0] : std::max(lcp[r - 1], lcp[r]);
    std::vector<std::int32_t> inTextOrder(count);
    for (std::size_t k = 0; k < count; ++k) inTextOrder[k] = derived[static_cast<std::size_t>(rankOf[k])];
    ASSERT_EQ(Select(t, {}), PlainSelection(positions, inTextOrder)) << "round " << round;

    // Given lengths replace the derived ones.
    std::vector<std::int32_t> given(count);
    for (std::int32_t& v : given) v = static_cast<std::int32_t>(rng() % 4);
    for (std::size_t k = 0; k < count; ++k) inTextOrder[k] = given[static_cast<std::size_t>(rankOf[k])];
    ASSERT_EQ(Select(t, given), PlainSelection(positions, inTextOrder)) << "round " << round;
  }
}

TEST(GroupPhrases, OrdersPhrasesAsStringsAndJoinsEqualOnes) {
  std::mt19937 rng(11);
  const std::u16string alphabet = u"ab,c\u3002";  // with two stop characters
  for (int round = 0; round < 300; ++round) {
    std::u16string text(1 + rng() % 120, u'a');
    const std::size_t letters = 2 + rng() % (alphabet.size() - 1);
    for (char16_t& c : text) c = alphabet[rng() % letters];

    CTokenStarts starts;
    starts.Reset(text.size());
    std::vector<std::size_t> positions;
    for (std::size_t p = 0; p < text.size(); ++p) {
      if (!IsRepeatStop(text[p]) && rng() % 4 != 0) {
        starts.Add(p);
        positions.push_back(p);
      }
    }
    if (positions.empty()) continue;
    SuffixOrder order = BuildSuffixOrder(text);
    CutPrefixesAtStops(text, order);
    const TokenOrder tokens = OrderTokens(order, starts);

    // A phrase at most starts: any length up to the first stop (or the end).
    std::vector<PhraseKey> keys;
    std::vector<std::u16string> phraseOf;  // by entry
    for (std::size_t p : positions) {
      std::size_t room = 0;
      while (p + room < text.size() && !IsRepeatStop(text[p + room])) ++room;
      if (room == 0 || rng() % 5 == 0) continue;
      const auto length = static_cast<std::int32_t>(1 + rng() % room);
      keys.push_back({tokens.rankAt[p], length, static_cast<std::uint32_t>(phraseOf.size())});
      phraseOf.push_back(text.substr(p, static_cast<std::size_t>(length)));
    }
    std::shuffle(keys.begin(), keys.end(), rng);  // any order in

    std::vector<PhraseKey> scratch(keys.size(), PhraseKey{12345, 6, 7});
    FindPhraseRuns(tokens.lcpByRank, keys, scratch);
    SortByPhrase(keys, scratch);
    const std::vector<PhraseKey>& sorted = keys;

    std::vector<std::uint32_t> expected(phraseOf.size());
    std::iota(expected.begin(), expected.end(), 0u);
    std::sort(expected.begin(), expected.end(), [&](std::uint32_t a, std::uint32_t b) {
      return phraseOf[a] != phraseOf[b] ? phraseOf[a] < phraseOf[b] : a < b;
    });
    ASSERT_EQ(sorted.size(), expected.size());
    for (std::size_t k = 0; k < sorted.size(); ++k) {
      ASSERT_EQ(sorted[k].entry, expected[k]) << "round " << round << ", place " << k;
      if (k > 0) {
        ASSERT_EQ(SamePhrase(sorted[k - 1], sorted[k]),
                  phraseOf[sorted[k - 1].entry] == phraseOf[sorted[k].entry])
            << "round " << round << ", place " << k;
      }
    }
  }
}

TEST(CutRepeats, LineEndsBreakJustAfterThemselves) {
  const struct {
    std::u16string text;
    std::vector<std::uint32_t> breaks;
  } cases[] = {
      {u"a\nb\rc\r\nd\u0085e\u2028f\u2029g", {2, 4, 7, 9, 11, 13}},
      {u"\n\n", {1}},          // the last one ends the text
      {u"ab\r\n", {}},         // so does a CR LF
      {u"\r\r\n", {1}},
      {u"a\u2027b\u000Bc\u000Cd", {}},  // neither these nor other controls
  };
  for (const auto& c : cases) {
    std::vector<std::uint32_t> breaks = {7};
    AppendLineBreaks(c.text, 100, breaks);
    std::vector<std::uint32_t> expected = {7};
    for (std::uint32_t b : c.breaks) expected.push_back(100 + b);
    EXPECT_EQ(breaks, expected);
  }
}

TEST(CutRepeats, AgreeWithTheBestMatchOverAllPairsOnRandomTexts) {
  std::mt19937 rng(13);
  const std::u16string alphabet = u"aab,b";  // 'a' twice: long repeats; ',' a stop
  int cutSomewhere = 0;
  for (int round = 0; round < 400; ++round) {
    std::u16string text(1 + rng() % 150, u'a');
    const std::size_t letters = round % 2 == 0 ? 2 : alphabet.size();
    for (char16_t& c : text) c = alphabet[rng() % letters];
    CTokenStarts starts;
    starts.Reset(text.size());
    std::vector<std::size_t> positions;
    for (std::size_t p = 0; p < text.size(); ++p) {
      if (rng() % 3 != 0) {
        starts.Add(p);
        positions.push_back(p);
      }
    }
    if (positions.empty()) continue;
    std::vector<std::uint32_t> breaks;
    for (std::uint32_t b = 1; b < text.size(); ++b) {
      if (rng() % 9 == 0) breaks.push_back(b);
    }
    SuffixOrder order = BuildSuffixOrder(text);
    CutPrefixesAtStops(text, order);
    const TokenOrder tokens = OrderTokens(order, starts);
    std::vector<std::int32_t> work(2 * positions.size(), -5);
    RoomByRank(starts, tokens.rankAt, breaks, text.size(), work);
    CutRepeatLengths(tokens.lcpByRank, work);

    const auto room = [&](std::size_t x) {
      for (std::uint32_t b : breaks) {
        if (b > x) return b - x;
      }
      return text.size() - x;
    };
    for (std::size_t i : positions) {
      std::size_t best = 0;
      for (std::size_t j : positions) {
        if (j == i) continue;
        std::size_t h = 0;
        while (i + h < text.size() && j + h < text.size() && text[i + h] == text[j + h] &&
               !IsRepeatStop(text[i + h])) {
          ++h;
        }
        best = std::max(best, std::min({h, room(i), room(j)}));
      }
      const auto rank = static_cast<std::size_t>(tokens.rankAt[i]);
      ASSERT_EQ(work[rank], static_cast<std::int32_t>(best)) << "round " << round << ", position " << i;
      if (work[rank] < tokens.RepeatLength(static_cast<std::int32_t>(rank))) ++cutSomewhere;
    }
  }
  EXPECT_GT(cutSomewhere, 1000);
}

}  // namespace
}  // namespace morivane::detail
