#include "phrase_engine.h"

#include <algorithm>
#include <future>

#include "char_classes.h"
#include "maximal_repeats.h"
#include "ordered_batches.h"
#include "phrase_groups.h"
#include "suffix_order.h"
#include "release_memory.h"

namespace morivane {
namespace {

// Thrown by ReportProgress when the host cancels, caught by Extract: the stages need no exit
// paths of their own, and everything they hold is owned by containers that clean up on the way.
struct RunCancelled {};

}  // namespace

CPhraseEngine::CPhraseEngine(CEngineHost* host, const CAnalyserRegistry& analysers)
    : m_host(host), m_analysers(analysers) {}

CPhraseEngine::~CPhraseEngine() = default;

void CPhraseEngine::ReportProgress(ExtractStage stage, double fraction) {
  if (!m_host || m_stage < 0) return;
  m_stage = static_cast<std::int32_t>(stage);
  m_host->StageReached(stage, fraction);
  if (m_host->CancelRequested()) throw RunCancelled{};
}

void CPhraseEngine::PumpOneMessage() {
  if (!m_host) return;
  m_host->PumpOneMessage();
  ReportProgress(static_cast<ExtractStage>(m_stage + 1), 0.0);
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
  detail::ReleaseMemory(m_entryStore);
  detail::ReleaseMemory(m_entryRank);
  m_tokenOrder = {};
  m_cutRepeat.reset();
  detail::ReleaseMemory(m_groupRuns);
  m_reachByRank.Clear();
  m_candidates = {};
}

void CPhraseEngine::ReleaseTokenOrder() {
  // A selection that kept the token order for the candidates kept the word starts in it too.
  if (m_keepWordStarts && !m_wordStarts && m_tokenStarts.Count() > 0) {
    m_wordStarts = std::make_shared<const std::vector<std::uint64_t>>(m_tokenStarts.TakeBits());
  }
  m_tokenOrder = {};
  m_tokenStarts.Clear();
  detail::ReleaseMemory(m_groupRuns);
  m_reachByRank.Clear();
  m_keepTokenOrder = false;
  m_reachInTokenOrder = false;
}

void CPhraseEngine::DropSuffixOrder() {
  detail::ReleaseMemory(m_suffixArray);
  m_joinByRank.Clear();
}

void CPhraseEngine::Extract(std::u16string_view text, LanguageMode mode, bool removeDuplicates,
                            bool removeIncluded) {
  Extract(std::span<const std::u16string_view>(&text, 1),
          ExtractOptions{mode, removeDuplicates, removeIncluded, Boundaries::kNone});
}

void CPhraseEngine::Extract(std::span<const std::u16string_view> documents, LanguageMode mode,
                            bool removeDuplicates, bool removeIncluded) {
  Extract(documents, ExtractOptions{mode, removeDuplicates, removeIncluded, Boundaries::kNone});
}

void CPhraseEngine::Extract(std::u16string_view text, const ExtractOptions& options) {
  Extract(std::span<const std::u16string_view>(&text, 1), options);
}

void CPhraseEngine::Extract(std::span<const std::u16string_view> documents,
                            const ExtractOptions& options) {
  try {
    ExtractStages(documents, options);
  } catch (const RunCancelled&) {
    AbandonRun();
    return;
  } catch (...) {
    // Out of memory is the caller's to report; what it leaves behind is no half-made result.
    AbandonRun();
    throw;
  }
  m_stage = -1;
}

void CPhraseEngine::AbandonRun() {
  m_stage = -1;
  m_keepTokenOrder = false;
  m_reachInTokenOrder = false;
  m_wordStarts.reset();
  DropEntries();
  DropSuffixOrder();
  m_tokenStarts.Clear();
  detail::ReleaseMemory(m_repeatBreaks);
  m_rows.clear();
  m_rowStore.reset();  // this run's rows, if any: the earlier ones are retired already
}

void CPhraseEngine::ExtractStages(std::span<const std::u16string_view> documents,
                                  const ExtractOptions& options) {
  const LanguageMode mode = options.mode;
  const bool removeIncluded = options.removeIncluded;
  DropEntries();
  DropSuffixOrder();
  m_tokenStarts.Clear();
  m_wordStarts.reset();
  RetireRows();
  if (std::all_of(documents.begin(), documents.end(),
                  [](std::u16string_view d) { return d.empty(); })) {
    return;
  }
  // Positions are 32-bit; the callers that read outside input refuse longer texts with a message.
  std::size_t joinedLength = documents.size() - 1;
  for (std::u16string_view d : documents) {
    joinedLength += std::min(d.find(kTextEnd), d.size());
    if (joinedLength > kMaxTextLength) return;
  }

  m_stage = 0;
  ReportProgress(ExtractStage::kNormalize, 0.0);
  NormalizeText(documents);
  FindRepeatBreaks(documents, options.boundaries, mode);
  PumpOneMessage();
  const auto threads = static_cast<std::size_t>(std::clamp(options.threads, 1, kMaxThreads));
  m_threads = threads;
  // The suffix order reads nothing but m_text, which nobody writes until the run ends. Where the
  // analysers make the token starts, a run with threads to spare sorts the suffixes meanwhile on
  // a thread of its own besides the analysers' (the sort takes about half as long as the
  // analysers on one thread, and cannot be split). Whatever leaves this function, the future's
  // destructor waits for the sort, which has no check of its own (a cancel waits for it, as it
  // does when the sort has a stage of its own).
  std::future<detail::SuffixOrder> suffixOrder;
  if (threads > 1 && (mode == kModeJapanese || mode == kModeChinese)) {
    suffixOrder = std::async(std::launch::async, [this] { return SortSuffixes(); });
  }
  Tokenize(mode, threads);
  PumpOneMessage();
  if (m_tokenStarts.Count() == 0) {
    m_tokenStarts.Clear();
    detail::ReleaseMemory(m_repeatBreaks);
    return;
  }

  // Where every occurrence of a phrase is a token start, the inclusion filter needs only the
  // token order, and the whole text's suffix order can go as soon as the token order is made.
  const bool inclusionInTokenOrder = removeIncluded && TokenStartsHoldEveryOccurrence(mode);
  // The candidates of the ranking measures are noted from the token order too.
  m_keepTokenOrder = inclusionInTokenOrder || m_noteCandidates;
  m_reachInTokenOrder = inclusionInTokenOrder;
  m_keepWordStarts = !TokenStartsHoldEveryOccurrence(mode);
  SortSuffixesAndScanPrefixes(suffixOrder.valid() ? suffixOrder.get() : SortSuffixes(),
                              removeIncluded && !inclusionInTokenOrder);
  PumpOneMessage();
  // Without breaks, repeat lengths are read from the lcp by rank where they are needed
  // (TokenOrder::RepeatLength).
  CutRepeatsAtBreaks();
  PumpOneMessage();
  SelectMaximalRepeats();
  PumpOneMessage();
  // The selection made entries for the kept token starts only: nothing to compact.
  PumpOneMessage();

  // An entry reads its phrase from m_text (SuffixEntry::Phrase): nothing to cut out.
  PumpOneMessage();

  GroupPhrases();
  PumpOneMessage();

  if (mode == kModeSpaceSeparated) FilterWordBoundaries();
  if (m_noteCandidates) NoteCandidates(mode);  // before the inclusion filter, whatever it does
  if (inclusionInTokenOrder) {
    RemoveIncludedPhrasesInTokenOrder();
  } else {
    ReleaseTokenOrder();
    if (removeIncluded) RemoveIncludedPhrases();
  }
  if (m_noteCandidates && removeIncluded) NoteOutermostCandidates();
  DropSuffixOrder();
  BuildRows(options.removeDuplicates);
}

void CPhraseEngine::NormalizeText(std::span<const std::u16string_view> documents) {
  // Entries point into the old text; none may outlive it.
  DropEntries();
  m_rowText.reset();  // the rows already made hold the old text; the next BuildRows copies this one
  m_repeatBreaks.clear();
  std::vector<std::u16string_view> kept(documents.begin(), documents.end());
  std::size_t length = kept.empty() ? 0 : kept.size() - 1;
  for (std::u16string_view& document : kept) {
    document = document.substr(0, document.find(kTextEnd));
    length += document.size();
  }
  m_text.clear();
  m_text.reserve(length);
  m_documentStarts.clear();
  for (std::u16string_view document : kept) {
    if (!m_documentStarts.empty()) m_text.push_back(kDocumentBoundary);
    m_documentStarts.push_back(m_text.size());
    m_text.append(document);
  }
  if (m_documentStarts.empty()) m_documentStarts.push_back(0);
  for (char16_t& c : m_text) {
    if (IsFoldedBlank(c)) c = kFoldedBlankReplacement;
  }
  m_tokenStarts.Reset(m_text.size());
}

std::int32_t CPhraseEngine::DocumentOf(std::size_t position) const {
  const auto after = std::upper_bound(m_documentStarts.begin(), m_documentStarts.end(), position);
  return static_cast<std::int32_t>(after - m_documentStarts.begin() - 1);
}

void CPhraseEngine::AddTokenStart(std::size_t position) { m_tokenStarts.Add(position); }

// Ranks every token start in suffix order and sets every lcp, as a whole-suffix comparison sort
// and a character-by-character scan would, in linear time (token_order.h).
detail::SuffixOrder CPhraseEngine::SortSuffixes() const {
  detail::SuffixOrder order = detail::BuildSuffixOrder(m_text);
  // Cut prefixes serve the inclusion filter as well: a phrase holds no stop character.
  detail::CutPrefixesAtStops(m_text, order);
  return order;
}

// For the inclusion filter, the joining prefixes by rank are read from the same order as the
// token order, on a second thread when the run has one: both only read it.
void CPhraseEngine::SortSuffixesAndScanPrefixes(detail::SuffixOrder order, bool keepSuffixOrder) {
  if (keepSuffixOrder) {
    detail::RunOrderedBatches(
        std::min<std::size_t>(m_threads, 2), 2,
        [&](std::size_t, std::size_t batch, std::stop_token) {
          if (batch == 0) {
            m_tokenOrder = detail::OrderTokens(order, m_tokenStarts);
          } else {
            m_joinByRank = detail::JoiningPrefixesByRank(order);
          }
        },
        [](std::size_t) {});
    m_suffixArray = std::move(order.sa);
  } else {
    m_tokenOrder = detail::OrderTokens(std::move(order), m_tokenStarts);
  }
}

// The selection (maximal_repeats.h) notes the kept starts first, so that the arena is sized
// once; then their entries are made, and the note goes before anything else is allocated.
void CPhraseEngine::SelectMaximalRepeats() {
  const std::int32_t* rankAt = m_tokenOrder.rankAt.data();
  const detail::CByteLengths& lcpByRank = m_tokenOrder.lcpByRank;
  const std::size_t keptCount = [&] {
    // Room for every token start costs only the pages that get written.
    const auto kept = std::make_unique_for_overwrite<detail::KeptRepeat[]>(m_tokenStarts.Count());
    const std::span<const std::int32_t> cutRepeat =
        m_cutRepeat ? std::span<const std::int32_t>(m_cutRepeat.get(), lcpByRank.size())
                    : std::span<const std::int32_t>();
    const std::size_t count = detail::SelectMaximalRepeats(
        m_tokenStarts, m_tokenOrder.rankAt, lcpByRank, cutRepeat,
        std::span<detail::KeptRepeat>(kept.get(), m_tokenStarts.Count()));
    m_cutRepeat.reset();

    m_entryStore.assign(count, SuffixEntry{});
    m_entryRank.assign(count, 0);
    constexpr std::size_t kAhead = 16;
    for (std::size_t i = 0; i < count; ++i) {
      if (i + kAhead < count) lcpByRank.Prefetch(static_cast<std::size_t>(rankAt[kept[i + kAhead].position]));
      SuffixEntry& e = m_entryStore[i];
      const std::int32_t rank = rankAt[kept[i].position];
      e.position = kept[i].position;
      e.lcp = lcpByRank[static_cast<std::size_t>(rank)];
      e.repeatLen = kept[i].repeatLen;
      e.isMaximal = true;
      m_entryRank[i] = rank;
    }
    return count;
  }();
  // The inclusion filter in token order reads what reach the phrases give each rank; noted
  // now, it needs no text-long array of ranks by position after this stage.
  if (m_reachInTokenOrder) NoteReachByRank();
  m_entries.clear();
  m_entries.reserve(keptCount);
  for (SuffixEntry& e : m_entryStore) m_entries.push_back(&e);
  // The candidates of the ranking measures are noted from the ranks by position as well.
  if (m_noteCandidates) return;
  detail::ReleaseMemory(m_tokenOrder.rankAt);
  if (m_keepWordStarts) {
    m_wordStarts = std::make_shared<const std::vector<std::uint64_t>>(m_tokenStarts.TakeBits());
  }
  m_tokenStarts.Clear();
}

// Orders the entries by phrase through the token order (phrase_groups.h): equal phrases get one
// group, numbered in phrase order, and the arena's order, which is text order, breaks ties, so
// the earliest occurrence opens its group.
void CPhraseEngine::GroupPhrases() {
  std::vector<detail::PhraseKey> keys;
  // Room for every entry costs only the pages that get written.
  keys.reserve(m_entryStore.size());
  for (std::size_t index = 0; index < m_entryStore.size(); ++index) {
    const SuffixEntry& e = m_entryStore[index];
    if (e.HasPhrase()) keys.push_back({m_entryRank[index], e.repeatLen, static_cast<std::uint32_t>(index)});
  }
  detail::ReleaseMemory(m_entryRank);
  // Made again below in the new order; its room serves the sort meanwhile.
  detail::ReleaseMemory(m_entries);
  {
    const auto scratch = std::make_unique_for_overwrite<detail::PhraseKey[]>(keys.size());
    const std::span<detail::PhraseKey> room(scratch.get(), keys.size());
    detail::FindPhraseRuns(m_tokenOrder.lcpByRank, keys, room);
    if (!m_keepTokenOrder) m_tokenOrder = {};
    detail::SortByPhrase(keys, room);
  }

  // The entries without a phrase first, in text order; the others follow in phrase order.
  m_entries.reserve(m_entryStore.size());
  for (SuffixEntry& e : m_entryStore) {
    if (!e.HasPhrase()) m_entries.push_back(&e);
  }
  std::int32_t groupId = 0;
  m_groupRuns.clear();
  if (m_keepTokenOrder) {
    m_groupRuns.reserve(keys.size() + 1);
    m_groupRuns.push_back({0, 0});  // no group 0
  }
  constexpr std::size_t kAhead = 16;
  const detail::PhraseKey* opener = nullptr;
  SuffixEntry* openerEntry = nullptr;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i + kAhead < keys.size()) __builtin_prefetch(&m_entryStore[keys[i + kAhead].entry], 1);
    const detail::PhraseKey& key = keys[i];
    SuffixEntry* e = &m_entryStore[key.entry];
    m_entries.push_back(e);
    if (opener && detail::SamePhrase(key, *opener)) {
      e->groupId = groupId;
      e->count = 0;
      ++openerEntry->count;
    } else {
      opener = &key;
      openerEntry = e;
      e->groupId = ++groupId;
      e->count = 1;
      if (m_keepTokenOrder) m_groupRuns.push_back({key.runStart, key.length});
    }
  }
}

void CPhraseEngine::FilterWordBoundaries() {
  for (SuffixEntry* e : m_entries) {
    if (e->Surviving() && !IsWordBoundary(m_text[e->position + e->PhraseLength() - 1])) e->count = -1;
  }
}

}  // namespace morivane
