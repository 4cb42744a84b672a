// Token starts for Japanese and Chinese: the text is cut into clauses, each clause is analysed
// on its own, and a word start becomes a token start unless it directly follows a one-character
// word. Without an analyser every clause falls back to one token per character.

#include <boost/regex.hpp>

#include <string>

#include "char_classes.h"
#include "ime_segmenter.h"
#include "phrase_engine.h"

namespace morivane {

void CPhraseEngine::TokenizeClauses(LanguageMode mode) {
  // One segmenter for the whole run: opening an analyser can mean loading a dictionary.
  CImeSegmenter segmenter(m_analysers);
  std::uint32_t conversionMode = FELANG_CMODE_PHRASEPREDICT;
  if (mode == kModeChinese) {
    // A failed open shows later: Analyze then reports no analyser and the clause falls back.
    segmenter.OpenLanguage(kChineseProgId);
    conversionMode = FELANG_CMODE_PINYIN;
  }

  const auto tokenizeClause = [&](std::size_t clauseStart, std::size_t clauseLength) {
    const std::u16string_view clause(m_text.data() + clauseStart, clauseLength);
    const std::int32_t status = segmenter.Analyze(FELANG_REQ_REV, conversionMode, clause);
    const MorphResult* result = segmenter.Result();
    if (status == 0 && !result) {
      ShowMessageBox(MORIVANE_TR_NOOP("EngineMessages", "管理者に連絡してください。"),
                     MORIVANE_TR_NOOP("EngineMessages", "失敗1"));
    } else if (status != 0 || result->wordIndexes.size() < clauseLength) {
      // A result too short to cover the clause is treated as a failed analysis.
      for (std::size_t i = 0; i < clauseLength; ++i) {
        if (!IsClauseWordSeparator(clause[i])) AddTokenStart(clauseStart + i);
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
          AddTokenStart(clauseStart + i);
          mayStart = false;
        }
      }
    }
  };

  static const boost::wregex clausePattern(ClausePattern());
  // One wide character per code unit, so regex positions are text positions; surrogates are
  // deliberately not combined.
  const std::wstring wide(m_text.begin(), m_text.end());
  std::size_t nextProgress = kTokenizeProgressStep;
  // Each document on its own, so that a clause ends at the end of its document at the latest.
  for (std::size_t d = 0; d < DocumentCount(); ++d) {
    const std::size_t begin = DocumentBegin(d);
    const std::u16string_view document(m_text.data() + begin, DocumentEnd(d) - begin);
    // No clause can end after the last clause mark; searching only up to it keeps a long tail
    // without marks from being rescanned at every start position.
    const std::size_t lastMark = document.find_last_of(kClauseMarks);
    if (lastMark == std::u16string_view::npos) continue;
    const auto searchEnd = wide.cbegin() + static_cast<std::ptrdiff_t>(begin + lastMark + 1);
    auto searchStart = wide.cbegin() + static_cast<std::ptrdiff_t>(begin);
    boost::match_results<std::wstring::const_iterator> match;
    while (searchStart != searchEnd &&
           boost::regex_search(searchStart, searchEnd, match, clausePattern)) {
      const auto clauseStart = static_cast<std::size_t>(match[0].first - wide.cbegin());
      if (clauseStart >= nextProgress) {
        ReportTokenizeProgress(clauseStart);
        nextProgress = clauseStart + kTokenizeProgressStep;
      }
      tokenizeClause(static_cast<std::size_t>(match[0].first - wide.cbegin()),
                     static_cast<std::size_t>(match[0].second - match[0].first));
      searchStart = match[0].second;
    }
  }
}

}  // namespace morivane
