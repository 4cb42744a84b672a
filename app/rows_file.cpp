#include "rows_file.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <algorithm>
#include <new>
#include <string>

#include "file_errors.h"
#include "view/qt_text.h"

namespace morivane {

const std::vector<RowFileType>& RowFileTypes() {
  static const std::vector<RowFileType> types = {
      {QCoreApplication::translate("RowsFile", "Tab-separated values (*.tsv)"), QStringLiteral("tsv"), RowFormat::kTsv,
       false},
      {QCoreApplication::translate("RowsFile", "CSV, UTF-8 with BOM (*.csv)"), QStringLiteral("csv"), RowFormat::kCsv,
       true},
      {QCoreApplication::translate("RowsFile", "JSON (*.json)"), QStringLiteral("json"), RowFormat::kJson, false},
  };
  return types;
}

const RowFileType& RowFileTypeOfFilter(const QString& filter) {
  for (const RowFileType& type : RowFileTypes()) {
    if (type.filter == filter) return type;
  }
  return RowFileTypes().front();
}

const RowFileType* RowFileTypeOfName(const QString& fileName) {
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  const qsizetype slash = std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
  if (dot <= slash + 1) return nullptr;  // no extension, or a name that only starts with a dot
  QString extension = fileName.mid(dot + 1).toLower();
  // Plain text is what a tab-separated file is to most programs.
  if (extension == QLatin1String("txt")) extension = QStringLiteral("tsv");
  for (const RowFileType& type : RowFileTypes()) {
    if (type.suffix == extension) return &type;
  }
  return nullptr;
}

QString SaveRows(const QString& path, const RowFileType& type, const std::vector<KwicRow*>& rows,
                 const std::vector<QString>& documentNames) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return FileErrorText(file);
  try {
    std::vector<std::u16string> names;
    for (const QString& name : documentNames) names.push_back(ToU16(name));
    // Written in chunks so a million rows never sit in memory twice over.
    constexpr std::size_t kChunk = 1 << 20;
    std::string out;
    RowExportOptions options;
    options.format = type.format;
    options.withFileName = !names.empty();
    options.byteOrderMark = type.byteOrderMark;
    CRowExporter exporter(options);
    exporter.Begin(out);
    for (const KwicRow* row : rows) {
      exporter.Row(out, *row, names);
      if (out.size() >= kChunk) {
        if (file.write(out.data(), static_cast<qint64>(out.size())) < 0) break;
        out.clear();
      }
    }
    exporter.End(out);
    file.write(out.data(), static_cast<qint64>(out.size()));
  } catch (const std::bad_alloc&) {
    file.cancelWriting();
    return QCoreApplication::translate("RowsFile", "not enough memory");
  }
  // A failed write leaves the device in error; commit then reports it and keeps the old file.
  if (!file.commit()) return FileErrorText(file);
  return {};
}

QString SaveExport(const QString& path, const RowFileType& type, const std::string& text) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return FileErrorText(file);
  if (type.byteOrderMark) file.write("\xEF\xBB\xBF", 3);
  file.write(text.data(), static_cast<qint64>(text.size()));
  if (!file.commit()) return FileErrorText(file);
  return {};
}

}  // namespace morivane
