// Notes the candidates of the ranking measures and where each begins, from the token order.
//
// A candidate P begins at a token start t exactly when t's suffix starts with P, and those token
// starts form one run of ranks in token order: from first(P) (the grouping's m_groupRuns) to the
// first rank at or after it whose lcp is below |P| (P holds no stop character, so the cut lcp
// serves, as in the grouping and the inclusion filter). Two such runs are nested or apart, the
// longer phrase's inside the shorter's, so one upward walk over the ranks with a stack of the
// open runs knows at every rank the longest candidate whose run holds it (the top) and, when a
// run opens, the longest candidate it lies in (its parent: a proper prefix). Group numbers
// follow (first rank, length), so the runs open in ascending group number, a shorter phrase's
// before a longer one's at the same rank. What a rank learns is then scattered to its token
// start once, in text order, where the breaks of the run's boundaries, if any, cut it down.
//
// Nothing else needs the breaks: the candidates are the groups that survived, made from repeats
// already cut (stage 4), so none runs past a break, nor does any of their occurrences; and a
// candidate inside another's first occurrence fits before the next break as the other does.

#include <algorithm>

#include "phrase_engine.h"

namespace morivane {

void CPhraseEngine::NoteCandidates(LanguageMode mode) {
  m_candidates = {};
  const auto groups = m_groupRuns.size();  // group numbers 1 .. groups - 1
  NotedCandidates& noted = m_candidates;
  const std::size_t slots = std::max<std::size_t>(groups, 1);
  noted.tokens.assign(slots, -1);
  noted.length.assign(slots, 0);
  noted.frequency.assign(slots, 0);
  noted.first.assign(slots, 0);
  noted.parent.assign(slots, 0);
  if (groups <= 1) return;

  // The arena is in text order, so a group's first surviving entry is its first occurrence.
  std::vector<std::int32_t> firstAt(groups, -1);
  for (const SuffixEntry& e : m_entryStore) {
    if (!e.Surviving()) continue;
    const auto g = static_cast<std::size_t>(e.groupId);
    if (firstAt[g] < 0) firstAt[g] = static_cast<std::int32_t>(e.position);
    ++noted.frequency[g];
  }

  const detail::CByteLengths& lcpByRank = m_tokenOrder.lcpByRank;
  std::vector<std::int32_t> longestByRank(lcpByRank.size(), 0);
  {
    std::vector<std::int32_t> open;  // group numbers, longer phrases above
    std::size_t g = 1;
    for (std::size_t rank = 0; rank < lcpByRank.size(); ++rank) {
      for (; g < groups && static_cast<std::size_t>(m_groupRuns[g].runStart) == rank; ++g) {
        if (firstAt[g] < 0) continue;
        noted.parent[g] = open.empty() ? 0 : open.back();
        open.push_back(static_cast<std::int32_t>(g));
      }
      longestByRank[rank] = open.empty() ? 0 : open.back();
      // The run of a phrase longer than the lcp joining this rank to the next ends here.
      while (!open.empty() &&
             m_groupRuns[static_cast<std::size_t>(open.back())].length > lcpByRank[rank]) {
        open.pop_back();
      }
    }
  }

  const std::int32_t* rankAt = m_tokenOrder.rankAt.data();
  // Room for every token start costs only the pages that get written.
  noted.beginPositions.reserve(m_tokenStarts.Count());
  noted.longestBeginning.reserve(m_tokenStarts.Count());
  // With breaks, a candidate begins at a token start only where it ends by the next break, as
  // every occurrence of it does: the longest that fits is the longest there or one of its
  // parents, which begin there too.
  const std::vector<std::uint32_t>& breaks = m_repeatBreaks;
  std::size_t nextBreak = 0;
  m_tokenStarts.ForEachAhead<16>([&](std::size_t position, std::size_t ahead) {
    if (ahead != detail::CTokenStarts::kNoStart) __builtin_prefetch(&longestByRank[static_cast<std::size_t>(rankAt[ahead])]);
    std::int32_t longest = longestByRank[static_cast<std::size_t>(rankAt[position])];
    if (longest == 0) return;
    if (!breaks.empty()) {
      while (nextBreak < breaks.size() && breaks[nextBreak] <= position) ++nextBreak;
      const std::size_t room = (nextBreak < breaks.size() ? breaks[nextBreak] : m_text.size()) - position;
      while (longest != 0 && static_cast<std::size_t>(m_groupRuns[static_cast<std::size_t>(longest)].length) > room) {
        longest = noted.parent[static_cast<std::size_t>(longest)];
      }
      if (longest == 0) return;
    }
    noted.beginPositions.push_back(static_cast<std::int32_t>(position));
    noted.longestBeginning.push_back(longest);
  });
  m_repeatBreaks = {};

  const bool wordTokens =
      mode == kModeJapanese || mode == kModeChinese || mode == kModeSpaceSeparated;
  if (wordTokens) m_tokenStarts.Seal();
  for (std::size_t group = 1; group < groups; ++group) {
    if (firstAt[group] < 0) continue;
    const std::int32_t length = m_groupRuns[group].length;
    noted.length[group] = length;
    noted.first[group] = firstAt[group];
    if (!wordTokens) {
      noted.tokens[group] = length;
      continue;
    }
    const auto begin = static_cast<std::size_t>(firstAt[group]);
    const std::size_t end = begin + static_cast<std::size_t>(length);
    // IndexOf counts the starts before a position inside the text; at its end, every start.
    const std::size_t before = end < m_text.size() ? m_tokenStarts.IndexOf(end) : m_tokenStarts.Count();
    noted.tokens[group] = static_cast<std::int32_t>(before - m_tokenStarts.IndexOf(begin));
  }
}

void CPhraseEngine::NoteOutermostCandidates() {
  NotedCandidates& noted = m_candidates;
  noted.outermost.assign(noted.tokens.size(), 0);
  for (const SuffixEntry& e : m_entryStore) {
    if (e.Surviving()) noted.outermost[static_cast<std::size_t>(e.groupId)] = 1;
  }
}

}  // namespace morivane
