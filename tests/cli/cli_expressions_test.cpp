// morivane-cli's expression list and filters, end to end: --expressions in each format, the
// filters on both outputs, the context width, the count line, and bad values.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "cli_runner.h"

namespace morivane::testing {
namespace {

using ::testing::MatchesRegex;

// Space-separated, inclusion filter off: expressions of several frequencies and lengths.
constexpr char kText[] =
    "the cat sat on the mat and the cat ran to the dog and a dog sat on the mat and the cat ran "
    "to the cat and a dog ran ";
const std::vector<std::string> kSpaceKeepIncluded = {"-m", "space", "--keep-included"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

std::string CountLine(const std::string& err) {
  const std::vector<std::string> lines = Lines(err);
  return lines.size() >= 2 ? lines[1] : "";
}

TEST(ExpressionsOutputTest, EachFormatInListOrder) {
  CScratchDir dir;
  const std::string file = dir.Write("in.txt", kText);
  const auto run = [&](const std::vector<std::string>& more) {
    return RunCli(With(With(kSpaceKeepIncluded, {"--expressions", "--min-count", "2",
                                                 "--max-length", "10"}),
                       With(more, {file})));
  };
  const CliResult tsv = run({});
  EXPECT_EQ(tsv.exitCode, 0) << tsv.err;
  EXPECT_EQ(tsv.out,
            "dog \t3\t1\t4\n"
            "and a dog \t2\t1\t10\n"
            "the cat \t2\t1\t8\n"
            "to the \t2\t1\t7\n"
            "a dog \t2\t1\t6\n"
            "cat \t2\t1\t4\n");
  EXPECT_EQ(CountLine(tsv.err), "6 個抽出しました。");

  const CliResult csv = run({"-f", "csv"});
  EXPECT_EQ(csv.out,
            "expression,frequency,range,length\r\n"
            "dog ,3,1,4\r\n"
            "and a dog ,2,1,10\r\n"
            "the cat ,2,1,8\r\n"
            "to the ,2,1,7\r\n"
            "a dog ,2,1,6\r\n"
            "cat ,2,1,4\r\n");
  const CliResult json = run({"-f", "json", "--match", "^a"});
  EXPECT_EQ(json.out,
            "[\n"
            "{\"expression\":\"and a dog \",\"frequency\":2,\"range\":1,\"length\":10},\n"
            "{\"expression\":\"a dog \",\"frequency\":2,\"range\":1,\"length\":6}\n"
            "]\n");
  EXPECT_EQ(CountLine(json.err), "2 個抽出しました。");
}

TEST(ExpressionsOutputTest, FrequencyDoesNotDependOnTheDuplicatesOption) {
  CScratchDir dir;
  const std::string file = dir.Write("in.txt", kText);
  const CliResult removed = RunCli(With(kSpaceKeepIncluded, {"--expressions", file}));
  const CliResult kept = RunCli(With(kSpaceKeepIncluded, {"--expressions", "--keep-duplicates", file}));
  EXPECT_EQ(removed.out, kept.out);
  EXPECT_EQ(Lines(removed.out).size(), 16u);
}

// Filters pick rows by their expression; ids stay as the unfiltered run numbered them.
struct RowFilterCase {
  const char* name;
  std::vector<std::string> args;
  std::string expectedIds;  // the first column of the rows, space-separated
};
void PrintTo(const RowFilterCase& c, std::ostream* os) { *os << c.name; }

class RowFilterTest : public ::testing::TestWithParam<RowFilterCase> {};

TEST_P(RowFilterTest, RowsOfPassingExpressionsWithTheirIds) {
  CScratchDir dir;
  const std::string file = dir.Write("in.txt", kText);
  const CliResult all = RunCli(With(kSpaceKeepIncluded, {"--keep-duplicates", file}));
  const CliResult result =
      RunCli(With(With(kSpaceKeepIncluded, {"--keep-duplicates"}), With(GetParam().args, {file})));
  ASSERT_EQ(result.exitCode, 0) << result.err;
  std::string ids;
  for (const std::string& line : Lines(result.out)) {
    // Every printed row is a row of the unfiltered run, unchanged.
    EXPECT_NE(all.out.find(line + "\n"), std::string::npos) << line;
    ids += (ids.empty() ? "" : " ") + line.substr(0, line.find('\t'));
  }
  EXPECT_EQ(ids, GetParam().expectedIds);
  EXPECT_EQ(CountLine(result.err), std::to_string(Lines(result.out).size()) + " 個抽出しました。");
}

INSTANTIATE_TEST_SUITE_P(
    Filters, RowFilterTest,
    ::testing::Values(
        RowFilterCase{"MinCountThree", {"--min-count", "3"}, "27 28 29"},
        RowFilterCase{"LengthWindow", {"--min-length", "6", "--max-length", "7"}, "21 22 23 24"},
        RowFilterCase{"MinRangeTwoOnOneFile", {"--min-range", "2"}, ""},
        RowFilterCase{"MatchRegex", {"--match", "^a\\s"}, "23 24"},
        RowFilterCase{"MatchIsAnywhere", {"--match", "mat and"}, "1 2 3 4 5 6 7 8"},
        RowFilterCase{"AllTogether", {"--match", "dog", "--min-count", "2", "--max-length", "9"},
                      "23 24 27 28 29"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContextTest, WidthSetsLeftAndTwiceThatRight) {
  CScratchDir dir;
  const std::string file = dir.Write("cat.txt", "the cat sat. the cat ran.");
  const CliResult result =
      RunCli({"-m", "space", "--keep-duplicates", "--keep-included", "--context", "2", file});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out,
            "1\t\tthe cat \tsat.\n"
            "2\t. \tthe cat \tran.\n"
            "3\te \tcat \tsat.\n"
            "4\te \tcat \tran.\n");
  // The default is 15.
  const CliResult standard = RunCli({"-m", "space", "--keep-duplicates", "--keep-included", file});
  const CliResult fifteen =
      RunCli({"-m", "space", "--keep-duplicates", "--keep-included", "--context", "15", file});
  EXPECT_EQ(standard.out, fifteen.out);
}

struct BadValueCase {
  const char* name;
  std::vector<std::string> args;
  std::string lineStart;
};
void PrintTo(const BadValueCase& c, std::ostream* os) { *os << c.name; }

class BadValueTest : public ::testing::TestWithParam<BadValueCase> {};

TEST_P(BadValueTest, OneLineExitTwoNothingOnStdout) {
  const CliResult result = RunCli(With({"-m", "space"}, GetParam().args), std::string(kText));
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, "");
  ASSERT_EQ(Lines(result.err).size(), 1u) << result.err;
  EXPECT_EQ(result.err.rfind(GetParam().lineStart, 0), 0u) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    BadValues, BadValueTest,
    ::testing::Values(
        BadValueCase{"MinCountZero", {"--min-count", "0"}, "morivane-cli: --min-count: "},
        BadValueCase{"MinCountNegative", {"--min-count", "-2"}, "morivane-cli: --min-count: "},
        BadValueCase{"MinCountNotANumber", {"--min-count", "two"}, "morivane-cli: --min-count: "},
        BadValueCase{"MinCountTooLarge", {"--min-count", "9999999999"}, "morivane-cli: --min-count: "},
        BadValueCase{"MinLengthNegative", {"--min-length", "-1"}, "morivane-cli: --min-length: "},
        BadValueCase{"MaxLengthNotANumber", {"--max-length", "4x"}, "morivane-cli: --max-length: "},
        BadValueCase{"MinRangeZero", {"--expressions", "--min-range", "0"}, "morivane-cli: --min-range: "},
        BadValueCase{"InvalidPattern", {"--match", "(dog"},
                     "morivane-cli: --match: invalid pattern: U_REGEX_MISMATCHED_PAREN"},
        BadValueCase{"InvalidPatternWithExpressions", {"--expressions", "--match", "[a-"},
                     "morivane-cli: --match: invalid pattern: "},
        BadValueCase{"PatternNotUtf8", {"--match", "\xFF"}, "morivane-cli: --match: invalid UTF-8"},
        BadValueCase{"ContextZero", {"--context", "0"}, "morivane-cli: --context: "},
        BadValueCase{"ContextOverAThousand", {"--context", "1001"}, "morivane-cli: --context: "},
        BadValueCase{"ContextNotANumber", {"--context", "wide"}, "morivane-cli: --context: "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContextTest, AThousandIsAllowed) {
  const CliResult result = RunCli({"-m", "space", "--context", "1000"}, std::string(kText));
  EXPECT_EQ(result.exitCode, 0) << result.err;
}

// The expression list against a plain count of the rows of a --keep-duplicates run, through
// the real binary, on random texts: frequency, range and order.
TEST(ExpressionsOutputTest, AgreesWithACountOfKeptRowsOnRandomTexts) {
  CScratchDir dir;
  std::mt19937 rng(11);
  const std::vector<std::string> pieces = {"a", "b", "c", " ", ",", ".", "日", "本", "、", "。"};
  for (int round = 0; round < 25; ++round) {
    std::vector<std::string> words(1 + rng() % 5);
    for (std::string& w : words) {
      for (std::size_t k = 1 + rng() % 4; k > 0; --k) w += pieces[rng() % pieces.size()];
    }
    std::string text;
    for (std::size_t n = 20 + rng() % 200; n > 0; --n) text += words[rng() % words.size()];
    const std::string file = dir.Write("random.txt", text);
    const std::string mode = std::vector<std::string>{"ja", "zh", "space", "other"}[rng() % 4];
    const bool keepIncluded = rng() % 2 == 0;
    std::vector<std::string> common = {"-m", mode, "--segmenter", "none"};
    if (keepIncluded) common.push_back("--keep-included");

    const CliResult rows = RunCli(With(common, {"--keep-duplicates", "-f", "json", file}));
    const CliResult listed = RunCli(With(common, {"--expressions", "-f", "json", file}));
    ASSERT_EQ(rows.exitCode, 0) << rows.err;
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    // Phrases as JSON strings, so escapes compare as they are.
    std::map<std::string, int> count;
    for (const std::string& line : Lines(rows.out)) {
      const std::size_t at = line.find(",\"phrase\":");
      if (at == std::string::npos) continue;
      const std::size_t end = line.find(",\"right\":", at);
      ++count[line.substr(at + 10, end - at - 10)];
    }
    struct Item {
      int frequency;
      std::u16string text;  // for the order: code units
      std::string json;
    };
    std::vector<Item> items;
    for (const auto& [json, n] : count) items.push_back({n, Utf16(json.substr(1, json.size() - 2)), json});
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
      return std::tuple(-a.frequency, -static_cast<long>(a.text.size()), a.text) <
             std::tuple(-b.frequency, -static_cast<long>(b.text.size()), b.text);
    });
    std::string expected = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
      // The alphabet has no character that JSON escapes, so the text is the phrase.
      expected += (i ? ",\n" : "\n") + std::string("{\"expression\":") + items[i].json +
                  ",\"frequency\":" + std::to_string(items[i].frequency) +
                  ",\"range\":1,\"length\":" + std::to_string(items[i].text.size()) + "}";
    }
    expected += items.empty() ? "]\n" : "\n]\n";
    ASSERT_EQ(listed.out, expected) << "mode " << mode << " text [" << text << "]";
  }
}

}  // namespace
}  // namespace morivane::testing
