#pragma once
// An analysis: everything needed to see the same table and the same rows again, anywhere (the
// texts themselves and every setting), and nothing that a run recomputes in seconds (no suffix
// order, no rows). Plain data shared by the command line and the window; analysis_file.h turns
// it into the bytes of a NAME.morivane file and back.
//
// Some settings belong to features a front end may not offer (the command line has no table,
// no selection and no sort of the list); they are carried as they are, so a file saved where
// they exist loses nothing when opened and saved again where they do not.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kwic_row.h"
#include "model/context_width.h"
#include "model/expression_filter.h"
#include "model/expression_table.h"
#include "model/kwic_sort.h"

namespace morivane {

// The size and SHA-256 of a file's bytes as they were read, before decoding. A record only:
// a text read from Shift_JIS cannot be checked against them without the file itself.
struct OriginalBytes {
  std::uint64_t size = 0;
  std::string sha256;  // 64 lowercase hexadecimal digits

  bool operator==(const OriginalBytes&) const = default;
};

// One text kept inside the file: a document of the collection, the stop-word list or a document
// of the reference corpus. The text is stored as UTF-8, so a lone surrogate comes back as
// U+FFFD (UTF-8 cannot carry one); every other text comes back unit for unit.
struct AnalysisText {
  std::string name;      // as the user gave it (a path, or a name for typed text); UTF-8
  std::string encoding;  // the encoding it was read in ("Shift_JIS (CP932)"); empty for typed text
  std::u16string text;
  std::optional<OriginalBytes> original;  // none for text that came from no file

  bool operator==(const AnalysisText&) const = default;
};

enum class SegmenterChoice { kAuto, kNone };               // the analysers, or one per character
enum class TextBoundaries { kNone, kLines, kSentences };  // where expressions may not reach across

// The list's order: the order last applied (none since the rows came) and the per-column states
// the next header click reads (kwic/model/kwic_sort.h).
struct ListSort {
  std::optional<KwicOrder> order;
  KwicSortState states = kKwicSortStateInitial;

  bool operator==(const ListSort&) const = default;
};

// The expression table's order: a column of ExpressionColumn (model/expression_table.h), or
// none for the list's own order (most frequent first), which a new table starts in.
struct TableSort {
  std::optional<ExpressionColumn> column;
  bool ascending = false;

  bool operator==(const TableSort&) const = default;
};

struct AnalysisSettings {
  LanguageMode mode = kModeJapanese;  // 0..3
  SegmenterChoice segmenter = SegmenterChoice::kAuto;
  TextBoundaries boundaries = TextBoundaries::kNone;
  bool removeDuplicates = true;
  bool removeIncluded = true;
  std::int32_t contextWidth = kDefaultContextWidth;  // kMinContextWidth..kMaxContextWidth
  ExpressionFilterSettings filter;
  bool needsLetter = false;  // keep only expressions with at least one letter
  std::optional<AnalysisText> stopWords;  // one word a line
  std::vector<AnalysisText> reference;    // the reference corpus's documents, in order
  ListSort listSort;
  TableSort tableSort;
  bool tableShown = false;  // whether the expression table shows beside the list
  std::vector<std::u16string> selectedExpressions;  // the table's selection, by text, in order
  std::vector<ExpressionColumn> hiddenColumns;       // the columns the user hid in the table

  bool operator==(const AnalysisSettings&) const = default;
};

struct Analysis {
  std::vector<AnalysisText> sources;  // the documents of the collection, in order
  AnalysisSettings settings;
  // Read from the manifest of an opened file; left empty for a file being written, which gets
  // the running program's version and the time of writing.
  std::string programVersion;
  std::string savedAt;  // UTC, "2026-12-15T16:20:00Z"

  bool operator==(const Analysis&) const = default;
};

// The record of a file's bytes.
OriginalBytes OriginalOf(std::string_view bytes);

}  // namespace morivane
