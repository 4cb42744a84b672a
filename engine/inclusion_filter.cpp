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
//
// The arrays of the whole text come and go in turn so that at most three of them live at once:
// the suffix array and the common prefixes find the ranges, then the prefixes go; reach is
// computed by text position and then written over the suffix array in suffix order.

#include <algorithm>
#include <limits>

#include "phrase_engine.h"
#include "suffix_order.h"
#include "token_starts.h"

namespace morivane {
namespace {

struct PhraseQuery {
  std::int32_t rank;    // where one occurrence of the phrase sits in suffix order
  std::int32_t length;  // of the phrase
  std::int32_t groupId;
  std::int32_t low = 0;   // the phrase's suffix-array range, inclusive
  std::int32_t high = 0;
};

// Maximum over index ranges of a fixed array that it does not own: whole blocks from a tree of
// block maxima, the ends of a range read directly, so it adds only a few bytes per 32 values.
class RangeMax {
 public:
  explicit RangeMax(const std::vector<std::int32_t>& values)
      : m_values(values), m_blocks((values.size() + kBlock - 1) / kBlock),
        m_tree(2 * m_blocks, std::numeric_limits<std::int32_t>::min()) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      std::int32_t& block = m_tree[m_blocks + i / kBlock];
      block = std::max(block, values[i]);
    }
    for (std::size_t i = m_blocks; i-- > 1;) m_tree[i] = std::max(m_tree[2 * i], m_tree[2 * i + 1]);
  }

  // Inclusive bounds.
  std::int32_t Max(std::size_t low, std::size_t high) const {
    std::int32_t best = std::numeric_limits<std::int32_t>::min();
    const std::size_t firstWhole = (low + kBlock - 1) / kBlock;
    const std::size_t endWhole = (high + 1) / kBlock;
    if (firstWhole >= endWhole) {
      for (std::size_t i = low; i <= high; ++i) best = std::max(best, m_values[i]);
      return best;
    }
    for (std::size_t i = low; i < firstWhole * kBlock; ++i) best = std::max(best, m_values[i]);
    for (std::size_t i = endWhole * kBlock; i <= high; ++i) best = std::max(best, m_values[i]);
    for (std::size_t l = firstWhole + m_blocks, h = endWhole + m_blocks; l < h; l /= 2, h /= 2) {
      if (l & 1) best = std::max(best, m_tree[l++]);
      if (h & 1) best = std::max(best, m_tree[--h]);
    }
    return best;
  }

 private:
  static constexpr std::size_t kBlock = 32;
  const std::vector<std::int32_t>& m_values;
  std::size_t m_blocks;
  std::vector<std::int32_t> m_tree;
};

// Sets every query's suffix-array range: the maximal run of suffixes around its rank whose
// neighbouring common prefixes are all at least its length. The prefix that joins ranks j and
// j + 1 is plcp[sa[j + 1]] (0 after the last). Each sweep ends once it has answered its last
// query. Queries are in ascending rank.
void FindRanges(const std::vector<std::int32_t>& sa, const std::vector<std::int32_t>& plcp,
                std::vector<PhraseQuery>& queries) {
  const auto n = static_cast<std::int32_t>(sa.size());
  const auto joining = [&](std::int32_t j) {
    return j + 1 < n ? plcp[static_cast<std::size_t>(sa[static_cast<std::size_t>(j + 1)])] : 0;
  };
  // Left ends: one past the last j < rank whose prefix is below the length.
  detail::BelowThresholdStack before;
  auto query = queries.begin();
  for (std::int32_t j = 0; query != queries.end(); ++j) {
    for (; query != queries.end() && query->rank == j; ++query) {
      query->low = before.LastBelow(query->length) + 1;
    }
    before.Push(j, joining(j));
  }
  // Right ends: the first j >= rank whose prefix is below the length; the last is 0.
  detail::BelowThresholdStack after;
  auto reverseQuery = queries.rbegin();
  for (std::int32_t j = n - 1; reverseQuery != queries.rend(); --j) {
    after.Push(j, joining(j));
    for (; reverseQuery != queries.rend() && reverseQuery->rank == j; ++reverseQuery) {
      reverseQuery->high = after.LastBelow(reverseQuery->length);
    }
  }
}

}  // namespace

void CPhraseEngine::RemoveIncludedPhrases() {
  const std::size_t n = m_text.size();
  // The surviving occurrences in text order, as (start, group) in one integer.
  std::vector<std::uint64_t> occurrences;
  std::int32_t lastGroup = 0;
  for (const SuffixEntry* e : m_entries) {
    if (!IsSurviving(*e)) continue;
    occurrences.push_back(static_cast<std::uint64_t>(e->pos - m_text.data()) << 32 |
                          static_cast<std::uint32_t>(e->groupId));
    lastGroup = std::max(lastGroup, e->groupId);
  }
  if (lastGroup == 0) return;
  std::sort(occurrences.begin(), occurrences.end());
  std::vector<std::int32_t> phraseLength(static_cast<std::size_t>(lastGroup) + 1, 0);
  for (const SuffixEntry* e : m_entries) {
    if (IsSurviving(*e)) phraseLength[static_cast<std::size_t>(e->groupId)] = static_cast<std::int32_t>(e->phrase.size());
  }

  // One query per surviving group, at the suffix-order place of its first occurrence there.
  {
    detail::CTokenStarts starts;
    starts.Reset(n);
    for (std::uint64_t o : occurrences) starts.Add(static_cast<std::size_t>(o >> 32));
    starts.Seal();
    std::vector<bool> queried(static_cast<std::size_t>(lastGroup) + 1, false);
    std::vector<PhraseQuery> queries;
    for (std::size_t k = 0; k < n; ++k) {
      const auto p = static_cast<std::size_t>(m_suffixArray[k]);
      if (!starts.Contains(p)) continue;
      const auto group = static_cast<std::uint32_t>(occurrences[starts.IndexOf(p)]);
      if (queried[group]) continue;
      queried[group] = true;
      queries.push_back({static_cast<std::int32_t>(k), phraseLength[group], static_cast<std::int32_t>(group)});
    }
    starts.Clear();
    FindRanges(m_suffixArray, m_suffixLcp, queries);
    m_suffixLcp = {};

    // reach(o) - o by text position, then over the suffix array in suffix order.
    {
      std::vector<std::int32_t> reachFromHere(n, -1);
      for (std::uint64_t o : occurrences) {
        const auto start = static_cast<std::size_t>(o >> 32);
        reachFromHere[start] = static_cast<std::int32_t>(start) + phraseLength[static_cast<std::uint32_t>(o)];
      }
      occurrences = {};
      std::int32_t coverBefore = -1;
      for (std::size_t o = 0; o < n; ++o) {
        const std::int32_t ownEnd = reachFromHere[o];
        const std::int32_t reach = std::max(coverBefore, ownEnd == -1 ? -1 : ownEnd - 1);
        reachFromHere[o] = reach - static_cast<std::int32_t>(o);
        coverBefore = std::max(coverBefore, ownEnd);
      }
      for (std::int32_t& slot : m_suffixArray) slot = reachFromHere[static_cast<std::size_t>(slot)];
    }
    const std::vector<std::int32_t>& reachByRank = m_suffixArray;

    const RangeMax reachMax(reachByRank);
    std::vector<bool> included(static_cast<std::size_t>(lastGroup) + 1, false);
    for (const PhraseQuery& q : queries) {
      included[static_cast<std::size_t>(q.groupId)] =
          reachMax.Max(static_cast<std::size_t>(q.low), static_cast<std::size_t>(q.high)) >= q.length;
    }
    for (SuffixEntry* e : m_entries) {
      if (IsSurviving(*e) && included[static_cast<std::size_t>(e->groupId)]) e->count = -1;
    }
  }
  // The suffix array now holds reach values.
  m_suffixArray = {};
}

}  // namespace morivane
