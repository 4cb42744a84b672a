#pragma once
// Every set of characters the engine treats specially, each written once. Membership is by
// UTF-16 code unit, so a set holds BMP characters only, and a surrogate never belongs to one.
// The tests' reference pipeline keeps its own copies on purpose: an oracle that read these
// would agree with any mistake made here.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace morivane {

// A fixed set of code units. Contains is one look-up in a bit per code unit (8 KiB per set,
// built at compile time), with no branch to mispredict on ordinary text; units gives the same
// set as a string.
template <char16_t... Units>
struct CharSet {
  static constexpr char16_t kUnits[] = {Units...};
  static constexpr std::u16string_view units{kUnits, sizeof...(Units)};
  static constexpr std::array<std::uint64_t, 1024> kBits = [] {
    std::array<std::uint64_t, 1024> bits{};
    ((bits[Units >> 6] |= std::uint64_t{1} << (Units & 63)), ...);
    return bits;
  }();
  static constexpr bool Contains(char16_t c) { return (kBits[c >> 6] >> (c & 63)) & 1; }
  // This set with more units.
  template <char16_t... More>
  using With = CharSet<Units..., More...>;
};

// Normalisation ends a document at its first U+0000, so no normalised document holds one; that
// makes it the one unit that can mark where one document of a collection ends and the next
// begins in the joined text without being mistaken for a document's own character.
inline constexpr char16_t kTextEnd = u'\0';
inline constexpr char16_t kDocumentBoundary = kTextEnd;

// Normalisation turns each of these (LF, CR, IDEOGRAPHIC SPACE) into a plain space.
using FoldedBlanks = CharSet<u'\n', u'\r', u'\u3000'>;
inline constexpr char16_t kFoldedBlankReplacement = u' ';

// A repeat never runs across one of these when both occurrences share it.
using PrefixStops = CharSet<u',', u'.', u'\u201C', u'\u201D', u'\u3001', u'\u3002', u'\u300D',
                            u'\uFF0C', u'\uFF1B'>;

// The marks that end a clause in Japanese and Chinese modes; text without any gives no rows there.
using ClauseMarks = CharSet<u'\u3001', u'\uFF0C', u'\u3002', u'\u300D'>;
inline constexpr std::u16string_view kClauseMarks = ClauseMarks::units;

// Inside a clause these start no token, and the character after one may start a token.
using ClauseWordSeparators = CharSet<u' ', u'\u3001', u'\uFF0C', u'\u300C'>;

// In space-separated text (mode 2) a word starts after one of these, and a phrase must end on one.
using WordBoundaries = CharSet<u' ', u',', u'.', u'!', u'?'>;

// In "other" mode (3) these never begin an expression; every other character does.
using OtherModeSkipped = CharSet<u' ', u'\u300C', u'!', u'?'>;

// Where a common prefix of two suffixes must stop: a shared prefix stop or a document
// boundary, which behaves as a prefix stop (that never starts a token).
using RepeatStops = PrefixStops::With<kDocumentBoundary>;

constexpr bool IsFoldedBlank(char16_t c) { return FoldedBlanks::Contains(c); }
constexpr bool IsPrefixStop(char16_t c) { return PrefixStops::Contains(c); }
constexpr bool IsRepeatStop(char16_t c) { return RepeatStops::Contains(c); }
constexpr bool IsClauseMark(char16_t c) { return ClauseMarks::Contains(c); }
constexpr bool IsClauseWordSeparator(char16_t c) { return ClauseWordSeparators::Contains(c); }
constexpr bool IsWordBoundary(char16_t c) { return WordBoundaries::Contains(c); }
constexpr bool IsOtherModeSkipped(char16_t c) { return OtherModeSkipped::Contains(c); }

// The clause pattern, "[^marks]+[marks]+" over the clause marks, for a regex over wide
// characters (one per code unit). None of the marks is special inside a bracket expression.
inline std::wstring ClausePattern() {
  const std::wstring marks(kClauseMarks.begin(), kClauseMarks.end());
  return L"[^" + marks + L"]+[" + marks + L"]+";
}

}  // namespace morivane
