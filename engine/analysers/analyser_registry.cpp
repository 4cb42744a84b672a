#include "analyser_registry.h"

namespace morivane {

void CAnalyserRegistry::Register(std::u16string progId, Factory factory) {
  m_factories[std::move(progId)] = std::move(factory);
}

std::unique_ptr<IMorphAnalyser> CAnalyserRegistry::Create(std::u16string_view progId) const {
  const auto found = m_factories.find(progId);
  if (found == m_factories.end() || !found->second) return nullptr;
  return found->second();
}

}  // namespace morivane
