// morivane-cli's --analysis and --save-analysis, end to end with the real binary: a saved run
// comes back without its files, the command line wins over the file's settings, the settings
// the command line has no option for pass through, and every failure is one line and exit 2
// with the analysis file whole or untouched.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analysis_file.h"
#include "cli_runner.h"

namespace morivane::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr char kJa[] = "猫が座った。猫が走った。犬が座った。犬が走った。";
constexpr char kEn[] = "the cat sat. the cat ran. the dog sat. the dog ran.";

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

Analysis Opened(const CScratchDir& dir, const std::string& name) {
  Analysis analysis;
  EXPECT_EQ(ReadAnalysis(dir.Read(name), analysis), "");
  return analysis;
}

TEST(CliAnalysis, ASavedRunComesBackWithoutItsFilesRowsAndExpressionsAlike) {
  CScratchDir dir;
  const std::string ja = dir.Write("ja.txt", std::string("\xEF\xBB\xBF") + kJa);
  const std::string enBytes = "\xFF\xFE" + Utf16Bytes(Utf16(kEn), true);
  const std::string en = dir.Write("en.txt", enBytes);
  const std::string saved = (dir.Path() / "work.morivane").string();
  const std::vector<std::string> settings = {"-q", "-m", "other", "--keep-duplicates",
                                             "--context", "4", "--min-count", "2"};
  for (const std::vector<std::string>& output :
       {std::vector<std::string>{}, std::vector<std::string>{"--expressions", "-f", "csv"}}) {
    const CliResult direct = RunCli(With(With(settings, output), {ja, en}));
    ASSERT_EQ(direct.exitCode, 0) << direct.err;
    ASSERT_FALSE(direct.out.empty());
    const CliResult saving =
        RunCli(With(With(settings, output), {ja, en, "--save-analysis", saved}));
    ASSERT_EQ(saving.exitCode, 0) << saving.err;
    EXPECT_EQ(saving.out, direct.out);

    std::filesystem::rename(ja, ja + ".moved");
    std::filesystem::rename(en, en + ".moved");
    const CliResult reopened = RunCli(With({"-q", "--analysis", saved}, output));
    std::filesystem::rename(ja + ".moved", ja);
    std::filesystem::rename(en + ".moved", en);
    ASSERT_EQ(reopened.exitCode, 0) << reopened.err;
    EXPECT_EQ(reopened.out, direct.out);
  }
  const Analysis analysis = Opened(dir, "work.morivane");
  ASSERT_EQ(analysis.sources.size(), 2u);
  EXPECT_EQ(analysis.sources[0].name, ja);
  EXPECT_EQ(analysis.sources[0].encoding, "UTF-8");
  EXPECT_EQ(analysis.sources[1].encoding, "UTF-16LE");
  ASSERT_TRUE(analysis.sources[1].original);
  EXPECT_EQ(*analysis.sources[1].original, OriginalOf(enBytes));
  EXPECT_EQ(analysis.sources[1].text, Utf16(kEn));
  EXPECT_EQ(analysis.settings.mode, kModeOther);
  EXPECT_FALSE(analysis.settings.removeDuplicates);
  EXPECT_TRUE(analysis.settings.removeIncluded);
  EXPECT_EQ(analysis.settings.contextWidth, 4);
  EXPECT_EQ(analysis.settings.filter.minFrequency, 2);
}

TEST(CliAnalysis, OptionsOnTheCommandLineOverrideTheFilesSettings) {
  CScratchDir dir;
  const std::string en = dir.Write("en.txt", kEn);
  const std::string saved = (dir.Path() / "a.morivane").string();
  ASSERT_EQ(RunCli({"-q", "-m", "space", "--context", "3", "--min-count", "4", "--match", "cat",
                    en, "--save-analysis", saved})
                .exitCode,
            0);
  // Each override against the direct run with the file's settings and that one option.
  const std::vector<std::vector<std::string>> overrides = {
      {"--context", "9"}, {"--min-count", "2"}, {"-m", "other"}, {"--match", "dog"},
      {"--keep-included"}, {"--no-filename"},  {"-H"},
  };
  for (const std::vector<std::string>& override : overrides) {
    const CliResult direct = RunCli(With(
        {"-q", "-m", "space", "--context", "3", "--min-count", "4", "--match", "cat", en},
        override));
    const CliResult reopened = RunCli(With({"-q", "--analysis", saved}, override));
    ASSERT_EQ(reopened.exitCode, 0) << reopened.err;
    EXPECT_EQ(reopened.out, direct.out) << override[0];
  }
  // And the file's settings without an override really are the saved ones, not the defaults.
  EXPECT_NE(RunCli({"-q", "--analysis", saved}).out, RunCli({"-q", "-m", "space", en}).out);
}

TEST(CliAnalysis, SettingsTheCommandLineHasNoOptionForPassFromAnOpenedFileToASavedOne) {
  CScratchDir dir;
  Analysis analysis;
  analysis.sources.push_back({"en.txt", "UTF-8", Utf16(kEn), OriginalOf(kEn)});
  AnalysisSettings& s = analysis.settings;
  s.mode = kModeSpaceSeparated;
  s.boundaries = TextBoundaries::kSentences;
  s.needsLetter = true;
  s.stopWords = AnalysisText{"stop.txt", "UTF-8", u"the\n", std::nullopt};
  s.reference.push_back({"ref.txt", "EUC-JP", u"参照", OriginalOf("x")});
  s.listSort = {KwicOrder::kPhraseAscending, {-1, -1, 0}};
  s.tableSort = {ExpressionColumn::kLogLikelihood, false};
  s.selectedExpressions = {u"the cat"};
  s.hiddenColumns = {ExpressionColumn::kLength};
  std::string bytes, problem;
  ASSERT_TRUE(WriteAnalysis(analysis, bytes, problem)) << problem;
  const std::string opened = dir.Write("in.morivane", bytes);
  const std::string saved = (dir.Path() / "out.morivane").string();

  const CliResult run =
      RunCli({"-q", "--analysis", opened, "--context", "6", "--save-analysis", saved});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  Analysis expected = analysis;
  expected.settings.contextWidth = 6;
  const Analysis resaved = Opened(dir, "out.morivane");
  EXPECT_EQ(resaved.sources, expected.sources);
  EXPECT_EQ(resaved.settings, expected.settings);
}

// The saved table comes back in --expressions: keyness against the reference corpus stored in
// the file (its own file gone), in the table's saved order unless --sort says otherwise.
TEST(CliAnalysis, TheSavedTablesReferenceAndOrderComeBackInExpressions) {
  CScratchDir dir;
  const std::string en = dir.Write("en.txt", kEn);
  const std::string ref = dir.Write("ref.txt", "the cat ate. a dog sat. the dog ran. a cat ran.");
  const std::string saved = (dir.Path() / "work.morivane").string();
  const std::vector<std::string> base = {"-q", "-m", "space", "--keep-included",
                                         "--expressions", "--scores"};
  const CliResult direct = RunCli(With(base, {"--reference", ref, en, "--save-analysis", saved}));
  ASSERT_EQ(direct.exitCode, 0) << direct.err;
  ASSERT_THAT(direct.out, HasSubstr("\t"));

  std::filesystem::rename(ref, ref + ".moved");
  const CliResult reopened = RunCli({"-q", "--analysis", saved, "--expressions", "--scores"});
  std::filesystem::rename(ref + ".moved", ref);
  ASSERT_EQ(reopened.exitCode, 0) << reopened.err;
  EXPECT_EQ(reopened.out, direct.out);

  struct Case {
    ExpressionColumn column;
    bool ascending;
    std::vector<std::string> sameAs;  // the options of a direct run in the same order
  };
  const std::vector<Case> cases = {
      {ExpressionColumn::kLogLikelihood, false, {"--sort", "keyness"}},
      {ExpressionColumn::kDpNorm, true, {"--sort", "dp"}},
      {ExpressionColumn::kLength, false, {"--sort", "length"}},
  };
  Analysis analysis = Opened(dir, "work.morivane");
  ASSERT_EQ(analysis.settings.reference.size(), 1u);
  for (const Case& c : cases) {
    analysis.settings.tableSort = {c.column, c.ascending};
    std::string bytes, problem;
    ASSERT_TRUE(WriteAnalysis(analysis, bytes, problem)) << problem;
    const std::string sorted = dir.Write("sorted.morivane", bytes);
    const CliResult expected = RunCli(With(With(base, {"--reference", ref, en}), c.sameAs));
    const CliResult fromFile = RunCli({"-q", "--analysis", sorted, "--expressions", "--scores"});
    ASSERT_EQ(fromFile.exitCode, 0) << fromFile.err;
    EXPECT_EQ(fromFile.out, expected.out) << static_cast<int>(c.column);
    // --sort on the command line wins over the saved order.
    const CliResult overridden = RunCli(
        {"-q", "--analysis", sorted, "--expressions", "--scores", "--sort", "frequency"});
    EXPECT_EQ(overridden.out, direct.out) << static_cast<int>(c.column);
  }
}

TEST(CliAnalysis, EachFailureIsOneLineAndExitTwoAndLeavesTheAnalysisFileAsItWas) {
  CScratchDir dir;
  const std::string en = dir.Write("en.txt", kEn);
  const std::string sjis = dir.Write("bad.txt", "\x82\xA0\xFF\xFF");
  const std::string good = (dir.Path() / "good.morivane").string();
  ASSERT_EQ(RunCli({"-q", en, "--save-analysis", good}).exitCode, 0);
  const std::string goodBytes = dir.Read("good.morivane");
  const std::string cut = dir.Write("cut.morivane", goodBytes.substr(0, goodBytes.size() - 22));
  const std::string kept = dir.Write("kept.morivane", "an earlier analysis");

  struct Case {
    std::vector<std::string> args;
    std::string line;  // the start of the one line on stderr
  };
  const std::vector<Case> cases = {
      {{"--analysis", cut}, "morivane-cli: " + cut + ": not a ZIP archive, or cut short"},
      {{"--analysis", (dir.Path() / "none.morivane").string()}, "morivane-cli: "},
      {{"--analysis", en}, "morivane-cli: " + en + ": not a ZIP archive"},
      {{"--analysis", good, en}, "morivane-cli: --analysis takes the texts from the analysis file"},
      {{en, "--save-analysis", "-"}, "morivane-cli: --save-analysis needs a file"},
      {{en, "--save-analysis", (dir.Path() / "no/such/dir/x.morivane").string()},
       "morivane-cli: " + (dir.Path() / "no/such/dir/x.morivane").string() + ": "},
      // A run that fails on its input writes no analysis: the earlier one stays.
      {{"--encoding", "utf-8", sjis, "--save-analysis", kept}, "morivane-cli: " + sjis + ": "},
  };
  for (const Case& c : cases) {
    const CliResult result = RunCli(c.args);
    EXPECT_EQ(result.exitCode, 2) << c.line;
    EXPECT_THAT(result.err, StartsWith(c.line));
    EXPECT_EQ(Lines(result.err).size(), 1u) << result.err;
    EXPECT_EQ(result.out, "");
  }
  EXPECT_EQ(dir.Read("kept.morivane"), "an earlier analysis");
  EXPECT_EQ(dir.Read("good.morivane"), goodBytes);
  // No temporary file is left beside them.
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
    ++files;
  }
  EXPECT_EQ(files, 5u);
}

}  // namespace
}  // namespace morivane::testing
