// The expression list is a regrouping of the surviving entries by group number, so it needs no
// string work at all: every group is one distinct phrase, group order is the phrases' code-unit
// order (see GroupPhrases), and the two orders it hands out, (frequency desc, length desc, text
// asc) for the list and (length desc, text desc) for the ids of the rows with duplicates kept
// (see BuildRows), are stable counting sorts of the groups by small integers.

#include "expression_list.h"

#include <algorithm>

#include "phrase_engine.h"
#include "row_context.h"
#include "release_memory.h"

namespace morivane {
namespace {

// Reorders items by key descending, keeping the order of equal keys. Keys lie in [0, maxKey].
template <typename Key>
void StableSortByKeyDescending(std::vector<std::int32_t>& items, std::int32_t maxKey, Key key) {
  std::vector<std::int32_t> startOf(static_cast<std::size_t>(maxKey) + 2, 0);
  for (std::int32_t item : items) ++startOf[static_cast<std::size_t>(maxKey - key(item)) + 1];
  for (std::size_t k = 1; k < startOf.size(); ++k) startOf[k] += startOf[k - 1];
  std::vector<std::int32_t> sorted(items.size());
  for (std::int32_t item : items) {
    sorted[static_cast<std::size_t>(startOf[static_cast<std::size_t>(maxKey - key(item))]++)] = item;
  }
  items = std::move(sorted);
}

}  // namespace

std::int32_t DocumentOfPosition(const CPhraseEngine& engine, std::int32_t position) {
  return engine.DocumentOf(static_cast<std::size_t>(position));
}

DocumentSpan DocumentSpanOf(const CPhraseEngine& engine, std::int32_t document) {
  const auto d = static_cast<std::size_t>(document);
  return {static_cast<std::int32_t>(engine.DocumentBegin(d)),
          static_cast<std::int32_t>(engine.DocumentEnd(d))};
}

std::int32_t DocumentCountOf(const CPhraseEngine& engine) {
  return static_cast<std::int32_t>(engine.DocumentCount());
}

// Reads the engine's private entries for the two listings below.
struct EntryListing {
  using Entry = CPhraseEngine::SuffixEntry;

  // The list of the entries that listed(entry) keeps, each group once.
  template <typename Listed>
  static ExpressionList List(const CPhraseEngine& engine, Listed listed);
};

template <typename Listed>
ExpressionList EntryListing::List(const CPhraseEngine& engine, Listed listed) {
  ExpressionList list;
  // The rows' copy of the text (equal to m_text), so that the list and the rows made from it
  // live as long as the engine's rows do, through the next run until RowsHandedOver.
  list.text = engine.RowText();
  list.wordStarts = engine.WordStarts();

  // One pass over the entries, which are large and scattered; the rest reads these pairs.
  // Group numbers are at most the number of entries the grouping saw.
  struct Occurrence {
    std::int32_t group;
    std::int32_t position;
  };
  std::vector<Occurrence> surviving;
  surviving.reserve(engine.m_entries.size());
  std::vector<std::int32_t> lengthOf(engine.m_entries.size() + 1, 0);
  std::int32_t lastGroup = 0;
  const auto& entries = engine.m_entries;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    // The entries lie far apart; asking for the next ones early hides most of the wait.
    constexpr std::size_t kAhead = 16;
    if (k + kAhead < entries.size()) __builtin_prefetch(entries[k + kAhead]);
    const Entry* e = entries[k];
    if (!listed(*e)) continue;
    surviving.push_back({e->groupId, static_cast<std::int32_t>(e->position)});
    lengthOf[static_cast<std::size_t>(e->groupId)] = e->repeatLen;
    lastGroup = std::max(lastGroup, e->groupId);
  }
  if (lastGroup == 0) return list;

  // Occurrences bucketed by group, in the order the entries come.
  const auto groups = static_cast<std::size_t>(lastGroup) + 1;
  std::vector<std::int32_t> groupBegin(groups + 1, 0);
  for (const Occurrence& o : surviving) ++groupBegin[static_cast<std::size_t>(o.group) + 1];
  for (std::size_t g = 1; g <= groups; ++g) groupBegin[g] += groupBegin[g - 1];
  std::vector<std::int32_t> byGroup(surviving.size());
  {
    std::vector<std::int32_t> next(groupBegin.begin(), groupBegin.end() - 1);
    for (const Occurrence& o : surviving) {
      byGroup[static_cast<std::size_t>(next[static_cast<std::size_t>(o.group)]++)] = o.position;
    }
  }
  detail::ReleaseMemory(surviving);

  std::vector<std::int32_t> live;  // group numbers, ascending
  std::int32_t maxFrequency = 0, maxLength = 0;
  for (std::size_t g = 1; g < groups; ++g) {
    const std::int32_t frequency = groupBegin[g + 1] - groupBegin[g];
    if (frequency == 0) continue;
    live.push_back(static_cast<std::int32_t>(g));
    maxFrequency = std::max(maxFrequency, frequency);
    maxLength = std::max(maxLength, lengthOf[g]);
    // Entries in text order (after a run or BuildRows with duplicates removed) or in row order
    // (BuildRows with duplicates kept) arrive sorted already.
    const auto first = byGroup.begin() + groupBegin[g], last = byGroup.begin() + groupBegin[g + 1];
    if (!std::is_sorted(first, last)) std::sort(first, last);
  }
  const auto frequencyOf = [&groupBegin](std::int32_t g) {
    return groupBegin[static_cast<std::size_t>(g) + 1] - groupBegin[static_cast<std::size_t>(g)];
  };
  const auto lengthOfGroup = [&lengthOf](std::int32_t g) { return lengthOf[static_cast<std::size_t>(g)]; };

  // Ids of the rows with duplicates kept: length descending, then text descending, each
  // expression's occurrences in a row.
  std::vector<std::int32_t> firstKeptId(groups, 0);
  {
    std::vector<std::int32_t> rowOrder(live.rbegin(), live.rend());
    StableSortByKeyDescending(rowOrder, maxLength, lengthOfGroup);
    std::int32_t nextId = 1;
    for (std::int32_t g : rowOrder) {
      firstKeptId[static_cast<std::size_t>(g)] = nextId;
      nextId += frequencyOf(g);
    }
  }

  // The list order: text ascending is the group order; then length, then frequency, each
  // keeping the order of the previous pass among its ties.
  StableSortByKeyDescending(live, maxLength, lengthOfGroup);
  StableSortByKeyDescending(live, maxFrequency, frequencyOf);

  list.expressions.reserve(live.size());
  list.occurrences.reserve(byGroup.size());
  list.occurrenceBegin.reserve(live.size() + 1);
  for (std::int32_t g : live) {
    const auto first = byGroup.begin() + groupBegin[static_cast<std::size_t>(g)];
    const auto last = byGroup.begin() + groupBegin[static_cast<std::size_t>(g) + 1];
    std::int32_t range = 0, lastDocument = -1;
    for (auto it = first; it != last; ++it) {
      const std::int32_t document = DocumentOfPosition(engine, *it);
      if (document != lastDocument) ++range;  // positions ascend, so documents do too
      lastDocument = document;
    }
    list.occurrenceBegin.push_back(static_cast<std::int32_t>(list.occurrences.size()));
    list.occurrences.insert(list.occurrences.end(), first, last);
    list.expressions.push_back({*first, lengthOfGroup(g), frequencyOf(g), range, g,
                                firstKeptId[static_cast<std::size_t>(g)]});
  }
  list.occurrenceBegin.push_back(static_cast<std::int32_t>(list.occurrences.size()));
  return list;
}

ExpressionList ListExpressions(const CPhraseEngine& engine) {
  return EntryListing::List(engine, [](const EntryListing::Entry& e) { return e.Surviving(); });
}

ExpressionList ListCandidates(const CPhraseEngine& engine) {
  const std::vector<std::int32_t>& tokens = engine.m_candidates.tokens;
  return EntryListing::List(engine, [&tokens](const EntryListing::Entry& e) {
    return e.groupId > 0 && static_cast<std::size_t>(e.groupId) < tokens.size() &&
           tokens[static_cast<std::size_t>(e.groupId)] >= 0;
  });
}

std::vector<KwicRow> OccurrenceRows(const CPhraseEngine& engine, const ExpressionList& list,
                                    std::span<const std::int32_t> expressionIndices) {
  std::size_t count = 0;
  for (std::int32_t i : expressionIndices) {
    count += static_cast<std::size_t>(list.expressions[static_cast<std::size_t>(i)].frequency);
  }
  std::vector<KwicRow> rows;
  rows.reserve(count);
  const std::size_t width = static_cast<std::size_t>(std::max(engine.m_contextWidth, 0));
  for (std::int32_t i : expressionIndices) {
    const Expression& e = list.expressions[static_cast<std::size_t>(i)];
    std::int32_t id = e.firstKeptId;
    for (std::int32_t position : list.Occurrences(static_cast<std::size_t>(i))) {
      KwicRow& row = rows.emplace_back();
      row.id = id++;
      row.group = e.group;
      const auto start = static_cast<std::size_t>(position);
      const std::int32_t document = engine.DocumentOf(start);
      const auto d = static_cast<std::size_t>(document);
      row.document = document;
      detail::FillRowText(row, list.text, width, start, start + static_cast<std::size_t>(e.length),
                          engine.DocumentBegin(d), engine.DocumentEnd(d));
    }
  }
  return rows;
}

}  // namespace morivane
