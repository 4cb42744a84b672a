#pragma once
// Runs the real morivane-cli binary the way a shell would, with files in a private temporary
// directory, and hands back what it wrote and how it ended.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace morivane::testing {

// The worked example of the row builder: two groups of two in space-separated mode, and its
// rows with duplicates and included expressions kept.
inline constexpr char kCatText[] = "the cat sat. the cat ran.";
inline constexpr char kCatRowsTsv[] =
    "1\t\tthe cat \tsat. the cat ran.\n"
    "2\tthe cat sat. \tthe cat \tran.\n"
    "3\tthe \tcat \tsat. the cat ran.\n"
    "4\te cat sat. the \tcat \tran.\n";

struct CliResult {
  int exitCode = -1;  // -1 when the process did not exit normally (a signal)
  std::string out;
  std::string err;
};

// A directory of its own for one test, removed with everything in it afterwards.
class CScratchDir {
 public:
  CScratchDir();
  ~CScratchDir();
  CScratchDir(const CScratchDir&) = delete;
  CScratchDir& operator=(const CScratchDir&) = delete;

  const std::filesystem::path& Path() const { return m_path; }
  // Writes bytes to a file in the directory and returns its full path.
  std::string Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;

 private:
  std::filesystem::path m_path;
};

// The built morivane-cli.
std::string CliPath();

// Runs morivane-cli with args. stdin gets stdinBytes, or /dev/null when none are given.
CliResult RunCli(const std::vector<std::string>& args,
                 const std::optional<std::string>& stdinBytes = std::nullopt);

// Runs a command line with /bin/sh (for pipelines) in dir, with morivane-cli's path as "$1",
// and returns its exit status.
int RunShell(const std::string& script, const std::filesystem::path& dir);

// A UTF-8 string as UTF-16 code units, and code units laid out as bytes.
std::u16string Utf16(const std::string& utf8);
std::string Utf16Bytes(std::u16string_view text, bool littleEndian);

// The lines of text, without their ends.
std::vector<std::string> Lines(const std::string& text);

}  // namespace morivane::testing
