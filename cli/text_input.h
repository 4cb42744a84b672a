#pragma once
// Getting the text of one run from a file or standard input into UTF-16, refusing rather than
// guessing: invalid UTF-8 is reported with its byte offset, never replaced.

#include <cstddef>
#include <string>
#include <string_view>

namespace morivane::cli {

enum class InputEncoding {
  kAuto,     // by byte-order mark: FF FE UTF-16LE, FE FF UTF-16BE, EF BB BF or none UTF-8
  kUtf8,     // the named encodings skip detection; only their own mark is dropped
  kUtf16Le,
  kUtf16Be,
};

// Decodes bytes into text. Returns an empty string on success, otherwise the problem in a few
// words for the error line (text is then unspecified). The text ends before its first U+0000,
// as the desktop application cuts a dropped file, and that is the length compared with
// maxLength. UTF-16 is not validated: lone surrogates pass through as the engine takes them.
std::string DecodeText(std::string_view bytes, InputEncoding encoding, std::size_t maxLength,
                       std::u16string& text);

// Reads the whole of path ("-": standard input) into bytes. Returns an empty string on success,
// otherwise the problem (the system's own words where it has them). Directories and other
// things that are not a stream of bytes are refused before reading.
std::string ReadAllBytes(const std::string& path, std::string& bytes);

}  // namespace morivane::cli
