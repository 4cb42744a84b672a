#pragma once
// The two ways text gets into a run, as plain transformations: the bytes of a dropped file,
// and what the input box holds. Neither touches a widget or a file.

#include <string>
#include <string_view>

namespace morivane {

// A dropped file is read only when it is UTF-16 little-endian with its byte-order mark: bytes
// FF FE, then one code unit per pair of bytes, low byte first. Returns false (text untouched)
// for anything else, including files shorter than two bytes. On success text holds the code
// units up to the first U+0000; a lone last byte has no partner and is dropped. No unit is
// validated: lone surrogates and control characters pass through.
bool DecodeDroppedFile(std::string_view bytes, std::u16string& text);

// The run's text from the input box's raw document text, in which every paragraph end is
// U+2029: each paragraph end becomes a single carriage return (U+000D), and the text ends
// before its first U+0000. Line separators (U+2028) and everything else stay as they are.
std::u16string RunTextFromEditorText(std::u16string_view editorText);

}  // namespace morivane
