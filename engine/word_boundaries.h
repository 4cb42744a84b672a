#pragma once
// Internal to the engine.

namespace morivane::detail {

// In space-separated text a word starts after one of these, and a phrase must end on one.
inline bool IsWordBoundary(char16_t c) {
  return c == u' ' || c == u',' || c == u'.' || c == u'!' || c == u'?';
}

}  // namespace morivane::detail
