// morivane-cli's error lines for the problems the shared modules report (a file that cannot be
// read or decoded, a damaged analysis file, an output that cannot be written, a stop-word list
// that is missing), in each language: the same line under C as always, complete English under
// en_US.UTF-8, complete Japanese under ja_JP.UTF-8, and the same exit status in all three.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cli_runner.h"

namespace morivane::testing {
namespace {

struct Locale {
  const char* name;
  const char* lcAll;
};
constexpr Locale kLocales[] = {{"C", "C"}, {"en", "en_US.UTF-8"}, {"ja", "ja_JP.UTF-8"}};

// One run: the arguments (with {dir} for the scratch folder) and the line after
// "morivane-cli: <what>: " in each locale, C first.
struct ProblemCase {
  const char* name;
  std::vector<std::string> args;
  std::string what;
  std::string lines[3];
};

std::string Expand(std::string text, const std::string& dir) {
  for (std::size_t at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}")) {
    text.replace(at, 5, dir);
  }
  return text;
}

class LanguageEnvironment {
 public:
  explicit LanguageEnvironment(const char* lcAll) {
    ::setenv("LC_ALL", lcAll, 1);
    ::unsetenv("LANGUAGE");
  }
  ~LanguageEnvironment() { ::setenv("LC_ALL", "C", 1); }
};

TEST(CliProblemLines, EachProblemIsOneLineInTheLocalesLanguage) {
  CScratchDir dir;
  dir.Write("bad-utf8.txt", "ab\xFF" "cd");
  dir.Write("not-an-archive.morivane", "plain text, not an archive");
  dir.Write("empty.morivane", "");
  dir.Write("text.txt", "the cat sat on the mat");
  const ProblemCase cases[] = {
      {"missing file",
       {"{dir}/missing.txt"},
       "{dir}/missing.txt",
       {"No such file or directory", "No such file or directory",
        "そのようなファイルやフォルダーはありません"}},
      {"a folder for a file",
       {"{dir}"},
       "{dir}",
       {"Is a directory", "Is a directory", "フォルダーです"}},
      {"undecodable file",
       {"--encoding", "utf-8", "{dir}/bad-utf8.txt"},
       "{dir}/bad-utf8.txt",
       {"invalid UTF-8 at byte offset 2", "invalid UTF-8 at byte offset 2",
        "バイト位置 2 に不正な UTF-8 があります"}},
      {"missing stop-word list",
       {"--stop-words", "{dir}/missing-words.txt", "{dir}/text.txt"},
       "--stop-words {dir}/missing-words.txt",
       {"No such file or directory", "No such file or directory",
        "そのようなファイルやフォルダーはありません"}},
      {"damaged analysis file",
       {"--analysis", "{dir}/not-an-archive.morivane"},
       "{dir}/not-an-archive.morivane",
       {"not a ZIP archive, or cut short (its end record is missing)",
        "not a ZIP archive, or cut short (its end record is missing)",
        "ZIP アーカイブではないか、途中で切れています（終端レコードがありません）"}},
      {"empty analysis file",
       {"--analysis", "{dir}/empty.morivane"},
       "{dir}/empty.morivane",
       {"the file is empty", "the file is empty", "ファイルが空です"}},
      {"output to a folder",
       {"-o", "{dir}", "{dir}/text.txt"},
       "{dir}",
       {"Is a directory", "Is a directory", "フォルダーです"}},
      {"output into a missing folder",
       {"-o", "{dir}/no-folder/rows.tsv", "{dir}/text.txt"},
       "{dir}/no-folder/rows.tsv",
       {"No such file or directory", "No such file or directory",
        "そのようなファイルやフォルダーはありません"}},
  };
  const std::string folder = dir.Path().string();
  for (const ProblemCase& c : cases) {
    std::vector<std::string> args;
    for (const std::string& arg : c.args) args.push_back(Expand(arg, folder));
    for (int i = 0; i < 3; ++i) {
      LanguageEnvironment environment(kLocales[i].lcAll);
      const CliResult result = RunCli(args);
      EXPECT_EQ(result.exitCode, 2) << c.name << " under " << kLocales[i].name;
      EXPECT_EQ(result.err, "morivane-cli: " + Expand(c.what, folder) + ": " + c.lines[i] + "\n")
          << c.name << " under " << kLocales[i].name;
      EXPECT_EQ(result.out, "");
    }
  }
}

}  // namespace
}  // namespace morivane::testing
