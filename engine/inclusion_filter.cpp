// Drops every expression that occurs inside a different surviving expression.
//
// Containment is textual, and every phrase is a piece of m_text, so it can be decided on the
// text's own suffix order instead of on a new buffer of phrase copies (which can be larger
// than the text). P lies inside a different surviving phrase Q exactly when some occurrence o
// of P in the text lies inside an occurrence [q, q + |Q|) of Q with q < o, or with q == o and
// |Q| > |P| (the only other case, q == o and |Q| == |P|, is P's own copy). With
//   reach(o) = max(end of the surviving occurrences that start before o,
//                  end of the surviving occurrence that starts at o, minus one)
// P is included exactly when reach(o) - o >= |P| for some o in P's suffix-array range. The
// verdict is per phrase, so it is taken once per group.

#include <algorithm>
#include <limits>

#include "phrase_engine.h"
#include "suffix_order.h"

namespace morivane {
namespace {

struct PhraseQuery {
  std::int32_t rank;    // where one occurrence of the phrase sits in suffix order
  std::int32_t length;  // of the phrase
  std::int32_t groupId;
  std::int32_t low = 0;   // the phrase's suffix-array range, inclusive
  std::int32_t high = 0;
};

// Maximum over index ranges of a fixed array.
class RangeMax {
 public:
  explicit RangeMax(std::size_t size) : m_size(size), m_tree(2 * size) {}
  // Fill every value, then Build, then ask.
  std::int32_t& Value(std::size_t index) { return m_tree[m_size + index]; }
  void Build() {
    for (std::size_t i = m_size; i-- > 1;) m_tree[i] = std::max(m_tree[2 * i], m_tree[2 * i + 1]);
  }
  // Inclusive bounds.
  std::int32_t Max(std::size_t low, std::size_t high) const {
    std::int32_t best = std::numeric_limits<std::int32_t>::min();
    for (low += m_size, high += m_size + 1; low < high; low /= 2, high /= 2) {
      if (low & 1) best = std::max(best, m_tree[low++]);
      if (high & 1) best = std::max(best, m_tree[--high]);
    }
    return best;
  }

 private:
  std::size_t m_size;
  std::vector<std::int32_t> m_tree;
};

// Sets every query's suffix-array range: the maximal run of suffixes around its rank whose
// neighbouring common prefixes (lcp[j] joins suffix j and j + 1) are all at least its length.
// Each sweep ends once it has answered its last query.
// Queries are in ascending rank.
void FindRanges(const std::vector<std::int32_t>& lcp, std::vector<PhraseQuery>& queries) {
  const auto n = static_cast<std::int32_t>(lcp.size());
  // Left ends: one past the last j < rank whose lcp is below the length.
  detail::BelowThresholdStack before(lcp);
  auto query = queries.begin();
  for (std::int32_t j = 0; query != queries.end(); ++j) {
    for (; query != queries.end() && query->rank == j; ++query) {
      query->low = before.LastBelow(query->length) + 1;
    }
    before.Push(j);
  }
  // Right ends: the first j >= rank whose lcp is below the length; the last lcp is 0.
  detail::BelowThresholdStack after(lcp);
  auto reverseQuery = queries.rbegin();
  for (std::int32_t j = n - 1; reverseQuery != queries.rend(); --j) {
    after.Push(j);
    for (; reverseQuery != queries.rend() && reverseQuery->rank == j; ++reverseQuery) {
      reverseQuery->high = after.LastBelow(reverseQuery->length);
    }
  }
}

}  // namespace

void CPhraseEngine::RemoveIncludedPhrases() {
  const std::size_t n = m_text.size();
  // Per text position o: reach(o) - o, and the group of the surviving entry at o (0 if none).
  // Kept side by side, since they are read together in suffix order, one random place each.
  struct Place {
    std::int32_t reachFromHere = -1;
    std::int32_t groupId = 0;
  };
  std::vector<Place> places(n);
  std::int32_t lastGroup = 0;
  // First the end of the surviving occurrence at o (-1 if none), then reach(o) - o in place.
  for (const SuffixEntry* e : m_entries) {
    if (!IsSurviving(*e)) continue;
    const auto start = static_cast<std::size_t>(e->pos - m_text.data());
    places[start] = {static_cast<std::int32_t>(start + e->phrase.size()), e->groupId};
    lastGroup = std::max(lastGroup, e->groupId);
  }
  if (lastGroup == 0) return;
  std::int32_t coverBefore = -1;
  for (std::size_t o = 0; o < n; ++o) {
    const std::int32_t ownEnd = places[o].reachFromHere;
    const std::int32_t reach = std::max(coverBefore, ownEnd == -1 ? -1 : ownEnd - 1);
    places[o].reachFromHere = reach - static_cast<std::int32_t>(o);
    coverBefore = std::max(coverBefore, ownEnd);
  }

  // reach - o in suffix order, and one query per surviving group at the suffix-order place of
  // its first occurrence there.
  RangeMax reachMax(n);
  std::vector<bool> queried(static_cast<std::size_t>(lastGroup) + 1, false);
  std::vector<PhraseQuery> queries;
  for (std::size_t k = 0; k < n; ++k) {
    const Place& place = places[static_cast<std::size_t>(m_suffixArray[k])];
    reachMax.Value(k) = place.reachFromHere;
    if (place.groupId == 0 || queried[static_cast<std::size_t>(place.groupId)]) continue;
    queried[static_cast<std::size_t>(place.groupId)] = true;
    queries.push_back({static_cast<std::int32_t>(k), 0, place.groupId});
  }
  places = {};
  std::vector<std::int32_t> phraseLength(static_cast<std::size_t>(lastGroup) + 1, 0);
  for (const SuffixEntry* e : m_entries) {
    if (IsSurviving(*e)) phraseLength[static_cast<std::size_t>(e->groupId)] = static_cast<std::int32_t>(e->phrase.size());
  }
  for (PhraseQuery& q : queries) q.length = phraseLength[static_cast<std::size_t>(q.groupId)];

  FindRanges(m_suffixLcp, queries);

  reachMax.Build();
  std::vector<bool> included(static_cast<std::size_t>(lastGroup) + 1, false);
  for (const PhraseQuery& q : queries) {
    included[static_cast<std::size_t>(q.groupId)] =
        reachMax.Max(static_cast<std::size_t>(q.low), static_cast<std::size_t>(q.high)) >= q.length;
  }

  for (SuffixEntry* e : m_entries) {
    if (IsSurviving(*e) && included[static_cast<std::size_t>(e->groupId)]) e->count = -1;
  }
}

}  // namespace morivane
