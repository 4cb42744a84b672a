#include "report_lines.h"

#include <charconv>

namespace morivane {

namespace {

std::u16string Widen(const char* first, const char* last) {
  return std::u16string(first, last);  // digits, sign and point are ASCII
}

}  // namespace

std::u16string FormatTimingLine(double seconds) {
  // std::to_chars ignores the C locale, which a Qt application takes from the environment.
  char digits[400];
  const auto result =
      std::to_chars(digits, digits + sizeof digits, seconds, std::chars_format::fixed, 6);
  return Widen(digits, result.ptr) + u"秒かかりました。\r\n";
}

std::u16string FormatCountLine(int rows) {
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, rows);
  return Widen(digits, result.ptr) + u" 個抽出しました。\r\n";
}

std::u16string FormatCancelLine() { return u"キャンセルしました。\r\n"; }

}  // namespace morivane
