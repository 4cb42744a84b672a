#pragma once
// CImeSegmenter owns one morphological analyser at a time and runs one analysis at a time.
// Analysers are looked up by ProgID in a CAnalyserRegistry ("MSIME.Japan", "MSIME.China"),
// so a machine without a given analyser simply reports that none is open, and every caller
// then falls back to one token per character.
//
// Status codes: 0 success, 1 no analyser open; other values are the analyser's own failure.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace morivane {

// Request and conversion-mode codes, passed through to the analyser unchanged.
inline constexpr std::uint32_t FELANG_REQ_REV = 0x00030000;
inline constexpr std::uint32_t FELANG_CMODE_PHRASEPREDICT = 0x10000000;
inline constexpr std::uint32_t FELANG_CMODE_PINYIN = 0x00000100;

inline constexpr std::u16string_view kJapaneseProgId = u"MSIME.Japan";
inline constexpr std::u16string_view kChineseProgId = u"MSIME.China";

// The result of one analysis. wordIndexes[i] is the number of the word that covers UTF-16
// code unit i of the analysed text; units of one word share a number. Only where the number
// changes matters, not its value. An analyser that succeeds fills one entry per code unit.
struct MorphResult {
  std::vector<std::uint32_t> wordIndexes;
};

// One analyser instance. Destroying it releases it.
class IMorphAnalyser {
 public:
  virtual ~IMorphAnalyser() = default;
  // 0 when the analyser is ready to analyse.
  virtual std::int32_t Open() = 0;
  virtual void Close() = 0;
  // Analyses text. On success returns 0 and may leave result null (a fault of the analyser that
  // the caller reports). On failure returns non-zero; result holds whatever the analyser left.
  virtual std::int32_t GetJMorphResult(std::uint32_t request, std::uint32_t conversionMode,
                                       std::u16string_view text,
                                       std::unique_ptr<MorphResult>& result) = 0;
};

// Turns a ProgID into a new analyser. A factory may return null (library or dictionary missing).
class CAnalyserRegistry {
 public:
  using Factory = std::function<std::unique_ptr<IMorphAnalyser>()>;

  void Register(std::u16string progId, Factory factory);
  // Null when the ProgID is unknown or its factory could not make an analyser.
  std::unique_ptr<IMorphAnalyser> Create(std::u16string_view progId) const;

 private:
  std::map<std::u16string, Factory, std::less<>> m_factories;
};

// The analysers this build ships with, registered under their ProgIDs.
const CAnalyserRegistry& DefaultAnalyserRegistry();
// No analysers at all: every clause takes the per-character fallback.
const CAnalyserRegistry& EmptyAnalyserRegistry();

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
