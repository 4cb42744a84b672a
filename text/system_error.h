#pragma once
// The words for a failure the system reports by errno, in the user's language, for every error
// line and message box that names one (a file that cannot be read, an output that cannot be
// written). Without a translation they are the C library's own words (std::strerror), as every
// such line has always said; with one, the common errors are said in its language, and the
// rare ones stay in the C library's words.
//
// POSIX, no Qt. Never throws, apart from std::bad_alloc.

#include <string>
#include <string_view>

#include "translatable.h"

namespace morivane {

// The context of the errors' texts in the translation files.
inline constexpr char kSystemErrorContext[] = "SystemErrors";

// errno error's words: std::strerror(error) when translate is null; otherwise, for a common
// error, its words through translate (whose source texts are the C library's words under C).
std::string SystemErrorText(int error, TranslateText translate = nullptr);

// The same for an error known only by the C library's words under C ("Permission denied"), as
// Qt's file classes report it: through translate when the words are a common error's,
// otherwise as they are.
std::string SystemErrorWords(std::string_view words, TranslateText translate);

}  // namespace morivane
