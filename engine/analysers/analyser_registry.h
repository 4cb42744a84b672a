#pragma once
// The seam between the engine and the morphological analysers: what an analyser is, the codes
// a caller passes it, and the registry that turns a ProgID ("MSIME.Japan", "MSIME.China") into
// an analyser. The real analysers in this folder implement it, tests register fakes, and the
// engine's segmenter is its only caller. A machine without a given analyser simply has no
// factory for it (or one that returns null), and every caller then falls back to one token
// per character.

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

// The analysers this build ships with, registered under their ProgIDs. Lives for the process.
const CAnalyserRegistry& DefaultAnalyserRegistry();
// No analysers at all: every clause takes the per-character fallback. Lives for the process.
const CAnalyserRegistry& EmptyAnalyserRegistry();

}  // namespace morivane
