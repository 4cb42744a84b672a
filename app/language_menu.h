#pragma once
// View ▸ Language: Automatic (the locale's language, i18n/language.h), English or 日本語. The
// choice is remembered in QSettings and read at the next start, before the window is built: the
// window does not change language while it is open, and says so when the choice is made.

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
// and a message box owned by window says when it applies.
QMenu* AddLanguageMenu(QMenu* view, QWidget* window);

}  // namespace morivane
