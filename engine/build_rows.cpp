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

  if (removeDuplicates) {
    // The arena is in text order.
    for (std::size_t i = 0; i < m_entryStore.size(); ++i) m_entries[i] = &m_entryStore[i];
  } else {
    // Every entry with a phrase is in a group, and group numbers follow phrase order: the rows'
    // order is that of the groups by (length, number) descending, each group's entries in text
    // order (the arena's), then the entries without a phrase in text order. Counting the
    // entries into their groups and sorting the groups costs far less than sorting entries.
    std::int32_t lastGroup = 0;
    for (const SuffixEntry& e : m_entryStore) lastGroup = std::max(lastGroup, e.groupId);
    const auto groups = static_cast<std::size_t>(lastGroup);
    // first[g] .. first[g + 1]: group g's entries in byGroup.
    std::vector<std::uint32_t> first(groups + 2, 0);
    for (const SuffixEntry& e : m_entryStore) {
      if (e.groupId > 0) ++first[static_cast<std::size_t>(e.groupId) + 1];
    }
    for (std::size_t g = 1; g < first.size(); ++g) first[g] += first[g - 1];
    std::vector<SuffixEntry*> byGroup(first.back());
    {
      std::vector<std::uint32_t> next(first.begin(), first.end() - 1);
      for (SuffixEntry& e : m_entryStore) {
        if (e.groupId > 0) byGroup[next[static_cast<std::size_t>(e.groupId)]++] = &e;
      }
    }
    // (length, number) descending as one ascending integer.
    std::vector<std::uint64_t> order;
    order.reserve(groups);
    for (std::size_t g = 1; g <= groups; ++g) {
      if (first[g] == first[g + 1]) continue;
      const auto length = static_cast<std::uint32_t>(byGroup[first[g]]->PhraseLength());
      order.push_back(static_cast<std::uint64_t>(~length) << 32 | static_cast<std::uint32_t>(~static_cast<std::uint32_t>(g)));
    }
    std::sort(order.begin(), order.end());
    std::size_t placed = 0;
    for (std::uint64_t key : order) {
      const std::size_t g = ~static_cast<std::uint32_t>(key);
      for (std::uint32_t i = first[g]; i < first[g + 1]; ++i) m_entries[placed++] = byGroup[i];
    }
    for (SuffixEntry& e : m_entryStore) {
      if (e.groupId <= 0) m_entries[placed++] = &e;
    }
  }

  const auto listed = [removeDuplicates](const SuffixEntry* e) {
    return e->Surviving() && !(removeDuplicates && e->count == 0);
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
  // With duplicates removed, the rows' order: (length, group) descending, then the order made.
  struct SortKey {
    std::int32_t negatedLength;
    std::int32_t negatedGroup;
    std::int32_t made;
    auto operator<=>(const SortKey& other) const = default;
  };
  std::vector<SortKey> keys;
  for (SuffixEntry* e : m_entries) {
    if (!listed(e)) continue;
    const std::size_t start = static_cast<std::size_t>(e->position);
    const std::size_t end = start + static_cast<std::size_t>(e->repeatLen);
    const std::int32_t document = DocumentOf(start);
    KwicRow& row = rows.emplace_back();
    row.id = nextId++;
    row.group = e->groupId;
    row.document = document;
    detail::FillRowText(row, text, width, start, end,
                        DocumentBegin(static_cast<std::size_t>(document)),
                        DocumentEnd(static_cast<std::size_t>(document)));
    if (removeDuplicates) {
      keys.push_back({-e->repeatLen, -e->groupId, static_cast<std::int32_t>(keys.size())});
    }
  }

  m_rows.reserve(rows.size());
  if (removeDuplicates) {
    // One row per group, so (length, group) has no ties.
    std::sort(keys.begin(), keys.end());
    for (const SortKey& key : keys) m_rows.push_back(&rows[static_cast<std::size_t>(key.made)]);
  } else {
    for (KwicRow& row : rows) m_rows.push_back(&row);
  }
}

}  // namespace morivane
