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

#include <initializer_list>
#include <span>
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

// source as TranslatedText gives it, in UTF-8, with %1 ... %9 replaced by args in order, each
// inserted as it is (a file's name, a number, a text already in the language) and never read
// for markers itself. For the problems the platform-free modules report as UTF-8 lines.
inline std::string TranslatedUtf8(TranslateText translate, const char* context,
                                  std::u16string_view source,
                                  std::span<const std::string_view> args) {
  const std::u16string text = TranslatedText(translate, context, source);
  std::string pattern;
  pattern.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;  // a translation has no lone surrogates; none reaches the user either
    }
    if (c < 0x80) {
      pattern += static_cast<char>(c);
    } else if (c < 0x800) {
      pattern += static_cast<char>(0xC0 | (c >> 6));
      pattern += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      pattern += static_cast<char>(0xE0 | (c >> 12));
      pattern += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      pattern += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      pattern += static_cast<char>(0xF0 | (c >> 18));
      pattern += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      pattern += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      pattern += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  std::string line;
  line.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const std::size_t index = i + 1 < pattern.size() ? std::size_t(pattern[i + 1] - '1') : 9;
    if (pattern[i] == '%' && index < args.size()) {
      line += args[index];
      ++i;
    } else {
      line += pattern[i];
    }
  }
  return line;
}

inline std::string TranslatedUtf8(TranslateText translate, const char* context,
                                  std::u16string_view source,
                                  std::initializer_list<std::string_view> args = {}) {
  return TranslatedUtf8(translate, context, source,
                        std::span<const std::string_view>(args.begin(), args.size()));
}

}  // namespace morivane
