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
// The arrays of the whole text come and go in turn: the suffix array and the joining prefixes
// by rank (a byte a rank) find the ranges while reach is computed by text position, then the
// prefixes go and reach is written over the suffix array in suffix order.

#include <algorithm>
#include <limits>
#include <queue>

#include "ordered_batches.h"
#include "phrase_engine.h"
#include "suffix_order.h"
#include "token_starts.h"
#include "release_memory.h"

namespace morivane {
namespace {

struct PhraseQuery {
  std::int32_t rank;    // where one occurrence of the phrase sits in suffix order
  std::int32_t length;  // of the phrase
  std::int32_t groupId;
  std::int32_t low = 0;   // the phrase's suffix-array range, inclusive
  std::int32_t high = 0;
};

// Maximum over index ranges of a fixed array (a vector or CByteLengths) that it does not own: whole blocks from a tree of
// block maxima, the ends of a range read directly, so it adds only a few bytes per 32 values.
template <typename Values>
class RangeMax {
 public:
  explicit RangeMax(const Values& values)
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
  const Values& m_values;
  std::size_t m_blocks;
  std::vector<std::int32_t> m_tree;
};

}  // namespace

void CPhraseEngine::RemoveIncludedPhrases() {
  const std::size_t n = m_text.size();
  // The surviving occurrences in text order, as (start, group) in one integer.
  std::vector<std::uint64_t> occurrences;
  std::int32_t lastGroup = 0;
  for (const SuffixEntry& e : m_entryStore) {  // the arena is in text order
    if (!e.Surviving()) continue;
    occurrences.push_back(static_cast<std::uint64_t>(e.position) << 32 |
                          static_cast<std::uint32_t>(e.groupId));
    lastGroup = std::max(lastGroup, e.groupId);
  }
  if (lastGroup == 0) return;
  std::vector<std::int32_t> phraseLength(static_cast<std::size_t>(lastGroup) + 1, 0);
  for (const SuffixEntry* e : m_entries) {
    if (e->Surviving()) phraseLength[static_cast<std::size_t>(e->groupId)] = static_cast<std::int32_t>(e->PhraseLength());
  }

  // reach(o) - o by text position, on one thread, while another sweeps the suffix order
  // upwards with one query per surviving group at the place of its first occurrence there: the
  // left end of its range, one past the last j below whose joining prefix is below its length
  // (the prefix that joins ranks j and j + 1, m_joinByRank[j], 0 after the last), and the
  // right end, the first j at or above whose joining prefix is below the length, found by
  // keeping the open queries longest first. The random reads are fetched a few ranks ahead.
  std::vector<std::int32_t>& sa = m_suffixArray;
  const detail::CByteLengths& joinByRank = m_joinByRank;
  constexpr std::size_t kAhead = 16;
  std::vector<std::int32_t> reachFromHere;
  const auto findReach = [&] {
    reachFromHere.assign(n, -1);
    for (std::uint64_t o : occurrences) {
      const auto start = static_cast<std::size_t>(o >> 32);
      reachFromHere[start] = static_cast<std::int32_t>(start) + phraseLength[static_cast<std::uint32_t>(o)];
    }
    std::int32_t coverBefore = -1;
    for (std::size_t o = 0; o < n; ++o) {
      const std::int32_t ownEnd = reachFromHere[o];
      const std::int32_t reach = std::max(coverBefore, ownEnd == -1 ? -1 : ownEnd - 1);
      reachFromHere[o] = reach - static_cast<std::int32_t>(o);
      coverBefore = std::max(coverBefore, ownEnd);
    }
  };
  std::vector<PhraseQuery> queries;
  const auto findRanges = [&] {
    detail::CTokenStarts starts;
    starts.Reset(n);
    for (std::uint64_t o : occurrences) starts.Add(static_cast<std::size_t>(o >> 32));
    starts.Seal();
    std::vector<bool> queried(static_cast<std::size_t>(lastGroup) + 1, false);
    detail::BelowThresholdStack before;
    struct Open {
      std::int32_t length;
      std::size_t query;
      bool operator<(const Open& other) const { return length < other.length; }
    };
    std::priority_queue<Open> open;
    for (std::size_t k = 0; k < n; ++k) {
      if (k + 1 + kAhead < n) {
        starts.Prefetch(static_cast<std::size_t>(sa[k + 1 + kAhead]));
      }
      const auto p = static_cast<std::size_t>(sa[k]);
      if (starts.Contains(p)) {
        const auto group = static_cast<std::uint32_t>(occurrences[starts.IndexOf(p)]);
        if (!queried[group]) {
          queried[group] = true;
          const std::int32_t length = phraseLength[group];
          open.push({length, queries.size()});
          queries.push_back({static_cast<std::int32_t>(k), length, static_cast<std::int32_t>(group),
                             before.LastBelow(length) + 1});
        }
      }
      const std::int32_t joining = joinByRank[k];
      before.Push(static_cast<std::int32_t>(k), joining);
      for (; !open.empty() && open.top().length > joining; open.pop()) {
        queries[open.top().query].high = static_cast<std::int32_t>(k);
      }
    }
  };
  detail::RunOrderedBatches(
      std::min<std::size_t>(m_threads, 2), 2,
      [&](std::size_t, std::size_t batch, std::stop_token) { batch == 0 ? findRanges() : findReach(); },
      [](std::size_t) {});
  detail::ReleaseMemory(occurrences);
  m_joinByRank.Clear();

  // Each place of the suffix array takes the reach of its suffix, in slices on every thread.
  constexpr std::size_t kSlice = std::size_t{1} << 20;
  detail::RunOrderedBatches(
      m_threads, (n + kSlice - 1) / kSlice,
      [&](std::size_t, std::size_t slice, std::stop_token) {
        const std::size_t end = std::min(n, (slice + 1) * kSlice);
        for (std::size_t j = slice * kSlice; j < end; ++j) {
          if (j + kAhead < end) __builtin_prefetch(&reachFromHere[static_cast<std::size_t>(sa[j + kAhead])]);
          sa[j] = reachFromHere[static_cast<std::size_t>(sa[j])];
        }
      },
      [](std::size_t) {});
  detail::ReleaseMemory(reachFromHere);
  const std::vector<std::int32_t>& reachByRank = sa;

  const RangeMax reachMax(reachByRank);
  std::vector<bool> included(static_cast<std::size_t>(lastGroup) + 1, false);
  for (const PhraseQuery& q : queries) {
    included[static_cast<std::size_t>(q.groupId)] =
        reachMax.Max(static_cast<std::size_t>(q.low), static_cast<std::size_t>(q.high)) >= q.length;
  }
  for (SuffixEntry* e : m_entries) {
    if (e->Surviving() && included[static_cast<std::size_t>(e->groupId)]) e->count = -1;
  }
  // The suffix array now holds reach values.
  detail::ReleaseMemory(m_suffixArray);
}

// The same test as above with token ranks in place of suffix-array ranks. When every occurrence
// of a phrase is a token start, the occurrences of P are exactly the token starts of its run in
// token order, [first(P), last(P)]: first(P) is the grouping's (m_groupRuns), last(P) the
// first rank at or after it whose lcp is below |P| (P holds no stop character, so the cut lcp
// serves, as in the grouping). reach(o) need only be known at token starts, so it is computed
// in text order over the token starts and scattered to their ranks once; every other read is
// in order, and the whole text's suffix order is never needed.
//
// The scatter is the one step that needs the ranks by position (m_tokenOrder.rankAt, four bytes
// a unit), so it runs at the end of the selection (NoteReachByRank), and the ranks go before the
// grouping. It takes the entries with a phrase as the surviving ones, which they are when the
// filter runs: in the modes that filter in token order (TokenStartsHoldEveryOccurrence) the
// grouping gives every phrase a group and nothing discards one before this filter (the
// word-boundary filter is for space-separated words only). Only reach values below |P| are
// ever compared exactly, so one byte a rank holds nearly all of them (byte_lengths.h).
void CPhraseEngine::NoteReachByRank() {
  const std::int32_t* rankAt = m_tokenOrder.rankAt.data();
  detail::CByteLengths& reachByRank = m_reachByRank;
  reachByRank.Assign(m_tokenOrder.lcpByRank.size());
  // The arena holds the entries in text order, so the ones with a phrase are met in step with
  // the token starts.
  const SuffixEntry* entry = m_entryStore.data();
  const SuffixEntry* const entriesEnd = entry + m_entryStore.size();
  const auto skipToPhrase = [&] {
    while (entry != entriesEnd && !entry->HasPhrase()) ++entry;
  };
  skipToPhrase();
  std::int32_t coverBefore = -1;
  m_tokenStarts.ForEachAhead<16>([&](std::size_t position, std::size_t ahead) {
    if (ahead != detail::CTokenStarts::kNoStart) reachByRank.Prefetch(static_cast<std::size_t>(rankAt[ahead]));
    const auto o = static_cast<std::int32_t>(position);
    std::int32_t ownEnd = -1;
    if (entry != entriesEnd && entry->position == position) {
      ownEnd = o + static_cast<std::int32_t>(entry->PhraseLength());
      ++entry;
      skipToPhrase();
    }
    const std::int32_t reach = std::max(coverBefore, ownEnd == -1 ? -1 : ownEnd - 1);
    reachByRank.Set(static_cast<std::size_t>(rankAt[position]), std::max(reach - o, 0));
    coverBefore = std::max(coverBefore, ownEnd);
  });
  reachByRank.Seal();
}

void CPhraseEngine::RemoveIncludedPhrasesInTokenOrder() {
  const auto release = [this] {
    m_tokenOrder = {};
    m_tokenStarts.Clear();
    detail::ReleaseMemory(m_groupRuns);
    m_reachByRank.Clear();
    m_keepTokenOrder = false;
    m_reachInTokenOrder = false;
  };
  const auto lastGroup = static_cast<std::int32_t>(m_groupRuns.size()) - 1;
  if (lastGroup <= 0) {
    release();
    return;
  }

  // Group numbers follow (first rank, length), so walking the ranks downwards meets the groups
  // in descending number.
  const detail::CByteLengths& lcpByRank = m_tokenOrder.lcpByRank;
  const RangeMax reachMax(m_reachByRank);
  std::vector<bool> included(static_cast<std::size_t>(lastGroup) + 1, false);
  detail::BelowThresholdStack after;
  std::int32_t group = lastGroup;
  for (std::size_t j = lcpByRank.size(); j-- > 0 && group > 0;) {
    after.Push(static_cast<std::int32_t>(j), lcpByRank[j]);  // joins rank j to j + 1; 0 last
    for (; group > 0 && static_cast<std::size_t>(m_groupRuns[static_cast<std::size_t>(group)].runStart) == j; --group) {
      const std::int32_t length = m_groupRuns[static_cast<std::size_t>(group)].length;
      const auto last = static_cast<std::size_t>(after.LastBelow(length));
      included[static_cast<std::size_t>(group)] = reachMax.Max(j, last) >= length;
    }
  }
  release();
  for (SuffixEntry* e : m_entries) {
    if (e->Surviving() && included[static_cast<std::size_t>(e->groupId)]) e->count = -1;
  }
}

}  // namespace morivane
