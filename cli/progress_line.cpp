#include "progress_line.h"

#include <algorithm>
#include <cmath>

#include "model/run_progress.h"
#include "translation.h"
#include "utf_codec.h"

namespace morivane::cli {
namespace {

constexpr int kNameColumns = 16;
constexpr int kBarColumns = 24;
// Name, " 3/7 [", the bar, "] ", three digits and "%".
constexpr int kLineColumns = kNameColumns + 6 + kBarColumns + 2 + 3 + 1;

// Terminal columns of a stage name: Japanese characters take two columns;
// anything from the Hangul Jamo block up is counted as wide, the rest as narrow.
int Columns(std::u16string_view text) {
  int columns = 0;
  for (char16_t unit : text) columns += unit >= u'\u1100' ? 2 : 1;
  return columns;
}

}  // namespace

bool ShowsProgress(ProgressDisplay setting, bool quiet, bool stderrIsTerminal, std::size_t units) {
  switch (setting) {
    case ProgressDisplay::kOn: return true;
    case ProgressDisplay::kOff: return false;
    case ProgressDisplay::kAuto: break;
  }
  return !quiet && stderrIsTerminal && units >= kProgressMinUnits;
}

std::string ProgressText(ExtractStage stage, double fraction) {
  const std::u16string name = StageLabel(stage, &i18n::TranslateMarked);
  std::string text = ToUtf8(name);
  text.append(static_cast<std::size_t>(std::max(0, kNameColumns - Columns(name))), ' ');

  text += ' ' + std::to_string(ShownStageNumber(stage)) + '/' +
          std::to_string(ShownStageCount()) + " [";
  const double done = RunFraction(stage, fraction);
  const int filled = std::clamp(static_cast<int>(done * kBarColumns), 0, kBarColumns);
  text.append(static_cast<std::size_t>(filled), '#');
  text.append(static_cast<std::size_t>(kBarColumns - filled), '.');
  const std::string percent = std::to_string(static_cast<int>(std::floor(done * 100)));
  text += "] " + std::string(3 - std::min<std::size_t>(3, percent.size()), ' ') + percent + '%';
  return text;
}

void CProgressLine::Show(ExtractStage stage, double fraction) {
  std::string text = ProgressText(stage, fraction);
  if (text == m_shown) return;
  m_write("\r" + text);
  m_shown = std::move(text);
}

void CProgressLine::Clear() {
  if (m_shown.empty()) return;
  m_write("\r" + std::string(kLineColumns, ' ') + "\r");
  m_shown.clear();
}

}  // namespace morivane::cli
