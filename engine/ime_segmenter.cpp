#include "ime_segmenter.h"

namespace morivane {

CImeSegmenter::CImeSegmenter(const CAnalyserRegistry& registry) : m_registry(registry) {
  // Without a Japanese analyser every Analyze reports 1 and callers fall back; nothing to do here.
  OpenLanguage(kJapaneseProgId);
}

CImeSegmenter::~CImeSegmenter() { CloseLanguage(); }

void CImeSegmenter::CloseLanguage() {
  m_result.reset();
  if (m_opened) {
    m_language->Close();
    m_opened = false;
  }
  if (m_created) {
    m_language.reset();
    m_created = false;
  }
}

int CImeSegmenter::OpenLanguage(std::u16string_view progId) {
  CloseLanguage();
  m_language = m_registry.Create(progId);
  if (!m_language) return 1;
  m_created = true;
  if (m_language->Open() == 0) m_opened = true;
  return 0;
}

std::int32_t CImeSegmenter::Analyze(std::uint32_t request, std::uint32_t conversionMode,
                                    std::u16string_view text) {
  if (!m_opened) return 1;
  m_result.reset();
  return m_language->GetJMorphResult(request, conversionMode, text, m_result);
}

}  // namespace morivane
