// Decoding of input bytes: the strict UTF-8 rules, the cut at U+0000 and the length limit,
// which the end-to-end tests cannot reach without gigabytes of input.

#include <gtest/gtest.h>

#include <string>

#include "text_input.h"

namespace morivane::cli {
namespace {

using namespace std::string_literals;

constexpr std::size_t kNoLimit = std::size_t{1} << 30;

TEST(DecodeTextTest, Utf8WellFormedAndIllFormed) {
  const struct {
    const char* name;
    std::string bytes;
    std::u16string text;  // expected when problem is empty
    std::string problem;
  } cases[] = {
      {"ascii", "abc", u"abc", ""},
      {"all lengths", "a\xC3\xA9\xE3\x80\x81\xF0\x9F\x98\x80", u"a\u00E9\u3001\U0001F600", ""},
      {"limits", "\xC2\x80\xEF\xBF\xBF\xF4\x8F\xBF\xBF", u"\u0080\uFFFF\U0010FFFF", ""},
      {"below surrogates", "\xED\x9F\xBF", u"\uD7FF", ""},
      {"above surrogates", "\xEE\x80\x80", u"\uE000", ""},
      {"continuation alone", "ab\x80", u"", "invalid UTF-8 at byte offset 2"},
      {"C0 overlong", "\xC0\x80", u"", "invalid UTF-8 at byte offset 0"},
      {"C1 overlong", "x\xC1\xBF", u"", "invalid UTF-8 at byte offset 1"},
      {"E0 overlong", "\xE0\x9F\xBF", u"", "invalid UTF-8 at byte offset 0"},
      {"F0 overlong", "\xF0\x8F\xBF\xBF", u"", "invalid UTF-8 at byte offset 0"},
      {"surrogate", "\xED\xB0\x80", u"", "invalid UTF-8 at byte offset 0"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", u"", "invalid UTF-8 at byte offset 0"},
      {"F5 lead", "\xF5\x80\x80\x80", u"", "invalid UTF-8 at byte offset 0"},
      {"FF", "abc\xFF", u"", "invalid UTF-8 at byte offset 3"},
      {"short before ascii", "\xE3\x80z", u"", "invalid UTF-8 at byte offset 0"},
      {"truncated at end", "ab\xF0\x9F\x98", u"", "invalid UTF-8 at byte offset 2"},
      {"after a good one", "\xE3\x80\x81\xE3\x80", u"", "invalid UTF-8 at byte offset 3"},
      {"offset counts the mark", "\xEF\xBB\xBF\x80", u"", "invalid UTF-8 at byte offset 3"},
      {"cut at nul before bad bytes", "ab\0\xFF"s, u"ab", ""},
      {"mark only", "\xEF\xBB\xBF", u"", ""},
      {"mark is dropped once", "\xEF\xBB\xBF\xEF\xBB\xBFx", u"\uFEFFx", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::u16string text = u"stale";
    EXPECT_EQ(DecodeText(c.bytes, InputEncoding::kAuto, kNoLimit, text), c.problem);
    if (c.problem.empty()) {
      EXPECT_EQ(text, c.text);
    }
  }
}

TEST(DecodeTextTest, Utf16ByteOrderAndCut) {
  const struct {
    const char* name;
    std::string bytes;
    InputEncoding encoding;
    std::u16string text;
  } cases[] = {
      {"le by mark", "\xFF\xFE" "a\0\x01\x30"s, InputEncoding::kAuto, u"a\u3001"},
      {"be by mark", "\xFE\xFF" "\0a\x30\x01"s, InputEncoding::kAuto, u"a\u3001"},
      {"le explicit keeps foreign mark", "\xFE\xFF" "a\0"s, InputEncoding::kUtf16Le, u"\uFFFEa"},
      {"be explicit", "\0a\xD8\x3D"s, InputEncoding::kUtf16Be, u"a\xD83D"},
      {"cut at first nul unit", "\xFF\xFE" "a\0\0\0b\0"s, InputEncoding::kAuto, u"a"},
      {"a zero byte is not a nul unit", "\xFF\xFE" "\0\x30"s, InputEncoding::kAuto, u"\u3000"},
      {"mark only", "\xFF\xFE", InputEncoding::kAuto, u""},
      {"empty explicit", "", InputEncoding::kUtf16Be, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::u16string text;
    EXPECT_EQ(DecodeText(c.bytes, c.encoding, kNoLimit, text), "");
    EXPECT_EQ(text, c.text);
  }
}

TEST(DecodeTextTest, OddUtf16ByteCountNamesTheWholeSize) {
  std::u16string text;
  EXPECT_EQ(DecodeText("\xFF\xFE" "abc", InputEncoding::kAuto, kNoLimit, text),
            "odd number of bytes for UTF-16 (5)");
  EXPECT_EQ(DecodeText("a", InputEncoding::kUtf16Be, kNoLimit, text),
            "odd number of bytes for UTF-16 (1)");
}

// The limit applies to the text the engine would see, after the cut at U+0000, in code units:
// a character outside the BMP counts twice.
TEST(DecodeTextTest, LengthLimitInCodeUnitsAfterTheCut) {
  const std::string tooLong = "text too long: more than 4 UTF-16 code units";
  const struct {
    const char* name;
    std::string bytes;
    InputEncoding encoding;
    std::string problem;
  } cases[] = {
      {"utf-8 at the limit", "abcd", InputEncoding::kAuto, ""},
      {"utf-8 one over", "abcde", InputEncoding::kAuto, tooLong},
      {"utf-8 pair crossing the limit", "abc\xF0\x9F\x98\x80", InputEncoding::kAuto, tooLong},
      {"utf-8 pair at the limit", "ab\xF0\x9F\x98\x80", InputEncoding::kAuto, ""},
      {"utf-8 long but cut", "abcd\0efgh"s, InputEncoding::kAuto, ""},
      {"utf-8 mark not counted", "\xEF\xBB\xBF" "abcd", InputEncoding::kAuto, ""},
      {"utf-16 at the limit", "\xFF\xFE" "a\0b\0c\0d\0"s, InputEncoding::kAuto, ""},
      {"utf-16 one over", "a\0b\0c\0d\0e\0"s, InputEncoding::kUtf16Le, tooLong},
      {"utf-16 long but cut", "a\0b\0\0\0d\0e\0f\0"s, InputEncoding::kUtf16Le, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::u16string text;
    EXPECT_EQ(DecodeText(c.bytes, c.encoding, 4, text), c.problem);
    if (c.problem.empty()) {
      EXPECT_LE(text.size(), 4u);
    }
  }
}

}  // namespace
}  // namespace morivane::cli
