#include "expression_scores.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

namespace morivane {

namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// The C-value of a candidate inside no other: log2(max(|a|, 2)) * occ(a).
double CValueAlone(std::int32_t tokens, std::int32_t frequency) {
  return std::log2(static_cast<double>(std::max(tokens, 2))) * static_cast<double>(frequency);
}

}  // namespace

// Savický & Hlaváčová (2002), "Measures of word commonness", Journal of Quantitative
// Linguistics 9(3): 215-231, in the form Gries (2008) states it.
double AverageReducedFrequency(std::span<const std::int64_t> positions, std::int64_t totalLength) {
  if (positions.empty() || totalLength <= 0) return 0;
  const double v = static_cast<double>(totalLength) / static_cast<double>(positions.size());
  double sum = 0;
  for (std::size_t i = 0; i + 1 < positions.size(); ++i) {
    sum += std::min(static_cast<double>(positions[i + 1] - positions[i]), v);
  }
  sum += std::min(static_cast<double>(totalLength - positions.back() + positions.front()), v);
  return sum / v;
}

// Gries (2008), "Dispersions and adjusted frequencies in corpora", International Journal of
// Corpus Linguistics 13(4): 403-437; the normalisation by Lijffijt & Gries (2012), "Correction to
// Stefan Th. Gries' 'Dispersions and adjusted frequencies in corpora'", IJCL 17(1): 147-149.
CDocumentShares::CDocumentShares(std::span<const std::int64_t> lengths) : m_share(lengths.size(), 0) {
  const double total = static_cast<double>(std::accumulate(lengths.begin(), lengths.end(), std::int64_t{0}));
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    if (lengths[i] <= 0) continue;
    m_share[i] = static_cast<double>(lengths[i]) / total;
    m_minShare = std::min(m_minShare, m_share[i]);
    ++m_nonEmpty;
  }
}

// The documents without an occurrence add their whole share, so only those with one are visited:
// DP = 1/2 (sum over those of |p_i - s_i| + (1 - sum over those of s_i)).
double CDocumentShares::Dp(std::span<const std::int32_t> documents) const {
  if (!Applies() || documents.empty()) return kNone;
  const double f = static_cast<double>(documents.size());
  double deviation = 0, coveredShare = 0;
  for (std::size_t i = 0; i < documents.size();) {
    std::size_t j = i + 1;
    while (j < documents.size() && documents[j] == documents[i]) ++j;
    const double s = m_share[static_cast<std::size_t>(documents[i])];
    deviation += std::abs(static_cast<double>(j - i) / f - s);
    coveredShare += s;
    i = j;
  }
  return 0.5 * (deviation + std::max(0.0, 1.0 - coveredShare));
}

double CDocumentShares::DpNorm(std::span<const std::int32_t> documents) const {
  const double dp = Dp(documents);
  return std::isnan(dp) ? dp : dp / (1.0 - m_minShare);
}

// Rayson & Garside (2000), "Comparing corpora using frequency profiling", Proceedings of the
// Workshop on Comparing Corpora (ACL 2000): 1-6.
double LogLikelihood(double a, double b, double c, double d) {
  const double e1 = c * (a + b) / (c + d);
  const double e2 = d * (a + b) / (c + d);
  const auto term = [](double observed, double expected) {
    return observed > 0 ? observed * std::log(observed / expected) : 0.0;
  };
  // Equal relative frequencies give 0, which rounding may have made a hair below it.
  const double g2 = std::max(0.0, 2 * (term(a, e1) + term(b, e2)));
  return a / c < b / d ? -g2 : g2;
}

// Hardie (2014), "Log Ratio: an informal introduction", ESRC Centre for Corpus Approaches to
// Social Science (CASS).
double LogRatio(double a, double b, double c, double d) {
  return std::log2((a / c) / ((b > 0 ? b : 0.5) / d));
}

namespace {

// Stable LSD radix sort of items by key(item), 16 bits a pass; passes over digits that every key
// shares are skipped. For the million candidates of a long run this is a few sequential passes
// where a comparison sort spent a tenth of the measures' time.
template <typename Item, typename Key>
void RadixSortBy(std::vector<Item>& items, Key key) {
  if (items.size() < 2) return;
  std::uint64_t all = 0, any = 0;
  all = ~all;
  for (const Item& item : items) {
    all &= key(item);
    any |= key(item);
  }
  std::vector<Item> other(items.size());
  std::vector<std::uint32_t> count(std::size_t{1} << 16);
  for (int shift = 0; shift < 64; shift += 16) {
    if (((all ^ any) >> shift & 0xFFFFu) == 0) continue;  // one digit for every key
    std::fill(count.begin(), count.end(), 0u);
    for (const Item& item : items) ++count[key(item) >> shift & 0xFFFFu];
    std::uint32_t sum = 0;
    for (std::uint32_t& c : count) sum += std::exchange(c, sum);
    for (const Item& item : items) other[count[key(item) >> shift & 0xFFFFu]++] = item;
    items.swap(other);
  }
}

}  // namespace

// Frantzi, Ananiadou & Mima (2000), "Automatic recognition of multi-word terms: the
// C-value/NC-value method", International Journal on Digital Libraries 3(2): 115-130.
//
// The candidates a contains are found from where candidates begin, not by comparing strings: at a
// token start p inside a's first occurrence [s, e), the candidates beginning at p are the longest
// one and its parents, and those that end by e are inside a. Walking up from the longest that
// fits stops at the first candidate a has already met, whose parents it has met too.
// There are many such steps (tens of millions for ten million units of text), each a read of a
// candidate that is seldom in the cache, and each walk must wait for one step before it knows the
// next. So the walks of a's token starts go side by side, a few at a time, each step asking for
// the candidate the walk needs next and working on one asked for a round before: the waits
// overlap. The walks of one a may meet in any order, as a set of candidates met is the same set
// whichever walk marks a candidate first; only a's own walks go together, since a candidate
// remembers one container only. What a step reads and writes of a candidate sits together.
// Each candidate's first begin position is found by one merge, not by a search each.
std::vector<double> CValues(const CValueCandidates& c) {
  const std::size_t n = c.tokens.size();
  struct Node {
    std::int64_t t = 0;
    std::int32_t count = 0;
    std::int32_t length = 0;
    std::int32_t parent = -1;
    std::int32_t metBy = -1;
  };
  std::vector<Node> node(n);
  struct Order {
    std::int32_t tokens, length, index;
  };
  struct Start {
    std::uint32_t position, index;
  };
  std::vector<Order> order;
  std::vector<Start> byStart;
  for (std::size_t i = 0; i < n; ++i) {
    node[i].length = c.length[i];
    node[i].parent = c.parent[i] > 0 ? c.parent[i] : -1;
    if (c.tokens[i] < 0) continue;
    order.push_back({c.tokens[i], c.length[i], static_cast<std::int32_t>(i)});
    byStart.push_back({static_cast<std::uint32_t>(c.first[i]), static_cast<std::uint32_t>(i)});
  }
  // Longest first (tokens, then code units), then in index order, which the stable passes keep.
  RadixSortBy(order, [](const Order& o) {
    return (std::uint64_t{~static_cast<std::uint32_t>(o.tokens)} << 32) |
           ~static_cast<std::uint32_t>(o.length);
  });
  RadixSortBy(byStart, [](const Start& s) { return std::uint64_t{s.position}; });
  std::vector<std::uint32_t> firstBegin(n, 0);
  for (std::size_t k = 0; const Start& start : byStart) {
    while (k < c.beginPositions.size() && static_cast<std::uint32_t>(c.beginPositions[k]) < start.position) ++k;
    firstBegin[start.index] = static_cast<std::uint32_t>(k);
  }
  byStart = {};

  constexpr int kLanes = 8;
  std::vector<double> value(n, std::numeric_limits<double>::quiet_NaN());
  for (const Order& o : order) {
    const std::int32_t a = o.index;
    const auto i = static_cast<std::size_t>(a);
    Node& self = node[i];
    const double weight = std::log2(static_cast<double>(std::max(o.tokens, 2)));
    const double occurrences = static_cast<double>(c.frequency[i]);
    value[i] = self.count == 0 ? CValueAlone(o.tokens, c.frequency[i])
                               : weight * (occurrences - static_cast<double>(self.t) /
                                                             static_cast<double>(self.count));
    const std::int64_t passed = c.frequency[i] - self.t;
    const std::int32_t end = c.first[i] + o.length;

    // Each lane walks from the longest candidate beginning at one token start: down while a
    // candidate runs past e, then up, marking, until it meets what a has met or runs out.
    std::int32_t at[kLanes], room[kLanes];
    int lanes = 0;
    std::size_t k = firstBegin[i];
    const auto nextStart = [&](int lane) {
      if (k >= c.beginPositions.size() || c.beginPositions[k] >= end) return false;
      at[lane] = c.longestBeginning[k];
      room[lane] = end - c.beginPositions[k];
      __builtin_prefetch(&node[static_cast<std::size_t>(at[lane])]);
      ++k;
      return true;
    };
    while (lanes < kLanes && nextStart(lanes)) ++lanes;
    while (lanes > 0) {
      for (int lane = 0; lane < lanes;) {
        const std::int32_t b = at[lane];
        Node& x = node[static_cast<std::size_t>(b)];
        bool walking = true;
        if (x.length <= room[lane]) {
          if (x.metBy == a) {
            walking = false;
          } else {
            x.metBy = a;
            if (b != a) {  // a itself, at its start, is not inside a
              x.t += passed;
              ++x.count;
            }
          }
        }
        if (walking && x.parent >= 0) {
          at[lane] = x.parent;
          __builtin_prefetch(&node[static_cast<std::size_t>(x.parent)]);
          ++lane;
        } else if (nextStart(lane)) {
          ++lane;
        } else {
          --lanes;  // the last lane takes this one's place
          at[lane] = at[lanes];
          room[lane] = room[lanes];
        }
      }
    }
  }
  return value;
}

ExpressionScores ScoreExpressions(const ExpressionList& list, const RunCandidates& candidates,
                                  const ReferenceCounts* reference) {
  ExpressionScores scores;
  const std::size_t n = list.size();

  scores.cValue.assign(n, kNone);
  if (const NotedCandidates* noted = candidates.noted) {
    // A list of candidates that lie inside no other (what a run with the inclusion filter lists)
    // has c(a) = 0 throughout: each C-value is its first case, whatever the other candidates.
    const auto outermost = [noted](const Expression& e) {
      const auto g = static_cast<std::size_t>(e.group);
      return g < noted->outermost.size() && noted->outermost[g] != 0;
    };
    if (std::all_of(list.expressions.begin(), list.expressions.end(), outermost)) {
      for (std::size_t i = 0; i < n; ++i) {
        const auto g = static_cast<std::size_t>(list.expressions[i].group);
        scores.cValue[i] = CValueAlone(noted->tokens[g], noted->frequency[g]);
      }
    } else {
      const std::vector<double> value = CValues({noted->tokens, noted->length, noted->frequency,
                                                 noted->first, noted->parent,
                                                 noted->beginPositions, noted->longestBeginning});
      for (std::size_t i = 0; i < n; ++i) {
        const auto g = static_cast<std::size_t>(list.expressions[i].group);
        if (g < value.size()) scores.cValue[i] = value[g];
      }
    }
  }

  // Positions in the documents joined end to end: each document's text position less the units
  // (boundaries) before it that belong to no document.
  const std::size_t documents = candidates.documentBegin.size();
  std::vector<std::int64_t> lengths(candidates.documentLength.begin(), candidates.documentLength.end());
  std::vector<std::int64_t> shift(documents, 0);
  std::int64_t total = 0;
  for (std::size_t d = 0; d < documents; ++d) {
    shift[d] = candidates.documentBegin[d] - total;
    total += lengths[d];
  }
  const CDocumentShares shares(lengths);
  scores.hasDispersion = shares.Applies();
  scores.arf.assign(n, kNone);
  scores.dpNorm.assign(n, kNone);
  std::vector<std::int64_t> joined;
  std::vector<std::int32_t> documentOf;
  for (std::size_t i = 0; i < n; ++i) {
    const std::span<const std::int32_t> positions = list.Occurrences(i);
    joined.clear();
    documentOf.clear();
    std::size_t d = 0;
    for (std::int32_t position : positions) {
      while (d + 1 < documents && candidates.documentBegin[d + 1] <= position) ++d;
      joined.push_back(position - shift[d]);
      documentOf.push_back(static_cast<std::int32_t>(d));
    }
    scores.arf[i] = AverageReducedFrequency(joined, total);
    if (scores.hasDispersion) scores.dpNorm[i] = shares.DpNorm(documentOf);
  }

  scores.hasReference = reference != nullptr && reference->counts.size() == n &&
                        reference->length > 0 && total > 0;
  scores.logLikelihood.assign(n, kNone);
  scores.logRatio.assign(n, kNone);
  if (scores.hasReference) {
    scores.referenceCount = reference->counts;
    const double c = static_cast<double>(total), d = static_cast<double>(reference->length);
    for (std::size_t i = 0; i < n; ++i) {
      const double a = list.expressions[i].frequency;
      const double b = static_cast<double>(reference->counts[i]);
      scores.logLikelihood[i] = LogLikelihood(a, b, c, d);
      scores.logRatio[i] = LogRatio(a, b, c, d);
    }
  }
  return scores;
}

}  // namespace morivane
