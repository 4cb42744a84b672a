#pragma once
// Giving a container's memory back. `v = {}` does not: it picks the initializer-list
// assignment, which empties the vector and keeps its capacity, so an array of the text's length
// "dropped" that way stays resident to the end of the run. Internal to the engine.

#include <utility>

namespace morivane::detail {

template <typename Container>
void ReleaseMemory(Container& c) {
  Container().swap(c);
}

}  // namespace morivane::detail
