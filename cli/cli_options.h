#pragma once
// The command line of morivane-cli, turned into plain values before anything runs. Parsing
// neither reads files nor touches the engine, so every usage error is known before any work.

#include <optional>
#include <string>
#include <vector>

#include "extract_options.h"
#include "kwic_row.h"
#include "model/context_width.h"
#include "model/expression_filter.h"
#include "model/expression_table.h"
#include "model/row_export.h"

namespace morivane::cli {

inline constexpr const char* kProgramName = "morivane-cli";

// Whether a progress line is drawn on stderr during the run.
enum class ProgressDisplay {
  kAuto,  // when stderr is a terminal, the text is long enough to wait for, and not -q
  kOn,    // --progress: always, also to a pipe or a file, also with -q
  kOff,   // --no-progress
};

// The order of --expressions (--sort): the list's own (frequency) or one column's.
enum class ExpressionOrder { kFrequency, kCValue, kArf, kDp, kKeyness, kLength, kRange };

struct CliOptions {
  LanguageMode mode = kModeJapanese;  // as the desktop dialog starts
  bool removeDuplicates = true;       // both check boxes start checked on the desktop
  bool removeIncluded = true;
  Boundaries boundaries = Boundaries::kNone;  // places no expression runs across
  RowFormat format = RowFormat::kTsv;
  std::string encoding = "auto";  // for every file: "auto" or a name the text decoder knows
  bool useAnalysers = true;  // false: behave as on a machine with no analyser installed
  // --threads: how many threads the run may use; 0 (not given): every core the process may use.
  std::int32_t threads = 0;
  bool quiet = false;
  ProgressDisplay progress = ProgressDisplay::kAuto;
  // The documents of the collection, in order; "-" is standard input. Never empty.
  std::vector<std::string> paths = {"-"};
  bool withFileName = false;  // a file column first in each row (-H; default with several FILEs)
  std::string outputPath;     // -o: where the rows go instead of standard output; empty: stdout
  bool byteOrderMark = false; // --bom: the output starts with a UTF-8 byte-order mark
  bool expressions = false;  // one line per expression instead of the rows
  ExpressionFilterSettings filter;  // applies to both outputs; the pattern compiles
  // --stop-words: the list's path, read (in encoding) into filter.stopWords before the run.
  std::optional<std::string> stopWordsPath;
  std::int32_t contextWidth = kDefaultContextWidth;  // left context; the right one is twice it
  // --analysis: the texts and settings come from this analysis file (then no FILE is given);
  // --save-analysis: an analysis file of the run goes there. Empty: none.
  std::string analysisPath;
  std::string saveAnalysisPath;
  // The long name ("--mode") of every option the command line gave, so that an analysis file's
  // settings give way to them.
  std::vector<std::string> givenOptions;
  // The ranking measures (--scores, --reference, --sort): they change only --expressions.
  bool scores = false;  // the six measure columns after the list's four
  std::vector<std::string> referencePaths;  // the reference corpus, read as the FILEs are
  ExpressionOrder order = ExpressionOrder::kFrequency;
  // The table's order an analysis file saved, which --expressions follows when --sort is not
  // given: a column and whether it ascends. Empty: order as --sort says.
  std::optional<std::pair<ExpressionColumn, bool>> savedTableOrder;
};

// What the command line asks for: run with options, or stop at once with an exit code after
// printing stdoutText (help, version) or stderrText (one line naming the usage error).
struct ParsedCommandLine {
  bool run = false;
  CliOptions options;
  int exitCode = 0;
  std::string stdoutText;
  std::string stderrText;
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

}  // namespace morivane::cli
