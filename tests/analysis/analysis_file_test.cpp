// The analysis file kept and read back: everything a user set up comes back, and the run it
// stands for shows the same rows, expressions, filter and selection.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analysis_file.h"
#include "analysis_testing.h"
#include "sha256.h"
#include "zip_archive.h"

namespace morivane {
namespace {

using ::testing::HasSubstr;
using namespace morivane::testing;

TEST(AnalysisFile, RealTextsInThreeEncodingsComeBackWithEverySettingAndTheSameRun) {
  const Analysis saved = RealAnalysis();
  ASSERT_EQ(saved.sources[0].encoding, "UTF-8");
  ASSERT_EQ(saved.sources[1].encoding, "Shift_JIS (CP932)");
  ASSERT_EQ(saved.sources[2].encoding, "UTF-16LE");
  const AnalysisSettings defaults;
  // Every setting differs from a new window's, so a setting that is not kept shows.
  EXPECT_NE(saved.settings.mode, defaults.mode);
  EXPECT_NE(saved.settings.segmenter, defaults.segmenter);
  EXPECT_NE(saved.settings.boundaries, defaults.boundaries);
  EXPECT_NE(saved.settings.removeDuplicates, defaults.removeDuplicates);
  EXPECT_NE(saved.settings.removeIncluded, defaults.removeIncluded);
  EXPECT_NE(saved.settings.contextWidth, defaults.contextWidth);
  EXPECT_NE(saved.settings.filter.minFrequency, defaults.filter.minFrequency);
  EXPECT_NE(saved.settings.filter.minLength, defaults.filter.minLength);
  EXPECT_NE(saved.settings.filter.maxLength, defaults.filter.maxLength);
  EXPECT_NE(saved.settings.filter.minRange, defaults.filter.minRange);
  EXPECT_NE(saved.settings.filter.pattern, defaults.filter.pattern);
  EXPECT_NE(saved.settings.needsLetter, defaults.needsLetter);
  EXPECT_NE(saved.settings.stopWords, defaults.stopWords);
  EXPECT_NE(saved.settings.reference, defaults.reference);
  EXPECT_NE(saved.settings.listSort, defaults.listSort);
  EXPECT_NE(saved.settings.tableSort, defaults.tableSort);
  EXPECT_NE(saved.settings.tableShown, defaults.tableShown);
  EXPECT_NE(saved.settings.selectedExpressions, defaults.selectedExpressions);
  EXPECT_NE(saved.settings.hiddenColumns, defaults.hiddenColumns);
  const RunView savedRun = RunOf(saved);
  ASSERT_FALSE(savedRun.rows.empty());

  std::string bytes, problem;
  ASSERT_TRUE(WriteAnalysis(saved, bytes, problem)) << problem;
  Analysis opened;
  ASSERT_EQ(ReadAnalysis(bytes, opened), "");

  EXPECT_EQ(opened.sources, saved.sources);
  EXPECT_EQ(opened.settings, saved.settings);
  EXPECT_EQ(opened.programVersion, MORIVANE_TEST_VERSION);
  EXPECT_THAT(opened.savedAt, ::testing::MatchesRegex("20[0-9-]+T[0-9:]+Z"));
  EXPECT_EQ(RunOf(opened), savedRun);

  // Saved again, the file still says the same.
  std::string again;
  ASSERT_TRUE(WriteAnalysis(opened, again, problem)) << problem;
  Analysis reopened;
  ASSERT_EQ(ReadAnalysis(again, reopened), "");
  EXPECT_EQ(reopened.sources, saved.sources);
  EXPECT_EQ(reopened.settings, saved.settings);
}

TEST(AnalysisFile, TheArchiveHoldsTheDocumentedEntriesWithTheOriginalFilesRecorded) {
  const Analysis saved = RealAnalysis();
  std::string bytes, problem;
  ASSERT_TRUE(WriteAnalysis(saved, bytes, problem)) << problem;
  std::vector<analysis_detail::ZipEntry> entries;
  ASSERT_EQ(analysis_detail::ReadZip(bytes, entries), "");
  std::vector<std::string> names;
  for (const auto& entry : entries) names.push_back(entry.name);
  EXPECT_THAT(names, ::testing::ElementsAre("manifest.json", "settings.json", "sources/1.txt",
                                          "sources/2.txt", "sources/3.txt", "stop-words/1.txt",
                                          "reference/1.txt", "reference/2.txt"));
  // The Shift_JIS document is stored as UTF-8, the same bytes as the UTF-8 one, while its
  // original's record is of the Shift_JIS bytes.
  EXPECT_EQ(entries[2].bytes, ReadResource("sample-ja.txt"));
  EXPECT_EQ(entries[3].bytes, entries[2].bytes);
  EXPECT_THAT(entries[0].bytes, HasSubstr(Sha256Hex(entries[2].bytes)));
  EXPECT_THAT(entries[0].bytes,
              HasSubstr(Sha256Hex(Reencode(ReadResource("sample-ja.txt"), "SHIFT_JIS"))));
  EXPECT_THAT(entries[0].bytes, HasSubstr("\"format\": \"morivane-analysis\""));
  EXPECT_THAT(entries[0].bytes, HasSubstr("\"version\": 2"));
}

TEST(AnalysisFile, AnEmptyAnalysisAndTheDefaultsRoundTrip) {
  Analysis saved;
  std::string bytes, problem;
  ASSERT_TRUE(WriteAnalysis(saved, bytes, problem)) << problem;
  Analysis opened;
  opened.sources.push_back({"left over", "", u"x", std::nullopt});
  ASSERT_EQ(ReadAnalysis(bytes, opened), "");
  EXPECT_TRUE(opened.sources.empty());
  EXPECT_EQ(opened.settings, AnalysisSettings{});
}

TEST(AnalysisFile, ALoneSurrogateIsStoredAsAReplacementCharacter) {
  Analysis saved;
  saved.sources.push_back({"typed", "", std::u16string(u"ab") + char16_t(0xD800) + u"cd", {}});
  std::string bytes, problem;
  ASSERT_TRUE(WriteAnalysis(saved, bytes, problem)) << problem;
  Analysis opened;
  ASSERT_EQ(ReadAnalysis(bytes, opened), "");
  EXPECT_EQ(opened.sources[0].text, u"ab\uFFFDcd");
}

TEST(AnalysisFile, Sha256IsTheStandardOne) {
  EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(AnalysisFile, EntryNamesThatLeaveTheArchiveAreRefused) {
  using analysis_detail::IsSafeEntryName;
  for (const char* name : {"sources/1.txt", "manifest.json", "a/b/c", "..x", "x.."}) {
    EXPECT_TRUE(IsSafeEntryName(name)) << name;
  }
  for (const char* name : {"", "/etc/passwd", "../x", "sources/../../x", "a/./b", "a//b", "a/",
                           "..", "a\\..\\b", "C:evil"}) {
    EXPECT_FALSE(IsSafeEntryName(name)) << name;
  }
}

}  // namespace
}  // namespace morivane
