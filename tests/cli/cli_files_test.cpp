// morivane-cli's ways in and out beyond one UTF-8 file and stdout: files in legacy encodings,
// several files as one collection with a file column, and -o / --bom. The real binary, as in
// cli_end_to_end_test.cpp.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iconv.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_runner.h"

namespace morivane::testing {
namespace {

using ::testing::HasSubstr;

const std::vector<std::string> kAllRows = {"-q", "-m", "space", "--keep-duplicates",
                                           "--keep-included"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Each line of text with prefix put before it.
std::string Prefixed(const std::string& prefix, const std::string& text) {
  std::string out;
  for (const std::string& line : Lines(text)) out += prefix + line + "\n";
  return out;
}

std::string Encode(const std::string& utf8, const char* encoding) {
  iconv_t cd = iconv_open(encoding, "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  std::string out(utf8.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size(), outLeft = out.size();
  char* to = out.data();
  iconv(cd, &in, &inLeft, &to, &outLeft);
  iconv(cd, nullptr, nullptr, &to, &outLeft);
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  return out;
}

// The names of the files in dir, to see that nothing was left behind.
std::vector<std::string> FileNames(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// --- Legacy encodings -------------------------------------------------------------------------

// A Japanese, Chinese or Korean file in its usual legacy encoding gives, unnamed, the rows the
// same text gives in UTF-8; named, too.
TEST(LegacyEncodingTest, DetectedAndNamedGiveTheRowsOfUtf8) {
  const struct {
    const char* text;
    const char* iconvName;
    const char* name;
    const char* mode;
  } cases[] = {
      {"吾輩は猫である。名前はまだ無い。吾輩は猫である。", "CP932", "shift_jis", "ja"},
      {"吾輩は猫である。名前はまだ無い。吾輩は猫である。", "EUC-JP", "euc-jp", "ja"},
      {"我们的目标是提供工具，帮助翻译人员。我们的目标是提供工具。", "GB18030", "gb18030", "zh"},
      {"我們的目標是提供工具，幫助翻譯人員。我們的目標是提供工具。", "BIG5", "big5", "zh"},
      {"대한민국은 민주공화국이다. 대한민국의 주권은 국민에게 있다.", "EUC-KR", "euc-kr", "other"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CScratchDir dir;
    const std::string utf8 = dir.Write("utf8.txt", c.text);
    const std::string legacy = dir.Write("legacy.txt", Encode(c.text, c.iconvName));
    const std::vector<std::string> args = {"-q", "-m", c.mode};
    const CliResult expected = RunCli(With(args, {utf8}));
    ASSERT_EQ(expected.exitCode, 0) << expected.err;
    ASSERT_NE(expected.out, "");
    const CliResult detected = RunCli(With(args, {legacy}));
    EXPECT_EQ(detected.exitCode, 0) << detected.err;
    EXPECT_EQ(detected.out, expected.out);
    const CliResult named = RunCli(With(args, {"--encoding", c.name, legacy}));
    EXPECT_EQ(named.exitCode, 0) << named.err;
    EXPECT_EQ(named.out, expected.out);
  }
}

// --- The file column --------------------------------------------------------------------------

TEST(FileColumnTest, WithFileNameOnOneFileInEveryFormat) {
  CScratchDir dir;
  const std::string file = dir.Write("cat.txt", kCatText);
  const CliResult plain = RunCli(With(kAllRows, {file}));
  ASSERT_EQ(plain.out, kCatRowsTsv);

  const CliResult tsv = RunCli(With(kAllRows, {"-H", file}));
  EXPECT_EQ(tsv.exitCode, 0) << tsv.err;
  EXPECT_EQ(tsv.out, Prefixed(file + "\t", kCatRowsTsv));

  const CliResult csv = RunCli(With(kAllRows, {"--with-filename", "-f", "csv", file}));
  EXPECT_EQ(csv.exitCode, 0) << csv.err;
  const std::vector<std::string> csvLines = Lines(csv.out);
  ASSERT_EQ(csvLines.size(), 5u) << csv.out;
  EXPECT_EQ(csvLines[0], "file,id,left,phrase,right\r");
  EXPECT_EQ(csvLines[1], file + ",1,,the cat ,sat. the cat ran.\r");

  const CliResult json = RunCli(With(kAllRows, {"-H", "-f", "json", file}));
  EXPECT_EQ(json.exitCode, 0) << json.err;
  EXPECT_THAT(json.out, HasSubstr("\n{\"file\":\"" + file + "\",\"id\":1,\"left\":\"\","));

  const CliResult fromStdin = RunCli(With(kAllRows, {"-H"}), std::string(kCatText));
  EXPECT_EQ(fromStdin.out, Prefixed("(standard input)\t", kCatRowsTsv));
  const CliResult refused = RunCli(With(kAllRows, {"--no-filename", file}));
  EXPECT_EQ(refused.out, kCatRowsTsv);
}

// --- Several files ----------------------------------------------------------------------------

// An expression found once in each file is a repeat; no row's context reaches into the other
// file; names come first by default and not with --no-filename.
TEST(SeveralFilesTest, OneCollectionWithTheFileFirst) {
  CScratchDir dir;
  const std::string a = dir.Write("a.txt", "the cat sat.");
  const std::string b = dir.Write("b.txt", "a dog and the cat ran.");
  const CliResult result = RunCli(With(kAllRows, {a, b}));
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::vector<std::string> rows = Lines(result.out);
  ASSERT_FALSE(rows.empty());
  bool fromA = false, fromB = false;
  for (const std::string& row : rows) {
    SCOPED_TRACE(row);
    const std::size_t tab = row.find('\t');
    const std::string file = row.substr(0, tab);
    ASSERT_TRUE(file == a || file == b);
    (file == a ? fromA : fromB) = true;
    // left + phrase + right is a piece of the row's own file.
    std::vector<std::string> fields;
    for (std::size_t from = tab + 1, to;; from = to + 1) {
      to = row.find('\t', from);
      fields.push_back(row.substr(from, to == std::string::npos ? to : to - from));
      if (to == std::string::npos) break;
    }
    ASSERT_EQ(fields.size(), 4u);
    const std::string own = file == a ? "the cat sat." : "a dog and the cat ran.";
    EXPECT_NE(own.find(fields[1] + fields[2] + fields[3]), std::string::npos);
  }
  EXPECT_TRUE(fromA && fromB) << result.out;

  const CliResult unnamed = RunCli(With(kAllRows, {"--no-filename", a, b}));
  EXPECT_EQ(unnamed.exitCode, 0);
  EXPECT_EQ(Lines(unnamed.out).size(), rows.size());
  EXPECT_EQ(unnamed.out.find(a), std::string::npos);
}

TEST(SeveralFilesTest, AMissingOrUndecodableFileStopsEverything) {
  CScratchDir dir;
  const std::string good = dir.Write("good.txt", kCatText);
  const std::string bad = dir.Write("bad.txt", "abc\x80");
  const std::string missing = (dir.Path() / "missing.txt").string();
  const struct {
    std::vector<std::string> files;
    std::string error;
  } cases[] = {
      {{good, missing, good}, "morivane-cli: " + missing + ": No such file or directory\n"},
      {{good, good, bad}, "morivane-cli: " + bad + ": invalid UTF-8 at byte offset 3"},
  };
  for (const auto& c : cases) {
    const CliResult result = RunCli(With(kAllRows, c.files));
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_THAT(result.err, ::testing::StartsWith(c.error));
    EXPECT_EQ(Lines(result.err).size(), 1u) << result.err;
  }
}

// --- Output -----------------------------------------------------------------------------------

TEST(OutputTest, RowsGoToTheNamedFileWithItsModeKept) {
  CScratchDir dir;
  const std::string file = dir.Write("cat.txt", kCatText);
  const std::string out = dir.Write("rows.tsv", "old rows\n");
  std::filesystem::permissions(out, std::filesystem::perms::owner_read |
                                        std::filesystem::perms::owner_write |
                                        std::filesystem::perms::group_read);
  const CliResult result = RunCli(With(kAllRows, {"-o", out, file}));
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(dir.Read("rows.tsv"), kCatRowsTsv);
  EXPECT_EQ(std::filesystem::status(out).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read);
  EXPECT_EQ(FileNames(dir.Path()), (std::vector<std::string>{"cat.txt", "rows.tsv"}));
}

// "-o -" is standard output, as for the input; no file named "-" appears.
TEST(OutputTest, ADashIsStandardOutput) {
  CScratchDir dir;
  const std::string file = dir.Write("cat.txt", kCatText);
  const CliResult result = RunCli(With(kAllRows, {"-o", "-", file}));
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, kCatRowsTsv);
  EXPECT_FALSE(std::filesystem::exists("-"));
  EXPECT_EQ(FileNames(dir.Path()), (std::vector<std::string>{"cat.txt"}));
}

// Through a symbolic link (relative or absolute, to an existing file or to none yet, or a chain
// of links) the rows replace the file the link leads to, and every link stays a link.
TEST(OutputTest, ASymbolicLinkIsWrittenThrough) {
  namespace fs = std::filesystem;
  const struct {
    const char* name;
    bool targetExists;
    bool absolute;
    bool chain;
  } cases[] = {
      {"relative link to a file", true, false, false},
      {"absolute link to a file", true, true, false},
      {"link to no file yet", false, false, false},
      {"link to a link", true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CScratchDir dir;
    const std::string file = dir.Write("cat.txt", kCatText);
    fs::create_directory(dir.Path() / "real");
    if (c.targetExists) dir.Write("real/rows.tsv", "old rows\n");
    const fs::path target = c.absolute ? dir.Path() / "real" / "rows.tsv" : fs::path("real/rows.tsv");
    fs::create_symlink(target, dir.Path() / "link.tsv");
    fs::path written = dir.Path() / "link.tsv";
    if (c.chain) {
      fs::create_symlink("link.tsv", dir.Path() / "outer.tsv");
      written = dir.Path() / "outer.tsv";
    }
    const CliResult result = RunCli(With(kAllRows, {"-o", written.string(), file}));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(dir.Read("real/rows.tsv"), kCatRowsTsv);
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "link.tsv"));
    EXPECT_EQ(fs::read_symlink(dir.Path() / "link.tsv"), target);
    if (c.chain) {
      EXPECT_TRUE(fs::is_symlink(dir.Path() / "outer.tsv"));
    }
    EXPECT_EQ(FileNames(dir.Path() / "real"), (std::vector<std::string>{"rows.tsv"}));
  }
}

// A loop of links is refused before any work, like any other place that cannot be written.
TEST(OutputTest, ALoopOfLinksIsAnError) {
  CScratchDir dir;
  const std::string file = dir.Write("cat.txt", kCatText);
  std::filesystem::create_symlink("b", dir.Path() / "a");
  std::filesystem::create_symlink("a", dir.Path() / "b");
  const std::string out = (dir.Path() / "a").string();
  const CliResult result = RunCli({"-o", out, file});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.err, "morivane-cli: " + out + ": Too many levels of symbolic links\n");
}

// A run that fails after the output was opened leaves an existing file exactly as it was, and
// no temporary file beside it.
TEST(OutputTest, AFailedRunLeavesTheExistingFileIntact) {
  CScratchDir dir;
  const std::string good = dir.Write("good.txt", kCatText);
  const std::string bad = dir.Write("bad.txt", "the cat\xFF");
  const std::string out = dir.Write("rows.tsv", "old rows\n");
  for (const std::vector<std::string>& inputs :
       {std::vector<std::string>{bad}, std::vector<std::string>{good, "/nonexistent/x.txt"}}) {
    const CliResult result = RunCli(With(kAllRows, With({"-o", out}, inputs)));
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(dir.Read("rows.tsv"), "old rows\n");
    EXPECT_EQ(FileNames(dir.Path()),
              (std::vector<std::string>{"bad.txt", "good.txt", "rows.tsv"}));
  }
}

// Killed while it waits for its input, the run leaves the file as it was. (SIGTERM rather than
// Ctrl+C's SIGINT: a shell starts background jobs with SIGINT ignored. Both have one handler.)
TEST(OutputTest, AnInterruptedRunLeavesTheExistingFileIntact) {
  CScratchDir dir;
  dir.Write("rows.tsv", "old rows\n");
  const std::string script =
      "mkfifo in && { \"$1\" -o rows.tsv in & pid=$!; sleep 0.5; kill -TERM $pid; wait $pid; "
      "echo $? >status; }";
  EXPECT_EQ(RunShell(script, dir.Path()), 0);
  EXPECT_EQ(dir.Read("status"), "143\n");
  EXPECT_EQ(dir.Read("rows.tsv"), "old rows\n");
  EXPECT_EQ(FileNames(dir.Path()), (std::vector<std::string>{"in", "rows.tsv", "shell-stderr",
                                                             "shell-stdout", "status"}));
}

// An output place that cannot be written is refused before any input is read: here the input
// is missing too, and the error is about the output.
TEST(OutputTest, AnUnwritablePlaceIsAnErrorBeforeAnyWork) {
  CScratchDir dir;
  const std::string missing = (dir.Path() / "missing.txt").string();
  const struct {
    std::string output;
    std::string problem;
  } cases[] = {
      {"/nonexistent/rows.tsv", "No such file or directory"},
      {dir.Path().string(), "Is a directory"},
  };
  for (const auto& c : cases) {
    const CliResult result = RunCli({"-o", c.output, missing});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "morivane-cli: " + c.output + ": " + c.problem + "\n");
  }
}

TEST(OutputTest, ByteOrderMarkComesFirst) {
  CScratchDir dir;
  const std::string file = dir.Write("cat.txt", kCatText);
  const CliResult tsv = RunCli(With(kAllRows, {"--bom", file}));
  EXPECT_EQ(tsv.out, std::string("\xEF\xBB\xBF") + kCatRowsTsv);
  const std::string out = (dir.Path() / "rows.csv").string();
  const CliResult csv = RunCli(With(kAllRows, {"--bom", "-f", "csv", "-o", out, file}));
  EXPECT_EQ(csv.exitCode, 0) << csv.err;
  EXPECT_EQ(dir.Read("rows.csv").substr(0, 28), "\xEF\xBB\xBF" "id,left,phrase,right\r\n1,,");
  const CliResult empty = RunCli({"--bom", "-f", "json"}, std::string());
  EXPECT_EQ(empty.out, "\xEF\xBB\xBF[]\n");
}

}  // namespace
}  // namespace morivane::testing
