#include "cli_options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <limits>
#include <optional>
#include <sstream>
#include <utility>

#include "text_decoder.h"
#include "utf_codec.h"
#include "phrase_engine.h"

#ifndef MORIVANE_VERSION
#define MORIVANE_VERSION "unknown"
#endif

namespace morivane::cli {
namespace {

template <typename T>
using NameTable = std::vector<std::pair<std::string, T>>;

// Listed in the order the help and the error messages name them.
const NameTable<LanguageMode>& ModeNames() {
  static const NameTable<LanguageMode> names = {
      {"ja", kModeJapanese}, {"zh", kModeChinese}, {"space", kModeSpaceSeparated},
      {"other", kModeOther}, {"0", kModeJapanese}, {"1", kModeChinese},
      {"2", kModeSpaceSeparated}, {"3", kModeOther},
  };
  return names;
}

const NameTable<RowFormat>& FormatNames() {
  static const NameTable<RowFormat> names = {
      {"tsv", RowFormat::kTsv}, {"csv", RowFormat::kCsv}, {"json", RowFormat::kJson}};
  return names;
}

const NameTable<ExpressionOrder>& OrderNames() {
  static const NameTable<ExpressionOrder> names = {
      {"frequency", ExpressionOrder::kFrequency}, {"c-value", ExpressionOrder::kCValue},
      {"arf", ExpressionOrder::kArf},             {"dp", ExpressionOrder::kDp},
      {"keyness", ExpressionOrder::kKeyness},     {"length", ExpressionOrder::kLength},
      {"range", ExpressionOrder::kRange},
  };
  return names;
}

const NameTable<Boundaries>& BoundaryNames() {
  static const NameTable<Boundaries> names(kBoundaryNames.begin(), kBoundaryNames.end());
  return names;
}

const NameTable<bool>& SegmenterNames() {
  static const NameTable<bool> names = {{"auto", true}, {"none", false}};
  return names;
}

template <typename T>
const T* Find(const NameTable<T>& names, const std::string& value) {
  for (const auto& [name, meaning] : names) {
    if (name == value) return &meaning;
  }
  return nullptr;
}

// One message for every option with a fixed set of values: the value quoted, and the choices
// in the order of the table, which is the order the help names them in.
template <typename T>
std::string ChoiceCheck(const NameTable<T>& names, const std::string& value) {
  if (Find(names, value) != nullptr) return {};
  std::string message = "'" + value + "' is not one of";
  const char* separator = " ";
  for (const auto& [name, unused] : names) {
    message += separator + name;
    separator = ", ";
  }
  return message;
}

template <typename T>
CLI::Validator Choices(const NameTable<T>& names) {
  return CLI::Validator([&names](std::string& value) { return ChoiceCheck(names, value); }, "");
}

// The listed encodings by name, or any other the decoder knows; the message names the listed.
CLI::Validator EncodingCheck() {
  return CLI::Validator(
      [](std::string& value) -> std::string {
        if (IsKnownEncoding(value)) return {};
        std::string message = "'" + value + "' is not one of";
        const char* separator = " ";
        for (std::string_view name : ListedEncodings()) {
          message += separator + std::string(name);
          separator = ", ";
        }
        return message + ", nor another encoding name ICU knows";
      },
      "");
}

// The listed names after "auto".
std::string ListedEncodingsText(const char* separator) {
  std::string text;
  for (std::string_view name : ListedEncodings()) {
    if (name == kAutoEncoding) continue;
    if (!text.empty()) text += separator;
    text += name;
  }
  return text;
}

std::string OneLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

// The expression list's options as the command line gives them, before they are checked
// against each other and the pattern is compiled.
struct ExpressionOptions {
  bool expressions = false;
  std::int32_t minCount = 1;
  std::int32_t minLength = 0;
  std::int32_t maxLength = std::numeric_limits<std::int32_t>::max();
  std::int32_t minRange = 1;
  std::int32_t context = kDefaultContextWidth;
  std::optional<std::string> match;
  bool needLetter = false;
  std::optional<std::string> stopWords;
};

// A whole number in [low, high], with the value quoted in the message as the other options do.
CLI::Validator WholeNumber(std::int64_t low, std::int64_t high) {
  return CLI::Validator(
      [low, high](std::string& value) -> std::string {
        std::int64_t number = 0;
        const char* end = value.data() + value.size();
        const auto [stop, error] = std::from_chars(value.data(), end, number);
        if (value.empty() || error == std::errc::invalid_argument || stop != end) {
          return "'" + value + "' is not a whole number";
        }
        if (error == std::errc::result_out_of_range || number < low || number > high) {
          return "'" + value + "' is not from " + std::to_string(low) + " to " +
                 std::to_string(high);
        }
        return {};
      },
      "");
}

void AddExpressionOptions(CLI::App& app, ExpressionOptions& o) {
  app.add_flag("--expressions", o.expressions,
               "One line per expression (expression, frequency, range, length) instead of the "
               "rows; most frequent first");
  const CLI::Validator positive = WholeNumber(1, std::numeric_limits<std::int32_t>::max());
  app.add_option("--min-count", o.minCount, "Keep expressions with frequency >= N")
      ->check(positive)->type_name("N");
  app.add_option("--min-length", o.minLength, "Keep expressions of at least N code units")
      ->check(positive)->type_name("N");
  app.add_option("--max-length", o.maxLength, "Keep expressions of at most N code units")
      ->check(positive)->type_name("N");
  app.add_option("--min-range", o.minRange, "Keep expressions found in at least N files")
      ->check(positive)->type_name("N");
  app.add_option("--match", o.match,
                 "Keep expressions that REGEX matches (ICU syntax, anywhere in the expression)")
      ->type_name("REGEX");
  app.add_flag("--need-letter", o.needLetter,
               "Keep only expressions holding at least one letter (digits, symbols and "
               "punctuation alone are dropped)");
  app.add_option("--stop-words", o.stopWords,
                 "Drop expressions whose first or last word is listed in FILE, ignoring case: "
                 "one word a line, read in --encoding; blank lines and lines starting with # "
                 "are skipped")
      ->type_name("FILE");
  app.add_option("--context", o.context, "Left context width N, right 2N")
      ->check(WholeNumber(kMinContextWidth, kMaxContextWidth))
      ->type_name("N")
      ->capture_default_str();
}

// The ranking measures of --expressions, as the command line gives them.
struct ScoreOptions {
  bool scores = false;
  std::vector<std::string> references;
  std::string order = "frequency";
};

void AddScoreOptions(CLI::App& app, ScoreOptions& o) {
  app.add_flag("--scores", o.scores,
               "Add six columns to --expressions: c_value, arf, dp_norm, ref_count, "
               "log_likelihood, log_ratio (empty, or null in JSON, where one does not apply)");
  app.add_option("--reference", o.references,
                 "A reference corpus file for keyness, read as the FILEs are (same --encoding "
                 "and mode); repeat for several")
      ->type_name("FILE")
      ->allow_extra_args(false)  // one FILE each time: the texts' FILEs follow
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  app.add_option("--sort", o.order,
                 "Order of --expressions: frequency (as listed), c-value, arf, keyness (signed "
                 "log-likelihood), length or range, highest first; dp, most even first")
      ->check(Choices(OrderNames()))
      ->type_name("frequency|c-value|arf|dp|keyness|length|range")
      ->capture_default_str();
}

std::string ApplyScoreOptions(const ScoreOptions& o, CliOptions& options) {
  options.scores = o.scores;
  options.referencePaths = o.references;
  options.order = *Find(OrderNames(), o.order);
  if (options.order == ExpressionOrder::kKeyness && o.references.empty()) {
    return "--sort keyness needs a reference corpus (--reference FILE)";
  }
  return {};
}

// Empty when the options make sense; otherwise the problem, for one line.
std::string ApplyExpressionOptions(const ExpressionOptions& o, CliOptions& options) {
  options.expressions = o.expressions;
  options.contextWidth = o.context;
  ExpressionFilterSettings& filter = options.filter;
  filter.minFrequency = o.minCount;
  filter.minLength = o.minLength;
  filter.maxLength = o.maxLength;
  filter.minRange = o.minRange;
  filter.needLetter = o.needLetter;
  options.stopWordsPath = o.stopWords;
  if (o.match) {
    DecodedText pattern = DecodeText(*o.match, "utf-8", kNoUnitLimit);
    if (!pattern.ok()) return "--match: " + pattern.problem;
    filter.pattern = std::move(pattern.text);
    std::string problem;
    if (!CExpressionFilter::Compile(filter, problem)) return "--match: " + problem;
  }
  return {};
}

// The analysis file's two options.
struct AnalysisFileOptions {
  std::string open;
  std::string save;
};

void AddAnalysisFileOptions(CLI::App& app, AnalysisFileOptions& o) {
  app.add_option("--analysis", o.open,
                 "take the texts and settings from an analysis file; options given on the "
                 "command line override its settings")
      ->type_name("FILE");
  app.add_option("--save-analysis", o.save,
                 "write an analysis file of this run (texts and settings), whole or not at all")
      ->type_name("FILE");
}

// Empty when the options make sense; otherwise the problem, for one line.
std::string ApplyAnalysisFileOptions(const CLI::App& app, const AnalysisFileOptions& o,
                                     bool filesGiven, CliOptions& options) {
  if (!o.open.empty() && filesGiven) {
    return "--analysis takes the texts from the analysis file: give no FILE with it";
  }
  if (o.save == "-") return "--save-analysis needs a file, not standard output";
  if (!o.save.empty() && o.save == options.outputPath) {
    return "--save-analysis and -o name the same file";
  }
  options.analysisPath = o.open;
  options.saveAnalysisPath = o.save;
  for (const CLI::Option* option : app.get_options()) {
    if (option->count() > 0) options.givenOptions.push_back(option->get_name());
  }
  return {};
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine parsed;
  std::string mode = "ja", format = "tsv", encoding = "auto", segmenter = "auto";
  std::string boundaries = "none";
  bool keepDuplicates = false, keepIncluded = false, quiet = false;
  bool withFileName = false, noFileName = false, byteOrderMark = false;
  std::int32_t threads = 0;
  std::vector<std::string> paths;
  std::string outputPath;
  ExpressionOptions expressionOptions;
  ScoreOptions scoreOptions;

  CLI::App app(
      "Finds the expressions a text repeats (two or more characters, occurring at least twice)\n"
      "and lists every occurrence in keyword-in-context form: id, left context, expression,\n"
      "right context. Several FILEs form one collection: an expression may repeat across them,\n"
      "but none reaches from one into the next. Rows go to standard output (or -o FILE) as\n"
      "UTF-8; the time taken and the number of rows go to standard error.",
      kProgramName);
  // As in most tools, an option given twice takes its last value (an alias can set a default
  // that the command line then overrides). A second FILE stays an error.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.set_version_flag("--version", std::string(kProgramName) + " " + MORIVANE_VERSION);
  app.add_option("FILE", paths,
                 "Texts to read, in order, as one collection; none or \"-\": standard input")
      ->type_name("");
  app.add_option("-m,--mode", mode,
                 "Language mode: ja (Japanese), zh (Chinese), space (space-separated, like "
                 "English), other (every character starts a token); or 0, 1, 2, 3")
      ->check(Choices(ModeNames()))
      ->type_name("ja|zh|space|other|0..3")
      ->capture_default_str();
  app.add_flag("--keep-duplicates", keepDuplicates,
               "One row per occurrence, not one per expression");
  app.add_flag("--keep-included", keepIncluded,
               "Keep expressions that occur inside longer ones");
  app.add_option("--boundaries", boundaries,
                 "Expressions never run across these: none, lines (just after each line end; "
                 "an expression may end with one) or sentences (lines, and wherever a sentence "
                 "ends by the Unicode rules for the mode's language)")
      ->check(Choices(BoundaryNames()))
      ->type_name("none|lines|sentences")
      ->capture_default_str();
  app.add_option("-f,--format", format, "Output format: tsv, csv or json")
      ->check(Choices(FormatNames()))
      ->type_name("tsv|csv|json")
      ->capture_default_str();
  app.add_option("--encoding", encoding,
                 "Encoding of every FILE: auto (a byte-order mark, else UTF-8 when the bytes "
                 "are UTF-8, else the legacy encoding they recognisably are), or a name: " +
                     ListedEncodingsText(", ") +
                     " (shift_jis as Windows writes it, CP932), or any other name ICU knows")
      ->check(EncodingCheck())
      ->type_name("auto|utf-8|utf-16le|utf-16be|shift_jis|euc-jp|gb18030|big5|NAME")
      ->capture_default_str();
  app.add_option("--segmenter", segmenter,
                 "auto: the built-in Japanese and Chinese analysers; none: one token per "
                 "character, as where no analyser is installed")
      ->check(Choices(SegmenterNames()))
      ->type_name("auto|none")
      ->capture_default_str();
  app.add_option("--threads", threads,
                 "Threads the run may use (the Japanese and Chinese analysers work on several "
                 "parts of the text at once); the results are the same whatever N; default: "
                 "every core this process may run on")
      ->check(WholeNumber(1, kMaxThreads))
      ->type_name("N");
  app.add_flag("-q,--quiet", quiet, "No log lines on standard error");
  CLI::Option* withName = app.add_flag(
      "-H,--with-filename", withFileName,
      "Print the file name first in each row (the default with more than one FILE)");
  app.add_flag("--no-filename", noFileName, "Never print the file name")->excludes(withName);
  app.add_option("-o,--output", outputPath,
                 "Write the rows to FILE instead of standard output (- is standard output); it "
                 "appears whole or not at all (an existing FILE stays as it was when the run "
                 "fails; through a symbolic link, the file it leads to is replaced)")
      ->type_name("FILE");
  app.add_flag("--bom", byteOrderMark,
               "Start the output with a UTF-8 byte-order mark (for spreadsheet programs)");
  bool progress = false;
  CLI::Option* progressFlag = app.add_flag(
      "--progress,!--no-progress", progress,
      "Draw (or never draw) the progress line on standard error; by default it shows when "
      "standard error is a terminal, the text has a million units or more and -q is not given");
  AddExpressionOptions(app, expressionOptions);
  AnalysisFileOptions analysisFileOptions;
  AddAnalysisFileOptions(app, analysisFileOptions);
  AddScoreOptions(app, scoreOptions);

  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::Success& success) {
    std::ostringstream out, err;
    parsed.exitCode = app.exit(success, out, err);
    parsed.stdoutText = out.str();
    parsed.stderrText = err.str();
    return parsed;
  } catch (const CLI::ParseError& error) {
    parsed.exitCode = 2;
    parsed.stderrText = std::string(kProgramName) + ": " + OneLine(error.what()) +
                        " (see " + kProgramName + " --help)\n";
    return parsed;
  }

  CliOptions& options = parsed.options;
  options.mode = *Find(ModeNames(), mode);
  options.format = *Find(FormatNames(), format);
  options.encoding = encoding;
  options.removeDuplicates = !keepDuplicates;
  options.removeIncluded = !keepIncluded;
  options.boundaries = *Find(BoundaryNames(), boundaries);
  options.useAnalysers = *Find(SegmenterNames(), segmenter);
  options.quiet = quiet;
  options.threads = threads;
  if (!paths.empty()) options.paths = paths;
  options.withFileName = noFileName ? false : withFileName || options.paths.size() > 1;
  options.outputPath = outputPath;
  options.byteOrderMark = byteOrderMark;
  if (progressFlag->count() > 0) {
    options.progress = progress ? ProgressDisplay::kOn : ProgressDisplay::kOff;
  }
  std::string problem = ApplyExpressionOptions(expressionOptions, options);
  if (problem.empty()) problem = ApplyScoreOptions(scoreOptions, options);
  if (!problem.empty()) {
    parsed.exitCode = 2;
    parsed.stderrText = std::string(kProgramName) + ": " + problem + "\n";
    return parsed;
  }
  if (std::string problem =
          ApplyAnalysisFileOptions(app, analysisFileOptions, !paths.empty(), options);
      !problem.empty()) {
    parsed.exitCode = 2;
    parsed.stderrText = std::string(kProgramName) + ": " + problem + "\n";
    return parsed;
  }
  parsed.run = true;
  return parsed;
}

}  // namespace morivane::cli
