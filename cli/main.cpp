// morivane-cli: the extraction of the desktop tool, from files or a pipe to rows on stdout or
// in a file. Exit status: 0 done (also when the reader of stdout went away early), 1 out of
// memory or a failed write, 2 a usage or input error (an unreadable or undecodable FILE, an
// output place that cannot be written), reported in one line before any row is written, 130
// stopped by Ctrl+C (SIGINT) during the run or its output: standard output then ends after the
// last complete row written (a file named by -o stays as it was), and a second Ctrl+C ends the
// program at once.

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis_file.h"
#include "analysis_options.h"
#include "char_classes.h"
#include "cli_options.h"
#include "phrase_engine.h"
#include "usable_cores.h"
#include "model/report_lines.h"
#include "expression_list.h"
#include "model/expression_export.h"
#include "model/expression_filter.h"
#include "model/expression_scores.h"
#include "model/expression_table.h"
#include "model/row_export.h"
#include "model/stop_words.h"
#include "output_file.h"
#include "progress_line.h"
#include "file_bytes.h"
#include "reference_corpus.h"
#include "memory_policy.h"
#include "run_candidates.h"
#include "text_decoder.h"
#include "system_error.h"
#include "translation.h"
#include "utf_codec.h"

namespace morivane::cli {
namespace {

// Set by the SIGINT handler, read at the engine's progress points and between output rows.
std::atomic<bool> g_interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "read and written in a signal handler");

extern "C" void OnInterrupt(int) {
  if (g_interrupted.exchange(true)) {
    // The second Ctrl+C: the user does not want to wait for the next progress point.
    RemoveTemporaryOutput();
    std::signal(SIGINT, SIG_DFL);
    std::raise(SIGINT);
  }
}

// From here on Ctrl+C stops the run cleanly instead of killing the process.
void CatchInterrupts() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
}

bool Interrupted() { return g_interrupted.load(); }

// How the shared modules' problems reach the user: in the language of every other line.
constexpr TranslateText kTranslate = &i18n::TranslateMarked;

constexpr int kInterruptedStatus = 130;  // 128 + SIGINT, as shells report a Ctrl+C

void PrintLine(const std::string& line) {
  std::fputs(line.c_str(), stderr);
  std::fputc('\n', stderr);
}

void PrintError(const std::string& what, const std::string& problem) {
  PrintLine(std::string(kProgramName) + ": " + what + ": " + problem);
}

void WriteStderr(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

// The engine's messages have no window to go to; one line each on stderr keeps them next to
// the log lines and out of the rows. The progress line, when there is one, is wiped first and
// drawn again at the next stage.
class CStderrHost final : public CEngineHost {
 public:
  explicit CStderrHost(bool showProgress) {
    if (showProgress) m_progress.emplace(WriteStderr);
  }

  void PumpOneMessage() override {}
  void ShowMessageBox(std::u16string_view caption, std::u16string_view text) override {
    ClearProgress();
    std::string line;
    AppendUtf8(line, i18n::TranslateMarked(kEngineMessageContext, caption));
    line += ": ";
    AppendUtf8(line, i18n::TranslateMarked(kEngineMessageContext, text));
    PrintLine(line);
  }
  void StageReached(ExtractStage stage, double fraction) override {
    if (m_progress) m_progress->Show(stage, fraction);
  }
  bool CancelRequested() override { return Interrupted(); }

  void ClearProgress() {
    if (m_progress) m_progress->Clear();
  }

 private:
  std::optional<CProgressLine> m_progress;
};

// Rows are gathered into a buffer and written in large pieces; nothing is flushed per row.
class CRowWriter {
 public:
  static constexpr std::size_t kFlushAt = std::size_t{1} << 16;

  explicit CRowWriter(COutput& output) : m_output(output) {}

  std::string& Buffer() { return m_buffer; }
  WriteResult FlushIfFull() { return m_buffer.size() >= kFlushAt ? Flush() : WriteResult::kOk; }

  WriteResult Flush() {
    const WriteResult result = m_output.Write(m_buffer);
    m_buffer.clear();
    return result;
  }

 private:
  COutput& m_output;
  std::string m_buffer;
};

// One document of the collection: the name it goes by in messages and rows, and its text.
struct Document {
  std::string name;  // as given on the command line; "-" is "(standard input)"
  std::u16string text;
  // What an analysis file keeps of where the text came from (only when one is saved).
  std::string encoding;
  std::optional<OriginalBytes> original;
};

std::string DisplayName(const std::string& path) {
  return path == kStandardInputPath ? i18n::Translate("morivane-cli", "(standard input)") : path;
}

// Reads and decodes every file of paths in order. On the first that fails, prints the problem
// naming it and returns false: a collection with a hole would give other rows than the user
// asked for.
bool ReadDocuments(const CliOptions& options, const std::vector<std::string>& paths,
                   std::vector<Document>& documents) {
  std::size_t total = 0;
  for (const std::string& path : paths) {
    Document& document = documents.emplace_back();
    document.name = DisplayName(path);
    // Pipes and standard input too: the command line may wait for a writer.
    const FileBytes file = ReadFileBytes(path, {.streams = true}, kTranslate);
    if (!file.ok()) {
      PrintError(document.name, file.problem);
      return false;
    }
    DecodedText decoded =
        DecodeText(file.bytes, options.encoding, CPhraseEngine::kMaxTextLength - total, kTranslate);
    if (!decoded.ok()) {
      std::string problem = decoded.problem;
      if (decoded.error == DecodeError::kUndetected) {
        problem = i18n::Translate("morivane-cli", "%1 with --encoding");
        problem.replace(problem.find("%1"), 2, decoded.problem);
      }
      if (decoded.error == DecodeError::kTooLong && total > 0) {
        problem = i18n::Translate("morivane-cli",
                                  "the files together are too long: more than %1 UTF-16 code units");
        problem.replace(problem.find("%1"), 2, std::to_string(CPhraseEngine::kMaxTextLength));
      }
      PrintError(document.name, problem);
      return false;
    }
    document.text = std::move(decoded.text);
    document.encoding = std::move(decoded.encoding);
    if (!options.saveAnalysisPath.empty()) document.original = OriginalOf(file.bytes);
    total += document.text.size();
  }
  return true;
}

// Reads the --stop-words list into words. On failure prints the problem naming the list and
// returns false: a run without the words asked for would print rows the user did not want.
bool ReadStopWordList(const std::string& path, const std::string& encoding,
                      std::vector<std::u16string>& words) {
  const std::string what = "--stop-words " + DisplayName(path);
  const FileBytes file = ReadFileBytes(path, {.streams = true}, kTranslate);
  if (!file.ok()) {
    PrintError(what, file.problem);
    return false;
  }
  const DecodedText decoded =
      DecodeText(file.bytes, encoding, CPhraseEngine::kMaxTextLength, kTranslate);
  if (!decoded.ok()) {
    std::string problem = decoded.problem;
    if (decoded.error == DecodeError::kUndetected) {
      problem = i18n::Translate("morivane-cli", "%1 with --encoding");
      problem.replace(problem.find("%1"), 2, decoded.problem);
    }
    PrintError(what, problem);
    return false;
  }
  words = ParseStopWords(decoded.text);
  return true;
}

// The texts of an analysis file are already decoded; their records go on to a saved one.
void TakeDocuments(std::vector<AnalysisText>& sources, std::vector<Document>& documents) {
  for (AnalysisText& source : sources) {
    documents.push_back({source.name, std::move(source.text), source.encoding, source.original});
  }
  sources.clear();
}

// What an analysis file keeps of documents: their texts and where they came from.
std::vector<AnalysisText> AnalysisTextsOf(const std::vector<Document>& documents) {
  std::vector<AnalysisText> texts;
  texts.reserve(documents.size());
  for (const Document& document : documents) {
    texts.push_back({document.name, document.encoding, document.text, document.original});
  }
  return texts;
}

// The analysis of this run: its documents and reference corpus, and its settings over those of
// the opened file.
Analysis AnalysisOfRun(const CliOptions& options, const std::vector<Document>& documents,
                       const std::vector<Document>& reference, const AnalysisSettings& opened) {
  Analysis analysis;
  analysis.sources = AnalysisTextsOf(documents);
  analysis.settings = SettingsOfRun(options, opened);
  analysis.settings.reference = AnalysisTextsOf(reference);
  return analysis;
}

bool HasClauseMark(std::u16string_view text) {
  return text.find_first_of(kClauseMarks) != std::u16string_view::npos;
}

// A report line as the log box would show it, on stderr's own line ends instead.
std::string WithoutLineEnd(std::u16string_view line) {
  if (line.ends_with(kReportLineEnd)) line.remove_suffix(kReportLineEnd.size());
  return ToUtf8(line);
}

// Writes items through the exporter to output, flushing as the buffer fills (after prefix, if
// any); a failed write is reported.
template <typename Exporter, typename Items, typename WriteOne>
WriteResult WriteAll(COutput& output, std::string_view prefix, Exporter& exporter,
                     const Items& items, WriteOne writeOne, std::size_t& printed) {
  CRowWriter writer(output);
  writer.Buffer() += prefix;
  exporter.Begin(writer.Buffer());
  WriteResult written = WriteResult::kOk;
  for (const auto& item : items) {
    // Rows already written stay; none is cut, and the rest are not written.
    if (Interrupted()) return WriteResult::kInterrupted;
    writeOne(writer.Buffer(), item);
    ++printed;
    written = writer.FlushIfFull();
    if (written != WriteResult::kOk) break;
  }
  if (written == WriteResult::kOk) {
    exporter.End(writer.Buffer());
    written = writer.Flush();
  }
  if (written == WriteResult::kFailed) {
    PrintError(output.Name(), SystemErrorText(output.Error(), kTranslate));
  }
  return written;
}

// The filter was checked when the options were parsed, so it compiles here.
CExpressionFilter CompiledFilter(const CliOptions& options) {
  std::string unused;
  std::unique_ptr<CExpressionFilter> filter = CExpressionFilter::Compile(options.filter, unused);
  return filter ? std::move(*filter) : CExpressionFilter();
}

// fileNames: the name of each document, by its index in the run's document list.
WriteResult WriteRows(const CPhraseEngine& engine, const CliOptions& options,
                      const std::vector<std::u16string>& fileNames, COutput& output,
                      std::size_t& printed) {
  const CExpressionFilter filter = CompiledFilter(options);
  std::vector<KwicRow*> rows;
  if (filter.IsActive()) {
    const ExpressionList list = ListExpressions(engine);
    rows = PassingRows(engine.m_rows, ExpressionsOfRows(list, engine.m_rows), filter.Passing(list));
  }
  // The exporter writes the byte-order mark itself, as it does for the window's Save rows as….
  CRowExporter exporter({options.format, options.withFileName, options.byteOrderMark});
  return WriteAll(output, {}, exporter, filter.IsActive() ? rows : engine.m_rows,
                  [&exporter, &fileNames](std::string& out, const KwicRow* row) {
                    exporter.Row(out, *row, fileNames);
                  },
                  printed);
}

// ---- The ranking measures of --expressions (--scores, --reference, --sort). ----

bool SortsByMeasure(const CliOptions& options) {
  if (options.savedTableOrder) {
    return static_cast<int>(options.savedTableOrder->first) >= kListColumnCount;
  }
  return options.order == ExpressionOrder::kCValue || options.order == ExpressionOrder::kArf ||
         options.order == ExpressionOrder::kDp || options.order == ExpressionOrder::kKeyness;
}

bool NeedsScores(const CliOptions& options) {
  return options.expressions && (options.scores || SortsByMeasure(options));
}

// C-value needs the run's candidates, noted during the run; the other measures do not.
bool NeedsCandidates(const CliOptions& options) {
  const bool byCValue = options.savedTableOrder
                            ? options.savedTableOrder->first == ExpressionColumn::kCValue
                            : options.order == ExpressionOrder::kCValue;
  return NeedsScores(options) && (options.scores || byCValue);
}

// The reference corpus, read and decoded as the FILEs are; false after printing the problem.
// Without --reference, an opened analysis file's reference corpus is the one.
bool ReadReference(const CliOptions& options, const AnalysisSettings& opened,
                   std::vector<Document>& documents) {
  if (options.referencePaths.empty()) {
    if (!NeedsScores(options) && options.saveAnalysisPath.empty()) return true;
    std::vector<AnalysisText> kept = opened.reference;
    TakeDocuments(kept, documents);
    return true;
  }
  if (!ReadDocuments(options, options.referencePaths, documents)) return false;
  if (std::all_of(documents.begin(), documents.end(),
                  [](const Document& d) { return d.text.empty(); })) {
    PrintError(documents.back().name,
               i18n::Translate("morivane-cli", "the reference corpus holds no text"));
    return false;
  }
  return true;
}

// The expressions in the order --sort asks for: the list's own, or a column's (ties in the
// list's order); the measures of dp ascending, the others descending.
std::vector<std::int32_t> ExpressionOrderOf(const ExpressionList& list,
                                            const ExpressionScores& scores,
                                            ExpressionOrder order) {
  ExpressionColumn column = ExpressionColumn::kFrequency;
  switch (order) {
    case ExpressionOrder::kFrequency: column = ExpressionColumn::kFrequency; break;
    case ExpressionOrder::kCValue: column = ExpressionColumn::kCValue; break;
    case ExpressionOrder::kArf: column = ExpressionColumn::kArf; break;
    case ExpressionOrder::kDp: column = ExpressionColumn::kDpNorm; break;
    case ExpressionOrder::kKeyness: column = ExpressionColumn::kLogLikelihood; break;
    case ExpressionOrder::kLength: column = ExpressionColumn::kLength; break;
    case ExpressionOrder::kRange: column = ExpressionColumn::kRange; break;
  }
  return SortedExpressions(list, scores, column, order == ExpressionOrder::kDp);
}

WriteResult WriteExpressions(const CPhraseEngine& engine, const CliOptions& options,
                             const CReferenceCorpus* reference, COutput& output,
                             std::size_t& printed) {
  const ExpressionList list = ListExpressions(engine);
  const std::vector<std::uint8_t> passing = CompiledFilter(options).Passing(list);
  ExpressionScores scores;
  if (NeedsScores(options)) {
    ReferenceCounts counts;
    if (reference) counts = {reference->CountEach(list), reference->Length()};
    scores = ScoreExpressions(list, ReadRunCandidates(engine), reference ? &counts : nullptr);
  }
  std::vector<std::int32_t> listed;
  const std::vector<std::int32_t> order =
      options.savedTableOrder ? SortedExpressions(list, scores, options.savedTableOrder->first,
                                                  options.savedTableOrder->second)
                              : ExpressionOrderOf(list, scores, options.order);
  for (std::int32_t i : order) {
    if (passing[static_cast<std::size_t>(i)]) listed.push_back(i);
  }
  CExpressionExporter exporter(options.format,
                               options.scores ? AllExpressionColumns() : ListColumns(), &scores);
  return WriteAll(output, options.byteOrderMark ? "\xEF\xBB\xBF" : "", exporter, listed,
                  [&exporter, &list](std::string& out, std::int32_t i) {
                    exporter.Expression(out, list, static_cast<std::size_t>(i));
                  },
                  printed);
}

int Run(const std::vector<std::string>& args) {
  // The log, cancel and error lines speak the locale's language (i18n/language.h); --help and
  // the option errors stay English, and nothing that goes to stdout changes.
  i18n::UseLanguage(i18n::SystemLanguage());
  ParsedCommandLine parsed = ParseCommandLine(args);
  if (!parsed.run) {
    std::fputs(parsed.stdoutText.c_str(), stdout);
    std::fputs(parsed.stderrText.c_str(), stderr);
    return parsed.exitCode;
  }
  CliOptions& options = parsed.options;
  Analysis opened;
  if (!options.analysisPath.empty()) {
    if (std::string problem = OpenAnalysis(options, opened); !problem.empty()) {
      PrintLine(std::string(kProgramName) + ": " + problem);
      return 2;
    }
  }
  if (!options.saveAnalysisPath.empty()) {
    if (std::string problem = CheckSavePlace(options.saveAnalysisPath); !problem.empty()) {
      PrintLine(std::string(kProgramName) + ": " + problem);
      return 2;
    }
  }

  // Before any work: a place the rows cannot go is known now, not after a long run.
  COutput output;
  if (std::string problem = output.Open(options.outputPath); !problem.empty()) {
    PrintError(options.outputPath, problem);
    return 2;
  }
  if (options.stopWordsPath &&
      !ReadStopWordList(*options.stopWordsPath, options.encoding, parsed.options.filter.stopWords)) {
    return 2;
  }

  std::vector<Document> documents;
  if (!options.analysisPath.empty()) {
    TakeDocuments(opened.sources, documents);
  } else if (!ReadDocuments(options, options.paths, documents)) {
    return 2;
  }
  // Made before the run, while the documents' texts are at hand; it is compressed, so it
  // costs the run less memory than a copy of the texts would.
  std::vector<Document> referenceDocuments;
  if (!ReadReference(options, opened.settings, referenceDocuments)) return 2;
  std::string analysisBytes;
  if (!options.saveAnalysisPath.empty()) {
    std::string problem;
    if (!WriteAnalysis(AnalysisOfRun(options, documents, referenceDocuments, opened.settings),
                       analysisBytes, problem, kTranslate)) {
      PrintError(options.saveAnalysisPath, problem);
      return 2;
    }
  }
  std::vector<std::u16string_view> texts;
  std::size_t totalUnits = 0;
  for (const Document& document : documents) {
    texts.push_back(document.text);
    totalUnits += document.text.size();
  }

  CStderrHost host(ShowsProgress(options.progress, options.quiet, isatty(STDERR_FILENO) == 1,
                                 totalUnits));
  CatchInterrupts();
  const std::int32_t threads = options.threads > 0 ? options.threads : UsableCores();
  CPhraseEngine engine(&host, options.useAnalysers ? DefaultAnalyserRegistry()
                                                   : EmptyAnalyserRegistry());
  engine.m_contextWidth = options.contextWidth;
  engine.m_noteCandidates = NeedsCandidates(options);
  const auto start = std::chrono::steady_clock::now();
  engine.Extract(texts, ExtractOptions{options.mode, options.removeDuplicates,
                                       options.removeIncluded, options.boundaries,
                                       threads});
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  const bool anyText = std::any_of(texts.begin(), texts.end(),
                                   [](std::u16string_view text) { return !text.empty(); });
  const bool clauseless = (options.mode == kModeJapanese || options.mode == kModeChinese) &&
                          anyText && std::none_of(texts.begin(), texts.end(), HasClauseMark);
  std::string names;
  std::vector<std::u16string> fileNames;
  for (Document& document : documents) {
    names += (names.empty() ? "" : ", ") + document.name;
    std::u16string name;
    DecodeUtf8(document.name, Utf8Errors::kReplaceEachByte, NulRule::kIsText, kNoUnitLimit,
               name);
    fileNames.push_back(std::move(name));
    std::u16string().swap(document.text);  // the engine keeps its own copy
  }
  texts.clear();
  // The reference is read like the texts: the same mode, analysers and boundaries.
  std::optional<CReferenceCorpus> reference;
  if (NeedsScores(options) && !referenceDocuments.empty() && !Interrupted()) {
    std::vector<std::u16string_view> views;
    for (const Document& document : referenceDocuments) views.push_back(document.text);
    reference.emplace(views, options.mode, options.boundaries,
                      options.useAnalysers ? DefaultAnalyserRegistry() : EmptyAnalyserRegistry(),
                      threads);
  }
  referenceDocuments.clear();
  host.ClearProgress();

  std::size_t printed = 0;
  const WriteResult written =
      Interrupted()        ? WriteResult::kInterrupted
      : options.expressions ? WriteExpressions(engine, options, reference ? &*reference : nullptr,
                                               output, printed)
                            : WriteRows(engine, options, fileNames, output, printed);
  if (written == WriteResult::kReaderGone) return 0;
  if (written == WriteResult::kFailed) return 1;
  if (written == WriteResult::kInterrupted) {
    if (!options.quiet) PrintLine(WithoutLineEnd(FormatCancelLine(&i18n::TranslateMarked)));
    return kInterruptedStatus;  // a file named by -o is left as it was
  }
  if (std::string problem = output.Commit(); !problem.empty()) {
    PrintError(output.Name(), problem);
    return 1;
  }
  if (!options.saveAnalysisPath.empty()) {
    if (std::string problem = SaveAnalysis(options.saveAnalysisPath, analysisBytes);
        !problem.empty()) {
      PrintLine(std::string(kProgramName) + ": " + problem);
      return 2;
    }
  }

  if (!options.quiet) {
    PrintLine(WithoutLineEnd(FormatTimingLine(took.count(), &i18n::TranslateMarked)));
    PrintLine(WithoutLineEnd(FormatCountLine(static_cast<int>(printed), &i18n::TranslateMarked)));
  }
  // Shown even with -q: without it, English text in the default mode gives an empty result
  // and no clue why.
  if (clauseless) {
    std::string marks;
    AppendUtf8(marks, kClauseMarks);
    std::string hint =
        options.mode == kModeJapanese
            ? i18n::Translate("morivane-cli",
                              "no clause mark (%1) in the text, so Japanese mode finds nothing; "
                              "try --mode space or --mode other")
            : i18n::Translate("morivane-cli",
                              "no clause mark (%1) in the text, so Chinese mode finds nothing; "
                              "try --mode space or --mode other");
    hint.replace(hint.find("%1"), 2, marks);
    PrintError(names, hint);
  }
  return 0;
}

}  // namespace
}  // namespace morivane::cli

int main(int argc, char** argv) {
  morivane::platform::ReturnLargeBlocksToTheSystem();
  // A closed pipe must show up as EPIPE from write, not kill the process.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return morivane::cli::Run(args);
  } catch (const std::bad_alloc&) {
    const std::string problem = morivane::i18n::Translate("morivane-cli", "out of memory");
    std::fprintf(stderr, "morivane-cli: %s\n", problem.c_str());
    return 1;
  }
}
