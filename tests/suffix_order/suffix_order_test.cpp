// The linear suffix order and common prefixes against a plain comparison sort, on both of the
// ways the order is built: texts with at most 256 distinct code units and texts with more.

#include <gtest/gtest.h>

#include <map>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>

#include "suffix_order.h"
#include "token_starts.h"
#include "unit_byte_code.h"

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
                      Alphabet{"Wide", WideAlphabet()},
                      Alphabet{"WideSkewed", u"aaaaaaaaaaeeeee\u3002\u3002\u3002" + WideAlphabet()}),
    [](const auto& info) { return std::string(info.param.name); });

// Every 16-bit unit once, in a shuffled order: the widest alphabet there is.
std::u16string EveryUnit() {
  std::u16string text;
  for (std::uint32_t c = 0; c < 65536; ++c) text.push_back(static_cast<char16_t>(c));
  std::shuffle(text.begin(), text.end(), std::mt19937(3));
  return text;
}

TEST(SuffixOrder, EdgeTexts) {
  for (const std::u16string& text :
       {std::u16string(), std::u16string(u"x"), std::u16string(1000, u'a'),
        std::u16string(600, u'\u4E00') + u"\u4E01", WideAlphabet() + WideAlphabet(),
        EveryUnit() + EveryUnit()}) {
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

// Texts whose codes take 2^31 bytes and more sort with 64-bit positions; the same routine on a
// small text gives the order of the 32-bit path.
TEST(SuffixOrder, SixtyFourBitSortOfCodedUnitsAgrees) {
  std::mt19937 random(11);
  const std::u16string units = WideAlphabet();
  for (int round = 0; round < 20; ++round) {
    std::u16string text(1 + random() % 700, u'a');
    for (char16_t& c : text) c = units[random() % (round % 2 ? 3 : units.size())];
    ASSERT_EQ(CodeStartsOfLongByteString(EncodeUnits(text)), PlainSuffixArray(text))
        << "round " << round;
  }
}

// The codes of the units of a text, cut where StartsUnit says, in the text's order.
std::vector<std::string> CodesOf(const UnitByteCode& code) {
  std::vector<std::string> codes;
  for (std::size_t p = 0; p < code.bytes.size(); ++p) {
    if (code.StartsUnit(p)) codes.emplace_back();
    codes.back().push_back(static_cast<char>(code.bytes[p]));
  }
  return codes;
}

// The sort is only right if the codes compare as their units and none is a prefix of another;
// and the code is only worth having if frequent units take one byte.
TEST(UnitByteCode, CodesCompareAsTheirUnitsAndFrequentUnitsTakeOneByte) {
  struct Case {
    const char* name;
    std::u16string text;
    double maxBytesPerUnit;
  };
  // Japanese-like: a few units make most of the text, many others are rare, and runs of more
  // than 256 rare units lie between the frequent ones.
  std::u16string skewed;
  std::mt19937 random(5);
  for (int i = 0; i < 20000; ++i) {
    skewed.push_back(random() % 10 < 8 ? static_cast<char16_t>(u'\u3040' + random() % 80)
                                       : static_cast<char16_t>(0x4E00 + random() % 3000));
  }
  const Case cases[] = {
      {"every unit once", EveryUnit(), 2.0},
      // With every unit there is no room for a one-byte code: 60,000 leave room.
      {"60,000 units, and one of them often",
       EveryUnit().substr(0, 60000) + std::u16string(70000, u'\u3042'), 1.5},
      {"wide alphabet", WideAlphabet() + WideAlphabet(), 2.0},
      {"skewed", skewed, 1.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UnitByteCode code = EncodeUnits(c.text);
    const std::vector<std::string> codes = CodesOf(code);
    ASSERT_EQ(codes.size(), c.text.size());
    std::map<char16_t, std::string> codeOf;
    for (std::size_t p = 0, unit = 0; p < code.bytes.size(); ++p) {
      if (code.StartsUnit(p)) ASSERT_EQ(code.UnitAt(p), static_cast<std::int32_t>(unit++));
    }
    for (std::size_t i = 0; i < c.text.size(); ++i) {
      const auto [it, added] = codeOf.emplace(c.text[i], codes[i]);
      ASSERT_EQ(it->second, codes[i]) << "one unit, two codes";
    }
    for (auto it = codeOf.begin(); std::next(it) != codeOf.end(); ++it) {
      const std::string& low = it->second;
      const std::string& high = std::next(it)->second;
      ASSERT_LT(low, high) << "units " << +it->first << " and " << +std::next(it)->first;
      ASSERT_NE(high.compare(0, low.size(), low), 0) << "a code is a prefix of the next";
    }
    EXPECT_LE(static_cast<double>(code.bytes.size()) / static_cast<double>(c.text.size()),
              c.maxBytesPerUnit);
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
