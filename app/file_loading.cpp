#include "file_loading.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <new>

#include "file_bytes.h"
#include "sha256.h"
#include "text_decoder.h"
#include "translation.h"
#include "utf_codec.h"

namespace morivane {

namespace {

// The one call into the shared decoder: bytes in the named encoding to text, or the problem.
QString Decode(const std::string& bytes, const std::string& encoding, std::u16string& text,
               std::string& used) {
  DecodedText decoded =
      DecodeText(bytes, encoding, CPhraseEngine::kMaxTextLength, &i18n::TranslateMarked);
  if (!decoded.ok()) return QString::fromStdString(decoded.problem);
  text = std::move(decoded.text);
  used = std::move(decoded.encoding);
  return {};
}

std::string SystemPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Drops

bool DecodeDroppedFile(std::string_view bytes, std::u16string& text) {
  if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
      static_cast<unsigned char>(bytes[1]) != 0xFE) {
    return false;
  }
  std::u16string decoded;
  DecodeUtf16(bytes.substr(2), ByteOrder::kLittleEndian, NulRule::kEndsText, kNoUnitLimit,
              decoded);
  text = std::move(decoded);
  return true;
}

bool ReadDroppedFile(const QString& path, std::u16string& text) {
  text.clear();
  try {
    if (path.isEmpty()) return false;
    const FileBytes file = ReadFileBytes(SystemPath(path), {.maxBytes = kMaxDroppedFileBytes});
    return file.ok() && DecodeDroppedFile(file.bytes, text);
  } catch (const std::bad_alloc&) {
    text.clear();
    return false;
  }
}

// ---------------------------------------------------------------------------------------------
// File ▸ Open…

const std::vector<EncodingChoice>& OpenEncodings() {
  static const std::vector<EncodingChoice> choices = [] {
    std::vector<EncodingChoice> list;
    for (std::string_view name : ListedEncodings()) {
      const std::string_view label = EncodingLabel(name);
      list.push_back({QString::fromLatin1(label.data(), static_cast<qsizetype>(label.size())),
                      std::string(name)});
    }
    return list;
  }();
  return choices;
}

QString LoadTextFile(const QString& path, const std::string& encoding, OpenedFile& file) {
  try {
    const FileBytes read = ReadFileBytes(SystemPath(path), {}, &i18n::TranslateMarked);
    if (!read.ok()) return QString::fromStdString(read.problem);
    file.path = path;
    file.bytes = static_cast<std::int64_t>(read.bytes.size());
    file.sha256 = Sha256Hex(read.bytes);
    return Decode(read.bytes, encoding, file.text, file.encoding);
  } catch (const std::bad_alloc&) {
    return QCoreApplication::translate("FileLoading", "not enough memory to read the file");
  }
}

QString LoadTextFiles(const QStringList& paths, const std::string& encoding,
                      std::vector<OpenedFile>& files) {
  files.clear();
  files.reserve(static_cast<std::size_t>(paths.size()));
  for (const QString& path : paths) {
    OpenedFile file;
    if (QString problem = LoadTextFile(path, encoding, file); !problem.isEmpty()) {
      return QDir::toNativeSeparators(path) + QStringLiteral("\n") + problem;
    }
    files.push_back(std::move(file));
  }
  return {};
}

}  // namespace morivane
