#pragma once
// What the window and the command-line tool say about a run in progress: the name of each stage,
// which the window's progress bar and the CLI's progress line show, and how far the run is.
// Japanese, as the other texts the program writes.

#include <string_view>

#include "engine_host.h"

namespace morivane {

// A short name for the stage, for example "接尾辞の整列" for the suffix sort; never empty.
std::u16string_view StageName(ExtractStage stage);

// Where a run of stage reached with fraction of it done stands in the whole run, in [0, 1]:
// each stage counts as one ninth.
double RunFraction(ExtractStage stage, double fraction);

}  // namespace morivane
