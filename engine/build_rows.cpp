#include <algorithm>

#include "phrase_engine.h"
#include "row_context.h"

namespace morivane {

// Lists longest phrases first, equal lengths in descending code-unit order. Group numbers
// follow the phrase order of the grouping (every distinct phrase has one), so the order is
// taken from (length, group) without comparing strings; equal phrases share both and fall
// back to text position, so the ids of one phrase's occurrences follow the text.
void CPhraseEngine::BuildRows(bool removeDuplicates) {
  RetireRows();

  struct SortKey {
    std::int32_t negatedLength;
    std::int32_t negatedGroup;
    std::int32_t position;
    SuffixEntry* entry;
    auto operator<=>(const SortKey& other) const = default;
  };
  std::vector<SortKey> keys;
  if (removeDuplicates && EntriesAreTheArena()) {
    // The arena is in text order.
    for (std::size_t i = 0; i < m_entryStore.size(); ++i) m_entries[i] = &m_entryStore[i];
  } else if (removeDuplicates) {
    // Text order: positions are unique, so one integer holding (position, index) sorts alone.
    std::vector<std::uint64_t> byPosition(m_entries.size());
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
      byPosition[i] = static_cast<std::uint64_t>(m_entries[i]->pos - m_text.data()) << 32 | i;
    }
    std::sort(byPosition.begin(), byPosition.end());
    std::vector<SuffixEntry*> inTextOrder(m_entries.size());
    for (std::size_t i = 0; i < byPosition.size(); ++i) {
      inTextOrder[i] = m_entries[static_cast<std::size_t>(byPosition[i] & 0xFFFFFFFFu)];
    }
    m_entries = std::move(inTextOrder);
  } else {
    keys.reserve(m_entries.size());
    for (SuffixEntry* e : m_entries) {
      const auto position = static_cast<std::int32_t>(e->pos - m_text.data());
      keys.push_back({-static_cast<std::int32_t>(e->phrase.size()), -e->groupId, position, e});
    }
    std::sort(keys.begin(), keys.end());
    for (std::size_t i = 0; i < keys.size(); ++i) m_entries[i] = keys[i].entry;
  }

  const auto listed = [removeDuplicates](const SuffixEntry* e) {
    return IsSurviving(*e) && !(removeDuplicates && e->count == 0);
  };
  // The rows view a copy of m_text that they keep alive, not m_text, which the next run rewrites
  // while these rows may still be painted. One copy serves every BuildRows of the same text.
  if (!m_rowText) m_rowText = std::make_shared<const std::u16string>(m_text);
  m_rowStore = std::make_unique<RowStore>();
  m_rowStore->text = m_rowText;
  std::vector<KwicRow>& rows = m_rowStore->rows;
  rows.reserve(static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(), listed)));

  const std::u16string_view text(*m_rowText);
  const std::size_t width = static_cast<std::size_t>(m_contextWidth);
  std::int32_t nextId = 1;
  keys.clear();
  for (SuffixEntry* e : m_entries) {
    if (!listed(e)) continue;
    const std::size_t start = static_cast<std::size_t>(e->pos - m_text.data());
    const std::size_t end = start + static_cast<std::size_t>(e->repeatLen);
    const std::int32_t document = DocumentOf(start);
    KwicRow& row = rows.emplace_back();
    row.id = nextId++;
    row.group = e->groupId;
    row.document = document;
    detail::FillRowText(row, text, width, start, end,
                        DocumentBegin(static_cast<std::size_t>(document)),
                        DocumentEnd(static_cast<std::size_t>(document)));
    keys.push_back({-e->repeatLen, -e->groupId, static_cast<std::int32_t>(keys.size()), nullptr});
  }

  m_rows.reserve(rows.size());
  if (removeDuplicates) {
    // One row per group, so (length, group) has no ties.
    std::sort(keys.begin(), keys.end());
    for (const SortKey& key : keys) m_rows.push_back(&rows[static_cast<std::size_t>(key.position)]);
  } else {
    for (KwicRow& row : rows) m_rows.push_back(&row);
  }
}

}  // namespace morivane
