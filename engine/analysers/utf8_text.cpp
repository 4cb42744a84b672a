#include "utf8_text.h"

namespace morivane {

Utf8Text ToUtf8(std::u16string_view text) {
  Utf8Text out;
  out.bytes.reserve(text.size() * 3);
  out.unitOfByte.reserve(text.size() * 3 + 1);
  std::size_t i = 0;
  while (i < text.size()) {
    const auto unit = static_cast<std::uint32_t>(i);
    char32_t c = text[i];
    std::size_t units = 1;
    if (IsSurrogatePairAt(text, i)) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      units = 2;
    } else if ((c & 0xF800) == 0xD800) {
      c = 0xFFFD;
    }
    const std::size_t before = out.bytes.size();
    if (c < 0x80) {
      out.bytes.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.bytes.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.bytes.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.bytes.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.bytes.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.bytes.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.bytes.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    out.unitOfByte.insert(out.unitOfByte.end(), out.bytes.size() - before, unit);
    i += units;
  }
  out.unitOfByte.push_back(static_cast<std::uint32_t>(text.size()));
  return out;
}

}  // namespace morivane
