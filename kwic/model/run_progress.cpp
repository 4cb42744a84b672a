#include "run_progress.h"

#include <algorithm>
#include <array>

namespace morivane {

namespace {

constexpr std::array<std::u16string_view, kExtractStageCount> kStageNames = {
    u"テキストの正規化",  // kNormalize
    u"トークン分割",      // kTokenize
    u"接尾辞の整列",      // kSuffixOrder
    u"反復長の計算",      // kRepeatLengths
    u"極大反復の選択",    // kMaximalRepeats
    u"候補の整理",        // kCompaction
    u"表現の切り出し",    // kPhraseTexts
    u"表現のグループ化",  // kGrouping
    u"一覧の作成",        // kRows
};

std::size_t StageIndex(ExtractStage stage) {
  return static_cast<std::size_t>(
      std::clamp(static_cast<int>(stage), 0, kExtractStageCount - 1));
}

}  // namespace

std::u16string_view StageName(ExtractStage stage) { return kStageNames[StageIndex(stage)]; }

double RunFraction(ExtractStage stage, double fraction) {
  const double within = std::clamp(fraction, 0.0, 1.0);
  return (static_cast<double>(StageIndex(stage)) + within) / kExtractStageCount;
}

}  // namespace morivane
