#pragma once
// The engine's vocabulary that its callers share: the language mode a run is asked for and the
// row it hands back. Header only, with no dependency on the engine itself, so that the row
// model, the exporter and the CLI's option parser can use it without linking the engine.

#include <cstdint>
#include <string_view>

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
//
// The five texts are views, not copies: they view a text owned by whoever made the row, which
// keeps it alive, unchanged, for as long as the row itself is valid. The engine's rows view a
// copy of its run's text that lives as long as the rows do (see CPhraseEngine::RowsHandedOver);
// whoever makes rows of its own keeps their text alive at least as long as those rows.
struct KwicRow {
  std::int32_t id = 0;
  std::int32_t document = 0;  // beside id, where it costs no space
  // The group number of the row's expression (see SuffixEntry::groupId): rows of equal phrases
  // share it, so a row finds its expression without comparing strings. 0 for no group.
  std::int32_t group = 0;
  std::u16string_view left;
  std::u16string_view phrase;
  std::u16string_view right;
  std::u16string_view phrase2;
  std::u16string_view right2;
};

}  // namespace morivane
