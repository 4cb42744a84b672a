// The Boundaries option of a run: where its documents' line and sentence ends cut repeats
// (stage 1), and the repeats cut there (stage 4). The kernels are in repeat_bounds.*, the
// sentence rules behind sentence_breaker.h.

#include <algorithm>
#include <memory>

#include "char_classes.h"
#include "phrase_engine.h"
#include "repeat_bounds.h"
#include "sentence_breaker.h"
#include "release_memory.h"

namespace morivane {
namespace {

const char* SentenceLocale(LanguageMode mode) {
  if (mode == kModeJapanese) return "ja";
  if (mode == kModeChinese) return "zh";
  return "";
}

}  // namespace

// Each document as given, up to its first U+0000 as NormalizeText cuts it, with its line ends
// still in place: normalisation folds some of them into blanks, and the sentence rules read
// them too. Positions carry over one for one, since normalisation only replaces units.
void CPhraseEngine::FindRepeatBreaks(std::span<const std::u16string_view> documents,
                                     Boundaries boundaries, LanguageMode mode) {
  m_repeatBreaks.clear();
  if (boundaries == Boundaries::kNone) return;
  std::unique_ptr<ISentenceBreaker> sentences;
  if (boundaries == Boundaries::kSentences) sentences = CreateSentenceBreaker(SentenceLocale(mode));
  for (std::size_t d = 0; d < documents.size(); ++d) {
    const std::u16string_view document = documents[d].substr(0, documents[d].find(kTextEnd));
    const auto offset = static_cast<std::uint32_t>(m_documentStarts[d]);
    const auto first = static_cast<std::ptrdiff_t>(m_repeatBreaks.size());
    detail::AppendLineBreaks(document, offset, m_repeatBreaks);
    if (!sentences) continue;
    const auto middle = static_cast<std::ptrdiff_t>(m_repeatBreaks.size());
    sentences->AppendBreaks(document, offset, m_repeatBreaks);
    std::inplace_merge(m_repeatBreaks.begin() + first, m_repeatBreaks.begin() + middle,
                       m_repeatBreaks.end());
  }
  // Most line ends end a sentence as well.
  m_repeatBreaks.erase(std::unique(m_repeatBreaks.begin(), m_repeatBreaks.end()),
                       m_repeatBreaks.end());
}

void CPhraseEngine::CutRepeatsAtBreaks() {
  if (m_repeatBreaks.empty()) return;
  const std::size_t ranks = m_tokenOrder.lcpByRank.size();
  m_cutRepeat = std::make_unique_for_overwrite<std::int32_t[]>(2 * ranks);
  const std::span<std::int32_t> work(m_cutRepeat.get(), 2 * ranks);
  detail::RoomByRank(m_tokenStarts, m_tokenOrder.rankAt, m_repeatBreaks, m_text.size(), work);
  if (!m_noteCandidates) detail::ReleaseMemory(m_repeatBreaks);
  detail::CutRepeatLengths(m_tokenOrder.lcpByRank, work);
}

}  // namespace morivane
