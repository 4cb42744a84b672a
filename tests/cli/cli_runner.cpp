#include "cli_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "utf_codec.h"

extern char** environ;

namespace morivane::testing {
namespace fs = std::filesystem;

CScratchDir::CScratchDir() {
  std::string pattern = (fs::temp_directory_path() / "morivane-cli-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  m_path = pattern;
}

CScratchDir::~CScratchDir() {
  std::error_code ignored;
  fs::remove_all(m_path, ignored);
}

std::string CScratchDir::Write(const std::string& name, const std::string& bytes) const {
  const fs::path file = m_path / name;
  std::ofstream stream(file, std::ios::binary);
  stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!stream) throw std::runtime_error("cannot write " + file.string());
  return file.string();
}

std::string CScratchDir::Read(const std::string& name) const {
  std::ifstream stream(m_path / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

std::string CliPath() { return MORIVANE_CLI_PATH; }

namespace {

int Spawn(const std::vector<std::string>& argv, const std::string& inPath,
          const std::string& outPath, const std::string& errPath) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> raw;
  for (const std::string& arg : argv) raw.push_back(const_cast<char*>(arg.c_str()));
  raw.push_back(nullptr);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, raw[0], &actions, nullptr, raw.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error("cannot start " + argv[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

CliResult RunCli(const std::vector<std::string>& args,
                 const std::optional<std::string>& stdinBytes) {
  CScratchDir io;
  const std::string inPath = stdinBytes ? io.Write("stdin", *stdinBytes) : "/dev/null";
  const std::string outPath = (io.Path() / "stdout").string();
  const std::string errPath = (io.Path() / "stderr").string();
  std::vector<std::string> argv{CliPath()};
  argv.insert(argv.end(), args.begin(), args.end());
  CliResult result;
  result.exitCode = Spawn(argv, inPath, outPath, errPath);
  result.out = io.Read("stdout");
  result.err = io.Read("stderr");
  return result;
}

int RunShell(const std::string& script, const fs::path& dir) {
  const std::string errPath = (dir / "shell-stderr").string();
  const std::string outPath = (dir / "shell-stdout").string();
  return Spawn({"/bin/sh", "-c", "cd \"$0\" && " + script, dir.string(), CliPath()}, "/dev/null",
               outPath, errPath);
}

std::u16string Utf16(const std::string& utf8) {
  std::u16string out;
  DecodeUtf8(utf8, Utf8Errors::kStrict, NulRule::kIsText, kNoUnitLimit, out);
  return out;
}

std::string Utf16Bytes(std::u16string_view text, bool littleEndian) {
  std::string bytes;
  for (char16_t unit : text) {
    const char lo = static_cast<char>(unit & 0xFF), hi = static_cast<char>(unit >> 8);
    bytes.push_back(littleEndian ? lo : hi);
    bytes.push_back(littleEndian ? hi : lo);
  }
  return bytes;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

}  // namespace morivane::testing
