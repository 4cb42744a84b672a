#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "system_error.h"
#include "translation.h"

namespace morivane::cli {
namespace {

// The system's words for an error, in the language of the other lines (system_error.h).
std::string ErrorWords(int error) { return SystemErrorText(error, &i18n::TranslateMarked); }

// The temporary file of the output being written, for the signal handler: a run stopped by
// Ctrl+C or a kill must not leave it behind. Only async-signal-safe calls touch it there.
char g_temporaryPath[4096];
volatile std::sig_atomic_t g_haveTemporary = 0;

extern "C" void RemoveTemporaryAndDie(int signal) {
  RemoveTemporaryOutput();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void WatchSignals() {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    // A signal someone chose to ignore (nohup) stays ignored.
    if (std::signal(signal, RemoveTemporaryAndDie) == SIG_IGN) std::signal(signal, SIG_IGN);
  }
}

// "dir/.name.XXXXXX" for "dir/name": beside the file, so the rename stays on one file system.
std::string TemporaryPattern(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  return path.substr(0, nameStart) + "." + path.substr(nameStart) + ".XXXXXX";
}

// Where writing to path really lands: path itself, or, when it is a symbolic link, the file
// the chain of links ends at (which need not exist yet), so that the rename replaces that file
// and leaves the link in place. Empty with errno set when the chain does not end.
std::string FinalTarget(const std::string& path) {
  std::string target = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
    char buffer[4096];
    const ssize_t length = ::readlink(target.c_str(), buffer, sizeof buffer);
    if (length < 0) return target;
    if (static_cast<std::size_t>(length) == sizeof buffer) {
      errno = ENAMETOOLONG;
      return {};
    }
    std::string next(buffer, static_cast<std::size_t>(length));
    if (next.front() != '/') {
      const std::size_t slash = target.rfind('/');
      if (slash != std::string::npos) next = target.substr(0, slash + 1) + next;
    }
    target = std::move(next);
  }
  errno = ELOOP;
  return {};
}

// The mode a new file would get (0666 less the umask), or the existing file's own.
mode_t ModeFor(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) return info.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

void RemoveTemporaryOutput() {
  if (g_haveTemporary) ::unlink(g_temporaryPath);
}

COutput::~COutput() { RemoveTemporary(); }

void COutput::RemoveTemporary() {
  if (m_temporary.empty()) return;
  g_haveTemporary = 0;
  ::close(m_fd);
  ::unlink(m_temporary.c_str());
  m_temporary.clear();
  m_fd = -1;
}

std::string COutput::Open(const std::string& path) {
  if (path.empty() || path == "-") return {};
  m_name = path;
  m_path = FinalTarget(path);
  if (m_path.empty()) return ErrorWords(errno);
  struct stat info {};
  if (::stat(m_path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return ErrorWords(EISDIR);
  std::string temporary = TemporaryPattern(m_path);
  if (temporary.size() >= sizeof g_temporaryPath) return ErrorWords(ENAMETOOLONG);
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return ErrorWords(errno);
  ::fchmod(fd, ModeFor(m_path));
  m_fd = fd;
  m_temporary = temporary;
  std::memcpy(g_temporaryPath, temporary.c_str(), temporary.size() + 1);
  g_haveTemporary = 1;
  WatchSignals();
  return {};
}

WriteResult COutput::Write(std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(m_fd, bytes.data() + done, bytes.size() - done);
    if (wrote >= 0) {
      done += static_cast<std::size_t>(wrote);
    } else if (errno == EPIPE && m_path.empty()) {
      return WriteResult::kReaderGone;
    } else if (errno != EINTR) {
      m_error = errno;
      return WriteResult::kFailed;
    }
  }
  return WriteResult::kOk;
}

std::string COutput::Commit() {
  if (m_temporary.empty()) return {};
  std::string problem;
  if (::fsync(m_fd) != 0) problem = ErrorWords(errno);
  if (problem.empty() && ::close(m_fd) != 0) problem = ErrorWords(errno);
  m_fd = -1;
  if (problem.empty() && ::rename(m_temporary.c_str(), m_path.c_str()) != 0) {
    problem = ErrorWords(errno);
  }
  if (!problem.empty()) {
    ::unlink(m_temporary.c_str());
  }
  g_haveTemporary = 0;
  m_temporary.clear();
  return problem;
}

}  // namespace morivane::cli
