// The text module's conversions: UTF-16 to UTF-8 (plain and with the byte-to-unit map the MeCab
// analyser uses to bring morpheme boundaries back to code units), and how the two UTF-8 error
// policies see the same bytes. The front ends' own rules on top (byte-order marks, messages,
// the drop rule) are tested with the front ends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "utf_codec.h"

namespace morivane {
namespace {

TEST(AppendUtf8Test, EncodesEveryLengthAndReplacesLoneSurrogates) {
  const struct {
    const char* name;
    std::u16string in;
    std::string out;
  } cases[] = {
      {"ascii", u"a~", "a~"},
      {"two bytes", u"\u00E9\u07FF", "\xC3\xA9\xDF\xBF"},
      {"three bytes", u"\u0800\u3001\uFFFF", "\xE0\xA0\x80\xE3\x80\x81\xEF\xBF\xBF"},
      {"pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
      {"highest pair", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
      {"lone high at end", u"a\xD83D", "a\xEF\xBF\xBD"},
      {"lone low at start", u"\xDE00z", "\xEF\xBF\xBDz"},
      {"high then high then low", std::u16string{0xD83D, 0xD83D, 0xDE00},
       "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
      {"low then high", std::u16string{0xDE00, 0xD83D}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"nul passes", std::u16string(1, u'\0'), std::string(1, '\0')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string appended = "kept|";
    AppendUtf8(appended, c.in);
    EXPECT_EQ(appended, "kept|" + c.out);
    EXPECT_EQ(ToUtf8(c.in), c.out);
  }
}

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
    const Utf8Text utf8 = ToUtf8Text(c.text);
    EXPECT_EQ(utf8.bytes, c.bytes);
    EXPECT_EQ(utf8.unitOfByte, c.unitOfByte);
    EXPECT_EQ(utf8.bytes, ToUtf8(c.text));  // the map never changes the bytes
  }
}

// The strict policy stops exactly where the replacing one writes its first U+FFFD, and agrees
// with it on everything before; the replacing one goes on one byte at a time.
TEST(DecodeUtf8Test, StrictStopsWhereReplacementBegins) {
  const struct {
    const char* name;
    std::string bytes;
    std::size_t offset;        // of the first ill-formed sequence
    std::u16string replaced;   // Utf8Errors::kReplaceEachByte
  } cases[] = {
      {"truncated three-byte sequence before ascii", "\xE3\x81" "a", 0, u"\uFFFD\uFFFDa"},
      {"stray continuation after a pair", "\xF0\x9F\x98\x80\x80", 4, u"\U0001F600\uFFFD"},
      {"encoded surrogate", "ab\xED\xA0\x80", 2, u"ab\uFFFD\uFFFD\uFFFD"},
      {"overlong", "\xC1\xBF" "z", 0, u"\uFFFD\uFFFDz"},
      {"five-byte lead", "\xF8\x88\x80\x80\x80", 0, u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::u16string strict, replaced;
    const DecodeStatus s =
        DecodeUtf8(c.bytes, Utf8Errors::kStrict, NulRule::kIsText, kNoUnitLimit, strict);
    EXPECT_EQ(s.code, DecodeStatus::Code::kIllFormed);
    EXPECT_EQ(s.byteOffset, c.offset);
    EXPECT_TRUE(DecodeUtf8(c.bytes, Utf8Errors::kReplaceEachByte, NulRule::kIsText, kNoUnitLimit,
                           replaced)
                    .ok());
    EXPECT_EQ(replaced, c.replaced);
    EXPECT_EQ(strict, replaced.substr(0, replaced.find(u'\uFFFD')));
  }
}

}  // namespace
}  // namespace morivane
