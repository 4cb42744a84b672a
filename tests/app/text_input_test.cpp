#include "text_input.h"

#include <gtest/gtest.h>

namespace morivane {
namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values) bytes.push_back(static_cast<char>(v));
  return bytes;
}

TEST(DecodeDroppedFile, ReadsUtf16LeAfterTheMark) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u16string expected;
  };
  const Case cases[] = {
      {"mark only", Bytes({0xFF, 0xFE}), u""},
      {"ascii", Bytes({0xFF, 0xFE, 'a', 0, 'b', 0}), u"ab"},
      {"high bytes", Bytes({0xFF, 0xFE, 0x5F, 0x30, 0x6E, 0x30}), u"\u305F\u306E"},
      {"CR LF kept", Bytes({0xFF, 0xFE, 'a', 0, '\r', 0, '\n', 0, 'b', 0}), u"a\r\nb"},
      {"lone last byte dropped", Bytes({0xFF, 0xFE, 'a', 0, 'b'}), u"a"},
      {"mark and one byte", Bytes({0xFF, 0xFE, 'a'}), u""},
      {"cut at U+0000", Bytes({0xFF, 0xFE, 'a', 0, 0, 0, 'b', 0}), u"a"},
      {"begins with U+0000", Bytes({0xFF, 0xFE, 0, 0, 'b', 0}), u""},
      {"lone surrogate passes", Bytes({0xFF, 0xFE, 0x00, 0xD8, 'x', 0}), u"\xD800x"},
      {"second mark is text", Bytes({0xFF, 0xFE, 0xFF, 0xFE}), u"\uFEFF"},
  };
  for (const Case& c : cases) {
    std::u16string text = u"stale";
    EXPECT_TRUE(DecodeDroppedFile(c.bytes, text)) << c.name;
    EXPECT_EQ(text, c.expected) << c.name;
  }
}

TEST(DecodeDroppedFile, RefusesEverythingWithoutTheMark) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"one byte FF", Bytes({0xFF})},
      {"UTF-8", "abc abc"},
      {"UTF-8 with its mark", Bytes({0xEF, 0xBB, 0xBF, 'a'})},
      {"big-endian mark", Bytes({0xFE, 0xFF, 0, 'a'})},
      {"little-endian text without mark", Bytes({'a', 0, 'b', 0})},
  };
  for (const Case& c : cases) {
    std::u16string text;
    EXPECT_FALSE(DecodeDroppedFile(c.bytes, text)) << c.name;
    EXPECT_TRUE(text.empty()) << c.name;
  }
}

TEST(RunTextFromEditorText, ParagraphEndsBecomeSingleCarriageReturns) {
  struct Case {
    std::u16string editor;
    std::u16string expected;
  };
  const Case cases[] = {
      {u"", u""},
      {u"abc", u"abc"},
      {u"a\u2029b", u"a\rb"},
      {u"a\u2029\u2029b\u2029", u"a\r\rb\r"},
      {u"a\u2028b", u"a\u2028b"},  // a line separator inside a paragraph is text
      {u"a\u00A0b", u"a\u00A0b"},  // no-break spaces stay
      {std::u16string(u"ab\0cd", 5), u"ab"},
      {std::u16string(u"\0ab", 3), u""},
  };
  for (const Case& c : cases) EXPECT_EQ(RunTextFromEditorText(c.editor), c.expected);
}

}  // namespace
}  // namespace morivane
