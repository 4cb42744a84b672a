#include "text_input.h"

namespace morivane {

bool DecodeDroppedFile(std::string_view bytes, std::u16string& text) {
  if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
      static_cast<unsigned char>(bytes[1]) != 0xFE) {
    return false;
  }
  std::u16string decoded;
  decoded.reserve((bytes.size() - 2) / 2);
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
    const char16_t unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                static_cast<unsigned char>(bytes[i + 1]) << 8);
    if (unit == u'\0') break;
    decoded.push_back(unit);
  }
  text = std::move(decoded);
  return true;
}

std::u16string RunTextFromEditorText(std::u16string_view editorText) {
  const std::size_t end = editorText.find(u'\0');
  std::u16string text(editorText.substr(0, end));
  for (char16_t& unit : text) {
    if (unit == u'\u2029') unit = u'\r';
  }
  return text;
}

}  // namespace morivane
