#include "icu_word_analyser.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <limits>

namespace morivane {
namespace {

class CIcuWordAnalyser final : public IMorphAnalyser {
 public:
  explicit CIcuWordAnalyser(std::unique_ptr<icu::BreakIterator> words)
      : m_words(std::move(words)) {}

  std::int32_t Open() override { return 0; }
  void Close() override {}

  std::int32_t GetJMorphResult(std::uint32_t, std::uint32_t, std::u16string_view text,
                               std::unique_ptr<MorphResult>& result) override {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
      return kAnalysisFailed;
    }
    auto morph = std::make_unique<MorphResult>();
    if (text.empty()) {
      result = std::move(morph);
      return 0;
    }
    const auto length = static_cast<std::int32_t>(text.size());
    // The iterator keeps a reference to the string object it was given, so that object is a
    // member; it aliases the caller's units rather than copying them.
    m_text.setTo(false, icu::ConstChar16Ptr(text.data()), length);
    m_words->setText(m_text);

    std::vector<std::uint32_t>& words = morph->wordIndexes;
    words.resize(text.size());
    std::uint32_t word = 0;
    std::int32_t start = m_words->first();
    for (std::int32_t end = m_words->next(); end != icu::BreakIterator::DONE;
         start = end, end = m_words->next()) {
      std::fill(words.begin() + start, words.begin() + end, word++);
    }
    if (start != length) return kAnalysisFailed;  // the boundaries must reach the end
    result = std::move(morph);
    return 0;
  }

 private:
  std::unique_ptr<icu::BreakIterator> m_words;
  icu::UnicodeString m_text;
};

}  // namespace

std::unique_ptr<IMorphAnalyser> CreateIcuWordAnalyser(const char* locale) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> words(
      icu::BreakIterator::createWordInstance(icu::Locale(locale), status));
  if (U_FAILURE(status) || !words) return nullptr;
  return std::make_unique<CIcuWordAnalyser>(std::move(words));
}

}  // namespace morivane
