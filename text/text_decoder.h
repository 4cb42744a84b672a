#pragma once
// The bytes of a file as the engine's UTF-16 text: the one decoder behind the window's Open…
// and morivane-cli. Unicode's own encodings go through utf_codec.h (so UTF-16 passes lone
// surrogates as the engine takes them, and UTF-8 is strict); every other encoding goes through
// ICU's converters with the stop callback, so a byte sequence the encoding cannot map is an
// error with its offset, never a silent U+FFFD.
//
// Whatever the encoding, the text ends before its first U+0000 (as a dropped file is cut), and
// the encoding's own byte-order mark at the very start is dropped, once (another encoding's
// mark is text: read as UTF-16BE, FF FE is U+FFFE).
//
// "auto" decides in this order: a UTF-8 or UTF-16 byte-order mark; else bytes that are valid
// UTF-8 are UTF-8 (unless they are 7-bit, switch to JIS X 0208 with ISO-2022-JP's escape
// sequences and decode as ISO-2022-JP: those are ISO-2022-JP); else ICU's charset detector's
// best guess among the legacy encodings listed below, taken only when its confidence reaches
// kMinDetectionConfidence and the bytes decode in it without error (the next guess is tried
// otherwise); else kUndetected with the offset of the first byte that is not UTF-8.
//
// Decoding never throws, apart from std::bad_alloc.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "translatable.h"

namespace morivane {

inline constexpr std::string_view kAutoEncoding = "auto";

// The encodings offered by name (help, the window's encoding choice), in the order shown:
// "auto", "utf-8", "utf-16le", "utf-16be", "shift_jis", "euc-jp", "iso-2022-jp", "gb18030",
// "big5", "euc-kr". Any other name ICU's converters know works as well. "shift_jis" means
// Shift_JIS as Windows writes it (CP932, with the NEC and IBM extensions); "big5" likewise.
std::span<const std::string_view> ListedEncodings();

// A listed encoding's name as people write it, for a list of choices: "Auto", "UTF-8",
// "UTF-16LE", "UTF-16BE", "Shift_JIS", "EUC-JP", "ISO-2022-JP", "GB18030", "Big5", "EUC-KR".
// Empty for a name that is not listed (exactly, in lower case).
std::string_view EncodingLabel(std::string_view listedName);

// The detector's guesses below this (on ICU's scale of 0 to 100) are not taken. Short texts
// in a legacy encoding score 70 to 100 when they are what the detector says.
inline constexpr int kMinDetectionConfidence = 50;

// The context of the decoder's texts in the translation files.
inline constexpr char kTextDecoderContext[] = "TextDecoder";

enum class DecodeError {
  kNone,
  kUnknownEncoding,  // neither "auto" nor a name ICU knows
  kInvalidBytes,     // bytes the encoding cannot decode or map, at byteOffset
  kOddUtf16Length,   // UTF-16 with an odd number of bytes
  kTooLong,          // the text has more than the caller's maximum of code units
  kUndetected,       // "auto": not UTF-8 (first bad byte at byteOffset) nor a listed encoding
  kConverterFailed,  // ICU could not open or run a converter it names (not the bytes' fault)
};

struct DecodedText {
  DecodeError error = DecodeError::kNone;
  std::u16string text;  // kNone: the text; otherwise unspecified
  // kNone: the encoding used, as people call it ("UTF-8", "UTF-16LE", "Shift_JIS (CP932)",
  // "GB18030", or ICU's name for other converters). kInvalidBytes: the encoding tried.
  std::string encoding;
  // kInvalidBytes: the offset in the file of the first byte of the sequence that failed
  // (a byte-order mark counts). kUndetected: the offset of the first byte that is not UTF-8.
  std::size_t byteOffset = 0;
  // The problem in a few words without the file's name, ready for an error line or a message
  // box ("invalid UTF-8 at byte offset 3"), in the language of DecodeText's translate. Empty
  // for kNone.
  std::string problem;

  bool ok() const { return error == DecodeError::kNone; }
};

// Decodes bytes in encoding ("auto" or a name; case and the spelling of ICU's aliases do not
// matter) into a text of at most maxUnits UTF-16 code units (after the cut at U+0000).
// translate gives the problem's words (null: the source texts, English).
DecodedText DecodeText(std::string_view bytes, std::string_view encoding, std::size_t maxUnits,
                       TranslateText translate = nullptr);

// True for "auto" and every name DecodeText accepts: for checking a command line or a dialog's
// choice before any file is read.
bool IsKnownEncoding(std::string_view encoding);

}  // namespace morivane
