// The language rule on its inputs, and the translated texts the window and the CLI share, read
// from the translations built into the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "language.h"
#include "model/report_lines.h"
#include "model/run_progress.h"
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

}  // namespace
}  // namespace morivane::i18n
