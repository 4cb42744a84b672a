#pragma once
// The texts of the window and morivane-cli in the language of language.h, from the translation
// files built into the program (translations/*.ts as compiled .qm resources), so an installed
// and an uninstalled binary read the same. No Qt in this header: morivane-cli and the
// platform-free texts use it with standard strings.
//
// One language at a time for the whole process. UseLanguage is called on the main thread: the
// CLI at its start, the window before it is built and again whenever View ▸ Language changes
// (its widgets then hear LanguageChange). Translate may be called from any thread; a text read
// while the language changes is in the old language or the new one.

#include <string>
#include <string_view>

#include "language.h"

namespace morivane::i18n {

// Loads the program's translations for language, and Qt's own (its dialogs' buttons, from the
// system's Qt translations) when language is Japanese; installs them in the QCoreApplication if
// one exists, replacing those of an earlier call, so that tr() follows. kSource removes them.
// Returns false if a translation could not be loaded (the texts stay as written).
bool UseLanguage(Language language);

// The language of the last UseLanguage (kSource before any call).
Language CurrentLanguage();

// source (UTF-8, as marked in the code) under context, in the current language; source itself
// where there is no translation. With n >= 0, "%n" becomes n in digits, after a plural form for
// n is chosen. Same arguments as QCoreApplication::translate, so that lupdate reads calls of it.
std::string Translate(const char* context, const char* source, const char* disambiguation = nullptr,
                      int n = -1);

// A text marked with MORIVANE_TR_NOOP or MORIVANE_TR_N_NOOP (translatable.h), as the
// platform-free code returns it, under the marker's context.
std::u16string TranslateMarked(const char* context, std::u16string_view source, int n = -1);

}  // namespace morivane::i18n
