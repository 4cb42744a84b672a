// UTF-16 to UTF-8 for the MeCab analyser, and the byte-to-unit map that brings its morpheme
// boundaries back to code units.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "utf8_text.h"

namespace morivane {
namespace {

struct Utf8Case {
  const char* name;
  std::u16string text;
  std::string bytes;
  std::vector<std::uint32_t> unitOfByte;
};

TEST(Utf8Text, EncodesEveryUnitAndMapsEachByteBackToItsCharacter) {
  const std::vector<Utf8Case> cases = {
      {"empty", u"", "", {0}},
      {"ASCII", u"ab", "ab", {0, 1, 2}},
      {"two-byte boundary", u"\u007F\u0080\u07FF", "\x7F\xC2\x80\xDF\xBF", {0, 1, 1, 2, 2, 3}},
      {"three-byte boundary", u"\u0800\uFFFF", "\xE0\xA0\x80\xEF\xBF\xBF", {0, 0, 0, 1, 1, 1, 2}},
      {"kana", u"あa", "\xE3\x81\x82" "a", {0, 0, 0, 1, 2}},
      {"surrogate pair is one 4-byte character", u"\U00020BB7野",
       "\xF0\xA0\xAE\xB7\xE9\x87\x8E", {0, 0, 0, 0, 2, 2, 2, 3}},
      {"last code point", u"\U0010FFFF", "\xF4\x8F\xBF\xBF", {0, 0, 0, 0, 2}},
      {"lone high surrogate", u"\xD842" "a", "\xEF\xBF\xBD" "a", {0, 0, 0, 1, 2}},
      {"lone low surrogate", u"a\xDFB7", "a\xEF\xBF\xBD", {0, 1, 1, 1, 2}},
      {"high surrogate at the end", u"a\xD842", "a\xEF\xBF\xBD", {0, 1, 1, 1, 2}},
      {"reversed pair is two lone surrogates", u"\xDFB7\xD842",
       "\xEF\xBF\xBD\xEF\xBF\xBD", {0, 0, 0, 1, 1, 1, 2}},
      {"two highs then a low: the second high pairs", u"\xD842\xD842\xDFB7",
       "\xEF\xBF\xBD\xF0\xA0\xAE\xB7", {0, 0, 0, 1, 1, 1, 1, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Utf8Text utf8 = ToUtf8(c.text);
    EXPECT_EQ(utf8.bytes, c.bytes);
    EXPECT_EQ(utf8.unitOfByte, c.unitOfByte);
  }
}

}  // namespace
}  // namespace morivane
