#pragma once
// What a run notes for the ranking measures (CPhraseEngine::m_noteCandidates): its candidates,
// which are its expressions as they would be with "Remove collocation included in other
// collocation" off, the length of each in tokens, and which candidates begin where, so that the
// candidates inside another (for the C-value) are found without reading a string.
//
// A group is a candidate when it survives the word-boundary filter: the inclusion filter, which
// runs after the noting, never changes what is noted, so neither of the two options changes a
// score. Group numbers are the engine's (SuffixEntry::groupId), whose order is the code-unit
// order of the phrases.
//
// Candidates nest: every candidate beginning at a token start t is a prefix of the text from t,
// so the candidates beginning at t are the longest one and its chain of parents below. The
// run's boundaries change which groups there are (repeats are cut first) and nothing more.

#include <cstdint>
#include <vector>

namespace morivane {

// Every vector but beginPositions and longestBeginning has one entry per group number, index 0 unused; the entries of a
// group that is no candidate are 0, its tokens -1.
struct NotedCandidates {
  // The candidate's length in tokens. A token is a word in the modes with words (Japanese,
  // Chinese, space-separated): the token starts inside the candidate's first occurrence, that
  // first one included. In the other modes it is a code unit, so the length in code units.
  std::vector<std::int32_t> tokens;
  std::vector<std::int32_t> length;     // code units
  std::vector<std::int32_t> frequency;  // occurrences in the run (its entries)
  std::vector<std::int32_t> first;      // where its first occurrence starts in m_text
  // The longest candidate that is a proper prefix of this one, 0 when there is none.
  std::vector<std::int32_t> parent;
  // Every token start of the run at which a candidate begins, ascending (positions in m_text),
  // and the longest candidate beginning there; with the run's boundaries, one begins only where
  // it ends by the next line or sentence end they cut at, as its occurrences do.
  std::vector<std::int32_t> beginPositions;
  std::vector<std::int32_t> longestBeginning;
  // Per group number, after a run whose inclusion filter ran: 1 for a candidate the filter kept.
  // Such a candidate lies inside no other (one inside another's first occurrence lies inside a
  // surviving expression, and the filter drops it), so its C-value needs no other candidate.
  // Empty when the filter did not run.
  std::vector<std::uint8_t> outermost;

  bool empty() const { return tokens.empty(); }
};

}  // namespace morivane
