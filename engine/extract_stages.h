#pragma once
// The stages of Extract, once for everyone who names them: the engine reports them to its host
// (engine_host.h), the window's progress bar and the CLI's progress line show their labels
// (kwic/model/run_progress.h), the benchmark times each one under its short name. What each
// stage reads and writes is the header comment of phrase_engine.h, under the same names.
//
// The eight pump points of Extract divide a run into these nine stages: each pump point ends one
// stage and begins the next. Two of them do no work any more (the repeat lengths are read where
// they are needed, and the maximal-repeat selection makes only the entries it keeps), yet stay
// stages, because the pump points the host sees are fixed; the progress does not show them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "translatable.h"

namespace morivane {

// In the order a run goes through them.
enum class ExtractStage : std::int32_t {
  kNormalize = 0,
  kTokenize,
  kSuffixOrder,
  kRepeatLengths,
  kMaximalRepeats,
  kCompaction,
  kPhraseTexts,
  kGrouping,
  kRows,
};
inline constexpr int kExtractStageCount = 9;

struct ExtractStageInfo {
  ExtractStage stage;
  std::string_view name;  // a short English name: the benchmark's columns
  std::string_view runs;  // what runs in it, by the names of phrase_engine.h's header comment
  // Shown while it runs, in Japanese as the program's other texts (the front ends translate it
  // under kStageLabelContext). Empty for a stage that does no work: the progress passes over it.
  std::u16string_view label;
};

inline constexpr char kStageLabelContext[] = "ExtractStages";

inline constexpr std::array<ExtractStageInfo, kExtractStageCount> kExtractStages = {{
    {ExtractStage::kNormalize, "norm", "NormalizeText",
     MORIVANE_TR_NOOP("ExtractStages", "テキストの正規化")},
    {ExtractStage::kTokenize, "token", "Tokenize", MORIVANE_TR_NOOP("ExtractStages", "トークン分割")},
    {ExtractStage::kSuffixOrder, "sort+scan", "SortSuffixesAndScanPrefixes",
     MORIVANE_TR_NOOP("ExtractStages", "接尾辞の整列")},
    {ExtractStage::kRepeatLengths, "repeat", "nothing (repeat lengths are read where needed)",
     u""},
    {ExtractStage::kMaximalRepeats, "select", "SelectMaximalRepeats",
     MORIVANE_TR_NOOP("ExtractStages", "極大反復の選択")},
    {ExtractStage::kCompaction, "compact", "nothing (the selection keeps only what it makes)", u""},
    {ExtractStage::kPhraseTexts, "phrase", "the phrases' views of the text",
     MORIVANE_TR_NOOP("ExtractStages", "表現の切り出し")},
    {ExtractStage::kGrouping, "group", "GroupPhrases",
     MORIVANE_TR_NOOP("ExtractStages", "表現のグループ化")},
    {ExtractStage::kRows, "rows", "FilterWordBoundaries, RemoveIncludedPhrases, BuildRows",
     MORIVANE_TR_NOOP("ExtractStages", "一覧の作成")},
}};

constexpr const ExtractStageInfo& StageInfo(ExtractStage stage) {
  return kExtractStages[static_cast<std::size_t>(stage)];
}

constexpr bool StageDoesWork(ExtractStage stage) { return !StageInfo(stage).label.empty(); }

namespace detail {
constexpr bool StagesInEnumOrder() {
  for (int k = 0; k < kExtractStageCount; ++k) {
    if (static_cast<int>(kExtractStages[static_cast<std::size_t>(k)].stage) != k) return false;
  }
  return true;
}
}  // namespace detail
static_assert(detail::StagesInEnumOrder(), "kExtractStages[k] describes stage k");
static_assert(StageDoesWork(ExtractStage::kNormalize) && StageDoesWork(ExtractStage::kRows),
              "a run's progress begins and ends on a shown stage");

}  // namespace morivane
