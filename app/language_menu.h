#pragma once
// View ▸ Language: Automatic (the locale's language, i18n/language.h), English or 日本語. The
// choice applies at once (the translations are swapped and every widget hears LanguageChange)
// and is remembered in QSettings, read at the next start before the window is built.

#include <QMenu>

#include "language.h"

namespace morivane {

inline constexpr char kLanguageMenuName[] = "languageMenu";

// The remembered choice (kAutomatic when none is), and the language it gives.
i18n::LanguageChoice SavedLanguageChoice();
void SaveLanguageChoice(i18n::LanguageChoice choice);

// Loads the translations of the remembered choice (application start).
void UseSavedLanguage();

// Adds the Language submenu to view, with the remembered choice checked; a new choice is saved
// and applied. window owns the connection.
QMenu* AddLanguageMenu(QMenu* view, QWidget* window);

// The submenu's own texts (its title, Automatic) in the current language; the languages keep
// their own names. Null does nothing.
void RetranslateLanguageMenu(QMenu* menu);

}  // namespace morivane
