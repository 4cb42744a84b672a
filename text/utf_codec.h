#pragma once
// The one place where text changes between Unicode's own encodings: the engine's UTF-16 out to
// UTF-8 (exported rows, messages, byte-oriented analysers), and the bytes of a file in UTF-8 or
// UTF-16LE/BE in to UTF-16. What happens to a sequence that does not fit is named by the call,
// never left to chance:
//   - UTF-16 to UTF-8 always writes a lone surrogate as U+FFFD (UTF-8 cannot carry one);
//   - UTF-8 in is strict (the first ill-formed sequence stops decoding, with its byte offset) or
//     replaces each byte that starts no well-formed sequence with U+FFFD;
//   - UTF-16 in passes every unit as it is, lone surrogates included, as the engine takes them.
// Legacy encodings (Shift_JIS, EUC-JP, GB18030, Big5, ...) do not belong here: they go through
// ICU's converters in a decoder of their own beside this file, which hands the UTF cases here.
//
// Nothing here allocates beyond the output string, throws on bad input, or depends on a platform.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace morivane {

// ---------------------------------------------------------------------------------------------
// UTF-16 to UTF-8 (a lone surrogate becomes U+FFFD)

// Appends text as UTF-8 to out. A surrogate pair becomes one 4-byte character; a surrogate
// without its partner becomes U+FFFD (3 bytes), so out always receives valid UTF-8 for it.
// U+0000 is written as a 0 byte like any other character.
void AppendUtf8(std::string& out, std::u16string_view text);

// text as UTF-8, by AppendUtf8's rules.
std::string ToUtf8(std::u16string_view text);

// UTF-8 with the way back from byte offsets to code units, so that a byte-oriented analyser's
// byte ranges land on exactly the units they came from.
struct Utf8Text {
  std::string bytes;  // AppendUtf8's bytes for the text
  // unitOfByte[b] is the first code unit of the character that byte b encodes; it has one
  // entry more than bytes, holding the length of the source text. So a byte range [b, e) that
  // starts and ends on character boundaries covers the units [unitOfByte[b], unitOfByte[e]).
  std::vector<std::uint32_t> unitOfByte;
};

// Precondition: text.size() < 2^32. A lone surrogate's U+FFFD maps back to the unit it replaced.
Utf8Text ToUtf8Text(std::u16string_view text);

// True when units i and i + 1 of text form a surrogate pair.
inline bool IsSurrogatePairAt(std::u16string_view text, std::size_t i) {
  return i + 1 < text.size() && (text[i] & 0xFC00) == 0xD800 && (text[i + 1] & 0xFC00) == 0xDC00;
}

// ---------------------------------------------------------------------------------------------
// Bytes to UTF-16

// How a byte decoder ends: done, stopped at an ill-formed sequence, or stopped because the text
// would pass the caller's length limit.
struct DecodeStatus {
  enum class Code { kOk, kIllFormed, kTooLong };
  Code code = Code::kOk;
  // kIllFormed: the offset, within the bytes handed to the decoder, of the first byte of the
  // first sequence that is not well-formed. 0 otherwise.
  std::size_t byteOffset = 0;

  bool ok() const { return code == Code::kOk; }
};

inline constexpr std::size_t kNoUnitLimit = std::numeric_limits<std::size_t>::max();

// What a UTF-8 decoder does with bytes that start no well-formed sequence (a stray continuation
// byte, an overlong form, an encoded surrogate, a value above U+10FFFF, a truncated sequence).
enum class Utf8Errors {
  kStrict,           // stop at the first one: DecodeStatus::kIllFormed with its offset
  kReplaceEachByte,  // each such byte becomes one U+FFFD and decoding goes on at the next byte,
                     // so a text with a few Latin-1 bytes still decodes to about its length
};

// What a decoder does with U+0000.
enum class NulRule {
  kEndsText,  // the text ends before its first U+0000; nothing after it is looked at, so bytes
              // after it can neither be ill-formed nor count towards the limit
  kIsText,    // U+0000 is a character like any other
};

// Decodes UTF-8 bytes into text (replacing what it held). No byte-order mark is dropped: a
// leading EF BB BF is U+FEFF. maxUnits limits the text in code units (a character outside the
// BMP counts two): kTooLong as soon as one more character would pass it, before that character's
// bytes are checked. On any status but kOk, text holds what was decoded up to the stop.
DecodeStatus DecodeUtf8(std::string_view bytes, Utf8Errors errors, NulRule nul,
                        std::size_t maxUnits, std::u16string& text);

enum class ByteOrder { kLittleEndian, kBigEndian };

// Decodes UTF-16 bytes in the given byte order into text (replacing what it held), one unit per
// pair of bytes. No unit is checked and no byte-order mark is dropped. A last byte without a
// partner is not read: whether that is an error is the caller's rule. kTooLong when the text
// (after the U+0000 cut, if asked for) has more than maxUnits units; text is then unspecified.
DecodeStatus DecodeUtf16(std::string_view bytes, ByteOrder order, NulRule nul,
                         std::size_t maxUnits, std::u16string& text);

}  // namespace morivane
