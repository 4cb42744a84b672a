#pragma once
// CImeSegmenter owns one morphological analyser at a time and runs one analysis at a time.
// Analysers are looked up by ProgID in a CAnalyserRegistry ("MSIME.Japan", "MSIME.China"),
// so a machine without a given analyser simply reports that none is open, and every caller
// then falls back to one token per character. Internal to the engine: the clause tokenizer is
// its one caller (and the tests of its lifecycle).
//
// Status codes: 0 success, 1 no analyser open; other values are the analyser's own failure.

#include <cstdint>
#include <memory>
#include <string_view>

#include "analyser_registry.h"

namespace morivane {

class CImeSegmenter {
 public:
  // Opens "MSIME.Japan" from the registry; the registry must outlive the segmenter.
  explicit CImeSegmenter(const CAnalyserRegistry& registry);
  ~CImeSegmenter();
  CImeSegmenter(const CImeSegmenter&) = delete;
  CImeSegmenter& operator=(const CImeSegmenter&) = delete;

  // Gives up the current analyser, then creates the one for progId. 0 when one was created
  // (it may still have failed to open), 1 otherwise.
  int OpenLanguage(std::u16string_view progId);
  // Frees the last result, closes the analyser if it was opened and releases it.
  void CloseLanguage();
  // 0 on success (then Result() may still be null), 1 when no analyser is open, otherwise the
  // analyser's failure code. Frees the previous result first.
  std::int32_t Analyze(std::uint32_t request, std::uint32_t conversionMode,
                       std::u16string_view text);
  // Valid until the next Analyze, OpenLanguage or the destructor.
  const MorphResult* Result() const { return m_result.get(); }

 private:
  const CAnalyserRegistry& m_registry;
  bool m_created = false;
  bool m_opened = false;
  std::unique_ptr<IMorphAnalyser> m_language;
  std::unique_ptr<MorphResult> m_result;
};

}  // namespace morivane
