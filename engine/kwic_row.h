#pragma once
// The engine's vocabulary that its callers share: the language mode a run is asked for and the
// row it hands back. Header only, with no dependency on the engine itself, so that the row
// model, the exporter and the CLI's option parser can use it without linking the engine.

#include <cstdint>
#include <string>

namespace morivane {

// The mode combo box index. Every value other than 0, 1 and 2 acts as 3.
using LanguageMode = std::int32_t;
inline constexpr LanguageMode kModeJapanese = 0;
inline constexpr LanguageMode kModeChinese = 1;
inline constexpr LanguageMode kModeSpaceSeparated = 2;
inline constexpr LanguageMode kModeOther = 3;

// One line of the result list. phrase2 and right2 are always empty from this engine. document
// is the index of the row's document in the list of documents the run was given (0 for a
// single text); left and right never reach beyond that document.
struct KwicRow {
  std::int32_t id = 0;
  std::u16string left;
  std::u16string phrase;
  std::u16string right;
  std::u16string phrase2;
  std::u16string right2;
  std::int32_t document = 0;
};

}  // namespace morivane
