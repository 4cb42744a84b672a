#include "text_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "utf_codec.h"

namespace morivane::cli {
namespace {

std::string TooLong(std::size_t maxLength) {
  return "text too long: more than " + std::to_string(maxLength) + " UTF-16 code units";
}

std::string InvalidUtf8At(std::size_t offset) {
  return "invalid UTF-8 at byte offset " + std::to_string(offset);
}

// The text module's status as this tool's error words; offsets count from base so that they
// name the byte in the file, mark included.
std::string Problem(DecodeStatus status, std::size_t base, std::size_t maxLength) {
  switch (status.code) {
    case DecodeStatus::Code::kOk: break;
    case DecodeStatus::Code::kIllFormed: return InvalidUtf8At(base + status.byteOffset);
    case DecodeStatus::Code::kTooLong: return TooLong(maxLength);
  }
  return {};
}

bool StartsWith(std::string_view bytes, std::string_view mark) {
  return bytes.substr(0, mark.size()) == mark;
}

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

}  // namespace

std::string DecodeText(std::string_view bytes, InputEncoding encoding, std::size_t maxLength,
                       std::u16string& text) {
  if (encoding == InputEncoding::kAuto) {
    if (StartsWith(bytes, kUtf16LeMark)) encoding = InputEncoding::kUtf16Le;
    else if (StartsWith(bytes, kUtf16BeMark)) encoding = InputEncoding::kUtf16Be;
    else encoding = InputEncoding::kUtf8;
  }
  switch (encoding) {
    case InputEncoding::kUtf16Le:
    case InputEncoding::kUtf16Be: {
      const bool little = encoding == InputEncoding::kUtf16Le;
      if (bytes.size() % 2 != 0) {
        return "odd number of bytes for UTF-16 (" + std::to_string(bytes.size()) + ")";
      }
      const std::size_t skip = StartsWith(bytes, little ? kUtf16LeMark : kUtf16BeMark) ? 2 : 0;
      const ByteOrder order = little ? ByteOrder::kLittleEndian : ByteOrder::kBigEndian;
      return Problem(DecodeUtf16(bytes.substr(skip), order, NulRule::kEndsText, maxLength, text),
                     skip, maxLength);
    }
    case InputEncoding::kAuto:
    case InputEncoding::kUtf8:
      break;
  }
  // Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
  const std::size_t skip = StartsWith(bytes, kUtf8Mark) ? kUtf8Mark.size() : 0;
  return Problem(
      DecodeUtf8(bytes.substr(skip), Utf8Errors::kStrict, NulRule::kEndsText, maxLength, text),
      skip, maxLength);
}

std::string ReadAllBytes(const std::string& path, std::string& bytes) {
  bytes.clear();
  const bool isStdin = path == "-";
  const int fd = isStdin ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);

  std::string problem;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    problem = std::strerror(errno);
  } else if (S_ISDIR(info.st_mode)) {
    problem = std::strerror(EISDIR);
  } else if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode) && !S_ISCHR(info.st_mode)) {
    // Pipes and terminals are streams of bytes (process substitution, /dev/stdin); sockets
    // and block devices are not what anyone means by a text file.
    problem = "not a regular file";
  } else {
    if (S_ISREG(info.st_mode) && info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[1 << 16];
    for (;;) {
      const ssize_t got = ::read(fd, chunk, sizeof chunk);
      if (got > 0) {
        bytes.append(chunk, static_cast<std::size_t>(got));
      } else if (got == 0) {
        break;
      } else if (errno != EINTR) {
        problem = std::strerror(errno);
        break;
      }
    }
  }
  if (!isStdin) ::close(fd);
  return problem;
}

}  // namespace morivane::cli
