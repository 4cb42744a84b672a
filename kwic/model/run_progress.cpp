#include "run_progress.h"

#include <algorithm>
#include <array>

namespace morivane {

namespace {

// For each stage, the shown stage that stands for it (0-based): its own place among the stages
// that do work, or the place of the next one that does.
constexpr std::array<int, kExtractStageCount> ShownIndexes() {
  std::array<int, kExtractStageCount> shown{};
  int next = 0;
  for (int k = 0; k < kExtractStageCount; ++k) {
    shown[static_cast<std::size_t>(k)] = next;
    if (StageDoesWork(static_cast<ExtractStage>(k))) ++next;
  }
  return shown;
}

constexpr int CountShown() {
  int count = 0;
  for (const ExtractStageInfo& info : kExtractStages) count += info.label.empty() ? 0 : 1;
  return count;
}

constexpr std::array<int, kExtractStageCount> kShownIndex = ShownIndexes();
constexpr int kShownCount = CountShown();

std::size_t StageIndex(ExtractStage stage) {
  return static_cast<std::size_t>(
      std::clamp(static_cast<int>(stage), 0, kExtractStageCount - 1));
}

// The stage that does work and that the progress shows for stage.
ExtractStage ShownStage(ExtractStage stage) {
  std::size_t k = StageIndex(stage);
  while (!StageDoesWork(static_cast<ExtractStage>(k))) ++k;  // kRows does work
  return static_cast<ExtractStage>(k);
}

}  // namespace

int ShownStageCount() { return kShownCount; }

std::u16string_view StageName(ExtractStage stage) { return StageInfo(ShownStage(stage)).label; }

std::u16string StageLabel(ExtractStage stage, TranslateText translate) {
  return TranslatedText(translate, kStageLabelContext, StageName(stage));
}

int ShownStageNumber(ExtractStage stage) { return kShownIndex[StageIndex(stage)] + 1; }

double RunFraction(ExtractStage stage, double fraction) {
  const std::size_t k = StageIndex(stage);
  const bool works = StageDoesWork(static_cast<ExtractStage>(k));
  const double within = works ? std::clamp(fraction, 0.0, 1.0) : 0.0;
  return (static_cast<double>(kShownIndex[k]) + within) / kShownCount;
}

}  // namespace morivane
