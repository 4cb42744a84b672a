// Drops every expression that occurs inside a different surviving expression.
//
// Containment depends only on the phrase, so the work is done once per distinct phrase (one per
// group): the distinct phrases, each followed by U+0000, form one buffer; in its suffix order
// the suffixes that start with a phrase P are contiguous and include P's own copy, so P lies
// inside another phrase exactly when a neighbour of its own copy shares at least |P| units.
// U+0000 never occurs inside a phrase, so no match runs across two copies.

#include <algorithm>

#include "phrase_engine.h"
#include "suffix_order.h"

namespace morivane {
namespace {

bool Survives(const SuffixEntry* e) { return e->groupId != -1 && e->count != -1; }

}  // namespace

void CPhraseEngine::RemoveIncludedPhrases() {
  std::int32_t lastGroup = 0;
  for (const SuffixEntry* e : m_entries) {
    if (Survives(e)) lastGroup = std::max(lastGroup, e->groupId);
  }
  if (lastGroup == 0) return;

  std::vector<const std::u16string*> phraseOfGroup(static_cast<std::size_t>(lastGroup) + 1);
  for (const SuffixEntry* e : m_entries) {
    if (Survives(e)) phraseOfGroup[static_cast<std::size_t>(e->groupId)] = &e->phrase;
  }

  std::u16string buffer;
  std::vector<std::int32_t> copyStart(phraseOfGroup.size(), -1);
  for (std::size_t g = 1; g < phraseOfGroup.size(); ++g) {
    if (!phraseOfGroup[g]) continue;
    copyStart[g] = static_cast<std::int32_t>(buffer.size());
    buffer += *phraseOfGroup[g];
    buffer += u'\0';
  }

  const std::vector<std::int32_t> sa = detail::BuildSuffixArray(buffer);
  const std::vector<std::int32_t> lcp = detail::BuildLcpArray(buffer, sa);
  std::vector<std::int32_t> rank(sa.size());
  for (std::size_t k = 0; k < sa.size(); ++k) rank[static_cast<std::size_t>(sa[k])] = static_cast<std::int32_t>(k);

  std::vector<bool> included(phraseOfGroup.size(), false);
  for (std::size_t g = 1; g < phraseOfGroup.size(); ++g) {
    if (!phraseOfGroup[g]) continue;
    const auto length = static_cast<std::int32_t>(phraseOfGroup[g]->size());
    const std::int32_t r = rank[static_cast<std::size_t>(copyStart[g])];
    included[g] = (r > 0 && lcp[static_cast<std::size_t>(r - 1)] >= length) ||
                  lcp[static_cast<std::size_t>(r)] >= length;
  }

  for (SuffixEntry* e : m_entries) {
    if (Survives(e) && included[static_cast<std::size_t>(e->groupId)]) e->count = -1;
  }
}

}  // namespace morivane
