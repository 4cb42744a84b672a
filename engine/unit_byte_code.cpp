#include "unit_byte_code.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace morivane::detail {
namespace {

constexpr std::size_t kFirstBytes = 256;
constexpr std::size_t kSecondBytes = 256;

std::size_t SharedFirstBytes(std::size_t units) { return (units + kSecondBytes - 1) / kSecondBytes; }

// Which of the distinct units (in code-unit order, with their counts) get a one-byte code.
// Units are taken by falling count while the first bytes last: a one-byte unit inside a run of
// two-byte ones takes a first byte and may split the run's shared first bytes in two.
std::vector<bool> ChooseOneByteUnits(const std::vector<std::uint64_t>& counts) {
  const std::size_t distinct = counts.size();
  std::vector<std::size_t> byCount(distinct);
  std::iota(byCount.begin(), byCount.end(), std::size_t{0});
  std::stable_sort(byCount.begin(), byCount.end(),
                   [&](std::size_t a, std::size_t b) { return counts[a] > counts[b]; });
  std::vector<bool> oneByte(distinct, false);
  std::set<std::size_t> chosen;
  std::size_t firstBytes = SharedFirstBytes(distinct);
  for (std::size_t unit : byCount) {
    const auto next = chosen.lower_bound(unit);
    const std::size_t runEnd = next == chosen.end() ? distinct : *next;
    const std::size_t runBegin = next == chosen.begin() ? 0 : *std::prev(next) + 1;
    const std::size_t after = firstBytes + 1 - SharedFirstBytes(runEnd - runBegin) +
                              SharedFirstBytes(unit - runBegin) + SharedFirstBytes(runEnd - unit - 1);
    if (after > kFirstBytes) continue;
    firstBytes = after;
    chosen.insert(unit);
    oneByte[unit] = true;
  }
  return oneByte;
}

}  // namespace

UnitByteCode EncodeUnits(std::u16string_view text) {
  std::vector<std::uint64_t> countOf(65536, 0);
  for (char16_t c : text) ++countOf[c];
  std::vector<char16_t> units;
  std::vector<std::uint64_t> counts;
  for (std::size_t c = 0; c < countOf.size(); ++c) {
    if (countOf[c] == 0) continue;
    units.push_back(static_cast<char16_t>(c));
    counts.push_back(countOf[c]);
  }
  const std::vector<bool> oneByte = ChooseOneByteUnits(counts);

  // code[c]: the code's bytes, first in the high byte; codeLength[c]: 1 or 2.
  std::vector<std::uint16_t> code(65536, 0);
  std::vector<std::uint8_t> codeLength(65536, 0);
  std::size_t firstByte = 0;
  std::size_t secondByte = kSecondBytes;  // the shared first byte in use is full
  std::size_t encodedLength = 0;
  for (std::size_t u = 0; u < units.size(); ++u) {
    const char16_t c = units[u];
    if (oneByte[u]) {
      code[c] = static_cast<std::uint16_t>(firstByte++ << 8);
      codeLength[c] = 1;
      secondByte = kSecondBytes;
    } else {
      if (secondByte == kSecondBytes) {
        ++firstByte;
        secondByte = 0;
      }
      code[c] = static_cast<std::uint16_t>((firstByte - 1) << 8 | secondByte++);
      codeLength[c] = 2;
    }
    encodedLength += codeLength[c] * counts[u];
  }

  UnitByteCode result;
  result.bytes.resize(encodedLength);
  result.blocks.resize(encodedLength / 64 + 1);
  std::uint8_t* out = result.bytes.data();
  std::size_t at = 0;
  for (char16_t c : text) {
    result.blocks[at / 64].starts |= std::uint64_t{1} << (at % 64);
    out[at++] = static_cast<std::uint8_t>(code[c] >> 8);
    if (codeLength[c] == 2) out[at++] = static_cast<std::uint8_t>(code[c] & 0xFF);
  }
  std::uint32_t before = 0;
  for (UnitByteCode::Block& block : result.blocks) {
    block.unitsBefore = before;
    before += static_cast<std::uint32_t>(__builtin_popcountll(block.starts));
  }
  return result;
}

}  // namespace morivane::detail
