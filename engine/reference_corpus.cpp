// The reference is read by an engine of its own, so it is normalised and tokenised by the very
// code that reads the texts (TokenizeOnly) and cut where the run's boundaries cut repeats, and
// then kept as its token starts sorted by suffix: the occurrences of an expression at token starts are the suffixes it prefixes, one run of that
// order, found by two binary searches that compare at most the expression's length.

#include "reference_corpus.h"

#include <algorithm>
#include <numeric>

#include "char_classes.h"
#include "phrase_engine.h"
#include "suffix_order.h"

namespace morivane {

CPhraseEngine::TokenizedText CPhraseEngine::TokenizeOnly(
    std::span<const std::u16string_view> documents, LanguageMode mode, Boundaries boundaries,
    std::int32_t threads) {
  DropEntries();
  DropSuffixOrder();
  m_tokenStarts.Clear();
  RetireRows();
  NormalizeText(documents);
  FindRepeatBreaks(documents, boundaries, mode);
  Tokenize(mode, static_cast<std::size_t>(std::clamp(threads, 1, kMaxThreads)));
  TokenizedText tokenized;
  tokenized.tokenStarts.reserve(m_tokenStarts.Count());
  m_tokenStarts.ForEach([&tokenized](std::size_t p) {
    tokenized.tokenStarts.push_back(static_cast<std::int32_t>(p));
  });
  m_tokenStarts.Clear();
  tokenized.breaks = std::move(m_repeatBreaks);
  m_repeatBreaks = {};
  return tokenized;
}

namespace {

// -1, 0 or 1 as the suffix at p compares with the expression over the expression's length
// (a suffix that ends first is smaller); 0 when the expression prefixes it.
int ComparePrefix(std::u16string_view text, std::size_t p, std::u16string_view expression) {
  const std::size_t room = text.size() - p;
  const std::size_t n = std::min(room, expression.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t a = text[p + i], b = expression[i];
    if (a != b) return a < b ? -1 : 1;
  }
  return room < expression.size() ? -1 : 0;
}

// A break becomes a document boundary of its own, put in between the two units it separates
// (each may belong to an expression: the line end to one that ends there, the next unit to one
// that starts there), so the search needs no rule of its own: no expression holds the boundary,
// and none matches across it.
void CutAtBreaks(std::u16string& text, std::vector<std::int32_t>& starts,
                 std::span<const std::uint32_t> breaks) {
  if (breaks.empty()) return;
  std::u16string cut;
  cut.reserve(text.size() + breaks.size());
  std::size_t from = 0;
  for (std::uint32_t b : breaks) {
    cut.append(text, from, b - from);
    cut.push_back(kDocumentBoundary);
    from = b;
  }
  cut.append(text, from);
  text = std::move(cut);
  // Each start moves on by the breaks at or before it.
  auto next = breaks.begin();
  for (std::int32_t& p : starts) {
    while (next != breaks.end() && *next <= static_cast<std::uint32_t>(p)) ++next;
    p += static_cast<std::int32_t>(next - breaks.begin());
  }
}

}  // namespace

CReferenceCorpus::CReferenceCorpus(std::span<const std::u16string_view> documents,
                                   LanguageMode mode, Boundaries boundaries,
                                   const CAnalyserRegistry& analysers, std::int32_t threads)
    : m_mode(mode), m_boundaries(boundaries) {
  std::size_t joined = documents.empty() ? 0 : documents.size() - 1;
  for (std::u16string_view d : documents) joined += std::min(d.find(u'\0'), d.size());
  if (joined > CPhraseEngine::kMaxTextLength) return;

  CPhraseEngine::TokenizedText tokenized;
  std::int64_t length = 0;
  {
    CPhraseEngine engine(nullptr, analysers);
    tokenized = engine.TokenizeOnly(documents, mode, boundaries, threads);
    for (std::size_t d = 0; d < engine.DocumentCount(); ++d) {
      length += static_cast<std::int64_t>(engine.DocumentEnd(d) - engine.DocumentBegin(d));
    }
    m_text = std::move(engine.m_text);
  }
  if (joined + tokenized.breaks.size() > CPhraseEngine::kMaxTextLength) {
    m_text.clear();
    return;
  }
  m_length = length;
  std::vector<std::int32_t>& starts = tokenized.tokenStarts;
  CutAtBreaks(m_text, starts, tokenized.breaks);
  tokenized.breaks = {};
  if (starts.empty()) return;
  std::vector<std::uint8_t> isStart(m_text.size(), 0);
  for (std::int32_t p : starts) isStart[static_cast<std::size_t>(p)] = 1;
  const std::vector<std::int32_t> sa = detail::BuildSuffixArray(m_text);
  m_order.reserve(starts.size());
  for (std::int32_t p : sa) {
    if (isStart[static_cast<std::size_t>(p)]) m_order.push_back(p);
  }
}

std::int64_t CReferenceCorpus::Count(std::u16string_view expression) const {
  if (expression.empty() || m_order.empty()) return 0;
  const std::u16string_view text = m_text;
  const auto first = std::partition_point(m_order.begin(), m_order.end(), [&](std::int32_t p) {
    return ComparePrefix(text, static_cast<std::size_t>(p), expression) < 0;
  });
  const auto last = std::partition_point(first, m_order.end(), [&](std::int32_t p) {
    return ComparePrefix(text, static_cast<std::size_t>(p), expression) == 0;
  });
  return last - first;
}

// The expressions are counted in code-unit order (their group numbers'), so each one's run
// starts at or after the last one's start: the search gallops forward from there and mostly
// reads suffixes it has just read, where a fresh binary search each would wander the whole
// reference.
std::vector<std::int64_t> CReferenceCorpus::CountEach(const ExpressionList& list) const {
  std::vector<std::int64_t> counts(list.size(), 0);
  if (m_order.empty()) return counts;
  std::vector<std::int32_t> byText(list.size());
  for (std::size_t i = 0; i < byText.size(); ++i) byText[i] = static_cast<std::int32_t>(i);
  std::sort(byText.begin(), byText.end(), [&list](std::int32_t x, std::int32_t y) {
    return list.expressions[static_cast<std::size_t>(x)].group < list.expressions[static_cast<std::size_t>(y)].group;
  });
  const std::u16string_view text = m_text;
  const auto begin = m_order.begin(), end = m_order.end();
  // The first place from `from` on where below(p) turns false (it is true, then false).
  const auto gallop = [end](auto from, auto below) {
    std::ptrdiff_t step = 1;
    auto known = from;  // every place before it is below
    while (end - known > step && below(*(known + step - 1))) {
      known += step;
      step *= 2;
    }
    return std::partition_point(known, known + std::min<std::ptrdiff_t>(step, end - known), below);
  };
  auto first = begin;
  for (std::int32_t i : byText) {
    const std::u16string_view expression = list.Text(static_cast<std::size_t>(i));
    if (expression.empty()) continue;
    first = gallop(first, [&](std::int32_t p) {
      return ComparePrefix(text, static_cast<std::size_t>(p), expression) < 0;
    });
    const auto last = gallop(first, [&](std::int32_t p) {
      return ComparePrefix(text, static_cast<std::size_t>(p), expression) == 0;
    });
    counts[static_cast<std::size_t>(i)] = last - first;
  }
  return counts;
}

}  // namespace morivane
