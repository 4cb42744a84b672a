#pragma once
// Which language the window and morivane-cli speak, decided in this one place for both.
//
// The rule: the messages locale as Qt reads it from the environment (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG). C, C.UTF-8, POSIX or none at all mean that no language was chosen (scripts,
// CI): the program keeps its own texts, a mix of Japanese and English, exactly. Otherwise the
// preferred languages are read in order and the first that is Japanese or English wins; a
// locale of any other language speaks English. LANGUAGE is read only when the locale is not C,
// as gettext does.

#include <string>
#include <vector>

namespace morivane::i18n {

enum class Language {
  kSource,    // no translation: the texts as written in the code
  kEnglish,
  kJapanese,
};

// The rule on its inputs: whether the messages locale is C (or POSIX), and its preferred
// languages as BCP 47 names, most preferred first ("ja-JP", "en", "de-DE").
Language LanguageFor(bool cLocale, const std::vector<std::string>& uiLanguages);

// The rule on this process's environment.
Language SystemLanguage();

// The View ▸ Language choice: the system's language or one the user named. Stored in QSettings
// under kLanguageSettingKey as "auto", "en" or "ja"; anything else reads as kAutomatic.
enum class LanguageChoice { kAutomatic, kEnglish, kJapanese };
inline constexpr char kLanguageSettingKey[] = "view/language";

LanguageChoice ChoiceFromSetting(const std::string& value);
std::string SettingOfChoice(LanguageChoice choice);
// What a choice means here: kAutomatic is SystemLanguage().
Language LanguageOf(LanguageChoice choice);

}  // namespace morivane::i18n
