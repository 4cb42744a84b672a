#pragma once
// CPhraseEngine finds the expressions a text repeats and lists every occurrence as a
// keyword-in-context row. Text is UTF-16; every length and position counts code units and
// every comparison is by unsigned code-unit value, with no locale.
//
// One engine serves one window for its whole life and is reused for every run. It is not
// re-entrant: no Extract or BuildRows may start while an Extract is in progress (the host's
// PumpOneMessage must not call back into the engine). The engine never throws on user input.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine_host.h"
#include "ime_segmenter.h"

namespace morivane {

// The mode combo box index. Every value other than 0, 1 and 2 acts as 3.
using LanguageMode = std::int32_t;
inline constexpr LanguageMode kModeJapanese = 0;
inline constexpr LanguageMode kModeChinese = 1;
inline constexpr LanguageMode kModeSpaceSeparated = 2;
inline constexpr LanguageMode kModeOther = 3;

// One token start of m_text and, after a run, the repeated expression that begins there.
// -1 marks the absence of a value in the integer fields.
struct SuffixEntry {
  std::int32_t lcp = 0;        // common prefix with the next suffix in suffix order, cut at stop characters
  std::int32_t repeatLen = 0;  // longest repeated prefix of this suffix
  std::int32_t count = -1;     // -1 not a result, 0 later group member, n >= 1 group opener of n members
  std::int32_t groupId = -1;   // group number from 1, -1 if in no group
  bool isMaximal = false;
  const char16_t* pos = nullptr;  // into m_text
  std::u16string phrase;          // repeatLen units from pos when repeatLen >= 2, else empty
};

// Surviving: still a result, neither never grouped nor discarded by a filter.
inline bool IsSurviving(const SuffixEntry& e) { return e.groupId != -1 && e.count != -1; }

// The marks that end a clause in Japanese and Chinese modes; text without any gives no rows there.
inline constexpr std::u16string_view kClauseMarks = u"\u3001\uFF0C\u3002\u300D";

// One line of the result list. phrase2 and right2 are always empty from this engine.
struct KwicRow {
  std::int32_t id = 0;
  // The group number of the row's expression (see SuffixEntry::groupId): rows of equal phrases
  // share it, so a row finds its expression without comparing strings. 0 for no group.
  std::int32_t group = 0;
  std::u16string left;
  std::u16string phrase;
  std::u16string right;
  std::u16string phrase2;
  std::u16string right2;
};

class CPhraseEngine {
 public:
  // Texts longer than this (after the cut at the first U+0000) yield no rows; callers that take
  // outside input check it first so that nothing is dropped silently.
  static constexpr std::size_t kMaxTextLength = (std::size_t{1} << 30) - 1;

  // host may be null (nothing pumped, messages dropped). Both must outlive the engine.
  explicit CPhraseEngine(CEngineHost* host = nullptr,
                         const CAnalyserRegistry& analysers = DefaultAnalyserRegistry());
  ~CPhraseEngine();
  CPhraseEngine(const CPhraseEngine&) = delete;
  CPhraseEngine& operator=(const CPhraseEngine&) = delete;

  // The whole run: rows end up in m_rows. An empty text leaves m_text as it was.
  void Extract(std::u16string_view text, LanguageMode mode, bool removeDuplicates,
               bool removeIncluded);
  // Rebuilds m_rows from the entries of the last run (its filters stay in force).
  void BuildRows(bool removeDuplicates);

  // Rows of earlier Extract/BuildRows calls stay valid until this is called, so a list that
  // still holds them can paint during the next run. Call it once the list holds m_rows.
  void RowsHandedOver();

  std::u16string m_text;
  std::vector<SuffixEntry*> m_entries;
  std::int32_t m_contextWidth = 15;
  std::vector<KwicRow*> m_rows;

  // The stages of Extract, public so tests can drive them one at a time.
  void NormalizeText(std::u16string_view text);
  void Tokenize(LanguageMode mode);
  // NormalizeText drops the entries of the previous text. Positions must be inside m_text and
  // come in increasing order, as Tokenize makes them.
  void AddTokenStart(std::size_t position);
  void RemoveIncludedPhrases();

 private:
  static constexpr std::size_t kEntriesPerChunk = std::size_t{1} << 16;

  void PumpOneMessage();
  void ShowMessageBox(std::u16string_view caption, std::u16string_view text);
  void TokenizeClauses(LanguageMode mode);
  void SortSuffixesAndScanPrefixes();
  void SelectMaximalRepeats();
  void GroupPhrases();
  void FilterWordBoundaries();
  void RetireRows();
  void DropEntries();
  // Frees the suffix order kept for the later stages of a run.
  void DropSuffixOrder();
  // The i-th entry made by AddTokenStart in this run, which is also its place in text order.
  SuffixEntry& CreatedEntry(std::size_t i) {
    return m_entryChunks[i / kEntriesPerChunk][i % kEntriesPerChunk];
  }

  std::int32_t RankOf(const SuffixEntry& e) const {
    return m_tokenRankAt[static_cast<std::size_t>(e.pos - m_text.data())];
  }

  CEngineHost* m_host;
  const CAnalyserRegistry& m_analysers;
  // Arena of this run's entries, in the order AddTokenStart made them; m_entries points into it.
  std::vector<std::unique_ptr<SuffixEntry[]>> m_entryChunks;
  std::size_t m_createdEntries = 0;
  // The suffix order of m_text and its common prefixes, kept from the suffix sort to the
  // inclusion filter of the same run and dropped when the run ends.
  std::vector<std::int32_t> m_suffixArray;
  std::vector<std::int32_t> m_suffixLcp;
  // Per text position, the rank of its token start among all token starts in suffix order
  // (-1 where no token starts); kept from the suffix sort to the grouping of the same run.
  std::vector<std::int32_t> m_tokenRankAt;
  // Arena of the rows of the last BuildRows, and of earlier sets not yet handed over.
  std::unique_ptr<std::vector<KwicRow>> m_rowStore;
  std::vector<std::unique_ptr<std::vector<KwicRow>>> m_retiredRowStores;
};

}  // namespace morivane
