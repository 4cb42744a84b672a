#include <algorithm>

#include "phrase_engine.h"

namespace morivane {
namespace {

// Longest phrase first; equal lengths in descending code-unit order.
bool ListsBefore(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return a.size() > b.size();
  return b < a;
}

}  // namespace

void CPhraseEngine::BuildRows(bool removeDuplicates) {
  RetireRows();
  if (removeDuplicates) {
    std::sort(m_entries.begin(), m_entries.end(),
              [](const SuffixEntry* a, const SuffixEntry* b) { return a->pos < b->pos; });
  } else {
    // Occurrences of one phrase in text order, so their ids follow the text.
    std::sort(m_entries.begin(), m_entries.end(), [](const SuffixEntry* a, const SuffixEntry* b) {
      if (a->phrase != b->phrase) return ListsBefore(a->phrase, b->phrase);
      return a->pos < b->pos;
    });
  }

  const auto listed = [removeDuplicates](const SuffixEntry* e) {
    return e->groupId != -1 && e->count != -1 && !(removeDuplicates && e->count == 0);
  };
  m_rowStore = std::make_unique<std::vector<KwicRow>>();
  m_rowStore->reserve(static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(), listed)));

  const std::u16string_view text(m_text);
  const std::size_t width = static_cast<std::size_t>(m_contextWidth);
  std::int32_t nextId = 1;
  for (const SuffixEntry* e : m_entries) {
    if (!listed(e)) continue;
    const std::size_t start = static_cast<std::size_t>(e->pos - m_text.data());
    const std::size_t end = start + static_cast<std::size_t>(e->repeatLen);
    const std::size_t leftStart = start > width ? start - width : 0;
    KwicRow& row = m_rowStore->emplace_back();
    row.id = nextId++;
    row.left = text.substr(leftStart, start - leftStart);
    row.phrase = text.substr(start, end - start);
    row.right = text.substr(end, std::min(text.size(), end + 2 * width) - end);
  }

  m_rows.reserve(m_rowStore->size());
  for (KwicRow& row : *m_rowStore) m_rows.push_back(&row);
  if (removeDuplicates) {
    std::sort(m_rows.begin(), m_rows.end(),
              [](const KwicRow* a, const KwicRow* b) { return ListsBefore(a->phrase, b->phrase); });
  }
}

}  // namespace morivane
