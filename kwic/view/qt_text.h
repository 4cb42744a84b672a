#pragma once
// The one bridge between the engine's UTF-16 text and Qt's. QString holds UTF-16 code units
// too, so both ways copy the units as they are: nothing is validated, lone surrogates and U+0000
// pass through, and no length is changed.

#include <QString>
#include <string>
#include <string_view>

namespace morivane {

inline QString ToQString(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

inline std::u16string ToU16(const QString& text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                        static_cast<std::size_t>(text.size()));
}

// The units of text without a copy. Valid while text lives and is not changed.
inline std::u16string_view ToU16View(const QString& text) {
  return std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                             static_cast<std::size_t>(text.size()));
}

}  // namespace morivane
