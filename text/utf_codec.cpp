#include "utf_codec.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <cstring>

namespace morivane {
namespace {

// The code point at text[i], advancing i past it; a lone surrogate reads as U+FFFD.
UChar32 NextCodePoint(std::u16string_view text, std::size_t& i) {
  UChar32 c;
  U16_NEXT(text.data(), i, text.size(), c);
  return U_IS_SURROGATE(c) ? 0xFFFD : c;
}

// The bytes before the first 0 byte: in UTF-8 a 0 byte is U+0000 and nothing else.
std::string_view BeforeFirstNulByte(std::string_view bytes) {
  const void* nul = std::memchr(bytes.data(), 0, bytes.size());
  return nul ? bytes.substr(0, static_cast<const char*>(nul) - bytes.data()) : bytes;
}

}  // namespace

void AppendUtf8(std::string& out, std::u16string_view text) {
  // Three bytes per unit at most: a pair takes four bytes for two units, U+FFFD three for one.
  const std::size_t start = out.size();
  out.resize(start + 3 * text.size());
  auto* bytes = reinterpret_cast<std::uint8_t*>(out.data());
  std::size_t written = start;
  for (std::size_t i = 0; i < text.size();) {
    const UChar32 c = NextCodePoint(text, i);
    U8_APPEND_UNSAFE(bytes, written, c);
  }
  out.resize(written);
}

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  AppendUtf8(out, text);
  return out;
}

Utf8Text ToUtf8Text(std::u16string_view text) {
  Utf8Text out;
  out.bytes.resize(text.size() * 3);
  out.unitOfByte.reserve(text.size() * 3 + 1);
  auto* bytes = reinterpret_cast<std::uint8_t*>(out.bytes.data());
  std::size_t written = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto unit = static_cast<std::uint32_t>(i);
    const UChar32 c = NextCodePoint(text, i);
    const std::size_t before = written;
    U8_APPEND_UNSAFE(bytes, written, c);
    out.unitOfByte.insert(out.unitOfByte.end(), written - before, unit);
  }
  out.bytes.resize(written);
  out.unitOfByte.push_back(static_cast<std::uint32_t>(text.size()));
  return out;
}

DecodeStatus DecodeUtf8(std::string_view bytes, Utf8Errors errors, NulRule nul,
                        std::size_t maxUnits, std::u16string& text) {
  if (nul == NulRule::kEndsText) bytes = BeforeFirstNulByte(bytes);
  text.clear();
  text.reserve(bytes.size() < maxUnits ? bytes.size() : maxUnits);
  const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    if (text.size() >= maxUnits) return {DecodeStatus::Code::kTooLong, 0};
    const std::size_t start = i;
    UChar32 c;
    U8_NEXT(p, i, n, c);
    if (c < 0) {
      if (errors == Utf8Errors::kStrict) return {DecodeStatus::Code::kIllFormed, start};
      text.push_back(u'\uFFFD');
      i = start + 1;  // one replacement per byte, not per ill-formed sequence
      continue;
    }
    if (c < 0x10000) {
      text.push_back(static_cast<char16_t>(c));
    } else {
      if (text.size() + 2 > maxUnits) return {DecodeStatus::Code::kTooLong, 0};
      text.push_back(U16_LEAD(c));
      text.push_back(U16_TRAIL(c));
    }
  }
  return {};
}

DecodeStatus DecodeUtf16(std::string_view bytes, ByteOrder order, NulRule nul,
                         std::size_t maxUnits, std::u16string& text) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const std::size_t units = bytes.size() / 2;
  std::size_t end = units;
  if (nul == NulRule::kEndsText) {
    end = 0;
    while (end < units && (p[2 * end] | p[2 * end + 1]) != 0) ++end;
  }
  if (end > maxUnits) return {DecodeStatus::Code::kTooLong, 0};
  const int low = order == ByteOrder::kLittleEndian ? 0 : 1;
  text.resize(end);
  for (std::size_t u = 0; u < end; ++u) {
    text[u] = static_cast<char16_t>(p[2 * u + low] | (p[2 * u + 1 - low] << 8));
  }
  return {};
}

}  // namespace morivane
