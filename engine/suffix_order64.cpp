#include <divsufsort64.h>

#include <new>

#include "release_memory.h"
#include "suffix_order.h"

namespace morivane::detail {

std::vector<std::int32_t> CodeStartsOfLongByteString(UnitByteCode code) {
  const std::size_t size = code.bytes.size();
  std::vector<saidx64_t> all(size);
  if (divsufsort64(code.bytes.data(), all.data(), static_cast<saidx64_t>(size)) != 0) {
    throw std::bad_alloc();
  }
  ReleaseMemory(code.bytes);
  std::size_t units = 0;
  for (const UnitByteCode::Block& block : code.blocks) units += static_cast<std::size_t>(__builtin_popcountll(block.starts));
  return CodeStartsInOrder(all.data(), size, code, units);
}

}  // namespace morivane::detail
