#include "phrase_engine.h"

#include <algorithm>
#include <limits>

#include "suffix_order.h"

namespace morivane {
namespace {

// A repeat never runs across one of these when both occurrences share it.
bool IsPrefixStop(char16_t c) {
  switch (c) {
    case u',': case u'.': case u'\u201C': case u'\u201D': case u'\u3001':
    case u'\u3002': case u'\u300D': case u'\uFF0C': case u'\uFF1B':
      return true;
    default:
      return false;
  }
}

bool IsPhraseEnd(char16_t c) {
  return c == u' ' || c == u',' || c == u'.' || c == u'!' || c == u'?';
}

}  // namespace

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

void CPhraseEngine::Extract(std::u16string_view text, LanguageMode mode, bool removeDuplicates,
                            bool removeIncluded) {
  m_entries.clear();
  m_entryChunks.clear();
  m_createdEntries = 0;
  m_suffixArray = {};
  m_suffixLcp = {};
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
  m_suffixArray = {};
  m_suffixLcp = {};
  BuildRows(removeDuplicates);
}

void CPhraseEngine::NormalizeText(std::u16string_view text) {
  m_text.assign(text.substr(0, text.find(u'\0')));
  for (char16_t& c : m_text) {
    if (c == u'\n' || c == u'\r' || c == u'\u3000') c = u' ';
  }
}

void CPhraseEngine::AddTokenStart(std::size_t position) {
  if (m_createdEntries % kEntriesPerChunk == 0) {
    m_entryChunks.push_back(std::make_unique<SuffixEntry[]>(kEntriesPerChunk));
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

  std::vector<std::int32_t> entryAt(text.size(), -1);
  for (std::size_t i = 0; i < m_createdEntries; ++i) {
    entryAt[static_cast<std::size_t>(CreatedEntry(i).pos - m_text.data())] =
        static_cast<std::int32_t>(i);
  }
  std::vector<std::int32_t> stops;
  for (std::size_t p = 0; p < text.size(); ++p) {
    if (IsPrefixStop(text[p])) stops.push_back(static_cast<std::int32_t>(p));
  }
  const auto distanceToStop = [&](std::int32_t p) {
    const auto next = std::lower_bound(stops.begin(), stops.end(), p);
    return next == stops.end() ? std::numeric_limits<std::int32_t>::max() : *next - p;
  };

  m_entries.clear();
  SuffixEntry* previous = nullptr;
  std::int32_t shared = std::numeric_limits<std::int32_t>::max();
  for (std::size_t k = 0; k < sa.size(); ++k) {
    const std::int32_t index = entryAt[static_cast<std::size_t>(sa[k])];
    if (index >= 0) {
      SuffixEntry* entry = &CreatedEntry(static_cast<std::size_t>(index));
      if (previous) {
        previous->lcp =
            std::min(shared, distanceToStop(static_cast<std::int32_t>(previous->pos - m_text.data())));
      }
      m_entries.push_back(entry);
      previous = entry;
      shared = std::numeric_limits<std::int32_t>::max();
    }
    shared = std::min(shared, lcpAll[k]);
  }
  previous->lcp = 0;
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

void CPhraseEngine::GroupPhrases() {
  const auto firstPhrase = std::stable_partition(
      m_entries.begin(), m_entries.end(), [](const SuffixEntry* e) { return e->phrase.empty(); });

  // Most comparisons are settled by the first four code units, packed into one integer so the
  // sort rarely touches the phrase strings. U+0000 never occurs in m_text, so zero padding
  // sorts a shorter phrase before its extensions, as the string order does. The entry's text
  // order breaks ties, so that among equal phrases the earliest occurrence opens the group.
  struct SortKey {
    std::uint64_t head;
    std::uint32_t textOrder;
    SuffixEntry* entry;
  };
  std::vector<SortKey> keys;
  keys.reserve(static_cast<std::size_t>(m_entries.end() - firstPhrase));
  std::uint32_t textOrder = 0;
  for (auto it = firstPhrase; it != m_entries.end(); ++it) {
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      head = (head << 16) | (i < (*it)->phrase.size() ? (*it)->phrase[i] : 0u);
    }
    keys.push_back({head, textOrder++, *it});
  }
  std::sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) {
    if (a.head != b.head) return a.head < b.head;
    const std::u16string& pa = a.entry->phrase;
    const std::u16string& pb = b.entry->phrase;
    if (pa.size() >= 4 && pb.size() >= 4) {
      const int order = std::u16string_view(pa).substr(4).compare(std::u16string_view(pb).substr(4));
      if (order != 0) return order < 0;
    }
    return a.textOrder < b.textOrder;
  });
  for (std::size_t i = 0; i < keys.size(); ++i) firstPhrase[static_cast<std::ptrdiff_t>(i)] = keys[i].entry;
  keys = {};

  std::int32_t groupId = 0;
  SuffixEntry* opener = nullptr;
  for (auto it = firstPhrase; it != m_entries.end(); ++it) {
    SuffixEntry* e = *it;
    if (opener && e->phrase == opener->phrase) {
      e->groupId = groupId;
      e->count = 0;
      ++opener->count;
    } else {
      opener = e;
      e->groupId = ++groupId;
      e->count = 1;
    }
  }
}

void CPhraseEngine::FilterWordBoundaries() {
  for (SuffixEntry* e : m_entries) {
    if (e->groupId != -1 && e->count != -1 && !IsPhraseEnd(e->phrase.back())) e->count = -1;
  }
}

}  // namespace morivane
