#include "reference_pipeline.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <string>

namespace morivane::reference {
namespace {

constexpr char16_t kSpace = u' ';

bool IsModeTwoSeparator(char16_t c) {
  return c == u' ' || c == u',' || c == u'.' || c == u'!' || c == u'?';
}

bool IsModeThreeSkipped(char16_t c) {
  return c == u' ' || c == u'\u300C' || c == u'!' || c == u'?';
}

bool IsWordSeparator(char16_t c) {
  return c == u' ' || c == u'\u3001' || c == u'\uFF0C' || c == u'\u300C';
}

// The same five characters as the mode 2 separators, named apart because they answer another
// question: may a phrase end here.
bool IsPhraseEnd(char16_t c) {
  return c == u' ' || c == u',' || c == u'.' || c == u'!' || c == u'?';
}

// Whole-suffix comparison, the end of the text lower than any character.
bool SuffixLess(std::u16string_view text, std::size_t a, std::size_t b) {
  std::size_t i = 0;
  for (;;) {
    const bool aEnded = a + i >= text.size();
    const bool bEnded = b + i >= text.size();
    if (aEnded || bEnded) return aEnded && !bEnded;
    const char16_t ca = text[a + i];
    const char16_t cb = text[b + i];
    if (ca != cb) return ca < cb;
    ++i;
  }
}

// Strings compared unit by unit, a proper prefix first.
bool StringLess(std::u16string_view a, std::u16string_view b) {
  std::size_t i = 0;
  for (;;) {
    if (i == a.size() || i == b.size()) return a.size() < b.size();
    if (a[i] != b[i]) return a[i] < b[i];
    ++i;
  }
}

bool StringGreater(std::u16string_view a, std::u16string_view b) { return StringLess(b, a); }

// Length descending, then text descending: the order the list shows first.
bool PhraseBefore(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return a.size() > b.size();
  return StringGreater(a, b);
}

// C wide-string comparison inside the phrase buffer: each string runs to the next NUL.
int CompareCStrings(const std::u16string& buffer, std::size_t a, std::size_t b) {
  for (;;) {
    const char16_t ca = buffer[a];
    const char16_t cb = buffer[b];
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
    ++a;
    ++b;
  }
}

// P (which holds no NUL) against the C string at position pos of the buffer.
int ComparePhraseWithCString(std::u16string_view p, const std::u16string& buffer,
                             std::size_t pos) {
  std::size_t i = 0;
  for (;;) {
    const char16_t cp = i < p.size() ? p[i] : char16_t{0};
    const char16_t cb = buffer[pos + i];
    if (cp != cb) return cp < cb ? -1 : 1;
    if (cp == 0) return 0;
    ++i;
  }
}

bool CStringStartsWith(const std::u16string& buffer, std::size_t pos, std::u16string_view p) {
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (buffer[pos + i] != p[i]) return false;  // also false at the NUL, as p holds none
  }
  return true;
}

std::u16string CStringAt(const std::u16string& buffer, std::size_t pos) {
  std::size_t end = pos;
  while (buffer[end] != 0) ++end;
  return buffer.substr(pos, end - pos);
}

std::u16string ContainingPhrase(const std::u16string& buffer, std::size_t pos) {
  std::size_t start = pos;
  while (start > 0 && buffer[start - 1] != 0) --start;
  return CStringAt(buffer, start);
}

std::u16string Decimal(std::size_t n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

bool Surviving(const Entry& e) { return e.groupId != -1 && e.count != -1; }

}  // namespace

bool IsPrefixStop(char16_t c) {
  switch (c) {
    case u'\u002C':
    case u'\u002E':
    case u'\u201C':
    case u'\u201D':
    case u'\u3001':
    case u'\u3002':
    case u'\u300D':
    case u'\uFF0C':
    case u'\uFF1B':
      return true;
    default:
      return false;
  }
}

bool IsClauseMark(char16_t c) {
  return c == u'\u3001' || c == u'\uFF0C' || c == u'\u3002' || c == u'\u300D';
}

std::u16string NormalizeText(std::u16string_view text) {
  std::u16string out;
  for (char16_t c : text) {
    if (c == 0) break;
    if (c == u'\n' || c == u'\r' || c == u'\u3000') c = kSpace;
    out.push_back(c);
  }
  return out;
}

std::u16string NormalizeDocuments(const std::vector<std::u16string>& documents) {
  std::u16string out;
  for (std::size_t d = 0; d < documents.size(); ++d) {
    if (d > 0) out.push_back(kBoundary);
    out += NormalizeText(documents[d]);
  }
  return out;
}

std::vector<Clause> SplitClauses(std::u16string_view text) {
  // The leftmost match from a search start is at the first non-mark character: "[^marks]+" takes
  // the whole run of non-marks, and the match exists only if a mark follows that run; then
  // "[marks]+" takes the whole run of marks. With no mark after the run, no later start can match
  // either, since every later non-mark run is followed by the same end.
  std::vector<Clause> clauses;
  std::size_t searchStart = 0;
  for (;;) {
    std::size_t start = searchStart;
    while (start < text.size() && IsClauseMark(text[start])) ++start;
    if (start == text.size()) break;
    std::size_t marks = start;
    while (marks < text.size() && !IsClauseMark(text[marks])) ++marks;
    if (marks == text.size()) break;
    std::size_t end = marks;
    while (end < text.size() && IsClauseMark(text[end])) ++end;
    clauses.push_back({start, end - start});
    searchStart = end;
  }
  return clauses;
}

std::vector<std::size_t> TokenStarts(std::u16string_view text, LanguageMode mode) {
  std::vector<std::size_t> starts;
  if (mode == kModeJapanese || mode == kModeChinese) {
    for (const Clause& clause : SplitClauses(text)) {
      for (std::size_t i = 0; i < clause.length; ++i) {
        if (!IsWordSeparator(text[clause.start + i])) starts.push_back(clause.start + i);
      }
    }
  } else if (mode == kModeSpaceSeparated) {
    bool afterSeparator = true;
    for (std::size_t p = 0; p < text.size(); ++p) {
      if (IsModeTwoSeparator(text[p])) {
        afterSeparator = true;
      } else if (afterSeparator) {
        starts.push_back(p);
        afterSeparator = false;
      }
    }
  } else {
    for (std::size_t p = 0; p < text.size(); ++p) {
      if (!IsModeThreeSkipped(text[p])) starts.push_back(p);
    }
  }
  return starts;
}

std::vector<std::size_t> CollectionTokenStarts(std::u16string_view text, LanguageMode mode) {
  std::vector<std::size_t> starts;
  std::size_t documentStart = 0;
  for (;;) {
    std::size_t documentEnd = documentStart;
    while (documentEnd < text.size() && text[documentEnd] != kBoundary) ++documentEnd;
    const std::u16string_view document = text.substr(documentStart, documentEnd - documentStart);
    for (std::size_t p : TokenStarts(document, mode)) starts.push_back(documentStart + p);
    if (documentEnd == text.size()) break;
    documentStart = documentEnd + 1;
  }
  return starts;
}

SuffixOrder SortSuffixes(std::u16string_view text, std::vector<std::size_t> starts) {
  SuffixOrder order;
  std::sort(starts.begin(), starts.end(),
            [text](std::size_t a, std::size_t b) { return SuffixLess(text, a, b); });
  const std::size_t n = starts.size();
  order.lcp.assign(n, 0);
  for (std::size_t j = 0; j + 1 < n; ++j) {
    const std::size_t a = starts[j];
    const std::size_t b = starts[j + 1];
    std::int32_t i = 0;
    for (;;) {
      if (a + i >= text.size() || b + i >= text.size()) break;
      const char16_t ca = text[a + i];
      const char16_t cb = text[b + i];
      if (ca != cb) break;
      if (IsPrefixStop(ca) || ca == kBoundary) break;
      ++i;
    }
    order.lcp[j] = i;
  }
  order.repeatLen.assign(n, 0);
  for (std::size_t k = 0; k < n; ++k) {
    order.repeatLen[k] = k == 0 ? order.lcp[0] : std::max(order.lcp[k - 1], order.lcp[k]);
  }
  order.starts = std::move(starts);
  return order;
}

std::vector<std::size_t> Breaks(const std::vector<std::u16string>& documents,
                                Boundaries boundaries, LanguageMode mode) {
  std::vector<std::size_t> breaks;
  if (boundaries == Boundaries::kNone) return breaks;
  std::size_t start = 0;  // of the document in the joined text
  for (const std::u16string& given : documents) {
    const std::u16string_view document =
        std::u16string_view(given).substr(0, std::u16string_view(given).find(u'\0'));
    for (std::size_t i = 0; i < document.size(); ++i) {
      const char16_t c = document[i];
      const bool lineEnd = c == u'\n' || (c == u'\r' && (i + 1 == document.size() || document[i + 1] != u'\n')) ||
                           c == u'\u0085' || c == u'\u2028' || c == u'\u2029';
      if (lineEnd && i + 1 < document.size()) breaks.push_back(start + i + 1);
    }
    if (boundaries == Boundaries::kSentences && !document.empty()) {
      const icu::Locale locale = mode == kModeJapanese  ? icu::Locale("ja")
                                 : mode == kModeChinese ? icu::Locale("zh")
                                                        : icu::Locale::getRoot();
      UErrorCode status = U_ZERO_ERROR;
      std::unique_ptr<icu::BreakIterator> sentences(
          icu::BreakIterator::createSentenceInstance(locale, status));
      if (U_SUCCESS(status)) {
        const icu::UnicodeString text(document.data(), static_cast<std::int32_t>(document.size()));
        sentences->setText(text);
        for (std::int32_t b = sentences->first(); b != icu::BreakIterator::DONE; b = sentences->next()) {
          if (b > 0 && static_cast<std::size_t>(b) < document.size()) {
            breaks.push_back(start + static_cast<std::size_t>(b));
          }
        }
      }
    }
    start += document.size() + 1;
  }
  std::sort(breaks.begin(), breaks.end());
  breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
  return breaks;
}

std::vector<std::int32_t> CutRepeatLengths(std::u16string_view text,
                                           const std::vector<std::size_t>& starts,
                                           const std::vector<std::size_t>& breaks) {
  const auto room = [&](std::size_t x) {
    for (std::size_t b : breaks) {
      if (b > x) return b - x;
    }
    return text.size() - x;
  };
  std::vector<std::int32_t> repeatLen(starts.size(), 0);
  for (std::size_t a = 0; a < starts.size(); ++a) {
    const std::size_t i = starts[a];
    for (std::size_t b = 0; b < starts.size(); ++b) {
      if (b == a) continue;
      const std::size_t j = starts[b];
      const std::size_t cap = std::min(room(i), room(j));
      // lcp(i, j) as SortSuffixes counts it, but no further than the cap: min(lcp, cap).
      std::size_t h = 0;
      while (h < cap && i + h < text.size() && j + h < text.size() && text[i + h] == text[j + h] &&
             !IsPrefixStop(text[i + h]) && text[i + h] != kBoundary) {
        ++h;
      }
      repeatLen[a] = std::max(repeatLen[a], static_cast<std::int32_t>(h));
    }
  }
  return repeatLen;
}

std::vector<bool> SelectMaximal(const std::vector<std::int32_t>& repeatLen) {
  std::vector<bool> kept(repeatLen.size(), false);
  std::int32_t chainLength = 0;
  std::int32_t stepsSinceKept = 0;
  for (std::size_t k = 0; k < repeatLen.size(); ++k) {
    if (k > 0) {
      ++stepsSinceKept;
      if (repeatLen[k] == chainLength - stepsSinceKept) continue;
    }
    kept[k] = true;
    chainLength = repeatLen[k];
    stepsSinceKept = 0;
  }
  return kept;
}

void RemoveIncludedPhrases(std::vector<Entry>& entries, std::vector<Message>& messages) {
  std::u16string buffer;
  std::vector<std::size_t> positions;
  for (const Entry& e : entries) {
    if (!Surviving(e)) continue;
    const std::size_t start = buffer.size();
    buffer += e.phrase;
    for (std::size_t c = 0; c < e.phrase.size(); ++c) positions.push_back(start + c);
    buffer.push_back(0);
  }
  std::sort(positions.begin(), positions.end(), [&buffer](std::size_t a, std::size_t b) {
    return CompareCStrings(buffer, a, b) < 0;
  });

  for (Entry& e : entries) {
    if (!Surviving(e)) continue;
    const std::u16string& p = e.phrase;
    std::ptrdiff_t low = 0;
    std::ptrdiff_t high = static_cast<std::ptrdiff_t>(positions.size()) - 1;
    std::ptrdiff_t middle = -1;
    std::ptrdiff_t lastProbe = -1;
    while (low <= high) {
      const std::ptrdiff_t probe = (low + high) / 2;
      lastProbe = probe;
      const int cmp = ComparePhraseWithCString(p, buffer, positions[probe]);
      if (cmp == 0) {
        middle = probe;
        break;
      }
      if (cmp < 0) {
        high = probe - 1;
      } else {
        low = probe + 1;
      }
    }
    if (middle < 0) {
      const std::u16string probed =
          lastProbe < 0 ? std::u16string() : CStringAt(buffer, positions[lastProbe]);
      messages.push_back({u"", u"不整合が起きました。\r\n" + Decimal(p.size()) + u":" + p +
                                   u"\r\n" + Decimal(probed.size()) + u":" + probed});
      continue;
    }
    for (std::ptrdiff_t k = middle - 1; k >= 0; --k) {
      if (!CStringStartsWith(buffer, positions[k], p)) break;
      if (ContainingPhrase(buffer, positions[k]) != p) {
        e.count = -1;
        break;
      }
    }
    if (!Surviving(e)) continue;
    for (std::size_t k = static_cast<std::size_t>(middle); k < positions.size(); ++k) {
      if (!CStringStartsWith(buffer, positions[k], p)) break;
      if (ContainingPhrase(buffer, positions[k]) != p) {
        e.count = -1;
        break;
      }
    }
  }
}

std::vector<Row> BuildRows(std::u16string_view text, std::vector<Entry>& entries,
                           bool removeDuplicates) {
  if (removeDuplicates) {
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.index < b.index; });
  } else {
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      if (a.phrase != b.phrase) return PhraseBefore(a.phrase, b.phrase);
      return a.index < b.index;
    });
  }

  std::vector<Row> rows;
  const std::size_t w = static_cast<std::size_t>(kContextWidth);
  std::int32_t nextId = 1;
  // A row's document is the number of boundaries before it; counting them afresh for every row
  // would make the benchmark's literal timings grow with the rows times the text.
  std::vector<std::size_t> boundaries;
  for (std::size_t p = 0; p < text.size(); ++p) {
    if (text[p] == kBoundary) boundaries.push_back(p);
  }
  for (const Entry& e : entries) {
    if (e.groupId == -1 || e.count == -1) continue;
    if (removeDuplicates && e.count == 0) continue;
    const std::size_t i = e.index;
    const std::size_t r = static_cast<std::size_t>(e.repeatLen);
    const std::size_t end = i + r;
    // Up to w characters to the left and 2w to the right, none of them past a boundary.
    std::size_t leftStart = i;
    while (leftStart > 0 && i - leftStart < w && text[leftStart - 1] != kBoundary) --leftStart;
    std::size_t rightEnd = end;
    while (rightEnd < text.size() && rightEnd - end < 2 * w && text[rightEnd] != kBoundary) {
      ++rightEnd;
    }
    Row row;
    row.document = static_cast<std::int32_t>(
        std::lower_bound(boundaries.begin(), boundaries.end(), i) - boundaries.begin());
    row.left = std::u16string(text.substr(leftStart, i - leftStart));
    row.phrase = std::u16string(text.substr(i, r));
    row.right = std::u16string(text.substr(end, rightEnd - end));
    row.id = nextId++;
    rows.push_back(std::move(row));
  }

  if (removeDuplicates) {
    std::sort(rows.begin(), rows.end(),
              [](const Row& a, const Row& b) { return PhraseBefore(a.phrase, b.phrase); });
  }
  return rows;
}

Result RunLiteral(std::u16string_view input, LanguageMode mode, bool removeDuplicates,
                  bool removeIncluded, Boundaries boundaries) {
  return RunLiteral(std::vector<std::u16string>{std::u16string(input)}, mode, removeDuplicates,
                    removeIncluded, boundaries);
}

Result RunLiteral(const std::vector<std::u16string>& documents, LanguageMode mode,
                  bool removeDuplicates, bool removeIncluded, Boundaries boundaries) {
  Result r;
  if (std::all_of(documents.begin(), documents.end(),
                  [](const std::u16string& d) { return d.empty(); })) {
    return r;
  }

  r.text = NormalizeDocuments(documents);
  r.textReplaced = true;
  const std::u16string_view text = r.text;
  ++r.pumpPoints;

  const std::vector<std::size_t> starts = CollectionTokenStarts(text, mode);
  ++r.pumpPoints;
  if (starts.empty()) return r;

  const SuffixOrder order = SortSuffixes(text, starts);
  ++r.pumpPoints;
  // Repeat lengths were computed with the suffix order; carry them into entries.
  std::vector<Entry> entries(order.starts.size());
  for (std::size_t k = 0; k < entries.size(); ++k) {
    entries[k].index = order.starts[k];
    entries[k].lcp = order.lcp[k];
    entries[k].repeatLen = order.repeatLen[k];
  }
  if (boundaries != Boundaries::kNone) {
    const std::vector<std::int32_t> cut =
        CutRepeatLengths(text, order.starts, Breaks(documents, boundaries, mode));
    for (std::size_t k = 0; k < entries.size(); ++k) entries[k].repeatLen = cut[k];
  }
  ++r.pumpPoints;

  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.index < b.index; });
  std::vector<std::int32_t> textOrderRepeatLen;
  for (const Entry& e : entries) textOrderRepeatLen.push_back(e.repeatLen);
  const std::vector<bool> kept = SelectMaximal(textOrderRepeatLen);
  for (std::size_t k = 0; k < entries.size(); ++k) entries[k].isMaximal = kept[k];
  ++r.pumpPoints;

  std::vector<Entry> survivors;
  for (Entry& e : entries) {
    if (e.isMaximal) survivors.push_back(std::move(e));
  }
  entries = std::move(survivors);
  ++r.pumpPoints;

  for (Entry& e : entries) {
    if (e.repeatLen >= 2) {
      e.phrase = std::u16string(text.substr(e.index, static_cast<std::size_t>(e.repeatLen)));
    }
  }
  ++r.pumpPoints;

  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return StringLess(a.phrase, b.phrase); });
  std::int32_t group = 1;
  for (std::size_t k = 0; k < entries.size();) {
    if (entries[k].phrase.empty()) {
      ++k;
      continue;
    }
    Entry& opener = entries[k];
    opener.groupId = group;
    opener.count = 1;
    ++k;
    while (k < entries.size() && entries[k].phrase == opener.phrase) {
      entries[k].groupId = group;
      entries[k].count = 0;
      ++opener.count;
      ++k;
    }
    ++group;
  }
  ++r.pumpPoints;

  if (mode == kModeSpaceSeparated) {
    for (Entry& e : entries) {
      if (Surviving(e) && !IsPhraseEnd(e.phrase.back())) e.count = -1;
    }
  }
  if (removeIncluded) RemoveIncludedPhrases(entries, r.messages);

  r.entries = std::move(entries);
  r.rows = BuildRows(text, r.entries, removeDuplicates);
  return r;
}

void RebuildRows(Result& r, bool removeDuplicates) {
  r.rows = BuildRows(r.text, r.entries, removeDuplicates);
}

Candidates LiteralCandidates(const std::vector<std::u16string>& documents, LanguageMode mode,
                             Boundaries boundaries) {
  const Result run = RunLiteral(documents, mode, false, false, boundaries);
  Candidates c;
  c.text = run.text;
  std::vector<Candidate> byGroup;
  for (const Entry& e : run.entries) {
    if (!Surviving(e)) continue;
    if (byGroup.size() <= static_cast<std::size_t>(e.groupId)) byGroup.resize(static_cast<std::size_t>(e.groupId) + 1);
    Candidate& candidate = byGroup[static_cast<std::size_t>(e.groupId)];
    if (candidate.frequency == 0 || e.index < candidate.first) candidate.first = e.index;
    candidate.group = e.groupId;
    candidate.phrase = e.phrase;
    ++candidate.frequency;
    candidate.occurrences.push_back(e.index);
  }
  for (Candidate& candidate : byGroup) std::sort(candidate.occurrences.begin(), candidate.occurrences.end());
  const std::vector<std::size_t> starts = CollectionTokenStarts(c.text, mode);
  const bool words = mode == kModeJapanese || mode == kModeChinese || mode == kModeSpaceSeparated;
  const auto isPrefix = [](std::u16string_view p, std::u16string_view of) {
    return p.size() <= of.size() && of.substr(0, p.size()) == p;
  };
  for (Candidate& candidate : byGroup) {
    if (candidate.frequency == 0) continue;
    candidate.tokens = static_cast<std::int32_t>(candidate.phrase.size());
    if (words) {
      candidate.tokens = static_cast<std::int32_t>(std::count_if(starts.begin(), starts.end(), [&](std::size_t t) {
        return t >= candidate.first && t < candidate.first + candidate.phrase.size();
      }));
    }
    std::size_t longest = 0;
    for (const Candidate& other : byGroup) {
      if (other.frequency == 0 || other.phrase.size() >= candidate.phrase.size()) continue;
      if (isPrefix(other.phrase, candidate.phrase) && other.phrase.size() > longest) {
        longest = other.phrase.size();
        candidate.parent = other.group;
      }
    }
    c.candidates.push_back(candidate);
  }
  // A candidate begins at t only where it runs past no break: its occurrences do not either.
  const std::vector<std::size_t> breaks = Breaks(documents, boundaries, mode);
  for (std::size_t t : starts) {
    std::size_t room = c.text.size() - t;
    for (std::size_t b : breaks) {
      if (b > t) {
        room = b - t;
        break;
      }
    }
    const std::u16string_view rest = std::u16string_view(c.text).substr(t, room);
    std::size_t longest = 0;
    std::int32_t group = 0;
    for (const Candidate& candidate : c.candidates) {
      if (isPrefix(candidate.phrase, rest) && candidate.phrase.size() > longest) {
        longest = candidate.phrase.size();
        group = candidate.group;
      }
    }
    if (group == 0) continue;
    c.beginPositions.push_back(t);
    c.longestBeginning.push_back(group);
  }
  return c;
}

}  // namespace morivane::reference
