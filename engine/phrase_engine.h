#pragma once
// CPhraseEngine finds the expressions a text repeats and lists every occurrence as a
// keyword-in-context row. Text is UTF-16; every length and position counts code units and
// every comparison is by unsigned code-unit value, with no locale.
//
// One engine serves one window for its whole life and is reused for every run. It is not
// re-entrant: no Extract or BuildRows may start while an Extract is in progress (the host's
// PumpOneMessage must not call back into the engine). The engine never throws on user input;
// running out of memory throws std::bad_alloc, as any allocation does. It keeps no thread of its
// own and may be used from any one thread at a time: a window can run Extract on a worker thread
// as long as it touches the engine nowhere else until the run is over. The threads a run starts
// (ExtractOptions::threads) end before Extract returns, and only the thread that called Extract
// ever calls the host or a registry's factories.
//
// The stages of Extract, in order and under the names of the one table of stages
// (kExtractStages in extract_stages.h, with the labels the progress shows), with the file each
// lives in, what it reads, what it writes, and the order of m_entries once it has run. Before
// them Extract drops the previous run's entries and word starts and moves its rows aside
// (RetireRows); an empty text (or collection) stops there. The host is pumped after each of the
// first eight stages (never elsewhere), and a run stops after kTokenize when no token starts.
//
// A run makes an entry (SuffixEntry, private; tests read it through phrase_engine_internal.h)
// only for the token starts that survive the maximal-repeat selection: until then a token
// start is one bit (m_tokenStarts) and two integers (m_tokenOrder), and every entry that
// leaves m_entries at the compaction simply never exists. The entries live in an arena in text
// order (m_entryStore) and m_entries orders pointers to all of them, so a stage that needs
// text order reads the arena instead of sorting.
//
//  kNormalize: NormalizeText (phrase_engine.cpp). Reads the documents. Writes m_text: each
//    document up to its first U+0000, blanks folded to spaces, joined by boundaries; and
//    m_documentStarts. Drops every entry and token start, and m_rowText (the rows already made
//    keep their copy). Then FindRepeatBreaks (repeat_breaks.cpp), for Boundaries other than
//    none: reads the documents as given, before the folding, and writes m_repeatBreaks, the line
//    ends and, for kSentences, the sentence ends (sentence_breaker.h). m_entries: empty.
//  kTokenize: Tokenize (tokenize.cpp; modes 0 and 1 in clause_tokenizer.cpp through
//    m_analysers, their clauses in batches on up to ExtractOptions::threads threads). Reads
//    m_text and m_documentStarts, one document at a time. Writes one bit per token start into
//    m_tokenStarts; a boundary is never one. m_entries: empty.
//  kSuffixOrder: SortSuffixesAndScanPrefixes (phrase_engine.cpp). Reads m_text, m_tokenStarts.
//    Writes m_suffixArray and m_joinByRank (kept only for an inclusion filter that needs them,
//    see kRows; their prefixes are cut at stops) and m_tokenOrder: per rank
//    among the token starts, its lcp, which stops at prefix stops and boundaries alike (a byte
//    a rank, byte_lengths.h); per token start, its rank (rankAt, by text position). The suffix
//    array of the whole text goes here unless kept: its place is the largest array of a run.
//    In modes 0 and 1 with more than one thread the sort itself (SortSuffixes, which reads
//    m_text alone) runs on a thread of its own during kTokenize, and this stage takes its result.
//  kRepeatLengths: a token's repeatLen is the larger of its lcp and the lcp of the rank before,
//    read where needed from m_tokenOrder (TokenOrder::RepeatLength); no work without breaks.
//    With breaks, CutRepeatsAtBreaks (repeat_breaks.cpp) reads m_tokenStarts, m_tokenOrder and
//    m_repeatBreaks, uses up the last (or leaves it for NoteCandidates), and writes m_cutRepeat: per rank the repeat cut at the
//    breaks (repeat_bounds.h), which then is the token's repeatLen.
//  kMaximalRepeats: SelectMaximalRepeats (phrase_engine.cpp, its kernel in maximal_repeats.*).
//    Reads m_tokenOrder (and m_cutRepeat, which it drops) in text order. Writes the entry
//    arena: one entry per kept token start with position, lcp, repeatLen, isMaximal = true,
//    count = groupId = -1, and its rank (m_entryRank). With m_reachInTokenOrder also
//    m_reachByRank (NoteReachByRank, inclusion_filter.cpp). Drops m_tokenStarts and
//    m_tokenOrder.rankAt unless m_noteCandidates; in modes 0 to 2 the bits of m_tokenStarts
//    move to m_wordStarts instead of going. m_entries: text order, maximal only.
//  kCompaction, no work: nothing left to drop (the selection made only the kept entries).
//  kPhraseTexts, no work: an entry's phrase is read from m_text where repeatLen >= 2
//    (SuffixEntry::Phrase), not stored.
//  kGrouping: GroupPhrases (phrase_engine.cpp, its kernels in phrase_groups.*). Reads repeatLen,
//    m_entryRank (and drops it) and the lcp by rank. Writes groupId and count; with
//    m_keepTokenOrder also m_groupRuns, else drops m_tokenOrder. m_entries: the entries
//    without a phrase first in text order, then the others in phrase order (equal phrases in
//    text order).
//  kRows, in three steps:
//    FilterWordBoundaries, mode 2 only (phrase_engine.cpp). Reads phrases. Writes count = -1
//    for a phrase that does not end on a word boundary. m_entries: unchanged.
//    RemoveIncludedPhrases, if asked (inclusion_filter.cpp). Reads the surviving entries,
//    m_text, m_suffixArray, m_joinByRank, and uses up both. Writes count = -1. m_entries:
//    unchanged. In mode 3 (m_reachInTokenOrder) RemoveIncludedPhrasesInTokenOrder gives the
//    same verdicts from m_reachByRank, m_tokenOrder and m_groupRuns instead, and uses them up.
//    BuildRows (build_rows.cpp; also run alone for the check box toggle). Reads m_entries,
//    m_text, m_documentStarts, m_contextWidth. Writes m_rows and the row arena, whose rows view
//    m_rowText, a copy of m_text made by the first BuildRows of the run. m_entries:
//    with removeDuplicates text order; without, the rows' order (length descending, then
//    phrase descending by code units, then position), the entries without a phrase last by
//    position.
//
// Phrase order is the order of the pairs (first suffix-order rank of the phrase's run of
// suffixes, length), which is how the phrases compare as strings.
//
// With m_noteCandidates set, a run also notes what the ranking measures need between 9 and 10
// (NoteCandidates, candidate_nesting.cpp): the token order is then kept up to there, as for the
// inclusion filter in token order, and released after it; m_repeatBreaks too, used up there.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analyser_registry.h"
#include "candidate_nesting.h"
#include "engine_host.h"
#include "extract_options.h"
#include "kwic_row.h"
#include "token_order.h"
#include "token_starts.h"

namespace morivane {

class CPhraseEngineInternal;
struct EntryListing;
struct ExpressionList;

class CPhraseEngine {
 public:
  // Texts longer than this (after the cut at the first U+0000) yield no rows; callers that take
  // outside input check it first so that nothing is dropped silently.
  static constexpr std::size_t kMaxTextLength = (std::size_t{1} << 31) - 1;

  // host may be null (nothing pumped, messages dropped). Both must outlive the engine.
  explicit CPhraseEngine(CEngineHost* host = nullptr,
                         const CAnalyserRegistry& analysers = DefaultAnalyserRegistry());
  ~CPhraseEngine();
  CPhraseEngine(const CPhraseEngine&) = delete;
  CPhraseEngine& operator=(const CPhraseEngine&) = delete;

  // The whole run over one text: rows end up in m_rows. The same as a collection of that one
  // document. An empty text leaves m_text as it was.
  // A run the host cancels (CEngineHost::CancelRequested) returns early with m_entries and
  // m_rows empty, as a text without token starts leaves them, and m_text holding this run's
  // normalised text (or its previous content when the run stopped before copying the text);
  // the rows of earlier runs stay valid until RowsHandedOver, as after any run. An allocation
  // failure leaves the engine in the same state and reaches the caller as std::bad_alloc.
  void Extract(std::u16string_view text, LanguageMode mode, bool removeDuplicates,
               bool removeIncluded);
  // The whole run over a collection of documents, in the order given. Each document is
  // normalised and tokenised on its own, exactly as if it were the whole text; then they are
  // one text (m_text) joined at boundaries that no expression crosses and that end the left
  // and right contexts of a row, as the ends of a single text do; every later stage runs over
  // the whole collection. A row's document is its document's index in documents. The views
  // need to stay valid only during the call. When there is no document or every one is empty,
  // m_text stays as it was, as for an empty text. Longer than kMaxTextLength in all (counting
  // one unit per boundary): no rows, as for one text.
  void Extract(std::span<const std::u16string_view> documents, LanguageMode mode,
               bool removeDuplicates, bool removeIncluded);
  // The same two runs with every option of extract_options.h; the calls above are these with
  // Boundaries::kNone. With other boundaries no expression runs across a line end (or a
  // sentence end) of the documents as given, found before normalisation folds line ends into
  // blanks: a repeat is cut there as at a document boundary, and the part before the cut may
  // be an expression of its own. Nothing else changes: token starts, clauses, contexts,
  // documents and ids. Sentence ends follow the sentence rules of the mode's locale (Japanese
  // for mode 0, Chinese for 1, the root rules otherwise); where ICU has no sentence rules at
  // all (its data missing), kSentences cuts at line ends only.
  void Extract(std::u16string_view text, const ExtractOptions& options);
  void Extract(std::span<const std::u16string_view> documents, const ExtractOptions& options);
  // Rebuilds m_rows from the entries of the last run (its filters stay in force).
  void BuildRows(bool removeDuplicates);

  // Rows of earlier Extract/BuildRows calls stay valid until this is called, so a list that
  // still holds them can paint during the next run. Call it once the list holds m_rows.
  // The texts of a row (left, phrase, right) view a copy of its run's m_text that lives as
  // long as the row, so they too stay readable and unchanged while the next run rewrites m_text.
  void RowsHandedOver();
  // The copy of m_text that the rows of the last BuildRows view (see RowsHandedOver): equal to
  // m_text until the next run rewrites m_text, and alive as long as those rows are. Before the
  // first BuildRows of the current m_text (a run stopped early, single stages in tests) there is
  // no copy and this is m_text itself.
  std::u16string_view RowText() const { return m_rowText ? *m_rowText : m_text; }

  // The token starts of the last run in a mode that cuts the text into words (Japanese,
  // Chinese, space-separated), for front ends that cut an expression into its words: bit
  // p % 64 of word p / 64 is set where a token starts at m_text[p]. Null after a run in any
  // other mode (each character is a token there), before any run and after one that stopped
  // early. Shared, so a holder keeps them readable through later runs; one bit per unit of text.
  std::shared_ptr<const std::vector<std::uint64_t>> WordStarts() const { return m_wordStarts; }

  // The documents of m_text: 1 for a single text (also before any run, when m_text is empty).
  std::size_t DocumentCount() const { return m_documentStarts.size(); }
  // The index of the document that holds m_text[position]; a boundary belongs to the document
  // before it. position <= m_text.size(); the end of the text belongs to the last document.
  std::int32_t DocumentOf(std::size_t position) const;
  // [begin, end) of document d in m_text, boundaries excluded; d < DocumentCount().
  std::size_t DocumentBegin(std::size_t d) const { return m_documentStarts[d]; }
  std::size_t DocumentEnd(std::size_t d) const {
    return d + 1 < m_documentStarts.size() ? m_documentStarts[d + 1] - 1 : m_text.size();
  }

  // The interface the window and the CLI read after a run. m_text is the documents'
  // normalised texts joined by kDocumentBoundary (U+0000, which no normalised document holds;
  // see char_classes.h), so a single text is just its normalised self. m_text is written by
  // NormalizeText (phrase_engine.cpp) and read by every later stage; m_contextWidth is read by
  // BuildRows (build_rows.cpp); m_rows is written by BuildRows and emptied by RetireRows
  // (phrase_engine.cpp).
  std::u16string m_text;
  std::int32_t m_contextWidth = 15;
  std::vector<KwicRow*> m_rows;

  // ---- The ranking measures (candidate_nesting.h, reference_corpus.h). ----
  // Read by Extract: whether the run notes its candidates into m_candidates. Costs a pass over
  // the token order and keeps it alive up to the inclusion filter.
  bool m_noteCandidates = false;
  // The last run's candidates, as NoteCandidates left them; empty before a run that noted them
  // (any run drops them first). Valid with m_entries, whose group numbers they use.
  NotedCandidates m_candidates;
  // The first two stages alone, for a reference corpus read like the texts
  // (reference_corpus.cpp): m_text becomes the documents normalised and joined, as Extract
  // makes it; their token starts in mode and the places where boundaries cut repeats
  // (repeat_bounds.h: a break at b sits between the units b - 1 and b) come back, both in
  // increasing order. Drops the entries of the last run and moves its rows aside as Extract
  // does; nothing is pumped. The mode and the boundaries are the extraction options that reach a
  // reference; any other that changes where expressions may run is to be passed here too.
  // threads as ExtractOptions::threads.
  struct TokenizedText {
    std::vector<std::int32_t> tokenStarts;
    std::vector<std::uint32_t> breaks;
  };
  TokenizedText TokenizeOnly(std::span<const std::u16string_view> documents, LanguageMode mode,
                             Boundaries boundaries, std::int32_t threads = 1);

 private:
  // Tests drive single stages and read the entries through it (phrase_engine_internal.h).
  friend class CPhraseEngineInternal;
  // The expression lists are read from the entries (expression_list.cpp).
  friend struct EntryListing;

  // One token start of m_text that the maximal-repeat selection kept and, after a run, the
  // repeated expression that begins there. -1 marks the absence of a value in the integer
  // fields. 24 bytes: a run keeps about one for every four units of a real text, so the
  // expression is not stored but read from m_text (Phrase).
  struct SuffixEntry {
    std::uint32_t position = 0;  // of the token start in m_text
    // Common prefix with the next token in suffix order, cut at stop characters (not at the
    // breaks of Boundaries).
    std::int32_t lcp = 0;
    std::int32_t repeatLen = 0;  // longest repeated prefix of this suffix, cut at the breaks
    std::int32_t count = -1;     // -1 not a result, 0 later group member, n >= 1 group opener of n members
    std::int32_t groupId = -1;   // group number from 1, -1 if in no group
    bool isMaximal = false;

    // The expression that begins here: repeatLen units of text (m_text) from position when
    // repeatLen >= 2, else none.
    bool HasPhrase() const { return repeatLen >= 2; }
    std::size_t PhraseLength() const { return HasPhrase() ? static_cast<std::size_t>(repeatLen) : 0; }
    std::u16string_view Phrase(std::u16string_view text) const {
      return text.substr(position, PhraseLength());
    }
    // Still a result: grouped, and discarded by no filter.
    bool Surviving() const { return groupId != -1 && count != -1; }
  };

  // Tokenising reports its progress every this many text units (about 300 times for ten
  // million), so a cancel never waits for the analysis of a whole long text.
  static constexpr std::size_t kTokenizeProgressStep = std::size_t{1} << 15;

  void ExtractStages(std::span<const std::u16string_view> documents,
                     const ExtractOptions& options);
  // Tells the host that the run reached stage (fraction of it done) and stops the run there
  // when the host asks to cancel. Does nothing outside Extract.
  void ReportProgress(ExtractStage stage, double fraction);
  // Pumps, then reports the next stage: the pump points are the boundaries between stages.
  void PumpOneMessage();
  void ShowMessageBox(std::u16string_view caption, std::u16string_view text);
  // The stages, in the order of the table above.
  void NormalizeText(std::span<const std::u16string_view> documents);
  // The rest of stage 1 (repeat_breaks.cpp): the breaks of the documents as given, once
  // NormalizeText has placed them in m_text.
  void FindRepeatBreaks(std::span<const std::u16string_view> documents, Boundaries boundaries,
                        LanguageMode mode);
  // threads: how many may analyse clauses at once (clause_tokenizer.cpp), at least 1.
  void Tokenize(LanguageMode mode, std::size_t threads);
  void TokenizeClauses(LanguageMode mode, std::size_t threads);
  // Positions must be inside m_text and come in increasing order, as Tokenize makes them.
  void AddTokenStart(std::size_t position);
  void ReportTokenizeProgress(std::size_t position);
  // keepSuffixOrder: leave the whole text's suffix order for the inclusion filter.
  // Reads m_text alone, so it may run on another thread while the clauses are analysed.
  detail::SuffixOrder SortSuffixes() const;
  void SortSuffixesAndScanPrefixes(detail::SuffixOrder order, bool keepSuffixOrder);
  // Stage 4 (repeat_breaks.cpp): the repeats cut at m_repeatBreaks, when there are any.
  void CutRepeatsAtBreaks();
  void SelectMaximalRepeats();
  void GroupPhrases();
  void FilterWordBoundaries();
  // Needs the suffix order of m_text (m_suffixArray, m_joinByRank) of the same run.
  void RemoveIncludedPhrases();
  // The same verdicts from the token order alone, for a mode in which every occurrence of a
  // phrase is a token start (TokenStartsHoldEveryOccurrence). Needs what the selection and the
  // grouping keep when m_reachInTokenOrder is set, and uses it up.
  void RemoveIncludedPhrasesInTokenOrder();
  // The part of it that reads the ranks by position, at the end of the selection
  // (inclusion_filter.cpp): writes m_reachByRank from the arena's entries with a phrase.
  void NoteReachByRank();
  // Between the filters: notes the candidates of the ranking measures into m_candidates from
  // the token order, the group runs and the token starts, which it leaves in place.
  void NoteCandidates(LanguageMode mode);
  // After the inclusion filter: which of the noted candidates it kept (candidate_nesting.cpp).
  void NoteOutermostCandidates();
  // Frees what m_keepTokenOrder kept once nothing more reads it.
  void ReleaseTokenOrder();
  // Mode 3 makes a token start of every character it does not skip, and a phrase begins with
  // such a character, so every place the text repeats a phrase is a token start too.
  static bool TokenStartsHoldEveryOccurrence(LanguageMode mode) {
    return mode != kModeJapanese && mode != kModeChinese && mode != kModeSpaceSeparated;
  }

  void RetireRows();
  // Leaves a run that stops part way as if its text had no token starts.
  void AbandonRun();
  void DropEntries();
  // Frees the suffix order kept for the later stages of a run.
  void DropSuffixOrder();
  CEngineHost* m_host;
  // Read by the clause tokenizer (clause_tokenizer.cpp) for modes 0 and 1.
  const CAnalyserRegistry& m_analysers;
  // The stage of the Extract in progress; -1 between runs.
  std::int32_t m_stage = -1;
  // Where each document of m_text starts, ascending, the first at 0; written with m_text by
  // NormalizeText (phrase_engine.cpp), read by Tokenize (tokenize.cpp, clause_tokenizer.cpp)
  // and BuildRows (build_rows.cpp). Never empty.
  std::vector<std::size_t> m_documentStarts{0};
  // This run's token starts, made by Tokenize (through AddTokenStart), read by the suffix sort.
  detail::CTokenStarts m_tokenStarts;
  // The token starts in suffix order: written by the suffix sort, read by the selection and the
  // grouping (phrase_engine.cpp), dropped by the grouping.
  detail::TokenOrder m_tokenOrder;
  // Where this run's Boundaries cut repeats, ascending (repeat_bounds.h says what a break is):
  // written by FindRepeatBreaks with m_text, used up by CutRepeatsAtBreaks, or by NoteCandidates
  // when the run notes candidates. Empty with
  // Boundaries::kNone, or when the text has no place to cut.
  std::vector<std::uint32_t> m_repeatBreaks;
  // Per rank of m_tokenOrder, the repeat cut at the breaks, in the first half of a buffer twice
  // as long (repeat_bounds.h): written by CutRepeatsAtBreaks, read and dropped by the selection
  // (phrase_engine.cpp). Null when there is no break, and the selection then reads the repeats
  // from the lcps.
  std::unique_ptr<std::int32_t[]> m_cutRepeat;
  // Arena of this run's entries, sized once by the selection, in text order. m_entries holds a
  // pointer to each of them and to nothing else, in the order of the last stage that ran (the
  // table above); both are empty between a run that made no entries and the next.
  std::vector<SuffixEntry> m_entryStore;
  std::vector<SuffixEntry*> m_entries;
  // Per entry of the arena, its token's rank in suffix order; from the selection to the grouping.
  std::vector<std::int32_t> m_entryRank;
  // Set by Extract when the inclusion filter of this run works in token order, or the run notes
  // its candidates: the grouping then keeps m_tokenOrder's lcps and fills m_groupRuns, for
  // RemoveIncludedPhrasesInTokenOrder (inclusion_filter.cpp) and NoteCandidates. The selection
  // keeps m_tokenStarts and m_tokenOrder.rankAt for NoteCandidates only.
  // The threads the current run may use (ExtractOptions::threads, clamped): the analysers, the
  // joining prefixes made beside the token order and the inclusion filter on the whole text's
  // suffix order split their work over them.
  std::size_t m_threads = 1;
  bool m_keepTokenOrder = false;
  // Set by Extract when the inclusion filter works in token order: the selection then notes
  // m_reachByRank, which the filter (inclusion_filter.cpp) reads and drops.
  bool m_reachInTokenOrder = false;
  // Per rank of m_tokenOrder, how far the phrases of the selection's entries reach past that
  // token start (inclusion_filter.cpp says what reach is), 0 when not past it.
  detail::CByteLengths m_reachByRank;
  // Set by Extract for the modes whose token starts are words: the selection then moves the
  // bits of m_tokenStarts into m_wordStarts (WordStarts) instead of dropping them.
  bool m_keepWordStarts = false;
  std::shared_ptr<const std::vector<std::uint64_t>> m_wordStarts;
  // Per group number (index 0 unused): the first rank of the run of token starts whose suffixes
  // begin with the group's phrase, and the phrase's length.
  struct GroupRun {
    std::int32_t runStart;
    std::int32_t length;
  };
  std::vector<GroupRun> m_groupRuns;
  // The suffix order of m_text and the common prefix joining each rank to the next
  // (JoiningPrefixesByRank, token_order.h): written by the suffix sort (phrase_engine.cpp) only
  // when the inclusion filter (inclusion_filter.cpp) of the same run needs them, and used up
  // there.
  std::vector<std::int32_t> m_suffixArray;
  detail::CByteLengths m_joinByRank;
  // One set of rows and the copy of m_text they view. A copy, because the next run rewrites
  // m_text (on a worker thread, in the window) while the list still paints the earlier rows.
  struct RowStore {
    std::shared_ptr<const std::u16string> text;
    std::vector<KwicRow> rows;
  };
  // The copy of m_text that this run's rows view: made by the first BuildRows after
  // NormalizeText rewrote m_text (which drops it), shared by every later BuildRows of the same
  // text (the check box, the context width), so one run's texts are copied once. Null until then.
  std::shared_ptr<const std::u16string> m_rowText;
  // The rows of the last BuildRows (build_rows.cpp), and earlier sets not yet handed over, each
  // with its own reference to the text it views; RetireRows and RowsHandedOver
  // (phrase_engine.cpp) move and free them.
  std::unique_ptr<RowStore> m_rowStore;
  std::vector<std::unique_ptr<RowStore>> m_retiredRowStores;
};

}  // namespace morivane
