// The language rule on its inputs, and the translated texts the window and the CLI share, read
// from the translations built into the program.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "analysis_file.h"
#include "file_bytes.h"
#include "language.h"
#include "model/report_lines.h"
#include "model/run_progress.h"
#include "system_error.h"
#include "text_decoder.h"
#include "translatable.h"
#include "translation.h"

namespace morivane::i18n {
namespace {

struct RuleCase {
  const char* name;
  bool cLocale;
  std::vector<std::string> uiLanguages;
  Language expected;
};

TEST(LanguageRule, JapaneseEnglishOrTheSourceTexts) {
  const RuleCase cases[] = {
      {"C, C.UTF-8, POSIX or nothing", true, {"C"}, Language::kSource},
      {"C with LANGUAGE=ja, which gettext ignores too", true, {"ja"}, Language::kSource},
      {"ja_JP.UTF-8", false, {"ja-JP", "ja-Jpan-JP", "ja"}, Language::kJapanese},
      {"en_US.UTF-8", false, {"en-US", "en-Latn-US", "en"}, Language::kEnglish},
      {"de_DE.UTF-8: any other language", false, {"de-DE", "de-Latn-DE", "de"},
       Language::kEnglish},
      {"LANGUAGE=fr:ja: the first one there is", false, {"fr", "ja", "ja-JP"},
       Language::kJapanese},
      {"LANGUAGE=en:ja", false, {"en", "ja"}, Language::kEnglish},
      {"no preferred language at all", false, {}, Language::kEnglish},
  };
  for (const RuleCase& c : cases) {
    EXPECT_EQ(LanguageFor(c.cLocale, c.uiLanguages), c.expected) << c.name;
  }
}

TEST(LanguageChoice, SettingRoundTripsAndUnknownIsAutomatic) {
  for (LanguageChoice choice :
       {LanguageChoice::kAutomatic, LanguageChoice::kEnglish, LanguageChoice::kJapanese}) {
    EXPECT_EQ(ChoiceFromSetting(SettingOfChoice(choice)), choice);
  }
  EXPECT_EQ(ChoiceFromSetting("fr"), LanguageChoice::kAutomatic);
  EXPECT_EQ(LanguageOf(LanguageChoice::kJapanese), Language::kJapanese);
}

// The report lines through the front ends' translation, in each language; English chooses the
// plural form by the number.
TEST(TranslatedLines, ReportLinesInEachLanguage) {
  struct LineCase {
    Language language;
    std::u16string timing, one, eleven, cancel, stage;
  };
  const LineCase cases[] = {
      {Language::kSource, u"0.012000秒かかりました。\r\n", u"1 個抽出しました。\r\n",
       u"11 個抽出しました。\r\n", u"キャンセルしました。\r\n", u"接尾辞の整列"},
      {Language::kEnglish, u"0.012000 s\r\n", u"1 expression extracted.\r\n",
       u"11 expressions extracted.\r\n", u"Cancelled.\r\n", u"Sorting suffixes"},
      {Language::kJapanese, u"0.012000秒かかりました。\r\n", u"1 個抽出しました。\r\n",
       u"11 個抽出しました。\r\n", u"キャンセルしました。\r\n", u"接尾辞の整列"},
  };
  for (const LineCase& c : cases) {
    ASSERT_TRUE(UseLanguage(c.language));
    EXPECT_EQ(FormatTimingLine(0.012, &TranslateMarked), c.timing);
    EXPECT_EQ(FormatCountLine(1, &TranslateMarked), c.one);
    EXPECT_EQ(FormatCountLine(11, &TranslateMarked), c.eleven);
    EXPECT_EQ(FormatCancelLine(&TranslateMarked), c.cancel);
    EXPECT_EQ(StageLabel(ExtractStage::kSuffixOrder, &TranslateMarked), c.stage);
  }
  UseLanguage(Language::kSource);
}

TEST(TranslatedLines, CliTextsAndUnknownTexts) {
  ASSERT_TRUE(UseLanguage(Language::kJapanese));
  EXPECT_EQ(Translate("morivane-cli", "(standard input)"), "(標準入力)");
  // A text no translation file has stays as it is.
  EXPECT_EQ(Translate("morivane-cli", "no such text %n", nullptr, 3), "no such text 3");
  UseLanguage(Language::kSource);
  EXPECT_EQ(Translate("morivane-cli", "(standard input)"), "(standard input)");
}

std::u16string ReversedPattern(const char*, std::u16string_view, int) {
  return u"「%2」は %1 で 😀 100% %3";
}

TEST(TranslatedUtf8, FillsEachNumberOnceInTheTranslationsOrder) {
  // An argument is never read for numbers itself, a number without an argument stays, and a
  // character outside the BMP comes out as four bytes of UTF-8.
  EXPECT_EQ(TranslatedUtf8(&ReversedPattern, "Any", u"%1 then %2", {"a%2", "b"}),
            "「b」は a%2 で 😀 100% %3");
  EXPECT_EQ(TranslatedUtf8(nullptr, "Any", u"%1 then %2", {"a", "b"}), "a then b");
}

// The errors the system error table names, as the C library words them under C.
constexpr int kCommonErrors[] = {ENOENT, EACCES, EPERM,  EISDIR, ENOTDIR, EFBIG, ENOSPC,
                                 EDQUOT, EROFS,  ENAMETOOLONG, ELOOP, EMFILE, ENFILE, EIO,
                                 ENOMEM, EXDEV,  ETXTBSY, EBUSY, ENXIO};

TEST(SystemErrors, TheSourceTextsAreTheCLibrarysWordsAndTheTranslationsFollowTheLanguage) {
  // The program never sets a C locale of the environment's, so std::strerror speaks C: the
  // source texts must be exactly its words, or lines under C would change.
  ASSERT_TRUE(UseLanguage(Language::kSource));
  for (int error : kCommonErrors) {
    EXPECT_EQ(SystemErrorText(error, &TranslateMarked), std::strerror(error)) << error;
    EXPECT_EQ(SystemErrorWords(std::strerror(error), &TranslateMarked), std::strerror(error));
  }
  ASSERT_TRUE(UseLanguage(Language::kJapanese));
  EXPECT_EQ(SystemErrorText(ENOENT, &TranslateMarked), "そのようなファイルやフォルダーはありません");
  EXPECT_EQ(SystemErrorWords("Permission denied", &TranslateMarked), "アクセス権がありません");
  for (int error : kCommonErrors) {
    EXPECT_NE(SystemErrorText(error, &TranslateMarked), std::strerror(error)) << error;
  }
  // A rare error keeps the C library's words; words Qt gave that are no error's stay as they are.
  EXPECT_EQ(SystemErrorText(EDOM, &TranslateMarked), std::strerror(EDOM));
  EXPECT_EQ(SystemErrorWords("Unknown error", &TranslateMarked), "Unknown error");
  // Without a translate, always the C library's words.
  EXPECT_EQ(SystemErrorText(ENOENT), std::strerror(ENOENT));
  UseLanguage(Language::kSource);
}

TEST(ModuleProblems, FileDecodingAndAnalysisProblemsInEachLanguage) {
  struct ProblemCase {
    Language language;
    std::string missing, folder, invalid, unknownEncoding, empty, notZip;
  };
  const ProblemCase cases[] = {
      {Language::kSource, "No such file or directory", "Is a directory",
       "invalid UTF-8 at byte offset 2", "unknown encoding 'klingon'", "the file is empty",
       "not a ZIP archive, or cut short (its end record is missing)"},
      {Language::kEnglish, "No such file or directory", "Is a directory",
       "invalid UTF-8 at byte offset 2", "unknown encoding 'klingon'", "the file is empty",
       "not a ZIP archive, or cut short (its end record is missing)"},
      {Language::kJapanese, "そのようなファイルやフォルダーはありません", "フォルダーです",
       "バイト位置 2 に不正な UTF-8 があります", "不明なエンコーディング「klingon」",
       "ファイルが空です",
       "ZIP アーカイブではないか、途中で切れています（終端レコードがありません）"},
  };
  for (const ProblemCase& c : cases) {
    ASSERT_TRUE(UseLanguage(c.language));
    EXPECT_EQ(ReadFileBytes("/nonexistent/morivane", {}, &TranslateMarked).problem, c.missing);
    EXPECT_EQ(ReadFileBytes("/", {}, &TranslateMarked).problem, c.folder);
    EXPECT_EQ(DecodeText("ab\xFF", "utf-8", 100, &TranslateMarked).problem, c.invalid);
    EXPECT_EQ(DecodeText("ab", "klingon", 100, &TranslateMarked).problem, c.unknownEncoding);
    Analysis analysis;
    EXPECT_EQ(ReadAnalysis("", analysis, &TranslateMarked), c.empty);
    EXPECT_EQ(ReadAnalysis("plain text, not an archive", analysis, &TranslateMarked), c.notZip);
  }
  UseLanguage(Language::kSource);
}

}  // namespace
}  // namespace morivane::i18n
