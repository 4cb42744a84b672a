#pragma once
// Where the rows go: standard output, or a named file that appears whole or not at all. The
// rows are written to a temporary file beside the named one, which replaces it by a rename
// only once everything is written; a failed or interrupted run leaves an existing file as it
// was and no temporary file behind.

#include <string>
#include <string_view>

namespace morivane::cli {

// kInterrupted is the caller's own: it stopped writing for a Ctrl+C.
enum class WriteResult { kOk, kReaderGone, kFailed, kInterrupted };

// Removes the temporary file of the output being written, if any. Async-signal-safe: for a
// signal handler that ends the process at once (the temporary file is otherwise removed by
// COutput itself, or by its own handler for SIGINT, SIGTERM and SIGHUP).
void RemoveTemporaryOutput();

class COutput {
 public:
  COutput() = default;
  ~COutput();  // removes the temporary file unless Commit succeeded
  COutput(const COutput&) = delete;
  COutput& operator=(const COutput&) = delete;

  // Empty path or "-": standard output. Otherwise creates the temporary file beside path now
  // (beside the file a symbolic link leads to, which is what gets replaced; the link stays), so
  // that an unwritable place is known before any work. Returns an empty string on success,
  // otherwise the problem (the system's words). Call once.
  std::string Open(const std::string& path);

  // Writes all of bytes. kReaderGone: standard output's reader went away (a closed pipe).
  WriteResult Write(std::string_view bytes);

  // Puts the written file in place of path (nothing to do for standard output). Returns an
  // empty string on success, otherwise the problem; the temporary file is then removed.
  std::string Commit();

  // The system's error number of the last failed Write.
  int Error() const { return m_error; }
  // What the output is called in messages: path, or "standard output".
  const std::string& Name() const { return m_name; }

 private:
  void RemoveTemporary();

  int m_fd = 1;
  std::string m_path;       // the file replaced at the end; empty: standard output
  std::string m_temporary;  // the file being written, while it exists
  std::string m_name = "standard output";
  int m_error = 0;
};

}  // namespace morivane::cli
