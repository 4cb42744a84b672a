// morivane-cli: the extraction of the desktop tool, from a file or a pipe to rows on stdout.
// Exit status: 0 done (also when the reader of stdout went away early), 1 out of memory or a
// failed write, 2 a usage or input error, reported in one line before any row is written.

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "char_classes.h"
#include "cli_options.h"
#include "phrase_engine.h"
#include "model/row_export.h"
#include "text_input.h"

namespace morivane::cli {
namespace {

void PrintLine(const std::string& line) {
  std::fputs(line.c_str(), stderr);
  std::fputc('\n', stderr);
}

void PrintError(const std::string& what, const std::string& problem) {
  PrintLine(std::string(kProgramName) + ": " + what + ": " + problem);
}

// The engine's messages have no window to go to; one line each on stderr keeps them next to
// the log lines and out of the rows.
class CStderrHost final : public CEngineHost {
 public:
  void PumpOneMessage() override {}
  void ShowMessageBox(std::u16string_view caption, std::u16string_view text) override {
    std::string line;
    AppendUtf8(line, caption);
    line += ": ";
    AppendUtf8(line, text);
    PrintLine(line);
  }
};

enum class WriteResult { kOk, kReaderGone, kFailed };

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

std::string FormatSeconds(double seconds) {
  char number[64];
  std::snprintf(number, sizeof number, "%f", seconds);
  return number;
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

  CStderrHost host;
  CPhraseEngine engine(&host, options.useAnalysers ? DefaultAnalyserRegistry()
                                                   : EmptyAnalyserRegistry());
  const auto start = std::chrono::steady_clock::now();
  engine.Extract(text, options.mode, options.removeDuplicates, options.removeIncluded);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  const bool clauseless = (options.mode == kModeJapanese || options.mode == kModeChinese) &&
                          !text.empty() && !HasClauseMark(text);
  std::u16string().swap(text);  // the engine keeps its own copy

  CStdoutWriter writer;
  CRowExporter exporter(options.format);
  exporter.Begin(writer.Buffer());
  WriteResult written = WriteResult::kOk;
  for (const KwicRow* row : engine.m_rows) {
    exporter.Row(writer.Buffer(), *row);
    written = writer.FlushIfFull();
    if (written != WriteResult::kOk) break;
  }
  if (written == WriteResult::kOk) {
    exporter.End(writer.Buffer());
    written = writer.Flush();
  }
  if (written == WriteResult::kReaderGone) return 0;
  if (written == WriteResult::kFailed) {
    PrintError("standard output", std::strerror(writer.Error()));
    return 1;
  }

  if (!options.quiet) {
    PrintLine(FormatSeconds(took.count()) + "秒かかりました。");
    PrintLine(std::to_string(engine.m_rows.size()) + " 個抽出しました。");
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
