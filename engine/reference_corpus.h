#pragma once
// A reference corpus for keyness: documents read like the texts of a run, normalised and
// tokenised exactly as Extract does with the run's mode, then indexed once (the suffix order of
// its token starts), so that counting an expression is two binary searches and no run.
//
// An expression's count is the number of its occurrences that begin at a token start of the
// reference, overlapping ones included; none runs past a document's end, nor past a line or
// sentence end that the run's boundaries cut at (a break: extract_options.h), since the index
// holds a unit no expression holds at every one of them. Lengths count UTF-16 code units.
// Thread-compatible: the const members may be called from several threads at once.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analyser_registry.h"
#include "expression_list.h"
#include "extract_options.h"
#include "kwic_row.h"

namespace morivane {

class CReferenceCorpus {
 public:
  // The documents as decoded (each up to its first U+0000, as a run reads it), tokenised in mode
  // with analysers (which must outlive the call only) on up to threads threads (as a run's
  // ExtractOptions::threads says), and cut at boundaries as a run with them
  // cuts its repeats. Longer than CPhraseEngine::kMaxTextLength in all, with a unit for each
  // break counted: indexed as empty, as a run would find nothing.
  // Throws std::bad_alloc when memory runs out, as a run does.
  CReferenceCorpus(std::span<const std::u16string_view> documents, LanguageMode mode,
                   Boundaries boundaries,
                   const CAnalyserRegistry& analysers = DefaultAnalyserRegistry(),
                   std::int32_t threads = 1);

  LanguageMode Mode() const { return m_mode; }
  Boundaries CutAt() const { return m_boundaries; }
  // The documents' length in code units, the boundaries between them not counted.
  std::int64_t Length() const { return m_length; }
  std::size_t TokenCount() const { return m_order.size(); }

  std::int64_t Count(std::u16string_view expression) const;
  // Count of every expression of list, in list order.
  std::vector<std::int64_t> CountEach(const ExpressionList& list) const;

 private:
  LanguageMode m_mode;
  Boundaries m_boundaries;
  std::int64_t m_length = 0;
  // The normalised documents joined by the document boundary, which also stands at every break.
  std::u16string m_text;
  std::vector<std::int32_t> m_order;  // the token starts in the suffix order of m_text
};

}  // namespace morivane
