// morivane-cli's ranking measures end to end: --scores' columns in each format, numbers that
// read back exactly, the paper's C-value example as a file, keyness against --reference files,
// every --sort order, and the usage and input errors.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "model/expression_scores.h"

namespace morivane::testing {
namespace {

// Space-separated text in which expressions repeat within and across the two halves.
constexpr char kFirst[] =
    "the cat sat on the mat and the cat ran to the dog and a dog sat on the mat ";
constexpr char kSecond[] = "and the cat ran to the cat and a dog ran and the dog sat on the cat ";
constexpr char kReference[] = "the dog and the cat. a dog ran to the mat. the dog sat on a dog";

std::vector<std::string> Fields(const std::string& line, char separator = '\t') {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = line.find(separator, start);
    fields.push_back(line.substr(start, end - start));
    if (end == std::string::npos) return fields;
    start = end + 1;
  }
}

std::vector<std::vector<std::string>> Table(const std::string& tsv) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : Lines(tsv)) rows.push_back(Fields(line));
  return rows;
}

std::string Shortest(double value) {
  char digits[32];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  return std::string(digits, end);
}

double Number(const std::string& field) {
  double value = 0;
  std::from_chars(field.data(), field.data() + field.size(), value);
  return value;
}

class ScoresTest : public ::testing::Test {
 protected:
  CScratchDir dir;
  std::string first = dir.Write("first.txt", kFirst);
  std::string second = dir.Write("second.txt", kSecond);
  std::string reference = dir.Write("reference.txt", kReference);

  CliResult Run(std::vector<std::string> more) {
    std::vector<std::string> args = {"-m", "space", "--expressions", "--keep-included"};
    args.insert(args.end(), more.begin(), more.end());
    return RunCli(args);
  }
};

TEST_F(ScoresTest, SixColumnsAfterTheFourEmptyOrNullWhereTheyDoNotApply) {
  const CliResult tsv = Run({"--scores", first});
  ASSERT_EQ(tsv.exitCode, 0) << tsv.err;
  const auto rows = Table(tsv.out);
  ASSERT_GT(rows.size(), 3u);
  for (const std::vector<std::string>& row : rows) {
    ASSERT_EQ(row.size(), 10u) << row[0];
    EXPECT_NE(row[4], "");  // c_value
    EXPECT_NE(row[5], "");  // arf
    // One text: no dispersion over documents; no reference: no keyness.
    for (std::size_t f = 6; f < 10; ++f) EXPECT_EQ(row[f], "") << row[0] << " field " << f;
  }

  const CliResult csv = Run({"--scores", "-f", "csv", first});
  const std::vector<std::string> lines = Lines(csv.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0],
            "expression,frequency,range,length,c_value,arf,dp_norm,ref_count,log_likelihood,log_ratio\r");
  EXPECT_EQ(Fields(lines[1], ',').size(), 10u);

  const std::vector<std::string> dog = Fields(Lines(Run({"--scores", "--match", "^dog $", first}).out).at(0));
  const CliResult json = Run({"--scores", "-f", "json", "--match", "^dog $", first});
  EXPECT_EQ(json.out, "[\n{\"expression\":\"dog \",\"frequency\":" + dog[1] + ",\"range\":1,\"length\":4,"
                      "\"c_value\":" + dog[4] + ",\"arf\":" + dog[5] +
                      ",\"dp_norm\":null,\"ref_count\":null,\"log_likelihood\":null,\"log_ratio\":null}\n]\n");

  // Without --scores, --expressions is as it was.
  EXPECT_EQ(Table(Run({first}).out).front().size(), 4u);
}

// Frantzi, Ananiadou & Mima's example, each candidate between words found nowhere else.
TEST_F(ScoresTest, ThePapersCValueExampleAsAFile) {
  const std::pair<const char*, int> terms[] = {
      {"ADENOID CYSTIC BASAL CELL CARCINOMA", 5}, {"CYSTIC BASAL CELL CARCINOMA", 6},
      {"ULCERATED BASAL CELL CARCINOMA", 7},      {"RECURRENT BASAL CELL CARCINOMA", 5},
      {"CIRCUMSCRIBED BASAL CELL CARCINOMA", 3},  {"BASAL CELL CARCINOMA", 958},
  };
  std::u16string text;
  char16_t filler = u'\u4E00';
  for (const auto& [term, count] : terms) {
    for (int k = 0; k < count; ++k) {
      text += filler++;
      text += u' ';
      text += Utf16(term);
      text += u' ';
    }
  }
  text += filler;
  const std::string file = dir.Write("terms.txt", Utf16Bytes(text, true));
  const CliResult result = Run({"--scores", "--encoding", "utf-16le", "--sort", "c-value", file});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  std::map<std::string, std::string> cValue;
  std::vector<std::string> order;
  for (const std::vector<std::string>& row : Table(result.out)) {
    cValue[row[0]] = row[4];
    order.push_back(row[0]);
  }
  EXPECT_EQ(cValue["BASAL CELL CARCINOMA "], Shortest(std::log2(3.0) * (984 - 26.0 / 5)));
  EXPECT_EQ(cValue["BASAL CELL CARCINOMA "].substr(0, 8), "1551.361");
  EXPECT_EQ(cValue["ADENOID CYSTIC BASAL CELL CARCINOMA "], Shortest(std::log2(5.0) * 5));
  EXPECT_EQ(cValue["CYSTIC BASAL CELL CARCINOMA "], "12");
  EXPECT_EQ(cValue["ULCERATED BASAL CELL CARCINOMA "], "14");
  EXPECT_EQ(cValue["RECURRENT BASAL CELL CARCINOMA "], "10");
  EXPECT_EQ(cValue["CIRCUMSCRIBED BASAL CELL CARCINOMA "], "6");
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.front(), "BASAL CELL CARCINOMA ");
}

TEST_F(ScoresTest, KeynessAgainstReferenceFilesAndDispersionOverTheTexts) {
  const std::string half = dir.Write("half.txt", "the dog sat on the mat");
  const CliResult result = Run({"--scores", "--reference", reference, "--reference", half, first, second});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const double c = static_cast<double>(std::string(kFirst).size() + std::string(kSecond).size());
  const double d = static_cast<double>(std::string(kReference).size() + std::string("the dog sat on the mat").size());
  std::map<std::string, std::vector<std::string>> byText;
  int negatives = 0;
  for (const std::vector<std::string>& row : Table(result.out)) {
    ASSERT_EQ(row.size(), 10u);
    byText[row[0]] = row;
    EXPECT_NE(row[6], "") << row[0];  // two documents: DP applies
    const double a = Number(row[1]), b = Number(row[7]);
    EXPECT_EQ(row[8], Shortest(LogLikelihood(a, b, c, d))) << row[0];
    EXPECT_EQ(row[9], Shortest(LogRatio(a, b, c, d))) << row[0];
    // Signed: negative where the texts use it less than the reference.
    EXPECT_EQ(Number(row[8]) < 0, a / c < b / d) << row[0];
    negatives += a / c < b / d;
  }
  EXPECT_GT(negatives, 0);
  // Occurrences at word starts of either reference file, none across the two.
  ASSERT_TRUE(byText.count("dog "));
  // "dog and", "dog ran", "dog sat" and the other file's "dog sat"; not the last, with no blank.
  EXPECT_EQ(byText["dog "][7], "4");
  ASSERT_TRUE(byText.count("the cat "));
  EXPECT_EQ(byText["the cat "][7], "0");  // "the cat." ends at a stop, not a blank
  // None in the reference: Log Ratio counts half a one; G² is positive.
  EXPECT_EQ(byText["the cat "][9], Shortest(std::log2((Number(byText["the cat "][1]) / c) / (0.5 / d))));
  EXPECT_GT(Number(byText["the cat "][8]), 0);
}

// The reference is cut where the texts are: with --boundaries lines its "the red fox " that runs
// across a line end counts no more than the texts' would.
TEST_F(ScoresTest, TheReferenceIsReadWithTheRunsBoundaries) {
  const std::string texts = dir.Write("fox.txt", "the red fox\nthe red fox\n");
  const std::string cut = dir.Write("cut.txt", "the red\nfox the red fox\n");
  struct Case {
    const char* boundaries;
    const char* referenceCount;
  };
  for (const Case& c : {Case{"none", "2"}, Case{"lines", "1"}, Case{"sentences", "1"}}) {
    const CliResult result = Run({"--scores", "--boundaries", c.boundaries, "--reference", cut,
                                  "--match", "^the red fox $", texts});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto rows = Table(result.out);
    ASSERT_EQ(rows.size(), 1u) << result.out;
    const std::vector<std::string>& fox = rows[0];
    EXPECT_EQ(fox[0], "the red fox ") << c.boundaries;
    EXPECT_EQ(fox[1], "2") << c.boundaries;
    EXPECT_EQ(fox[7], c.referenceCount) << c.boundaries;
    EXPECT_EQ(fox[8], Shortest(LogLikelihood(2, Number(c.referenceCount), 24, 24))) << c.boundaries;
    EXPECT_EQ(fox[9], Shortest(LogRatio(2, Number(c.referenceCount), 24, 24))) << c.boundaries;
  }
}

TEST_F(ScoresTest, EverySortOrderWithTiesInTheListOrder) {
  const std::vector<std::string> common = {"--scores", "--reference", reference, first, second};
  std::vector<std::string> args = {"--sort", "frequency"};
  args.insert(args.end(), common.begin(), common.end());
  const auto listOrder = Table(Run(args).out);
  std::vector<std::string> plain = common;
  EXPECT_EQ(Table(Run(plain).out), listOrder);  // frequency is the default
  struct Order {
    const char* name;
    std::size_t field;
    bool ascending;
  };
  const Order orders[] = {{"c-value", 4, false}, {"arf", 5, false}, {"dp", 6, true},
                          {"keyness", 8, false}, {"length", 3, false}, {"range", 2, false}};
  for (const Order& order : orders) {
    auto expected = listOrder;
    std::stable_sort(expected.begin(), expected.end(), [&](const auto& x, const auto& y) {
      const double a = Number(x[order.field]), b = Number(y[order.field]);
      return order.ascending ? a < b : a > b;
    });
    std::vector<std::string> sorted = {"--sort", order.name};
    sorted.insert(sorted.end(), common.begin(), common.end());
    const CliResult result = Run(sorted);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(Table(result.out), expected) << order.name;
    EXPECT_NE(expected, listOrder) << order.name << " orders nothing differently here";
  }
  // The rows are not the expressions': --sort leaves them as they are.
  EXPECT_EQ(RunCli({"-m", "space", "--sort", "length", first}).out, RunCli({"-m", "space", first}).out);
}

TEST_F(ScoresTest, ScoresDependOnNeitherListingOption) {
  const auto all = Table(Run({"--scores", "--reference", reference, first, second}).out);
  std::map<std::string, std::vector<std::string>> byText;
  for (const auto& row : all) byText[row[0]] = row;
  const CliResult filtered = RunCli({"-m", "space", "--expressions", "--scores", "--keep-duplicates",
                                     "--reference", reference, first, second});
  const auto rows = Table(filtered.out);
  ASSERT_FALSE(rows.empty());
  ASSERT_LT(rows.size(), all.size());  // the inclusion filter dropped some
  for (const auto& row : rows) EXPECT_EQ(row, byText[row[0]]) << row[0];
}

TEST_F(ScoresTest, UsageAndInputErrorsAreOneLine) {
  const std::string empty = dir.Write("empty.txt", "");
  const std::string notUtf8 = dir.Write("latin.txt", "caf\xE9");
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  const Case cases[] = {
      {{"--sort", "sideways", first},
       "morivane-cli: --sort: 'sideways' is not one of frequency, c-value, arf, dp, keyness, length, "
       "range (see morivane-cli --help)"},
      {{"--sort", "keyness", first},
       "morivane-cli: --sort keyness needs a reference corpus (--reference FILE)"},
      {{"--reference", dir.Path().string() + "/missing.txt", first},
       "morivane-cli: " + dir.Path().string() + "/missing.txt: No such file or directory"},
      {{"--reference", empty, first}, "morivane-cli: " + empty + ": the reference corpus holds no text"},
      {{"--encoding", "utf-8", "--reference", notUtf8, first},
       "morivane-cli: " + notUtf8 + ": invalid UTF-8 at byte offset 3"},
  };
  for (const Case& c : cases) {
    const CliResult result = Run(c.args);
    EXPECT_EQ(result.exitCode, 2) << c.line;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, c.line + "\n");
  }
}

}  // namespace
}  // namespace morivane::testing
