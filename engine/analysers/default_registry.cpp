#include "analyser_registry.h"

#include "icu_word_analyser.h"
#include "mecab_analyser.h"

namespace morivane {
namespace {

CAnalyserRegistry MakeDefaultRegistry() {
  CAnalyserRegistry registry;
  registry.Register(std::u16string(kJapaneseProgId), [] { return CreateMecabAnalyser(); });
  registry.Register(std::u16string(kChineseProgId), [] { return CreateIcuWordAnalyser(); });
  return registry;
}

}  // namespace

const CAnalyserRegistry& DefaultAnalyserRegistry() {
  static const CAnalyserRegistry registry = MakeDefaultRegistry();
  return registry;
}

const CAnalyserRegistry& EmptyAnalyserRegistry() {
  static const CAnalyserRegistry registry;
  return registry;
}

}  // namespace morivane
