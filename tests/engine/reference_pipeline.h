#pragma once
// A second, deliberately plain implementation of the whole extraction, written stage by stage
// with no shortcuts and no shared code with the engine: whole-suffix comparison sort, char-by-char
// prefix scan, the inclusion filter with its NUL-separated phrase buffer and binary search. Tests
// compare the engine with it field by field; benchmarks use it as the slow baseline.
//
// A collection of documents is the documents' normalised texts joined by U+0000, the one unit
// normalisation never leaves in a document. The boundary stops a repeat as a prefix stop does,
// starts no token, and ends a row's contexts; everything else treats the joined text as one.
//
// Boundaries other than none add breaks: positions b of the joined text, one just after each
// line end of a document as given (LF, CR not followed by LF, U+0085, U+2028, U+2029) and, for
// sentences, each boundary ICU's sentence break iterator finds inside the document as given,
// with the locale of the mode (ja for 0, zh for 1, root otherwise). room(x) is the distance from
// x to the first break b > x, or to the end of the text. The repeat length at a token start i is
// then, literally, the largest min(lcp(i, j), room(i), room(j)) over the other token starts j
// (0 when there is none); every stage after it reads these lengths as it reads the plain ones,
// and the entries' lcp stays the one of the suffix order.
//
// Where the engine is free to choose an order, this code fixes one and the engine must agree:
//  - the grouping sort is stable over text order, so a group's opener is its earliest occurrence;
//  - BuildRows without removeDuplicates orders entries by phrase length descending, then phrase
//    text descending, then position ascending (the empty-phrase entries come last, by position);
//  - BuildRows with removeDuplicates orders entries by position.
//
// Quadratic on purpose: a text of n characters with long repeats costs O(n^2 log n). Keep inputs
// to a few thousand characters.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "extract_options.h"
#include "kwic_row.h"

namespace morivane::reference {

// A SuffixEntry with its position as an index into the text instead of a pointer.
struct Entry {
  std::int32_t lcp = 0;
  std::int32_t repeatLen = 0;
  std::int32_t count = -1;
  std::int32_t groupId = -1;
  bool isMaximal = false;
  std::size_t index = 0;
  std::u16string phrase;

  bool operator==(const Entry&) const = default;
};

struct Row {
  std::int32_t id = 0;
  std::u16string left;
  std::u16string phrase;
  std::u16string right;
  std::u16string phrase2;
  std::u16string right2;
  std::int32_t document = 0;

  bool operator==(const Row&) const = default;
};

// A message box the run would have shown.
struct Message {
  std::u16string caption;
  std::u16string text;

  bool operator==(const Message&) const = default;
};

struct Result {
  // False when the input was empty (no document, or every one empty): the engine then keeps its
  // previous m_text, and `text` here is empty.
  bool textReplaced = false;
  std::u16string text;
  // In the order the engine leaves m_entries and m_rows.
  std::vector<Entry> entries;
  std::vector<Row> rows;
  // How many of the eight pump points the run reached.
  int pumpPoints = 0;
  std::vector<Message> messages;
};

// Runs the literal pipeline of CPhraseEngine::Extract with no analyser available, so modes 0 and
// 1 take the per-character fallback for every clause.
Result RunLiteral(std::u16string_view text, LanguageMode mode, bool removeDuplicates,
                  bool removeIncluded, Boundaries boundaries = Boundaries::kNone);
// The same over a collection of documents; a single text is a collection of one.
Result RunLiteral(const std::vector<std::u16string>& documents, LanguageMode mode,
                  bool removeDuplicates, bool removeIncluded,
                  Boundaries boundaries = Boundaries::kNone);

// BuildRows alone over an earlier result's entries, as the check box toggle does. Reorders
// r.entries and replaces r.rows.
void RebuildRows(Result& r, bool removeDuplicates);

// ---- The stages, one by one, for tests that look inside the pipeline. ----

inline constexpr std::int32_t kContextWidth = 15;
inline constexpr char16_t kBoundary = 0;

bool IsPrefixStop(char16_t c);
bool IsClauseMark(char16_t c);

// The input up to its first U+0000, with CR, LF and U+3000 turned into spaces.
std::u16string NormalizeText(std::u16string_view text);
// Every document normalised on its own, joined by kBoundary.
std::u16string NormalizeDocuments(const std::vector<std::u16string>& documents);

// A match of the clause pattern: [start, start + length) of the text.
struct Clause {
  std::size_t start = 0;
  std::size_t length = 0;

  bool operator==(const Clause&) const = default;
};
// The successive leftmost matches of "[^、，。」]+[、，。」]+", each search starting where the
// previous match ended.
std::vector<Clause> SplitClauses(std::u16string_view text);

// Token starts of a normalised text, in increasing order. Modes 0 and 1 use the per-character
// fallback in every clause, as they do when no analyser opens.
std::vector<std::size_t> TokenStarts(std::u16string_view text, LanguageMode mode);
// Token starts of joined documents: each document's own, moved to where it lies in the text.
std::vector<std::size_t> CollectionTokenStarts(std::u16string_view text, LanguageMode mode);

// Suffix order of the token starts and the lcp and repeatLen of each, in that order.
struct SuffixOrder {
  std::vector<std::size_t> starts;
  std::vector<std::int32_t> lcp;
  std::vector<std::int32_t> repeatLen;
};
SuffixOrder SortSuffixes(std::u16string_view text, std::vector<std::size_t> starts);

// The breaks of the joined, normalised documents (above), ascending, none twice.
std::vector<std::size_t> Breaks(const std::vector<std::u16string>& documents,
                                Boundaries boundaries, LanguageMode mode);
// The repeat length at each of starts (any order) over all pairs, cut at breaks (above).
std::vector<std::int32_t> CutRepeatLengths(std::u16string_view text,
                                           const std::vector<std::size_t>& starts,
                                           const std::vector<std::size_t>& breaks);

// The maximal-repeat selection over repeatLen values in text order: true for each kept entry.
std::vector<bool> SelectMaximal(const std::vector<std::int32_t>& repeatLenInTextOrder);

// The inclusion filter over entries in m_entries order; writes only count. Messages it would
// show are appended to messages.
void RemoveIncludedPhrases(std::vector<Entry>& entries, std::vector<Message>& messages);

// BuildRows over the text and its entries; reorders entries.
std::vector<Row> BuildRows(std::u16string_view text, std::vector<Entry>& entries,
                           bool removeDuplicates);

// ---- The candidates of the ranking measures, by comparing strings. ----

// One expression of the run with the inclusion filter off.
struct Candidate {
  std::int32_t group = 0;  // the run's group number
  std::u16string phrase;
  std::size_t first = 0;  // where its first occurrence starts in the joined text
  std::int32_t frequency = 0;
  std::vector<std::size_t> occurrences;  // where each occurrence starts, ascending
  // Words in modes 0, 1 and 2 (the token starts inside its first occurrence), code units else.
  std::int32_t tokens = 0;
  // The group of the longest other candidate that is a prefix of this one; 0 when none.
  std::int32_t parent = 0;
};

struct Candidates {
  std::u16string text;
  std::vector<Candidate> candidates;  // by group number
  // Every token start where some candidate is a prefix of the text from there that runs past
  // no break, ascending, and the group of the longest such candidate.
  std::vector<std::size_t> beginPositions;
  std::vector<std::int32_t> longestBeginning;
};

// The run's expressions with the inclusion filter off and the boundaries given (RunLiteral
// without it: the surviving entries, grouped), measured and nested by searching every candidate
// at every token start.
Candidates LiteralCandidates(const std::vector<std::u16string>& documents, LanguageMode mode,
                             Boundaries boundaries = Boundaries::kNone);

}  // namespace morivane::reference
