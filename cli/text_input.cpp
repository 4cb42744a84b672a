#include "text_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace morivane::cli {
namespace {

std::string TooLong(std::size_t maxLength) {
  return "text too long: more than " + std::to_string(maxLength) + " UTF-16 code units";
}

std::string InvalidUtf8At(std::size_t offset) {
  return "invalid UTF-8 at byte offset " + std::to_string(offset);
}

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF); offsets in error
// messages count from base so that they name the byte in the file, mark included.
std::string DecodeUtf8(std::string_view bytes, std::size_t base, std::size_t maxLength,
                       std::u16string& text) {
  text.clear();
  text.reserve(bytes.size() < maxLength ? bytes.size() : maxLength);
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    if (text.size() >= maxLength) {
      // One more unit would pass the limit, unless the text ends (or is cut) right here.
      if (p[i] == 0) break;
      return TooLong(maxLength);
    }
    const unsigned char b0 = p[i];
    if (b0 < 0x80) {
      if (b0 == 0) break;
      text.push_back(b0);
      ++i;
      continue;
    }
    char32_t cp = 0;
    std::size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      len = 2;
      cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      len = 3;
      cp = b0 & 0x0F;
      if (b0 == 0xE0) lo = 0xA0;        // overlong
      else if (b0 == 0xED) hi = 0x9F;   // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      len = 4;
      cp = b0 & 0x07;
      if (b0 == 0xF0) lo = 0x90;        // overlong
      else if (b0 == 0xF4) hi = 0x8F;   // above U+10FFFF
    } else {
      return InvalidUtf8At(base + i);
    }
    if (i + len > n || p[i + 1] < lo || p[i + 1] > hi) return InvalidUtf8At(base + i);
    for (std::size_t k = 1; k < len; ++k) {
      if (!IsContinuation(p[i + k])) return InvalidUtf8At(base + i);
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    if (cp >= 0x10000) {
      if (text.size() + 2 > maxLength) return TooLong(maxLength);
      cp -= 0x10000;
      text.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      text.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      text.push_back(static_cast<char16_t>(cp));
    }
    i += len;
  }
  return {};
}

std::string DecodeUtf16(std::string_view bytes, std::size_t totalBytes, bool littleEndian,
                        std::size_t maxLength, std::u16string& text) {
  if (bytes.size() % 2 != 0) {
    return "odd number of bytes for UTF-16 (" + std::to_string(totalBytes) + ")";
  }
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t units = bytes.size() / 2;
  std::size_t end = 0;
  const int lowByte = littleEndian ? 0 : 1;
  while (end < units && (p[2 * end] | p[2 * end + 1]) != 0) ++end;
  if (end > maxLength) return TooLong(maxLength);
  text.resize(end);
  for (std::size_t u = 0; u < end; ++u) {
    text[u] = static_cast<char16_t>(p[2 * u + lowByte] | (p[2 * u + 1 - lowByte] << 8));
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
      const std::size_t skip = StartsWith(bytes, little ? kUtf16LeMark : kUtf16BeMark) ? 2 : 0;
      return DecodeUtf16(bytes.substr(skip), bytes.size(), little, maxLength, text);
    }
    case InputEncoding::kAuto:
    case InputEncoding::kUtf8:
      break;
  }
  const std::size_t skip = StartsWith(bytes, kUtf8Mark) ? kUtf8Mark.size() : 0;
  return DecodeUtf8(bytes.substr(skip), skip, maxLength, text);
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
