#include "text_decoder.h"

#include <unicode/ucnv.h>
#include <unicode/ucsdet.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>

#include "utf_codec.h"

namespace morivane {
namespace {

// The legacy encodings offered by name and tried by "auto", each with the converter it means
// (CP932 and CP950 rather than the strict standards: that is what files in the wild hold) and
// the name the detector gives it.
struct LegacyEncoding {
  std::string_view name;      // as listed, lower case
  const char* converter;      // for ucnv_open
  std::string_view detected;  // ucsdet's name
  std::string_view label;     // in a list of choices (EncodingLabel)
  std::string_view shown;     // for people, once a text was decoded in it
};

constexpr std::array<LegacyEncoding, 6> kLegacy = {{
    {"shift_jis", "windows-31j", "Shift_JIS", "Shift_JIS", "Shift_JIS (CP932)"},
    {"euc-jp", "EUC-JP", "EUC-JP", "EUC-JP", "EUC-JP"},
    {"iso-2022-jp", "ISO-2022-JP", "ISO-2022-JP", "ISO-2022-JP", "ISO-2022-JP"},
    {"gb18030", "GB18030", "GB18030", "GB18030", "GB18030"},
    {"big5", "windows-950", "Big5", "Big5", "Big5 (CP950)"},
    {"euc-kr", "EUC-KR", "EUC-KR", "EUC-KR", "EUC-KR"},
}};

constexpr std::array<std::string_view, 10> kListed = {
    "auto", "utf-8", "utf-16le", "utf-16be", "shift_jis", "euc-jp", "iso-2022-jp",
    "gb18030", "big5", "euc-kr"};

// Unicode's own encodings as listed and as people write them.
constexpr std::array<std::array<std::string_view, 2>, 3> kUnicodeLabels = {{
    {"utf-8", "UTF-8"}, {"utf-16le", "UTF-16LE"}, {"utf-16be", "UTF-16BE"}}};

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// The detector sees at most this much of a file: enough for its statistics, and the decoding
// that follows checks every byte anyway.
constexpr std::size_t kDetectorBytes = std::size_t{1} << 18;

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

struct DetectorCloser {
  void operator()(UCharsetDetector* detector) const { ucsdet_close(detector); }
};
using DetectorPtr = std::unique_ptr<UCharsetDetector, DetectorCloser>;

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// What an encoding name asks for.
struct Resolved {
  enum class Kind { kUnknown, kAuto, kUtf8, kUtf16Le, kUtf16Be, kIcu };
  Kind kind = Kind::kUnknown;
  std::string converter;  // kIcu: the name to open
  std::string shown;      // the name for people
};

// ICU's own name for the converter behind name, or empty when it has none.
std::string CanonicalName(const char* name) {
  UErrorCode status = U_ZERO_ERROR;
  ConverterPtr converter(ucnv_open(name, &status));
  if (U_FAILURE(status) || !converter) return {};
  const char* canonical = ucnv_getName(converter.get(), &status);
  return U_FAILURE(status) || !canonical ? std::string() : std::string(canonical);
}

Resolved Resolve(std::string_view name) {
  using Kind = Resolved::Kind;
  if (EqualsIgnoringCase(name, kAutoEncoding)) return {Kind::kAuto, {}, {}};
  for (const LegacyEncoding& legacy : kLegacy) {
    if (EqualsIgnoringCase(name, legacy.name)) {
      return {Kind::kIcu, legacy.converter, std::string(legacy.shown)};
    }
  }
  // ucnv_open takes "" as the platform's default converter and stops at a NUL: neither is
  // a name anyone typed.
  if (name.empty() || name.find('\0') != std::string_view::npos) return {};
  const std::string given(name);
  const std::string canonical = CanonicalName(given.c_str());
  if (canonical.empty()) return {};
  if (canonical == "UTF-8") return {Kind::kUtf8, {}, "UTF-8"};
  if (canonical == "UTF-16LE") return {Kind::kUtf16Le, {}, "UTF-16LE"};
  if (canonical == "UTF-16BE") return {Kind::kUtf16Be, {}, "UTF-16BE"};
  // Another alias of a listed encoding ("sjis", "cp932") is that encoding.
  for (const LegacyEncoding& legacy : kLegacy) {
    if (CanonicalName(legacy.converter) == canonical) {
      return {Kind::kIcu, legacy.converter, std::string(legacy.shown)};
    }
  }
  return {Kind::kIcu, given, canonical};
}

bool StartsWith(std::string_view bytes, std::string_view mark) {
  return bytes.substr(0, mark.size()) == mark;
}

std::string TooLongProblem(std::size_t maxUnits, TranslateText translate) {
  return TranslatedUtf8(
      translate, kTextDecoderContext,
      MORIVANE_TR_NOOP("TextDecoder", "text too long: more than %1 UTF-16 code units"),
      {std::to_string(maxUnits)});
}

std::string InvalidProblem(std::string_view encoding, std::size_t offset,
                           TranslateText translate) {
  return TranslatedUtf8(translate, kTextDecoderContext,
                        MORIVANE_TR_NOOP("TextDecoder", "invalid %1 at byte offset %2"),
                        {encoding, std::to_string(offset)});
}

DecodedText Failure(DecodeError error, std::string problem, std::size_t byteOffset = 0) {
  DecodedText decoded;
  decoded.error = error;
  decoded.byteOffset = byteOffset;
  decoded.problem = std::move(problem);
  return decoded;
}

DecodedText Success(std::u16string text, std::string encoding) {
  DecodedText decoded;
  decoded.text = std::move(text);
  decoded.encoding = std::move(encoding);
  return decoded;
}

DecodedText DecodeUtf8Text(std::string_view bytes, std::size_t maxUnits,
                           TranslateText translate) {
  const std::size_t skip = StartsWith(bytes, kUtf8Mark) ? kUtf8Mark.size() : 0;
  std::u16string text;
  const DecodeStatus status =
      DecodeUtf8(bytes.substr(skip), Utf8Errors::kStrict, NulRule::kEndsText, maxUnits, text);
  switch (status.code) {
    case DecodeStatus::Code::kOk: break;
    case DecodeStatus::Code::kIllFormed: {
      DecodedText failed = Failure(DecodeError::kInvalidBytes,
                                   InvalidProblem("UTF-8", skip + status.byteOffset, translate),
                                   skip + status.byteOffset);
      failed.encoding = "UTF-8";
      return failed;
    }
    case DecodeStatus::Code::kTooLong:
      return Failure(DecodeError::kTooLong, TooLongProblem(maxUnits, translate));
  }
  return Success(std::move(text), "UTF-8");
}

DecodedText DecodeUtf16Text(std::string_view bytes, ByteOrder order, std::size_t maxUnits,
                            TranslateText translate) {
  if (bytes.size() % 2 != 0) {
    return Failure(DecodeError::kOddUtf16Length,
                   TranslatedUtf8(translate, kTextDecoderContext,
                                  MORIVANE_TR_NOOP("TextDecoder",
                                                   "odd number of bytes for UTF-16 (%1)"),
                                  {std::to_string(bytes.size())}));
  }
  const bool little = order == ByteOrder::kLittleEndian;
  const std::size_t skip = StartsWith(bytes, little ? kUtf16LeMark : kUtf16BeMark) ? 2 : 0;
  std::u16string text;
  if (!DecodeUtf16(bytes.substr(skip), order, NulRule::kEndsText, maxUnits, text).ok()) {
    return Failure(DecodeError::kTooLong, TooLongProblem(maxUnits, translate));
  }
  return Success(std::move(text), little ? "UTF-16LE" : "UTF-16BE");
}

// Any other encoding, through ICU's converter with the stop callback. The first piece of output
// has room for one unit per byte (what legacy encodings need at most, bar rare many-to-one
// mappings) or for one more unit than the limit; the output grows by further pieces when that
// is not enough. A U+0000 ends the text, so nothing after it can be an error.
DecodedText DecodeWithConverter(std::string_view bytes, const std::string& converterName,
                                const std::string& shown, std::size_t maxUnits,
                                TranslateText translate) {
  UErrorCode status = U_ZERO_ERROR;
  ConverterPtr converter(ucnv_open(converterName.c_str(), &status));
  if (U_SUCCESS(status)) {
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                        &status);
  }
  if (U_FAILURE(status)) {
    return Failure(DecodeError::kConverterFailed,
                   TranslatedUtf8(translate, kTextDecoderContext,
                                  MORIVANE_TR_NOOP("TextDecoder",
                                                   "cannot use the %1 converter: %2"),
                                  {shown, u_errorName(status)}));
  }
  const std::size_t firstChunk = std::min(bytes.size(), maxUnits) + 2;
  std::u16string text;
  const char* source = bytes.data();
  const char* const sourceLimit = bytes.data() + bytes.size();
  for (;;) {
    const std::size_t before = text.size();
    const std::size_t chunk = before == 0 ? firstChunk : before;
    text.resize(before + chunk);
    UChar* const start = reinterpret_cast<UChar*>(text.data());
    UChar* target = start + before;
    status = U_ZERO_ERROR;
    ucnv_toUnicode(converter.get(), &target, start + before + chunk, &source, sourceLimit,
                   nullptr, /*flush=*/true, &status);
    text.resize(static_cast<std::size_t>(target - start));

    const std::size_t nul = text.find(u'\0', before);
    const bool ended = nul != std::u16string::npos;
    if (ended) text.resize(nul);
    // The encoding's own byte-order mark (GB18030 has one) is not part of the text.
    const std::size_t mark = !text.empty() && text[0] == u'\uFEFF' ? 1 : 0;
    if (text.size() - mark > maxUnits) {
      return Failure(DecodeError::kTooLong, TooLongProblem(maxUnits, translate));
    }
    if (ended || U_SUCCESS(status)) {
      text.erase(0, mark);
      return Success(std::move(text), shown);
    }
    if (status == U_BUFFER_OVERFLOW_ERROR) continue;
    if (status == U_INVALID_CHAR_FOUND || status == U_ILLEGAL_CHAR_FOUND ||
        status == U_TRUNCATED_CHAR_FOUND || status == U_ILLEGAL_ESCAPE_SEQUENCE ||
        status == U_UNSUPPORTED_ESCAPE_SEQUENCE) {
      // The converter has consumed the offending bytes; they are the last ones it read.
      char invalid[32];  // ICU keeps at most 32 bytes of a failed sequence
      int8_t invalidLength = sizeof invalid;
      UErrorCode ignored = U_ZERO_ERROR;
      ucnv_getInvalidChars(converter.get(), invalid, &invalidLength, &ignored);
      if (U_FAILURE(ignored)) invalidLength = 0;
      const std::size_t offset = static_cast<std::size_t>(source - bytes.data()) -
                                 static_cast<std::size_t>(invalidLength);
      DecodedText failed =
          Failure(DecodeError::kInvalidBytes, InvalidProblem(shown, offset, translate), offset);
      failed.encoding = shown;
      return failed;
    }
    return Failure(DecodeError::kConverterFailed,
                   TranslatedUtf8(translate, kTextDecoderContext,
                                  MORIVANE_TR_NOOP("TextDecoder", "the %1 converter failed: %2"),
                                  {shown, u_errorName(status)}));
  }
}

// "auto" on bytes without a byte-order mark that are not UTF-8 (the first bad byte at
// utf8ErrorOffset): the detector's guesses among the listed encodings, best first, until one
// decodes the bytes.
DecodedText DecodeDetected(std::string_view bytes, std::size_t utf8ErrorOffset,
                           std::size_t maxUnits, TranslateText translate) {
  UErrorCode status = U_ZERO_ERROR;
  DetectorPtr detector(ucsdet_open(&status));
  const std::string_view sample = bytes.substr(0, kDetectorBytes);
  if (U_SUCCESS(status)) {
    ucsdet_setText(detector.get(), sample.data(), static_cast<int32_t>(sample.size()), &status);
  }
  int32_t count = 0;
  const UCharsetMatch** matches =
      U_SUCCESS(status) ? ucsdet_detectAll(detector.get(), &count, &status) : nullptr;
  for (int32_t i = 0; U_SUCCESS(status) && matches && i < count; ++i) {
    UErrorCode matchStatus = U_ZERO_ERROR;
    const char* name = ucsdet_getName(matches[i], &matchStatus);
    const int32_t confidence = ucsdet_getConfidence(matches[i], &matchStatus);
    if (U_FAILURE(matchStatus) || !name) continue;
    if (confidence < kMinDetectionConfidence) break;  // best first: the rest are no better
    for (const LegacyEncoding& legacy : kLegacy) {
      if (!EqualsIgnoringCase(name, legacy.detected)) continue;
      DecodedText decoded =
          DecodeWithConverter(bytes, legacy.converter, std::string(legacy.shown), maxUnits,
                              translate);
      if (decoded.ok() || decoded.error == DecodeError::kTooLong) return decoded;
    }
  }
  std::string problem = TranslatedUtf8(
      translate, kTextDecoderContext,
      MORIVANE_TR_NOOP("TextDecoder",
                       "invalid UTF-8 at byte offset %1, and not recognisably Shift_JIS, "
                       "EUC-JP, ISO-2022-JP, GB18030, Big5 or EUC-KR either: name the encoding"),
      {std::to_string(utf8ErrorOffset)});
  return Failure(DecodeError::kUndetected, std::move(problem), utf8ErrorOffset);
}

// ISO-2022-JP is 7-bit, so its bytes are valid UTF-8 too, but no UTF-8 text switches to a
// two-byte character set with ESC $ B or ESC $ @ and nothing above 0x7F.
bool LooksLikeIso2022Jp(std::string_view bytes) {
  const bool sevenBit = std::all_of(bytes.begin(), bytes.end(),
                                    [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  return sevenBit && (bytes.find("\x1B$B") != std::string_view::npos ||
                      bytes.find("\x1B$@") != std::string_view::npos);
}

DecodedText DecodeAuto(std::string_view bytes, std::size_t maxUnits, TranslateText translate) {
  if (StartsWith(bytes, kUtf16LeMark)) {
    return DecodeUtf16Text(bytes, ByteOrder::kLittleEndian, maxUnits, translate);
  }
  if (StartsWith(bytes, kUtf16BeMark)) {
    return DecodeUtf16Text(bytes, ByteOrder::kBigEndian, maxUnits, translate);
  }
  DecodedText utf8 = DecodeUtf8Text(bytes, maxUnits, translate);
  if (utf8.ok() && LooksLikeIso2022Jp(bytes)) {
    DecodedText jis = DecodeWithConverter(bytes, "ISO-2022-JP", "ISO-2022-JP", maxUnits, translate);
    if (jis.ok()) return jis;
  }
  // A mark says UTF-8 as clearly as valid bytes do; too long is too long in any encoding.
  if (utf8.error != DecodeError::kInvalidBytes || StartsWith(bytes, kUtf8Mark)) return utf8;
  return DecodeDetected(bytes, utf8.byteOffset, maxUnits, translate);
}

}  // namespace

std::span<const std::string_view> ListedEncodings() { return kListed; }

std::string_view EncodingLabel(std::string_view listedName) {
  if (listedName == kAutoEncoding) return "Auto";
  for (const auto& [name, label] : kUnicodeLabels) {
    if (name == listedName) return label;
  }
  for (const LegacyEncoding& legacy : kLegacy) {
    if (legacy.name == listedName) return legacy.label;
  }
  return {};
}

bool IsKnownEncoding(std::string_view encoding) {
  return Resolve(encoding).kind != Resolved::Kind::kUnknown;
}

DecodedText DecodeText(std::string_view bytes, std::string_view encoding, std::size_t maxUnits,
                       TranslateText translate) {
  const Resolved resolved = Resolve(encoding);
  switch (resolved.kind) {
    case Resolved::Kind::kUnknown:
      return Failure(DecodeError::kUnknownEncoding,
                     TranslatedUtf8(translate, kTextDecoderContext,
                                    MORIVANE_TR_NOOP("TextDecoder", "unknown encoding '%1'"),
                                    {encoding}));
    case Resolved::Kind::kAuto: return DecodeAuto(bytes, maxUnits, translate);
    case Resolved::Kind::kUtf8: return DecodeUtf8Text(bytes, maxUnits, translate);
    case Resolved::Kind::kUtf16Le:
      return DecodeUtf16Text(bytes, ByteOrder::kLittleEndian, maxUnits, translate);
    case Resolved::Kind::kUtf16Be:
      return DecodeUtf16Text(bytes, ByteOrder::kBigEndian, maxUnits, translate);
    case Resolved::Kind::kIcu: break;
  }
  return DecodeWithConverter(bytes, resolved.converter, resolved.shown, maxUnits, translate);
}

}  // namespace morivane
