#include "kwic_text.h"

#include <algorithm>
#include <charconv>

namespace morivane {

std::u16string_view UpToFirstNul(std::u16string_view text) {
  const std::size_t nul = text.find(u'\0');
  return nul == std::u16string_view::npos ? text : text.substr(0, nul);
}

std::u16string IdText(std::int32_t id) {
  char digits[12];  // "-2147483648" is the longest
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, id);
  (void)ec;  // cannot fail: the buffer holds every 32-bit value
  return std::u16string(digits, end);
}

std::u16string ClipboardText(const std::vector<KwicRow*>& rows, std::vector<int> positions) {
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  const auto inRange = [&rows](int p) { return p >= 0 && static_cast<std::size_t>(p) < rows.size(); };

  std::size_t length = 0;
  for (int p : positions) {
    if (inRange(p)) length += UpToFirstNul(rows[p]->phrase).size() + 1;
  }
  std::u16string text;
  text.reserve(length);
  bool first = true;
  for (int p : positions) {
    if (!inRange(p)) continue;
    if (!first) text.push_back(u'\n');
    first = false;
    text.append(UpToFirstNul(rows[p]->phrase));
  }
  return text;
}

}  // namespace morivane
