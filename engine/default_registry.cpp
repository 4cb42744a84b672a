#include "ime_segmenter.h"

namespace morivane {

const CAnalyserRegistry& DefaultAnalyserRegistry() {
  static const CAnalyserRegistry registry;
  return registry;
}

const CAnalyserRegistry& EmptyAnalyserRegistry() {
  static const CAnalyserRegistry registry;
  return registry;
}

}  // namespace morivane
