#pragma once
// Every set of characters the engine treats specially, each written once. A set is a string of
// UTF-16 code units; membership is by code unit, so a set can only hold BMP characters, and a
// surrogate never belongs to one. The tests' reference pipeline keeps its own copies on purpose:
// an oracle that read these would agree with any mistake made here.

#include <string>
#include <string_view>

namespace morivane {

// Normalisation turns each of these (LF, CR, IDEOGRAPHIC SPACE) into a plain space.
inline constexpr std::u16string_view kFoldedBlanks = u"\n\r\u3000";
inline constexpr char16_t kFoldedBlankReplacement = u' ';

// A repeat never runs across one of these when both occurrences share it.
inline constexpr std::u16string_view kPrefixStops =
    u",.\u201C\u201D\u3001\u3002\u300D\uFF0C\uFF1B";

// The marks that end a clause in Japanese and Chinese modes; text without any gives no rows there.
inline constexpr std::u16string_view kClauseMarks = u"\u3001\uFF0C\u3002\u300D";

// Inside a clause these start no token, and the character after one may start a token.
inline constexpr std::u16string_view kClauseWordSeparators = u" \u3001\uFF0C\u300C";

// In space-separated text (mode 2) a word starts after one of these, and a phrase must end on one.
inline constexpr std::u16string_view kWordBoundaries = u" ,.!?";

// In "other" mode (3) these never begin an expression; every other character does.
inline constexpr std::u16string_view kOtherModeSkipped = u" \u300C!?";

// Whether c is one of the units of set. Small constant sets: the compiler unrolls the loop.
constexpr bool IsIn(std::u16string_view set, char16_t c) {
  for (char16_t member : set) {
    if (member == c) return true;
  }
  return false;
}

inline bool IsFoldedBlank(char16_t c) { return IsIn(kFoldedBlanks, c); }
inline bool IsPrefixStop(char16_t c) { return IsIn(kPrefixStops, c); }
inline bool IsClauseMark(char16_t c) { return IsIn(kClauseMarks, c); }
inline bool IsClauseWordSeparator(char16_t c) { return IsIn(kClauseWordSeparators, c); }
inline bool IsWordBoundary(char16_t c) { return IsIn(kWordBoundaries, c); }
inline bool IsOtherModeSkipped(char16_t c) { return IsIn(kOtherModeSkipped, c); }

// The clause pattern, "[^marks]+[marks]+" over the clause marks, for a regex over wide
// characters (one per code unit). None of the marks is special inside a bracket expression.
inline std::wstring ClausePattern() {
  const std::wstring marks(kClauseMarks.begin(), kClauseMarks.end());
  return L"[^" + marks + L"]+[" + marks + L"]+";
}

}  // namespace morivane
