#include "phrase_engine.h"

#include "char_classes.h"

namespace morivane {

void CPhraseEngine::ReportTokenizeProgress(std::size_t position) {
  ReportProgress(ExtractStage::kTokenize,
                 static_cast<double>(position) / static_cast<double>(m_text.size()));
}

// Each document is tokenised as if it were the whole text, so the boundaries between them are
// never visited: a document starts afresh (its first character can start a token) and a
// boundary starts none.
void CPhraseEngine::Tokenize(LanguageMode mode, std::size_t threads) {
  if (mode == kModeJapanese || mode == kModeChinese) {
    TokenizeClauses(mode, threads);
    return;
  }
  if (mode == kModeSpaceSeparated) {
    for (std::size_t d = 0; d < DocumentCount(); ++d) {
      bool afterSeparator = true;
      for (std::size_t i = DocumentBegin(d), end = DocumentEnd(d); i < end; ++i) {
        if (i % kTokenizeProgressStep == 0 && i > 0) ReportTokenizeProgress(i);
        if (IsWordBoundary(m_text[i])) {
          afterSeparator = true;
        } else if (afterSeparator) {
          AddTokenStart(i);
          afterSeparator = false;
        }
      }
    }
    return;
  }
  for (std::size_t d = 0; d < DocumentCount(); ++d) {
    for (std::size_t i = DocumentBegin(d), end = DocumentEnd(d); i < end; ++i) {
      if (i % kTokenizeProgressStep == 0 && i > 0) ReportTokenizeProgress(i);
      if (!IsOtherModeSkipped(m_text[i])) AddTokenStart(i);
    }
  }
}

}  // namespace morivane
