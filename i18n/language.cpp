#include "language.h"

#include <QLocale>
#include <QStringList>

namespace morivane::i18n {

namespace {

bool Names(const std::string& tag, const char* language) {
  // "ja", "ja-JP", "ja_JP.UTF-8": the language is what comes before the first separator.
  const std::size_t end = tag.find_first_of("-_.@");
  return tag.compare(0, end, language) == 0;
}

}  // namespace

Language LanguageFor(bool cLocale, const std::vector<std::string>& uiLanguages) {
  if (cLocale) return Language::kSource;
  for (const std::string& tag : uiLanguages) {
    if (Names(tag, "ja")) return Language::kJapanese;
    if (Names(tag, "en")) return Language::kEnglish;
    if (tag == "C" || tag == "POSIX") return Language::kSource;
  }
  return Language::kEnglish;
}

Language SystemLanguage() {
  // Qt reads LC_ALL, LC_MESSAGES and LANG for the locale, and LANGUAGE for the preferred list
  // (which it also reads under C, where gettext would not: hence the C test first).
  const QLocale system = QLocale::system();
  std::vector<std::string> tags;
  for (const QString& tag : system.uiLanguages()) tags.push_back(tag.toStdString());
  return LanguageFor(system.language() == QLocale::C, tags);
}

LanguageChoice ChoiceFromSetting(const std::string& value) {
  if (value == "en") return LanguageChoice::kEnglish;
  if (value == "ja") return LanguageChoice::kJapanese;
  return LanguageChoice::kAutomatic;
}

std::string SettingOfChoice(LanguageChoice choice) {
  switch (choice) {
    case LanguageChoice::kEnglish: return "en";
    case LanguageChoice::kJapanese: return "ja";
    case LanguageChoice::kAutomatic: break;
  }
  return "auto";
}

Language LanguageOf(LanguageChoice choice) {
  switch (choice) {
    case LanguageChoice::kEnglish: return Language::kEnglish;
    case LanguageChoice::kJapanese: return Language::kJapanese;
    case LanguageChoice::kAutomatic: break;
  }
  return SystemLanguage();
}

}  // namespace morivane::i18n
