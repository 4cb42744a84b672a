#include "phrase_engine.h"

#include <algorithm>
#include <limits>

#include "char_classes.h"
#include "suffix_order.h"

namespace morivane {

CPhraseEngine::CPhraseEngine(CEngineHost* host, const CAnalyserRegistry& analysers)
    : m_host(host), m_analysers(analysers) {}

CPhraseEngine::~CPhraseEngine() = default;

void CPhraseEngine::PumpOneMessage() {
  if (m_host) m_host->PumpOneMessage();
}

void CPhraseEngine::ShowMessageBox(std::u16string_view caption, std::u16string_view text) {
  if (m_host) m_host->ShowMessageBox(caption, text);
}

void CPhraseEngine::RetireRows() {
  m_rows.clear();
  if (m_rowStore) m_retiredRowStores.push_back(std::move(m_rowStore));
}

void CPhraseEngine::RowsHandedOver() { m_retiredRowStores.clear(); }

void CPhraseEngine::DropEntries() {
  m_entries.clear();
  m_entryChunks.clear();
  m_createdEntries = 0;
}

void CPhraseEngine::DropSuffixOrder() {
  m_suffixArray = {};
  m_suffixLcp = {};
  m_tokenRankAt = {};
}

void CPhraseEngine::Extract(std::u16string_view text, LanguageMode mode, bool removeDuplicates,
                            bool removeIncluded) {
  DropEntries();
  DropSuffixOrder();
  RetireRows();
  if (text.empty()) return;
  // Positions are 32-bit; the callers that read outside input refuse longer texts with a message.
  if (std::min(text.find(u'\0'), text.size()) > kMaxTextLength) return;

  NormalizeText(text);
  PumpOneMessage();
  Tokenize(mode);
  PumpOneMessage();
  if (m_entries.empty()) return;

  SortSuffixesAndScanPrefixes();
  PumpOneMessage();

  for (std::size_t k = 0; k < m_entries.size(); ++k) {
    const std::int32_t own = m_entries[k]->lcp;
    m_entries[k]->repeatLen = k == 0 ? own : std::max(m_entries[k - 1]->lcp, own);
  }
  PumpOneMessage();

  // Back to text order: the order in which the entries were made.
  for (std::size_t i = 0; i < m_entries.size(); ++i) m_entries[i] = &CreatedEntry(i);
  SelectMaximalRepeats();
  PumpOneMessage();

  std::erase_if(m_entries, [](const SuffixEntry* e) { return !e->isMaximal; });
  PumpOneMessage();

  for (SuffixEntry* e : m_entries) {
    if (e->repeatLen >= 2) e->phrase.assign(e->pos, static_cast<std::size_t>(e->repeatLen));
  }
  PumpOneMessage();

  GroupPhrases();
  PumpOneMessage();

  if (mode == kModeSpaceSeparated) FilterWordBoundaries();
  if (removeIncluded) RemoveIncludedPhrases();
  DropSuffixOrder();
  BuildRows(removeDuplicates);
}

void CPhraseEngine::NormalizeText(std::u16string_view text) {
  // Entries point into the old text; none may outlive it.
  DropEntries();
  m_text.assign(text.substr(0, text.find(u'\0')));
  for (char16_t& c : m_text) {
    if (IsFoldedBlank(c)) c = kFoldedBlankReplacement;
  }
}

void CPhraseEngine::AddTokenStart(std::size_t position) {
  if (m_createdEntries % kEntriesPerChunk == 0) {
    // A text has no more token starts than characters, so one chunk of its length holds all
    // of a short text; small runs then pay for small chunks.
    m_entryChunks.push_back(std::make_unique<SuffixEntry[]>(std::min(kEntriesPerChunk, m_text.size())));
  }
  SuffixEntry& entry = CreatedEntry(m_createdEntries++);
  entry.pos = m_text.data() + position;
  m_entries.push_back(&entry);
}

// Orders m_entries by suffix and sets every lcp, as a whole-suffix comparison sort and a
// character-by-character scan would, in linear time: the suffix array of the whole text keeps
// the token starts in their relative order, the common prefix of two token starts that are
// neighbours among them is the minimum over the full LCP array between them, and the scan's
// cut at a shared stop character is the distance to the first stop character.
void CPhraseEngine::SortSuffixesAndScanPrefixes() {
  const std::u16string_view text(m_text);
  m_suffixArray = detail::BuildSuffixArray(text);
  m_suffixLcp = detail::BuildLcpArray(text, m_suffixArray);
  const std::vector<std::int32_t>& sa = m_suffixArray;
  const std::vector<std::int32_t>& lcpAll = m_suffixLcp;

  // Until the sweep below replaces it, an entry's lcp holds its distance to the next stop
  // character, the furthest any common prefix of its suffix can reach.
  std::vector<std::int32_t> entryAt(text.size(), -1);
  std::size_t nextStop = text.size();
  std::size_t position = text.size();
  for (std::size_t i = m_createdEntries; i-- > 0;) {
    SuffixEntry& entry = CreatedEntry(i);
    const auto start = static_cast<std::size_t>(entry.pos - m_text.data());
    while (position > start) {
      if (IsPrefixStop(text[--position])) nextStop = position;
    }
    entry.lcp = nextStop == text.size() ? std::numeric_limits<std::int32_t>::max()
                                        : static_cast<std::int32_t>(nextStop - start);
    entryAt[start] = static_cast<std::int32_t>(i);
  }

  m_entries.clear();
  SuffixEntry* previous = nullptr;
  std::int32_t shared = std::numeric_limits<std::int32_t>::max();
  for (std::size_t k = 0; k < sa.size(); ++k) {
    std::int32_t& index = entryAt[static_cast<std::size_t>(sa[k])];
    if (index >= 0) {
      SuffixEntry* entry = &CreatedEntry(static_cast<std::size_t>(index));
      index = static_cast<std::int32_t>(m_entries.size());
      if (previous) previous->lcp = std::min(shared, previous->lcp);
      m_entries.push_back(entry);
      previous = entry;
      shared = std::numeric_limits<std::int32_t>::max();
    }
    shared = std::min(shared, lcpAll[k]);
  }
  previous->lcp = 0;
  m_tokenRankAt = std::move(entryAt);
}

void CPhraseEngine::SelectMaximalRepeats() {
  std::int32_t chainLength = 0;
  std::int32_t stepsIntoChain = 0;
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    SuffixEntry* e = m_entries[i];
    ++stepsIntoChain;
    // The tail of the last kept repeat shrinks by one per entry; a chain stops at 0.
    if (i > 0 && e->repeatLen == chainLength - stepsIntoChain) {
      e->isMaximal = false;
    } else {
      e->isMaximal = true;
      chainLength = e->repeatLen;
      stepsIntoChain = 0;
    }
  }
}

// Orders the entries by phrase without comparing a single string. A phrase P is a prefix of
// its entry's suffix, and the token starts whose suffixes begin with P form one run in suffix
// order; call its first rank first(P). The phrase order is then the order of the pairs
// (first(P), |P|): phrases that are not prefixes of one another order as their runs do, a
// phrase sorts before its extensions (whose runs start no earlier), and equal phrases share
// both numbers. first(P) is one past the last rank before the entry's whose lcp (which joins a
// rank to the next) is below |P|; P holds no stop character, so the cut lcp serves.
void CPhraseEngine::GroupPhrases() {
  const auto firstPhrase = std::stable_partition(
      m_entries.begin(), m_entries.end(), [](const SuffixEntry* e) { return e->phrase.empty(); });

  const std::size_t tokenCount = m_createdEntries;
  std::vector<std::int32_t> lcpByRank(tokenCount);
  for (std::size_t i = 0; i < tokenCount; ++i) {
    const SuffixEntry& e = CreatedEntry(i);
    lcpByRank[static_cast<std::size_t>(RankOf(e))] = e.lcp;
  }
  // The phrase length of the entry at each rank, 0 where no kept entry has a phrase.
  std::vector<std::int32_t> phraseLengthByRank(tokenCount, 0);
  for (auto it = firstPhrase; it != m_entries.end(); ++it) {
    phraseLengthByRank[static_cast<std::size_t>(RankOf(**it))] = (*it)->repeatLen;
  }
  std::vector<std::int32_t> runStartByRank(tokenCount, 0);
  detail::BelowThresholdStack before(lcpByRank);
  for (std::size_t k = 0; k < tokenCount; ++k) {
    if (phraseLengthByRank[k] > 0) {
      runStartByRank[k] = before.LastBelow(phraseLengthByRank[k]) + 1;
    }
    before.Push(static_cast<std::int32_t>(k));
  }
  lcpByRank = {};
  phraseLengthByRank = {};

  struct SortKey {
    std::int32_t runStart;
    std::int32_t length;
    std::uint32_t textOrder;  // among equal phrases the earliest occurrence opens the group
    SuffixEntry* entry;
    auto operator<=>(const SortKey& other) const = default;
  };
  std::vector<SortKey> keys;
  keys.reserve(static_cast<std::size_t>(m_entries.end() - firstPhrase));
  std::uint32_t textOrder = 0;
  for (auto it = firstPhrase; it != m_entries.end(); ++it) {
    keys.push_back({runStartByRank[static_cast<std::size_t>(RankOf(**it))], (*it)->repeatLen,
                    textOrder++, *it});
  }
  runStartByRank = {};
  std::sort(keys.begin(), keys.end());
  for (std::size_t i = 0; i < keys.size(); ++i) firstPhrase[static_cast<std::ptrdiff_t>(i)] = keys[i].entry;

  std::int32_t groupId = 0;
  SortKey* opener = nullptr;
  for (SortKey& key : keys) {
    SuffixEntry* e = key.entry;
    if (opener && key.runStart == opener->runStart && key.length == opener->length) {
      e->groupId = groupId;
      e->count = 0;
      ++opener->entry->count;
    } else {
      opener = &key;
      e->groupId = ++groupId;
      e->count = 1;
    }
  }
}

void CPhraseEngine::FilterWordBoundaries() {
  for (SuffixEntry* e : m_entries) {
    if (IsSurviving(*e) && !IsWordBoundary(e->phrase.back())) e->count = -1;
  }
}

}  // namespace morivane
