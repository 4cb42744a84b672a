// The step from argv to options: every spelling of a value lands on the right setting, and the
// defaults are the desktop dialog's starting state.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_options.h"

namespace morivane::cli {
namespace {

CliOptions Parsed(const std::vector<std::string>& args) {
  const ParsedCommandLine parsed = ParseCommandLine(args);
  EXPECT_TRUE(parsed.run) << parsed.stderrText;
  return parsed.options;
}

TEST(ParseCommandLineTest, DefaultsAreTheDialogsStartingState) {
  const CliOptions options = Parsed({});
  EXPECT_EQ(options.mode, kModeJapanese);
  EXPECT_TRUE(options.removeDuplicates);
  EXPECT_TRUE(options.removeIncluded);
  EXPECT_EQ(options.boundaries, Boundaries::kNone);
  EXPECT_EQ(options.format, RowFormat::kTsv);
  EXPECT_EQ(options.encoding, "auto");
  EXPECT_TRUE(options.useAnalysers);
  EXPECT_FALSE(options.quiet);
  EXPECT_EQ(options.paths, std::vector<std::string>{"-"});
  EXPECT_FALSE(options.withFileName);
  EXPECT_EQ(options.outputPath, "");
  EXPECT_FALSE(options.byteOrderMark);
  EXPECT_EQ(options.threads, 0) << "every core the process may use";
}

TEST(ParseCommandLineTest, ModeNamesAndNumbers) {
  const struct {
    const char* value;
    LanguageMode mode;
  } cases[] = {{"ja", kModeJapanese}, {"0", kModeJapanese},        {"zh", kModeChinese},
               {"1", kModeChinese},   {"space", kModeSpaceSeparated}, {"2", kModeSpaceSeparated},
               {"other", kModeOther}, {"3", kModeOther}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Parsed({"-m", c.value}).mode, c.mode);
    EXPECT_EQ(Parsed({std::string("--mode=") + c.value}).mode, c.mode);
  }
}

TEST(ParseCommandLineTest, EveryOptionReachesItsField) {
  const CliOptions options =
      Parsed({"--keep-duplicates", "--keep-included", "-f", "json", "--encoding", "utf-16be",
              "--segmenter", "none", "-q", "-o", "rows.tsv", "--bom", "text.txt"});
  EXPECT_FALSE(options.removeDuplicates);
  EXPECT_FALSE(options.removeIncluded);
  EXPECT_EQ(options.format, RowFormat::kJson);
  EXPECT_EQ(options.encoding, "utf-16be");
  EXPECT_FALSE(options.useAnalysers);
  EXPECT_TRUE(options.quiet);
  EXPECT_EQ(options.paths, std::vector<std::string>{"text.txt"});
  EXPECT_EQ(options.outputPath, "rows.tsv");
  EXPECT_TRUE(options.byteOrderMark);

  EXPECT_EQ(Parsed({"--format=csv"}).format, RowFormat::kCsv);
  for (const auto& [name, boundaries] : kBoundaryNames) {
    EXPECT_EQ(Parsed({"--boundaries", std::string(name)}).boundaries, boundaries) << name;
  }
  EXPECT_EQ(Parsed({"--segmenter", "auto"}).useAnalysers, true);
  EXPECT_EQ(Parsed({"--threads", "1"}).threads, 1);
  EXPECT_EQ(Parsed({"--threads=" + std::to_string(kMaxThreads)}).threads, kMaxThreads);
  // A file whose name starts with a dash, after the end of the options.
  EXPECT_EQ(Parsed({"--", "-odd name"}).paths, std::vector<std::string>{"-odd name"});
}

// Any encoding the decoder knows passes as spelled; the decoder reads the spelling.
TEST(ParseCommandLineTest, EncodingNamesPassThrough) {
  for (const char* name : {"auto", "utf-8", "utf-16le", "shift_jis", "EUC-JP", "gb18030", "big5",
                           "euc-kr", "iso-2022-jp", "latin1"}) {
    EXPECT_EQ(Parsed({"--encoding", name}).encoding, name);
  }
}

// Several FILEs keep their order; the file column comes with more than one unless refused.
TEST(ParseCommandLineTest, FilesAndTheFileColumn) {
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> paths;
    bool withFileName;
  } cases[] = {
      {{}, {"-"}, false},
      {{"a"}, {"a"}, false},
      {{"-H", "a"}, {"a"}, true},
      {{"--with-filename", "-"}, {"-"}, true},
      {{"b", "a", "-"}, {"b", "a", "-"}, true},
      {{"--no-filename", "b", "a"}, {"b", "a"}, false},
  };
  for (const auto& c : cases) {
    const CliOptions options = Parsed(c.args);
    EXPECT_EQ(options.paths, c.paths);
    EXPECT_EQ(options.withFileName, c.withFileName);
  }
}

TEST(ParseCommandLineTest, RepeatedOptionTakesItsLastValue) {
  EXPECT_EQ(Parsed({"-m", "ja", "--mode", "other"}).mode, kModeOther);
  EXPECT_EQ(Parsed({"-f", "json", "-f", "csv"}).format, RowFormat::kCsv);
  EXPECT_TRUE(Parsed({"-q", "-q"}).quiet);
  EXPECT_FALSE(Parsed({"--keep-included", "--keep-included"}).removeIncluded);
}

TEST(ParseCommandLineTest, UsageErrorsStopWithTwoAndOneLine) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-m", "en"}, std::vector<std::string>{"-f", ""},
        std::vector<std::string>{"--nope"}, std::vector<std::string>{"--encoding", "klingon"},
        std::vector<std::string>{"--boundaries", "Lines"},
        std::vector<std::string>{"--threads", "0"}, std::vector<std::string>{"--threads", "two"},
        std::vector<std::string>{"--threads", std::to_string(kMaxThreads + 1)},
        std::vector<std::string>{"-H", "--no-filename", "a"}}) {
    SCOPED_TRACE(args[0]);
    const ParsedCommandLine parsed = ParseCommandLine(args);
    EXPECT_FALSE(parsed.run);
    EXPECT_EQ(parsed.exitCode, 2);
    EXPECT_EQ(parsed.stdoutText, "");
    ASSERT_FALSE(parsed.stderrText.empty());
    EXPECT_EQ(parsed.stderrText.find('\n'), parsed.stderrText.size() - 1) << parsed.stderrText;
  }
}

}  // namespace
}  // namespace morivane::cli
