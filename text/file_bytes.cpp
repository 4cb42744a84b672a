#include "file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "system_error.h"

namespace morivane {
namespace {

FileBytes Failed(FileReadError error, int systemError, std::string problem) {
  FileBytes result;
  result.error = error;
  result.systemError = systemError;
  result.problem = std::move(problem);
  return result;
}

FileBytes SystemFailure(int systemError, TranslateText translate) {
  return Failed(FileReadError::kSystem, systemError, SystemErrorText(systemError, translate));
}

FileBytes TooLarge(TranslateText translate) {
  return Failed(FileReadError::kTooLarge, 0, SystemErrorText(EFBIG, translate));
}

// Pipes and terminals are streams of bytes (process substitution, /dev/stdin); sockets and
// block devices are not what anyone means by a text file.
bool IsStream(mode_t mode) { return S_ISFIFO(mode) || S_ISCHR(mode); }

// Null when the kind of file is read under rules, otherwise why not.
std::optional<FileBytes> RefusedKind(mode_t mode, const FileReadRules& rules,
                                     TranslateText translate) {
  if (S_ISREG(mode) || (rules.streams && IsStream(mode))) return std::nullopt;
  if (S_ISDIR(mode)) {
    return Failed(FileReadError::kNotAFile, EISDIR, SystemErrorText(EISDIR, translate));
  }
  return Failed(FileReadError::kNotAFile, 0,
                TranslatedUtf8(translate, kFileBytesContext,
                               MORIVANE_TR_NOOP("FileBytes", "not a regular file")));
}

FileBytes ReadOpen(int fd, const FileReadRules& rules, TranslateText translate) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return SystemFailure(errno, translate);
  if (auto refused = RefusedKind(info.st_mode, rules, translate)) return std::move(*refused);
  if (S_ISREG(info.st_mode) && static_cast<std::uint64_t>(info.st_size) > rules.maxBytes) {
    return TooLarge(translate);
  }
  FileBytes result;
  if (S_ISREG(info.st_mode) && info.st_size > 0) {
    result.bytes.reserve(static_cast<std::size_t>(info.st_size));
  }
  char chunk[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got > 0) {
      // A regular file that grows while it is read, or a stream, may still pass the limit.
      if (result.bytes.size() + static_cast<std::uint64_t>(got) > rules.maxBytes) {
        return TooLarge(translate);
      }
      result.bytes.append(chunk, static_cast<std::size_t>(got));
    } else if (got == 0) {
      return result;
    } else if (errno != EINTR) {
      return SystemFailure(errno, translate);
    }
  }
}

}  // namespace

FileBytes ReadFileBytes(const std::string& path, const FileReadRules& rules,
                        TranslateText translate) {
  if (rules.streams && path == kStandardInputPath) return ReadOpen(STDIN_FILENO, rules, translate);

  int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY;
  if (!rules.streams) {
    // Only regular files: look before opening, so that no device is opened for its side
    // effects, and open without waiting in case a pipe took the file's place in between (the
    // kind is checked again on what was opened).
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return SystemFailure(errno, translate);
    if (auto refused = RefusedKind(info.st_mode, rules, translate)) return std::move(*refused);
    flags |= O_NONBLOCK;
  }
  const int fd = ::open(path.c_str(), flags);
  if (fd < 0) return SystemFailure(errno, translate);
  // Closed on every way out, std::bad_alloc from the growing bytes included.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  return ReadOpen(fd, rules, translate);
}

}  // namespace morivane
