#include "phrase_engine.h"

#include "char_classes.h"

namespace morivane {

void CPhraseEngine::Tokenize(LanguageMode mode) {
  if (mode == kModeJapanese || mode == kModeChinese) {
    TokenizeClauses(mode);
    return;
  }
  if (mode == kModeSpaceSeparated) {
    bool afterSeparator = true;
    for (std::size_t i = 0; i < m_text.size(); ++i) {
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
    if (!IsOtherModeSkipped(m_text[i])) AddTokenStart(i);
  }
}

}  // namespace morivane
