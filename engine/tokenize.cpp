#include "phrase_engine.h"

#include "char_classes.h"

namespace morivane {

void CPhraseEngine::ReportTokenizeProgress(std::size_t position) {
  ReportProgress(ExtractStage::kTokenize,
                 static_cast<double>(position) / static_cast<double>(m_text.size()));
}

void CPhraseEngine::Tokenize(LanguageMode mode) {
  if (mode == kModeJapanese || mode == kModeChinese) {
    TokenizeClauses(mode);
    return;
  }
  if (mode == kModeSpaceSeparated) {
    bool afterSeparator = true;
    for (std::size_t i = 0; i < m_text.size(); ++i) {
      if (i % kTokenizeProgressStep == 0 && i > 0) ReportTokenizeProgress(i);
      if (IsWordBoundary(m_text[i])) {
        afterSeparator = true;
      } else if (afterSeparator) {
        AddTokenStart(i);
        afterSeparator = false;
      }
    }
    return;
  }
  for (std::size_t i = 0; i < m_text.size(); ++i) {
    if (i % kTokenizeProgressStep == 0 && i > 0) ReportTokenizeProgress(i);
    if (!IsOtherModeSkipped(m_text[i])) AddTokenStart(i);
  }
}

}  // namespace morivane
