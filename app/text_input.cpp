#include "text_input.h"

#include "utf_codec.h"

namespace morivane {

bool DecodeDroppedFile(std::string_view bytes, std::u16string& text) {
  if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
      static_cast<unsigned char>(bytes[1]) != 0xFE) {
    return false;
  }
  std::u16string decoded;
  DecodeUtf16(bytes.substr(2), ByteOrder::kLittleEndian, NulRule::kEndsText, kNoUnitLimit,
              decoded);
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
