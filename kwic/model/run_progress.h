#pragma once
// What the window and the command-line tool say about a run in progress, from the one table of
// stages (engine/extract_stages.h): the label of the stage a run is in, which the window's
// progress bar and the CLI's progress line show, its number among the shown stages, and how far
// the run is. A stage that does no work is not shown: while the run passes through it, the
// progress already shows the stage that comes next at its start, so the bar never goes back.

#include <string>
#include <string_view>

#include "extract_stages.h"
#include "translatable.h"

namespace morivane {

// How many stages the progress shows: those that do work.
int ShownStageCount();

// The label shown while a run is in stage, for example "接尾辞の整列" for the suffix sort; never
// empty. A stage that does no work shows the label of the next one that does.
std::u16string_view StageName(ExtractStage stage);

// StageName in a front end's language (translatable.h; null: as StageName).
std::u16string StageLabel(ExtractStage stage, TranslateText translate);

// The number (from 1 to ShownStageCount()) of the stage StageName shows.
int ShownStageNumber(ExtractStage stage);

// Where a run of stage reached with fraction of it done stands in the whole run, in [0, 1]:
// each shown stage counts as an equal share; a stage that does no work stands where the next
// one begins. Never decreases as the run goes on.
double RunFraction(ExtractStage stage, double fraction);

}  // namespace morivane
