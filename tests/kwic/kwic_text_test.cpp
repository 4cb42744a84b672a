#include "model/kwic_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace morivane {
namespace {

TEST(KwicText, IdTextIsPlainDecimal) {
  const struct {
    std::int32_t id;
    std::u16string text;
  } cases[] = {
      {1, u"1"},
      {0, u"0"},
      {-5, u"-5"},
      {1000000, u"1000000"},  // no grouping
      {INT_MAX, u"2147483647"},
      {INT_MIN, u"-2147483648"},  // the longest: 11 units
  };
  for (const auto& c : cases) EXPECT_EQ(IdText(c.id), c.text) << c.id;
}

TEST(KwicText, UpToFirstNulCutsAtTheFirstZeroUnit) {
  EXPECT_EQ(UpToFirstNul(u""), u"");
  EXPECT_EQ(UpToFirstNul(u"abc"), u"abc");
  EXPECT_EQ(UpToFirstNul(std::u16string_view(u"ab\0cd", 5)), u"ab");
  EXPECT_EQ(UpToFirstNul(std::u16string_view(u"\0x", 2)), u"");
}

class ClipboardTextTest : public ::testing::Test {
 protected:
  // Positions 0..5; positions 2 and 4 share a phrase, position 3 has a second phrase.
  void SetUp() override {
    // Literals: the rows view them, and they outlive every row.
    const std::u16string_view phrases[] = {u"ab", u"こんにちは", u"cat", u"dog", u"cat",
                                           u"\U0001F600\U0001F600"};
    for (int i = 0; i < 6; ++i) {
      KwicRow row;
      row.id = 100 - i;
      row.left = u"left";
      row.phrase = phrases[i];
      row.right = u"right";
      m_storage.push_back(row);
    }
    m_storage[3].phrase2 = u"second";
    m_storage[3].right2 = u"more";
    for (KwicRow& row : m_storage) m_rows.push_back(&row);
  }
  std::vector<KwicRow> m_storage;
  std::vector<KwicRow*> m_rows;
};

TEST_F(ClipboardTextTest, JoinsSelectedPhrasesTopToBottom) {
  const struct {
    const char* name;
    std::vector<int> positions;
    std::u16string text;
  } cases[] = {
      {"one row, no line feed", {0}, u"ab"},
      {"nothing selected", {}, u""},
      {"positions in list order whatever the selection order", {5, 1}, u"こんにちは\n\U0001F600\U0001F600"},
      {"a repeated phrase once per row", {4, 2}, u"cat\ncat"},
      {"only the first phrase of a row", {3}, u"dog"},
      {"surrogate pairs unchanged", {5}, u"\U0001F600\U0001F600"},
      {"a position counts once", {0, 0, 2}, u"ab\ncat"},
      {"positions outside the rows ignored", {-1, 1, 6, 99}, u"こんにちは"},
      {"all rows", {0, 1, 2, 3, 4, 5}, u"ab\nこんにちは\ncat\ndog\ncat\n\U0001F600\U0001F600"},
  };
  for (const auto& c : cases) EXPECT_EQ(ClipboardText(m_rows, c.positions), c.text) << c.name;
}

TEST_F(ClipboardTextTest, FollowsTheCurrentOrderNotTheIds) {
  std::swap(m_rows[0], m_rows[2]);  // as a sort would
  EXPECT_EQ(ClipboardText(m_rows, {0, 2}), u"cat\nab");
}

TEST_F(ClipboardTextTest, PhraseEndsAtItsFirstZeroUnit) {
  m_storage[0].phrase = std::u16string_view(u"ab\0cd", 5);
  EXPECT_EQ(ClipboardText(m_rows, {0, 2}), u"ab\ncat");
}

TEST(KwicTextEmpty, NoRowsGiveEmptyText) {
  EXPECT_EQ(ClipboardText({}, {0, 1}), u"");
}

}  // namespace
}  // namespace morivane
