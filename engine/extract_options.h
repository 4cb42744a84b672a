#pragma once
// The options of one extraction run, as the window and the command line give them. Header only,
// with no dependency on the engine itself, so that the front ends' option parsing can use them
// without linking the engine.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "kwic_row.h"

namespace morivane {

// Places no expression runs across, besides the stops and the ends of the documents, which
// always end one. Whatever the choice, token starts, clauses, contexts, ids and documents stay
// as they are: only the repeats are cut.
enum class Boundaries : std::int32_t {
  kNone,   // nothing more
  kLines,  // just after each line end of the original text: LF, CR, CR LF (once), U+0085,
           // U+2028, U+2029; an expression may end with the line end, which shows as a blank
  kSentences,  // as kLines, and wherever the sentence rules of Unicode (UAX #29, through ICU,
               // with the locale of the language mode) end a sentence
};

// The names the command line and the window use, in the order they list them.
inline constexpr std::array<std::pair<std::string_view, Boundaries>, 3> kBoundaryNames = {{
    {"none", Boundaries::kNone},
    {"lines", Boundaries::kLines},
    {"sentences", Boundaries::kSentences},
}};

inline std::optional<Boundaries> BoundariesNamed(std::string_view name) {
  for (const auto& [n, b] : kBoundaryNames) {
    if (n == name) return b;
  }
  return std::nullopt;
}

// The most threads a run takes, whatever it is asked for: far beyond any desktop's cores, and
// low enough that a mistyped count cannot exhaust the system's threads.
inline constexpr std::int32_t kMaxThreads = 1024;

// Everything a run depends on; changing any of it means running again (removeDuplicates
// alone can also be applied to the last run's entries with BuildRows).
struct ExtractOptions {
  LanguageMode mode = kModeJapanese;
  bool removeDuplicates = true;
  bool removeIncluded = true;
  Boundaries boundaries = Boundaries::kNone;
  // How many threads the stages that split their work may use, the calling thread included;
  // below 1 counts as 1, above kMaxThreads as kMaxThreads. The results never depend on it. The front ends pass UsableCores()
  // (usable_cores.h) unless told otherwise.
  std::int32_t threads = 1;
};

}  // namespace morivane
