#pragma once
// Test-only access to the single stages and the entries of CPhraseEngine, so that its public
// header stays the contract of a whole run. Production code never includes this.

#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "phrase_engine.h"
#include "suffix_order.h"

namespace morivane {

class CPhraseEngineInternal {
 public:
  // The record of one kept token start (CPhraseEngine::SuffixEntry).
  using Entry = CPhraseEngine::SuffixEntry;

  // kNormalize alone: m_text becomes the normalised text (or the joined documents); every entry
  // is dropped.
  static void NormalizeText(CPhraseEngine& engine, std::u16string_view text) {
    engine.NormalizeText(std::span<const std::u16string_view>(&text, 1));
  }
  static void NormalizeText(CPhraseEngine& engine,
                            std::span<const std::u16string_view> documents) {
    engine.NormalizeText(documents);
  }

  // kTokenize alone over the current m_text, on threads threads: its token starts, ascending.
  // Makes no entry.
  static std::vector<std::size_t> Tokenize(CPhraseEngine& engine, LanguageMode mode,
                                           std::size_t threads = 1) {
    engine.Tokenize(mode, threads);
    std::vector<std::size_t> starts;
    engine.m_tokenStarts.ForEach([&](std::size_t position) { starts.push_back(position); });
    return starts;
  }

  // The entries of the last run (or of SetEntries), in m_entries order; valid until the
  // engine's next Extract, NormalizeText or SetEntries.
  static std::span<const Entry* const> Entries(const CPhraseEngine& engine) {
    return engine.m_entries;
  }

  // Makes copies of entries the engine's, as a run leaves them: the arena holds them in text
  // order and m_entries points to them in the order given. Each position must lie inside
  // m_text, no two alike, and so must each phrase (SuffixEntry::Phrase).
  static void SetEntries(CPhraseEngine& engine, std::span<const Entry> entries) {
    std::vector<std::size_t> byPosition(entries.size());
    for (std::size_t k = 0; k < entries.size(); ++k) byPosition[k] = k;
    std::sort(byPosition.begin(), byPosition.end(), [&](std::size_t a, std::size_t b) {
      return entries[a].position < entries[b].position;
    });
    engine.DropEntries();
    engine.m_entryStore.resize(entries.size());
    engine.m_entries.resize(entries.size());
    for (std::size_t k = 0; k < byPosition.size(); ++k) {
      engine.m_entryStore[k] = entries[byPosition[k]];
      engine.m_entries[byPosition[k]] = &engine.m_entryStore[k];
    }
  }

  // The inclusion filter of kRows alone over the engine's entries (SetEntries). Builds the suffix order of m_text
  // the filter reads, as kSuffixOrder would, and drops it afterwards.
  static void RemoveIncludedPhrases(CPhraseEngine& engine) {
    detail::SuffixOrder order = detail::BuildSuffixOrder(engine.m_text);
    engine.m_joinByRank = detail::JoiningPrefixesByRank(order);
    engine.m_suffixArray = std::move(order.sa);
    engine.RemoveIncludedPhrases();
    engine.DropSuffixOrder();
  }
};

}  // namespace morivane
