#pragma once
// Marks a text the user reads in platform-free code, so that the translation tools file it in
// translations/*.ts, while the code keeps the text itself as today (the source language is the
// program's own texts: Japanese log lines, English buttons). No Qt and no code: each marker is
// its text as a UTF-16 literal ("u" "..." joins to one u"..." literal). A front end shows a
// marked text through i18n/translation.h with the same context.
//
// lupdate knows the markers as QT_TRANSLATE_NOOP and QT_TRANSLATE_N_NOOP (the -tr-function-alias
// of i18n/CMakeLists.txt); context and text must be plain literals for it to read them.

// A text under context, in a translation file's context of that name.
#define MORIVANE_TR_NOOP(context, text) u"" text
// A text with "%n" that a translation may give plural forms for (English "1 expression" /
// "2 expressions").
#define MORIVANE_TR_N_NOOP(context, text) u"" text

#include <string>
#include <string_view>

namespace morivane {

// How a front end hands the platform-free code its translation of a marked text: source as the
// marker gave it, under context; n >= 0 for a text with "%n", which the result already has
// replaced by n. A null TranslateText means the source language: the text as marked.
using TranslateText = std::u16string (*)(const char* context, std::u16string_view source, int n);

// source as translate gives it, or as marked (with "%n" replaced by n) without one.
inline std::u16string TranslatedText(TranslateText translate, const char* context,
                                     std::u16string_view source, int n = -1) {
  if (translate != nullptr) return translate(context, source, n);
  std::u16string text(source);
  if (n >= 0) {
    const std::string digits = std::to_string(n);
    for (std::size_t at = text.find(u"%n"); at != std::u16string::npos; at = text.find(u"%n", at)) {
      text.replace(at, 2, std::u16string(digits.begin(), digits.end()));
      at += digits.size();
    }
  }
  return text;
}

}  // namespace morivane
