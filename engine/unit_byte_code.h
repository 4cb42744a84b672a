#pragma once
// The code units of a text with a wide alphabet as bytes that a byte suffix sorter orders
// exactly as the text. Internal to the engine (suffix_order.cpp).
//
// Each distinct unit gets a code of one byte or two. Codes are handed out in code-unit order:
// a one-byte code takes a first byte of its own, and up to 256 neighbouring units share a first
// byte and are told apart by the second. First bytes rise with the units, so no code is a
// prefix of another and comparing codes byte by byte compares the units. Hence comparing two
// encoded suffixes that start where a unit's code starts compares the suffixes of the text, a
// suffix that ends first sorting first in both. The most frequent units get the one-byte codes,
// as many as the 256 first bytes allow: a Japanese or Chinese text then takes about 1.3 bytes a
// unit instead of the two of a plain big-endian copy, and so does its suffix sort.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace morivane::detail {

struct UnitByteCode {
  std::vector<std::uint8_t> bytes;  // the text's codes, one after the other

  // For each 64 bytes, which of them start a unit's code (bit b for byte 64 * i + b) and how
  // many codes start before them: one read finds both, even in a text of a billion units.
  struct Block {
    std::uint64_t starts = 0;
    std::uint32_t unitsBefore = 0;
  };
  std::vector<Block> blocks;

  bool StartsUnit(std::size_t byte) const { return (blocks[byte / 64].starts >> (byte % 64)) & 1; }
  // The position in the text of the unit whose code starts at byte (StartsUnit(byte)).
  std::int32_t UnitAt(std::size_t byte) const {
    const Block& block = blocks[byte / 64];
    const std::uint64_t below = block.starts & ((std::uint64_t{1} << (byte % 64)) - 1);
    return static_cast<std::int32_t>(block.unitsBefore + static_cast<std::uint32_t>(__builtin_popcountll(below)));
  }
  const void* BlockOf(std::size_t byte) const { return &blocks[byte / 64]; }
};

// Any text of at most 2^31 - 1 units; throws std::bad_alloc when memory runs out.
UnitByteCode EncodeUnits(std::u16string_view text);

}  // namespace morivane::detail
