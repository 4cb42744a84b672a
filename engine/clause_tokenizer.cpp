// Token starts for Japanese and Chinese: the text is cut into clauses, each clause is analysed
// on its own, and a word start becomes a token start unless it directly follows a one-character
// word. Without an analyser every clause falls back to one token per character.
//
// A clause is a run of characters that are not clause marks followed by the run of marks that
// ends it; marks that begin a document belong to no clause, nor does the text after a
// document's last mark. So a clause always begins right after a mark that a non-mark follows,
// and the text can be cut there into batches whose clauses are exactly the whole document's:
// the batches are analysed on several threads, each with an analyser of its own (an analyser
// instance is never shared between threads), and their token starts are taken back in text
// order on the calling thread, which alone writes the run's token starts and talks to the host.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "char_classes.h"
#include "ime_segmenter.h"
#include "ordered_batches.h"
#include "phrase_engine.h"

namespace morivane {
namespace {

// [begin, end) of one document, cut where a clause begins or at the document's end; what its
// clauses give once analysed.
struct ClauseBatch {
  std::size_t begin;
  std::size_t end;
  std::vector<std::uint32_t> tokenStarts;  // ascending
  // Clauses the analyser said it analysed without leaving a result: each is reported once.
  std::size_t resultlessClauses = 0;
};

// Whether a clause begins at position (inside the document, after its first unit).
bool ClauseBeginsAt(std::u16string_view text, std::size_t position) {
  return IsClauseMark(text[position - 1]) && !IsClauseMark(text[position]);
}

// Cuts [begin, end) into batches of at least target units where the text allows, each ending
// where a clause begins or at end.
void CutIntoBatches(std::u16string_view text, std::size_t begin, std::size_t end,
                    std::size_t target, std::vector<ClauseBatch>& batches) {
  std::size_t from = begin;
  while (from < end) {
    std::size_t to = std::min(end, from + target);
    while (to < end && !ClauseBeginsAt(text, to)) ++to;
    batches.push_back({from, to, {}, 0});
    from = to;
  }
}

// How long a batch should be: short enough that a cancel or a progress report never waits for
// much analysis, and a small text still splits over a few threads; long enough that taking the
// batches back costs nothing next to analysing them.
std::size_t BatchTarget(std::size_t textLength, std::size_t progressStep) {
  return std::clamp<std::size_t>(textLength / 16, 1, progressStep);
}

}  // namespace

void CPhraseEngine::TokenizeClauses(LanguageMode mode, std::size_t threads) {
  const std::u16string_view text = m_text;
  std::vector<ClauseBatch> batches;
  const std::size_t target = BatchTarget(text.size(), kTokenizeProgressStep);
  for (std::size_t d = 0; d < DocumentCount(); ++d) {
    CutIntoBatches(text, DocumentBegin(d), DocumentEnd(d), target, batches);
  }
  if (batches.empty()) return;

  // One segmenter per thread for the whole run (opening an analyser can mean loading a
  // dictionary), all made here, so that a registry and its factories are only ever called from
  // the thread that runs the engine.
  const std::size_t workers = std::clamp<std::size_t>(threads, 1, batches.size());
  std::vector<std::unique_ptr<CImeSegmenter>> segmenters;
  segmenters.reserve(workers);
  std::uint32_t conversionMode = FELANG_CMODE_PHRASEPREDICT;
  for (std::size_t w = 0; w < workers; ++w) {
    segmenters.push_back(std::make_unique<CImeSegmenter>(m_analysers));
    if (mode == kModeChinese) {
      // A failed open shows later: Analyze then reports no analyser and the clause falls back.
      segmenters.back()->OpenLanguage(kChineseProgId);
      conversionMode = FELANG_CMODE_PINYIN;
    }
  }

  const auto tokenizeClause = [&](CImeSegmenter& segmenter, ClauseBatch& batch,
                                  std::size_t clauseStart, std::size_t clauseLength) {
    const std::u16string_view clause = text.substr(clauseStart, clauseLength);
    const std::int32_t status = segmenter.Analyze(FELANG_REQ_REV, conversionMode, clause);
    const MorphResult* result = segmenter.Result();
    const auto add = [&](std::size_t i) {
      batch.tokenStarts.push_back(static_cast<std::uint32_t>(clauseStart + i));
    };
    if (status == 0 && !result) {
      ++batch.resultlessClauses;
    } else if (status != 0 || result->wordIndexes.size() < clauseLength) {
      // A result too short to cover the clause is treated as a failed analysis.
      for (std::size_t i = 0; i < clauseLength; ++i) {
        if (!IsClauseWordSeparator(clause[i])) add(i);
      }
    } else {
      const auto& word = result->wordIndexes;
      bool mayStart = true;
      for (std::size_t i = 0; i < clauseLength; ++i) {
        if (IsClauseWordSeparator(clause[i])) {
          mayStart = true;
        } else if (i > 0 && word[i - 1] == word[i]) {
          mayStart = true;
        } else if (mayStart) {
          add(i);
          mayStart = false;
        }
      }
    }
  };

  const auto work = [&](std::size_t worker, std::size_t b, std::stop_token stop) {
    ClauseBatch& batch = batches[b];
    std::size_t p = batch.begin;
    while (!stop.stop_requested()) {
      while (p < batch.end && IsClauseMark(text[p])) ++p;
      const std::size_t clauseStart = p;
      while (p < batch.end && !IsClauseMark(text[p])) ++p;
      if (p == batch.end) break;  // no mark ends it: not a clause
      while (p < batch.end && IsClauseMark(text[p])) ++p;
      tokenizeClause(*segmenters[worker], batch, clauseStart, p - clauseStart);
    }
  };

  std::size_t nextProgress = kTokenizeProgressStep;
  const auto take = [&](std::size_t b) {
    ClauseBatch& batch = batches[b];
    for (std::uint32_t position : batch.tokenStarts) AddTokenStart(position);
    batch.tokenStarts = {};
    for (std::size_t k = 0; k < batch.resultlessClauses; ++k) {
      ShowMessageBox(MORIVANE_TR_NOOP("EngineMessages", "管理者に連絡してください。"),
                     MORIVANE_TR_NOOP("EngineMessages", "失敗1"));
    }
    if (batch.end >= nextProgress && batch.end < text.size()) {
      ReportTokenizeProgress(batch.end);
      nextProgress = batch.end + kTokenizeProgressStep;
    }
  };

  detail::RunOrderedBatches(workers, batches.size(), work, take);
}

}  // namespace morivane
