// morivane-cli: the extraction of the desktop tool, from a file or a pipe to rows on stdout.
// Exit status: 0 done (also when the reader of stdout went away early), 1 out of memory or a
// failed write, 2 a usage or input error, reported in one line before any row is written, 130
// stopped by Ctrl+C (SIGINT) during the run or its output: standard output then ends after the
// last complete row written, and a second Ctrl+C ends the program at once.

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "char_classes.h"
#include "cli_options.h"
#include "phrase_engine.h"
#include "model/report_lines.h"
#include "expression_list.h"
#include "model/expression_export.h"
#include "model/expression_filter.h"
#include "model/expression_table.h"
#include "model/row_export.h"
#include "progress_line.h"
#include "text_input.h"
#include "utf_codec.h"

namespace morivane::cli {
namespace {

// Set by the SIGINT handler, read at the engine's progress points and between output rows.
std::atomic<bool> g_interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "read and written in a signal handler");

extern "C" void OnInterrupt(int) {
  if (g_interrupted.exchange(true)) {
    // The second Ctrl+C: the user does not want to wait for the next progress point.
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
    AppendUtf8(line, caption);
    line += ": ";
    AppendUtf8(line, text);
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

enum class WriteResult { kOk, kReaderGone, kFailed, kInterrupted };

// Rows are gathered into a buffer and written in large pieces; nothing is flushed per row.
class CStdoutWriter {
 public:
  static constexpr std::size_t kFlushAt = std::size_t{1} << 16;

  std::string& Buffer() { return m_buffer; }
  WriteResult FlushIfFull() { return m_buffer.size() >= kFlushAt ? Flush() : WriteResult::kOk; }

  WriteResult Flush() {
    std::size_t done = 0;
    while (done < m_buffer.size()) {
      const ssize_t wrote = ::write(STDOUT_FILENO, m_buffer.data() + done, m_buffer.size() - done);
      if (wrote >= 0) {
        done += static_cast<std::size_t>(wrote);
      } else if (errno == EPIPE) {
        return WriteResult::kReaderGone;
      } else if (errno != EINTR) {
        m_error = errno;
        return WriteResult::kFailed;
      }
    }
    m_buffer.clear();
    return WriteResult::kOk;
  }

  int Error() const { return m_error; }

 private:
  std::string m_buffer;
  int m_error = 0;
};

bool HasClauseMark(std::u16string_view text) {
  return text.find_first_of(kClauseMarks) != std::u16string_view::npos;
}

// A report line as the log box would show it, on stderr's own line ends instead.
std::string WithoutLineEnd(std::u16string_view line) {
  if (line.ends_with(kReportLineEnd)) line.remove_suffix(kReportLineEnd.size());
  return ToUtf8(line);
}

// Writes items through the exporter, flushing as the buffer fills; a failed write is reported.
template <typename Exporter, typename Items, typename WriteOne>
WriteResult WriteAll(Exporter& exporter, const Items& items, WriteOne writeOne,
                     std::size_t& printed) {
  CStdoutWriter writer;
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
  if (written == WriteResult::kFailed) PrintError("standard output", std::strerror(writer.Error()));
  return written;
}

// The filter was checked when the options were parsed, so it compiles here.
CExpressionFilter CompiledFilter(const CliOptions& options) {
  std::string unused;
  std::unique_ptr<CExpressionFilter> filter = CExpressionFilter::Compile(options.filter, unused);
  return filter ? std::move(*filter) : CExpressionFilter();
}

WriteResult WriteRows(const CPhraseEngine& engine, const CliOptions& options,
                      std::size_t& printed) {
  const CExpressionFilter filter = CompiledFilter(options);
  std::vector<KwicRow*> rows;
  if (filter.IsActive()) {
    const ExpressionList list = ListExpressions(engine);
    rows = PassingRows(engine.m_rows, ExpressionsOfRows(list, engine.m_rows), filter.Passing(list));
  }
  CRowExporter exporter(options.format);
  return WriteAll(exporter, filter.IsActive() ? rows : engine.m_rows,
                  [&exporter](std::string& out, const KwicRow* row) { exporter.Row(out, *row); },
                  printed);
}

WriteResult WriteExpressions(const CPhraseEngine& engine, const CliOptions& options,
                             std::size_t& printed) {
  const ExpressionList list = ListExpressions(engine);
  const std::vector<std::uint8_t> passing = CompiledFilter(options).Passing(list);
  std::vector<std::int32_t> listed;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (passing[i]) listed.push_back(static_cast<std::int32_t>(i));
  }
  CExpressionExporter exporter(options.format);
  return WriteAll(exporter, listed,
                  [&exporter, &list](std::string& out, std::int32_t i) {
                    exporter.Expression(out, list, static_cast<std::size_t>(i));
                  },
                  printed);
}

int Run(const std::vector<std::string>& args) {
  ParsedCommandLine parsed = ParseCommandLine(args);
  if (!parsed.run) {
    std::fputs(parsed.stdoutText.c_str(), stdout);
    std::fputs(parsed.stderrText.c_str(), stderr);
    return parsed.exitCode;
  }
  const CliOptions& options = parsed.options;
  const std::string inputName = options.path == "-" ? "(standard input)" : options.path;

  std::u16string text;
  {
    std::string bytes;
    if (std::string problem = ReadAllBytes(options.path, bytes); !problem.empty()) {
      PrintError(inputName, problem);
      return 2;
    }
    if (std::string problem =
            DecodeText(bytes, options.encoding, CPhraseEngine::kMaxTextLength, text);
        !problem.empty()) {
      PrintError(inputName, problem);
      return 2;
    }
  }

  CStderrHost host(ShowsProgress(options.progress, options.quiet, isatty(STDERR_FILENO) == 1,
                                 text.size()));
  CatchInterrupts();
  CPhraseEngine engine(&host, options.useAnalysers ? DefaultAnalyserRegistry()
                                                   : EmptyAnalyserRegistry());
  engine.m_contextWidth = options.contextWidth;
  const auto start = std::chrono::steady_clock::now();
  engine.Extract(text, options.mode, options.removeDuplicates, options.removeIncluded);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  const bool clauseless = (options.mode == kModeJapanese || options.mode == kModeChinese) &&
                          !text.empty() && !HasClauseMark(text);
  std::u16string().swap(text);  // the engine keeps its own copy
  host.ClearProgress();

  std::size_t printed = 0;
  const WriteResult written =
      Interrupted()        ? WriteResult::kInterrupted
      : options.expressions ? WriteExpressions(engine, options, printed)
                            : WriteRows(engine, options, printed);
  if (written == WriteResult::kReaderGone) return 0;
  if (written == WriteResult::kFailed) return 1;
  if (written == WriteResult::kInterrupted) {
    if (!options.quiet) PrintLine(WithoutLineEnd(FormatCancelLine()));
    return kInterruptedStatus;
  }

  if (!options.quiet) {
    PrintLine(WithoutLineEnd(FormatTimingLine(took.count())));
    PrintLine(WithoutLineEnd(FormatCountLine(static_cast<int>(printed))));
  }
  // Shown even with -q: without it, English text in the default mode gives an empty result
  // and no clue why.
  if (clauseless) {
    std::string hint = "no clause mark (";
    AppendUtf8(hint, kClauseMarks);
    hint += ") in the text, so ";
    hint += options.mode == kModeJapanese ? "Japanese" : "Chinese";
    hint += " mode finds nothing; try --mode space or --mode other";
    PrintError(inputName, hint);
  }
  return 0;
}

}  // namespace
}  // namespace morivane::cli

int main(int argc, char** argv) {
  // A closed pipe must show up as EPIPE from write, not kill the process.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return morivane::cli::Run(args);
  } catch (const std::bad_alloc&) {
    std::fputs("morivane-cli: out of memory\n", stderr);
    return 1;
  }
}
