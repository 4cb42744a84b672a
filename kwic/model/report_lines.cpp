#include "report_lines.h"

#include <charconv>

namespace morivane {

namespace {

std::u16string Widen(const char* first, const char* last) {
  return std::u16string(first, last);  // digits, sign and point are ASCII
}

}  // namespace

std::u16string FormatTimingLine(double seconds, TranslateText translate) {
  // std::to_chars ignores the C locale, which a Qt application takes from the environment.
  char digits[400];
  const auto result =
      std::to_chars(digits, digits + sizeof digits, seconds, std::chars_format::fixed, 6);
  std::u16string line = TranslatedText(translate, kReportLinesContext, kTimingText);
  const std::size_t at = line.find(u"%1");
  if (at != std::u16string::npos) line.replace(at, 2, Widen(digits, result.ptr));
  return line + std::u16string(kReportLineEnd);
}

std::u16string FormatCountLine(int rows, TranslateText translate) {
  // The translation's plural form is chosen for rows, and "%n" replaced by its digits.
  return TranslatedText(translate, kReportLinesContext, kCountText, rows) +
         std::u16string(kReportLineEnd);
}

std::u16string FormatCancelLine(TranslateText translate) {
  return TranslatedText(translate, kReportLinesContext, kCancelText) +
         std::u16string(kReportLineEnd);
}

}  // namespace morivane
