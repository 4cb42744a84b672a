// The real morivane-cli binary, run on files and pipes: what reaches stdout, stderr and the
// exit status.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "cli_runner.h"

namespace morivane::testing {
namespace {

using namespace std::string_literals;
using ::testing::HasSubstr;
using ::testing::StartsWith;

const std::vector<std::string> kCatAllRows = {"-m", "space", "--keep-duplicates",
                                              "--keep-included"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The two log lines, in order, with a plausible time.
void ExpectLogLines(const std::string& err, int rows) {
  const std::vector<std::string> lines = Lines(err);
  ASSERT_GE(lines.size(), 2u) << err;
  EXPECT_THAT(lines[0], ::testing::MatchesRegex("[0-9]+\\.[0-9]{6}秒かかりました。"));
  EXPECT_EQ(lines[1], std::to_string(rows) + " 個抽出しました。");
}

// --- Output formats ---------------------------------------------------------------------------

struct FormatCase {
  const char* name;
  std::vector<std::string> args;
  std::string expected;
};
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class OutputFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(OutputFormatTest, CatTextGivesTheWorkedExampleRows) {
  CScratchDir dir;
  const std::string file = dir.Write("cat.txt", kCatText);
  const CliResult result = RunCli(With(With(kCatAllRows, GetParam().args), {file}));
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, GetParam().expected);
  ExpectLogLines(result.err, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, OutputFormatTest,
    ::testing::Values(
        FormatCase{"DefaultIsTsv", {}, kCatRowsTsv},
        FormatCase{"Tsv", {"-f", "tsv"}, kCatRowsTsv},
        FormatCase{"Csv",
                   {"--format", "csv"},
                   "id,left,phrase,right\r\n"
                   "1,,the cat ,sat. the cat ran.\r\n"
                   "2,the cat sat. ,the cat ,ran.\r\n"
                   "3,the ,cat ,sat. the cat ran.\r\n"
                   "4,e cat sat. the ,cat ,ran.\r\n"},
        FormatCase{"Json",
                   {"-f", "json"},
                   "[\n"
                   "{\"id\":1,\"left\":\"\",\"phrase\":\"the cat \",\"right\":\"sat. the cat ran.\"},\n"
                   "{\"id\":2,\"left\":\"the cat sat. \",\"phrase\":\"the cat \",\"right\":\"ran.\"},\n"
                   "{\"id\":3,\"left\":\"the \",\"phrase\":\"cat \",\"right\":\"sat. the cat ran.\"},\n"
                   "{\"id\":4,\"left\":\"e cat sat. the \",\"phrase\":\"cat \",\"right\":\"ran.\"}\n"
                   "]\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The options decide which rows exist and in which order they are printed: the engine's order,
// longest phrase first, even where the ids do not run down the list.
struct OptionCase {
  const char* name;
  std::string text;
  std::vector<std::string> args;
  std::string expected;
};
void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

class RowOptionTest : public ::testing::TestWithParam<OptionCase> {};

TEST_P(RowOptionTest, PrintsRowsInEngineOrder) {
  CScratchDir dir;
  const std::string file = dir.Write("in.txt", GetParam().text);
  const CliResult result = RunCli(With(GetParam().args, {"-q", file}));
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, GetParam().expected);
  EXPECT_EQ(result.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Options, RowOptionTest,
    ::testing::Values(
        // Both removals are on by default, as the desktop dialog starts: "cat " lies inside
        // "the cat " and goes, and each expression keeps one row.
        OptionCase{"DefaultsRemoveDuplicatesAndIncluded", kCatText, {"--mode", "space"},
                   "1\t\tthe cat \tsat. the cat ran.\n"},
        OptionCase{"KeepIncludedOnly", kCatText, {"-m", "2", "--keep-included"},
                   "1\t\tthe cat \tsat. the cat ran.\n"
                   "2\tthe \tcat \tsat. the cat ran.\n"},
        OptionCase{"KeepDuplicatesOnly", kCatText, {"-m", "space", "--keep-duplicates"},
                   "1\t\tthe cat \tsat. the cat ran.\n"
                   "2\tthe cat sat. \tthe cat \tran.\n"},
        OptionCase{"EqualLengthsDescendingAllOccurrences", "ab ab cde cde",
                   {"-m", "other", "--keep-duplicates"},
                   "1\tab ab \tcde\t cde\n"
                   "2\tab ab cde \tcde\t\n"
                   "3\t\tab \tab cde cde\n"
                   "4\tab \tab \tcde cde\n"},
        OptionCase{"DeduplicatedIdsFollowTextOrder", "ab ab cde cde", {"-m", "3"},
                   "2\tab ab \tcde\t cde\n"
                   "1\t\tab \tab cde cde\n"},
        // Line ends are blanks to the engine, so a repeat runs across them.
        OptionCase{"LineBreaksBecomeSpaces", "one two\r\none two\n", {"-m", "space"},
                   "1\t\tone two \t one two \n"},
        // Unless the boundaries are lines: the repeat then ends with the line end, a blank.
        OptionCase{"BoundariesNoneRunAcrossLineEnds", "say\nhi say\nho",
                   {"-m", "other", "--boundaries", "none"}, "1\t\tsay h\ti say ho\n"},
        OptionCase{"BoundariesLinesCutAtLineEnds", "say\nhi say\nho",
                   {"-m", "other", "--boundaries", "lines"}, "1\t\tsay \thi say ho\n"},
        // Sentences end after "! " and "? ", not at the semicolon; each sentence then repeats
        // on its own instead of lying inside one long repeat.
        OptionCase{"BoundariesSentencesCutAtSentenceEnds",
                   "Wait; stop! Go on? Wait; stop! Go on? Go.",
                   {"-m", "space", "--boundaries", "sentences"},
                   "1\t\tWait; stop! \tGo on? Wait; stop! Go on? Go.\n"
                   "2\tWait; stop! \tGo on? \tWait; stop! Go on? Go.\n"},
        OptionCase{"BoundariesLinesLeaveSentencesWhole",
                   "Wait; stop! Go on? Wait; stop! Go on? Go.",
                   {"-m", "space", "--boundaries", "lines"},
                   "1\t\tWait; stop! Go on? \tWait; stop! Go on? Go.\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Characters that mean something in a format survive a round trip through it. Tabs, quotes
// and backslashes reach the rows unchanged (line ends cannot: the engine makes them blanks).
TEST(OutputEscapingTest, TabQuoteAndBackslashInEveryFormat) {
  CScratchDir dir;
  const std::string file = dir.Write("in.txt", "x\t\"q\\y x\t\"q\\y");
  const struct {
    const char* format;
    std::string expected;
  } cases[] = {
      {"tsv", "1\t\tx\\t\"q\\\\y\t x\\t\"q\\\\y\n"},
      {"csv", "id,left,phrase,right\r\n1,,\"x\t\"\"q\\y\",\" x\t\"\"q\\y\"\r\n"},
      {"json",
       "[\n{\"id\":1,\"left\":\"\",\"phrase\":\"x\\t\\\"q\\\\y\",\"right\":\" x\\t\\\"q\\\\y\"}\n]\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    const CliResult result = RunCli({"-q", "-m", "other", "-f", c.format, file});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, c.expected);
  }
}

// A context window of 15 units before and 30 after may cut a surrogate pair apart; the half
// that is left cannot be UTF-8 and prints as U+FFFD.
TEST(OutputEscapingTest, ContextCuttingASurrogatePairPrintsReplacementCharacter) {
  CScratchDir dir;
  // U+1F600 then 14 letters: the left context of the second "XY" (15 units) starts at the low
  // half. After the first "XY", 30 units end right after the high half of U+1F601.
  const std::string left = "\xF0\x9F\x98\x80" "abcdefghijklmn";
  const std::string text = left + "XY" + "-XY" + std::string(26, '.') + "\xF0\x9F\x98\x81" + "z";
  const std::string file = dir.Write("in.txt", text);
  const std::string replacement = "\xEF\xBF\xBD";
  const std::string expectedRight = "-XY" + std::string(26, '.') + replacement;
  for (const char* format : {"tsv", "json"}) {
    SCOPED_TRACE(format);
    const CliResult result = RunCli({"-q", "-m", "other", "--keep-duplicates", "-f", format, file});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr(replacement + "abcdefghijklmn"));
    EXPECT_THAT(result.out, HasSubstr(expectedRight));
    EXPECT_EQ(result.out.find("\xED"), std::string::npos) << "a surrogate was encoded as UTF-8";
  }
}

TEST(OutputEscapingTest, LoneSurrogateInUtf16InputPrintsReplacementCharacter) {
  CScratchDir dir;
  std::u16string text = u"ab\xD800 ab\xD800 ";
  const std::string file = dir.Write("in.txt", "\xFF\xFE" + Utf16Bytes(text, true));
  const CliResult result = RunCli({"-q", "-m", "other", "--keep-duplicates", file});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out,
            "1\t\tab\xEF\xBF\xBD \tab\xEF\xBF\xBD \n"
            "2\tab\xEF\xBF\xBD \tab\xEF\xBF\xBD \t\n");
}

// --- Input encodings --------------------------------------------------------------------------

struct EncodingCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> args;
};
void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }

class InputEncodingTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(InputEncodingTest, DecodesToTheSameRows) {
  CScratchDir dir;
  const std::string file = dir.Write("in.txt", GetParam().bytes);
  const CliResult result = RunCli(With(With(kCatAllRows, GetParam().args), {"-q", file}));
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, kCatRowsTsv);
  EXPECT_EQ(result.err, "");
}

const std::u16string kCat16 = u"the cat sat. the cat ran.";

INSTANTIATE_TEST_SUITE_P(
    Encodings, InputEncodingTest,
    ::testing::Values(
        EncodingCase{"Utf8NoMark", kCatText, {}},
        EncodingCase{"Utf8MarkDropped", std::string("\xEF\xBB\xBF") + kCatText, {}},
        EncodingCase{"Utf16LeByMark", "\xFF\xFE" + Utf16Bytes(kCat16, true), {}},
        EncodingCase{"Utf16BeByMark", "\xFE\xFF" + Utf16Bytes(kCat16, false), {}},
        // Read as a dropped file is: the text ends at the first U+0000.
        EncodingCase{"Utf16LeCutAtNul",
                     "\xFF\xFE" + Utf16Bytes(kCat16 + u'\0' + u"the cat again", true), {}},
        EncodingCase{"Utf8CutAtNul", kCatText + std::string(1, '\0') + "the cat \xFF", {}},
        EncodingCase{"ExplicitUtf8", kCatText, {"--encoding", "utf-8"}},
        EncodingCase{"ExplicitUtf8DropsItsMark", std::string("\xEF\xBB\xBF") + kCatText,
                     {"--encoding", "utf-8"}},
        EncodingCase{"ExplicitUtf16LeWithoutMark", Utf16Bytes(kCat16, true),
                     {"--encoding", "utf-16le"}},
        EncodingCase{"ExplicitUtf16LeDropsItsMark", "\xFF\xFE" + Utf16Bytes(kCat16, true),
                     {"--encoding", "utf-16le"}},
        EncodingCase{"ExplicitUtf16BeWithoutMark", Utf16Bytes(kCat16, false),
                     {"--encoding", "utf-16be"}},
        EncodingCase{"ExplicitUtf16BeDropsItsMark", "\xFE\xFF" + Utf16Bytes(kCat16, false),
                     {"--encoding", "utf-16be"}}),
    [](const auto& info) { return std::string(info.param.name); });

// An explicit encoding skips detection: another encoding's mark is text, not a mark.
TEST(InputEncodingTest, ExplicitEncodingDoesNotDetect) {
  CScratchDir dir;
  const std::string le = dir.Write("le.txt", "\xFF\xFE" + Utf16Bytes(kCat16, true));
  const CliResult asUtf8 = RunCli({"--encoding", "utf-8", le});
  EXPECT_EQ(asUtf8.exitCode, 2);
  EXPECT_EQ(asUtf8.err, "morivane-cli: " + le + ": invalid UTF-8 at byte offset 0\n");

  // Read big-endian, the little-endian mark is the character U+FFFE and stays in the text.
  const CliResult asBe = RunCli({"-q", "-m", "other", "--keep-duplicates", "--encoding",
                                 "utf-16be", le});
  EXPECT_EQ(asBe.exitCode, 0) << asBe.err;
  EXPECT_NE(asBe.out, "");
  EXPECT_EQ(asBe.out.find("the cat"), std::string::npos);
}

// --- Input sources ----------------------------------------------------------------------------

TEST(InputSourceTest, StandardInputWithoutFileOrWithDash) {
  for (const std::vector<std::string>& extra :
       {std::vector<std::string>{}, std::vector<std::string>{"-"}}) {
    SCOPED_TRACE(extra.empty() ? "no FILE" : "-");
    const CliResult result = RunCli(With(With(kCatAllRows, {"-q"}), extra), std::string(kCatText));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, kCatRowsTsv);
  }
}

TEST(InputSourceTest, EmptyInputGivesNoRowsInEachFormat) {
  CScratchDir dir;
  const std::string empty = dir.Write("empty.txt", "");
  const std::string onlyMark = dir.Write("mark.txt", "\xFF\xFE");
  const struct {
    const char* format;
    const char* expected;
  } cases[] = {{"tsv", ""}, {"csv", "id,left,phrase,right\r\n"}, {"json", "[]\n"}};
  for (const auto& c : cases) {
    for (const std::string& file : {empty, onlyMark}) {
      SCOPED_TRACE(std::string(c.format) + " " + file);
      const CliResult result = RunCli({"-f", c.format, file});
      EXPECT_EQ(result.exitCode, 0);
      EXPECT_EQ(result.out, c.expected);
      ExpectLogLines(result.err, 0);
      EXPECT_EQ(Lines(result.err).size(), 2u) << "no hint for an empty text: " << result.err;
    }
  }
  const CliResult fromStdin = RunCli({"-f", "json"}, std::string());
  EXPECT_EQ(fromStdin.exitCode, 0);
  EXPECT_EQ(fromStdin.out, "[]\n");
}

// A pipe named as a file (process substitution, /dev/stdin) is read like standard input.
TEST(InputSourceTest, PipeNamedAsFile) {
  CScratchDir dir;
  dir.Write("cat.txt", kCatText);
  const std::string script =
      "cat cat.txt | \"$1\" -q -m space --keep-duplicates --keep-included /dev/stdin >out.txt";
  EXPECT_EQ(RunShell(script, dir.Path()), 0);
  EXPECT_EQ(dir.Read("out.txt"), kCatRowsTsv);
}

// --- Segmenter --------------------------------------------------------------------------------

// Without an analyser every character of a clause starts a token, so an expression may begin
// inside a word: here at 京 inside 東京都. The analyser puts word starts only at word
// boundaries, so nothing begins right after 東.
TEST(SegmenterTest, NoneStartsTokensInsideWordsAutoDoesNot) {
  CScratchDir dir;
  const std::string file = dir.Write("ja.txt", "東京都に行く。京都に行く。");
  const std::vector<std::string> args = {"-q", "--keep-duplicates", "--keep-included"};
  const CliResult none = RunCli(With(args, {"--segmenter", "none", file}));
  EXPECT_EQ(none.exitCode, 0) << none.err;
  EXPECT_EQ(none.out,
            "1\t東\t京都に行く\t。京都に行く。\n"
            "2\t東京都に行く。\t京都に行く\t。\n");
  const CliResult automatic = RunCli(With(args, {"--segmenter", "auto", file}));
  EXPECT_EQ(automatic.exitCode, 0) << automatic.err;
  EXPECT_EQ(automatic.out.find("\t東\t"), std::string::npos) << automatic.out;
  EXPECT_EQ(RunCli(With(args, {file})).out, automatic.out) << "auto is the default";
}

// The analyser's clauses spread over threads in batches; the rows, the expressions and the log
// lines' count come out the same on one thread as on several (a few hundred clauses, so that
// they split).
TEST(SegmenterTest, ThreadsChangeNothingPrinted) {
  CScratchDir dir;
  std::string text;
  for (int k = 0; k < 300; ++k) {
    text += k % 3 == 0 ? "東京都に行く。" : k % 3 == 1 ? "京都で友達に会った、" : "大阪にも行く。";
    text += std::to_string(k % 7) + "日目。";
  }
  const std::string file = dir.Write("ja.txt", text);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-q", "--keep-duplicates"}, std::vector<std::string>{"-q"},
        std::vector<std::string>{"-q", "--expressions", "--scores"}}) {
    const CliResult one = RunCli(With(args, {"--threads", "1", file}));
    ASSERT_EQ(one.exitCode, 0) << one.err;
    EXPECT_GT(one.out.size(), 200u);
    for (const char* threads : {"2", "5"}) {
      const CliResult many = RunCli(With(args, {"--threads", threads, file}));
      EXPECT_EQ(many.exitCode, 0) << many.err;
      EXPECT_EQ(many.out, one.out) << threads << " threads";
    }
    EXPECT_EQ(RunCli(With(args, {file})).out, one.out) << "every core, the default";
  }
}

// --- Errors -----------------------------------------------------------------------------------

struct ErrorCase {
  const char* name;
  std::string bytes;               // written to in.txt, unless the args name another file
  std::vector<std::string> args;   // "@" stands for in.txt's path
  std::string expectedError;       // the whole line, with "@" for the path
};
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class ErrorTest : public ::testing::TestWithParam<ErrorCase> {};

// Without a byte-order mark, bytes that are not UTF-8 are offered to the detector first; when it
// cannot place them either, the error says what to do.
const std::string kNameIt =
    ", and not recognisably Shift_JIS, EUC-JP, ISO-2022-JP, GB18030, Big5 or EUC-KR either: "
    "name the encoding with --encoding";

std::string ReplaceAt(std::string text, const std::string& path) {
  for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + path.size())) {
    text.replace(at, 1, path);
  }
  return text;
}

TEST_P(ErrorTest, OneLineExitTwoNothingOnStdout) {
  CScratchDir dir;
  const std::string file = dir.Write("in.txt", GetParam().bytes);
  std::vector<std::string> args;
  for (const std::string& arg : GetParam().args) args.push_back(ReplaceAt(arg, file));
  const CliResult result = RunCli(args, std::string(kCatText));
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, ReplaceAt(GetParam().expectedError, file) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ErrorTest,
    ::testing::Values(
        ErrorCase{"MissingFile", "", {"/nonexistent/morivane/in.txt"},
                  "morivane-cli: /nonexistent/morivane/in.txt: No such file or directory"},
        ErrorCase{"Directory", "", {"/"}, "morivane-cli: /: Is a directory"},
        ErrorCase{"PathThroughAFile", "", {"@/more.txt"}, "morivane-cli: @/more.txt: Not a directory"},
        ErrorCase{"InvalidUtf8LoneContinuation", "abc\x80" "def", {"@"},
                  "morivane-cli: @: invalid UTF-8 at byte offset 3" + kNameIt},
        ErrorCase{"InvalidUtf8OffsetCountsTheMark", "\xEF\xBB\xBF" "ab\xC3(", {"@"},
                  "morivane-cli: @: invalid UTF-8 at byte offset 5"},
        ErrorCase{"InvalidUtf8Overlong", "a\xC0\xAF", {"@"},
                  "morivane-cli: @: invalid UTF-8 at byte offset 1" + kNameIt},
        ErrorCase{"InvalidUtf8EncodedSurrogate", "ab\xED\xA0\x80", {"@"},
                  "morivane-cli: @: invalid UTF-8 at byte offset 2" + kNameIt},
        ErrorCase{"InvalidUtf8TruncatedAtEnd", "ab\xE3\x81", {"@"},
                  "morivane-cli: @: invalid UTF-8 at byte offset 2" + kNameIt},
        ErrorCase{"OddUtf16ByMark", "\xFF\xFE" "a\0b"s, {"@"},
                  "morivane-cli: @: odd number of bytes for UTF-16 (5)"},
        ErrorCase{"OddUtf16Explicit", "a\0b"s, {"--encoding", "utf-16le", "@"},
                  "morivane-cli: @: odd number of bytes for UTF-16 (3)"},
        ErrorCase{"BadMode", "", {"--mode", "english", "@"},
                  "morivane-cli: --mode: 'english' is not one of ja, zh, space, other, 0, 1, 2, 3 "
                  "(see morivane-cli --help)"},
        ErrorCase{"BadModeNumber", "", {"-m", "4", "@"},
                  "morivane-cli: --mode: '4' is not one of ja, zh, space, other, 0, 1, 2, 3 "
                  "(see morivane-cli --help)"},
        ErrorCase{"BadFormat", "", {"-f", "xml", "@"},
                  "morivane-cli: --format: 'xml' is not one of tsv, csv, json "
                  "(see morivane-cli --help)"},
        ErrorCase{"BadEncoding", "", {"--encoding", "klingon", "@"},
                  "morivane-cli: --encoding: 'klingon' is not one of auto, utf-8, utf-16le, "
                  "utf-16be, shift_jis, euc-jp, iso-2022-jp, gb18030, big5, euc-kr, nor another "
                  "encoding name ICU knows (see morivane-cli --help)"},
        ErrorCase{"UndecodableShiftJis", "\x82\xA0\x82\xA2\x81 z", {"--encoding", "shift_jis", "@"},
                  "morivane-cli: @: invalid Shift_JIS (CP932) at byte offset 4"},
        ErrorCase{"BadSegmenter", "", {"--segmenter", "mecab", "@"},
                  "morivane-cli: --segmenter: 'mecab' is not one of auto, none "
                  "(see morivane-cli --help)"},
        ErrorCase{"BadBoundaries", "", {"--boundaries", "paragraphs", "@"},
                  "morivane-cli: --boundaries: 'paragraphs' is not one of none, lines, sentences "
                  "(see morivane-cli --help)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ErrorTest, InvalidUtf8OnStandardInputNamesIt) {
  const CliResult result = RunCli({"-m", "space"}, std::string("the cat\xFF"));
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err,
            "morivane-cli: (standard input): invalid UTF-8 at byte offset 7" + kNameIt + "\n");
}

TEST(ErrorTest, UnknownOptionAndSurplusArgumentAreUsageErrors) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--colour"}, std::vector<std::string>{"-H", "--no-filename"},
        std::vector<std::string>{"--mode"}}) {
    SCOPED_TRACE(args[0]);
    const CliResult result = RunCli(args, std::string(kCatText));
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_THAT(result.err, StartsWith("morivane-cli: "));
    EXPECT_EQ(Lines(result.err).size(), 1u) << result.err;
  }
}

TEST(ErrorTest, UnreadableFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads files regardless of their mode";
  CScratchDir dir;
  const std::string file = dir.Write("secret.txt", kCatText);
  std::filesystem::permissions(file, std::filesystem::perms::none);
  const CliResult result = RunCli({file});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "morivane-cli: " + file + ": Permission denied\n");
}

// A text with many short repeats, so that the rows far exceed a pipe's buffer.
std::string ManyRepeats() {
  std::string once;
  for (int i = 0; i < 20000; ++i) once += "w" + std::to_string(i) + " z. ";
  return once + once;
}

// Memory limits and sanitizers do not mix: the shadow memory alone exceeds the limit.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define MORIVANE_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define MORIVANE_UNDER_SANITIZER 1
#endif
#endif

TEST(ErrorTest, OutOfMemoryIsOneLineAndExitOne) {
#ifdef MORIVANE_UNDER_SANITIZER
  GTEST_SKIP() << "address space limits do not work under a sanitizer";
#endif
  CScratchDir dir;
  std::string text;
  for (int i = 0; i < 4000000; ++i) text += "ab ";
  dir.Write("big.txt", text);
  const int status = RunShell(
      "ulimit -v 300000 && \"$1\" -m other big.txt >out.txt 2>err.txt; echo $? >status.txt",
      dir.Path());
  (void)status;
  EXPECT_EQ(dir.Read("status.txt"), "1\n");
  EXPECT_EQ(dir.Read("err.txt"), "morivane-cli: out of memory\n");
  EXPECT_EQ(dir.Read("out.txt"), "");
}

// --- Pipes ------------------------------------------------------------------------------------

TEST(PipeTest, ReaderClosingEarlyEndsQuietlyWithZero) {
  CScratchDir dir;
  dir.Write("big.txt", ManyRepeats());
  const CliResult whole = RunCli({"-q", "-m", "other", "--keep-duplicates", dir.Path() / "big.txt"});
  ASSERT_EQ(whole.exitCode, 0);
  ASSERT_GT(whole.out.size(), 1000000u) << "the output must outgrow the pipe's buffer";

  for (const char* format : {"tsv", "json"}) {
    SCOPED_TRACE(format);
    const std::string script = std::string("{ \"$1\" -m other --keep-duplicates -f ") + format +
                               " big.txt 2>err.txt; echo $? >status.txt; } | head -c 1 >head.txt";
    EXPECT_EQ(RunShell(script, dir.Path()), 0);
    EXPECT_EQ(dir.Read("status.txt"), "0\n");
    EXPECT_EQ(dir.Read("err.txt"), "");
    EXPECT_EQ(dir.Read("head.txt").size(), 1u);
  }
}

// --- Help and version -------------------------------------------------------------------------

TEST(HelpTest, HelpAndVersionGoToStdoutWithZero) {
  const CliResult help = RunCli({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.err, "");
  for (const char* option : {"--mode", "--keep-duplicates", "--keep-included", "--boundaries",
                             "--format", "--encoding", "--segmenter", "--quiet", "--version"}) {
    EXPECT_THAT(help.out, HasSubstr(option));
  }
  const CliResult version = RunCli({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_THAT(version.out, ::testing::MatchesRegex("morivane-cli [0-9]+\\.[0-9]+\\.[0-9]+\n"));
}

// --- Log lines and the clause-mark hint -------------------------------------------------------

TEST(LogTest, QuietDropsTheLogLines) {
  CScratchDir dir;
  const std::string file = dir.Write("cat.txt", kCatText);
  const CliResult loud = RunCli(With(kCatAllRows, {file}));
  ExpectLogLines(loud.err, 4);
  EXPECT_EQ(Lines(loud.err).size(), 2u);
  const CliResult quiet = RunCli(With(kCatAllRows, {"--quiet", file}));
  EXPECT_EQ(quiet.err, "");
  EXPECT_EQ(quiet.out, loud.out);
}

struct HintCase {
  const char* name;
  std::string text;
  std::vector<std::string> args;
  std::string hint;  // empty: no hint expected
};
void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }

class ClauseMarkHintTest : public ::testing::TestWithParam<HintCase> {};

TEST_P(ClauseMarkHintTest, HintsOnlyWhereJapaneseOrChineseModeCannotWork) {
  CScratchDir dir;
  const std::string file = dir.Write("in.txt", GetParam().text);
  const std::string hintLine =
      GetParam().hint.empty()
          ? ""
          : "morivane-cli: " + file + ": no clause mark (、，。」) in the text, so " +
                GetParam().hint + " mode finds nothing; try --mode space or --mode other\n";
  const CliResult loud = RunCli(With(GetParam().args, {file}));
  EXPECT_EQ(loud.exitCode, 0);
  const std::vector<std::string> lines = Lines(loud.err);
  ASSERT_GE(lines.size(), 2u);
  const std::string afterLog = loud.err.substr(lines[0].size() + lines[1].size() + 2);
  EXPECT_EQ(afterLog, hintLine);
  // The hint is a warning, not a log line: it stays with -q.
  const CliResult quiet = RunCli(With(GetParam().args, {"-q", file}));
  EXPECT_EQ(quiet.err, hintLine);
}

INSTANTIATE_TEST_SUITE_P(
    Hints, ClauseMarkHintTest,
    ::testing::Values(
        HintCase{"EnglishInDefaultMode", kCatText, {}, "Japanese"},
        HintCase{"EnglishInChineseMode", kCatText, {"-m", "zh"}, "Chinese"},
        HintCase{"EnglishInSpaceMode", kCatText, {"-m", "space"}, ""},
        HintCase{"EnglishInOtherMode", kCatText, {"-m", "other"}, ""},
        HintCase{"JapaneseWithMarks", "猫が座った。猫が走った。", {}, ""},
        HintCase{"OnlyClosingBracketCounts", "「猫」と「猫」", {"--segmenter", "none"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morivane::testing
