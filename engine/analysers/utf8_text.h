#pragma once
// UTF-16 clause text as UTF-8 for byte-oriented analysers, with the way back from byte offsets
// to code units so that an analyser's byte ranges land on exactly the units they came from.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morivane {

struct Utf8Text {
  std::string bytes;
  // unitOfByte[b] is the first code unit of the character that byte b encodes; it has one
  // entry more than bytes, holding the length of the source text. So a byte range [b, e) that
  // starts and ends on character boundaries covers the units [unitOfByte[b], unitOfByte[e]).
  std::vector<std::uint32_t> unitOfByte;
};

// A surrogate pair becomes one 4-byte character. A lone surrogate becomes U+FFFD (3 bytes), so
// the output is always valid UTF-8 and still maps back to the unit it replaced.
// Precondition: text.size() < 2^32.
Utf8Text ToUtf8(std::u16string_view text);

// True when units i and i + 1 of text form a surrogate pair.
inline bool IsSurrogatePairAt(std::u16string_view text, std::size_t i) {
  return i + 1 < text.size() && (text[i] & 0xFC00) == 0xD800 && (text[i + 1] & 0xFC00) == 0xDC00;
}

}  // namespace morivane
