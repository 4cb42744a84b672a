#pragma once
// Getting the bytes of one document from a file or standard input; the text decoder
// (text/text_decoder.h) makes them a text.

#include <string>

namespace morivane::cli {

// Reads the whole of path ("-": standard input) into bytes. Returns an empty string on success,
// otherwise the problem (the system's own words where it has them). Directories and other
// things that are not a stream of bytes are refused before reading.
std::string ReadAllBytes(const std::string& path, std::string& bytes);

}  // namespace morivane::cli
