#pragma once
// Reading a file whole, for the window's drops and Open… and for morivane-cli alike, so that a
// file that reads in one reads in the other and fails with the same words. The bytes are not
// looked at: text_decoder.h makes them a text.
//
// What is read: a regular file always; with FileReadRules::streams also a pipe or a terminal
// (process substitution, /dev/stdin) and "-" for standard input. Everything else (a folder, a
// socket, a block device) is refused before a byte is read, and so is a pipe when streams are not
// taken: opening it does not wait for a writer. Errors are the system's own words
// ("No such file or directory", "Is a directory", "File too large") where it has them.
//
// POSIX, no Qt. Never throws, apart from std::bad_alloc while the bytes grow.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "translatable.h"

namespace morivane {

// The name of standard input where FileReadRules::streams are taken.
inline constexpr std::string_view kStandardInputPath = "-";

struct FileReadRules {
  // Pipes, terminals and "-" (standard input) as well as regular files. Only for a caller that
  // may wait for a writer as long as it takes: the command line, not a window.
  bool streams = false;
  // More bytes than this is an error (kTooLarge): a regular file is refused by its size before
  // it is read, a stream as soon as it passes this. For a caller whose texts have a length the
  // engine cannot take whatever the bytes say, so that no such file is read into memory first.
  std::uint64_t maxBytes = std::numeric_limits<std::uint64_t>::max();
};

// The context of this module's own texts in the translation files.
inline constexpr char kFileBytesContext[] = "FileBytes";

enum class FileReadError {
  kNone,
  kSystem,    // the system refused to open, inspect or read it (errno in systemError)
  kNotAFile,  // not a regular file (nor, where taken, a stream): "Is a directory" for a folder
  kTooLarge,  // more than FileReadRules::maxBytes
};

struct FileBytes {
  FileReadError error = FileReadError::kNone;
  std::string bytes;    // kNone: the whole file; otherwise empty
  int systemError = 0;  // kSystem: errno; kNotAFile: EISDIR for a folder, else 0
  // The problem in a few words without the file's name, for an error line or a message box, in
  // the language of the reader's translate (system_error.h). Empty for kNone.
  std::string problem;

  bool ok() const { return error == FileReadError::kNone; }
};

// Reads the whole of path by rules. Path is the system's byte string for the file's name.
// translate gives the problem's words (null: as they always were, the C library's).
FileBytes ReadFileBytes(const std::string& path, const FileReadRules& rules = {},
                        TranslateText translate = nullptr);

}  // namespace morivane
