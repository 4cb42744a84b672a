// The linear suffix order and common prefixes against a plain comparison sort, on both of the
// ways the order is built: texts with at most 256 distinct code units and texts with more.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>

#include "suffix_order.h"
#include "token_starts.h"

namespace morivane::detail {
namespace {

std::vector<std::int32_t> PlainSuffixArray(std::u16string_view text) {
  std::vector<std::int32_t> sa(text.size());
  std::iota(sa.begin(), sa.end(), 0);
  std::sort(sa.begin(), sa.end(), [&](std::int32_t a, std::int32_t b) {
    return text.substr(static_cast<std::size_t>(a)) < text.substr(static_cast<std::size_t>(b));
  });
  return sa;
}

std::int32_t PlainCommonPrefix(std::u16string_view text, std::int32_t a, std::int32_t b) {
  std::int32_t h = 0;
  while (static_cast<std::size_t>(a + h) < text.size() && static_cast<std::size_t>(b + h) < text.size() &&
         text[static_cast<std::size_t>(a + h)] == text[static_cast<std::size_t>(b + h)]) {
    ++h;
  }
  return h;
}

void ExpectMatchesPlainOrder(const std::u16string& text) {
  const std::vector<std::int32_t> sa = BuildSuffixArray(text);
  ASSERT_EQ(sa, PlainSuffixArray(text));
  const std::vector<std::int32_t> lcp = BuildLcpArray(text, sa);
  ASSERT_EQ(lcp.size(), sa.size());
  for (std::size_t k = 0; k + 1 < sa.size(); ++k) {
    ASSERT_EQ(lcp[k], PlainCommonPrefix(text, sa[k], sa[k + 1])) << "at rank " << k;
  }
  if (!lcp.empty()) {
    EXPECT_EQ(lcp.back(), 0);
  }

  // Built together, the same order and the same prefixes by text position.
  const SuffixOrder order = BuildSuffixOrder(text);
  ASSERT_EQ(order.sa, sa);
  ASSERT_EQ(order.plcp.size(), sa.size());
  if (!sa.empty()) {
    EXPECT_EQ(order.plcp[static_cast<std::size_t>(sa[0])], 0);
  }
  for (std::size_t k = 0; k + 1 < sa.size(); ++k) {
    ASSERT_EQ(order.plcp[static_cast<std::size_t>(sa[k + 1])], lcp[k]) << "at rank " << k + 1;
  }
}

struct Alphabet {
  const char* name;
  std::u16string units;
};

class SuffixOrderTest : public ::testing::TestWithParam<Alphabet> {};

TEST_P(SuffixOrderTest, AgreesWithComparisonSortOnRandomTexts) {
  const std::u16string& units = GetParam().units;
  std::mt19937 random(20261215);
  for (int round = 0; round < 300; ++round) {
    // Long enough for a wide alphabet to show more than 256 distinct units in one text.
    std::u16string text(random() % 1500, u'a');
    // Few symbols give long repeats; all of them give a wide alphabet.
    const std::size_t used = round % 2 ? units.size() : 1 + random() % units.size();
    for (char16_t& c : text) c = units[random() % used];
    ExpectMatchesPlainOrder(text);
  }
}

std::u16string WideAlphabet() {
  // More than 256 distinct units, from both ends of the 16-bit range, lone surrogates included,
  // so that order by unsigned value (not by signed or by code point) is what is checked.
  std::u16string units = u"ab\u00FF\u0100\uFFFF\u3002";
  units += static_cast<char16_t>(0xD800);
  units += static_cast<char16_t>(0xDC00);
  for (char16_t c = 0x4E00; c < 0x4E00 + 300; ++c) units.push_back(c);
  std::shuffle(units.begin(), units.end(), std::mt19937(7));
  return units;
}

INSTANTIATE_TEST_SUITE_P(
    Alphabets, SuffixOrderTest,
    ::testing::Values(Alphabet{"Narrow", u"ab"}, Alphabet{"HighUnitsNarrow", u"\uFFFF\u0001\u8000"},
                      Alphabet{"Wide", WideAlphabet()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SuffixOrder, EdgeTexts) {
  for (const std::u16string& text :
       {std::u16string(), std::u16string(u"x"), std::u16string(1000, u'a'),
        std::u16string(600, u'\u4E00') + u"\u4E01", WideAlphabet() + WideAlphabet()}) {
    ExpectMatchesPlainOrder(text);
  }
}

TEST(BelowThresholdStack, FindsTheLastPushedIndexBelowEachThreshold) {
  const std::vector<std::int32_t> values = {5, 2, 7, 3, 3, 9, 1, 4};
  BelowThresholdStack stack;
  for (std::int32_t pushed = 0; pushed < static_cast<std::int32_t>(values.size()); ++pushed) {
    stack.Push(pushed, values[static_cast<std::size_t>(pushed)]);
    for (std::int32_t threshold = 0; threshold <= 10; ++threshold) {
      std::int32_t expected = -1;
      for (std::int32_t j = 0; j <= pushed; ++j) {
        if (values[static_cast<std::size_t>(j)] < threshold) expected = j;
      }
      ASSERT_EQ(stack.LastBelow(threshold), expected) << "after " << pushed << ", below " << threshold;
    }
  }
}

// Texts of 2^30 units and more with a wide alphabet sort with 64-bit positions; the same
// routine on a small text gives the order of the 32-bit path.
TEST(SuffixOrder, SixtyFourBitSortOfTwoByteUnitsAgrees) {
  std::mt19937 random(11);
  const std::u16string units = WideAlphabet();
  for (int round = 0; round < 20; ++round) {
    std::u16string text(1 + random() % 700, u'a');
    for (char16_t& c : text) c = units[random() % (round % 2 ? 3 : units.size())];
    std::vector<std::uint8_t> bytes;
    for (char16_t c : text) {
      bytes.push_back(static_cast<std::uint8_t>(c >> 8));
      bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
    }
    ASSERT_EQ(EvenSuffixesOfLongByteString(bytes.data(), bytes.size()), PlainSuffixArray(text))
        << "round " << round;
  }
}

TEST(TokenStarts, PlaceInTextOrderAcrossWords) {
  // Starts on both sides of word edges and in a word of its own.
  const std::vector<std::size_t> positions = {0, 1, 63, 64, 65, 127, 128, 200, 255};
  CTokenStarts starts;
  starts.Reset(256);
  for (std::size_t p : positions) starts.Add(p);
  starts.Seal();
  EXPECT_EQ(starts.Count(), positions.size());
  for (std::size_t p = 0, index = 0; p < 256; ++p) {
    const bool isStart = std::find(positions.begin(), positions.end(), p) != positions.end();
    ASSERT_EQ(starts.Contains(p), isStart) << p;
    ASSERT_EQ(starts.IndexOf(p), index) << p;
    if (isStart) ++index;
  }
  std::vector<std::size_t> walked;
  starts.ForEach([&walked](std::size_t p) { walked.push_back(p); });
  EXPECT_EQ(walked, positions);
}

}  // namespace
}  // namespace morivane::detail
