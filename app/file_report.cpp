#include "file_report.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace morivane {

std::u16string FormatOpenedLine(const QString& path, const std::string& encoding) {
  return (QCoreApplication::translate("FileReport", "%1 を %2 で読み込みました。")
              .arg(QFileInfo(path).fileName(), QString::fromStdString(encoding)) +
          QStringLiteral("\r\n"))
      .toStdU16String();
}

std::u16string FormatShownPrefixLine(int limit) {
  return (QCoreApplication::translate("FileReport", "入力欄には先頭の %1 文字だけを表示しています。")
              .arg(limit) +
          QStringLiteral("\r\n"))
      .toStdU16String();
}

QString CollectionSummary(const std::vector<OpenedFile>& files) {
  QString text = QCoreApplication::translate("FileReport", "%1 個のファイルをまとめて分析します。"
                                "入力または貼り付けでひとつのテキストに戻ります。\n")
                     .arg(files.size());
  for (const OpenedFile& file : files) {
    text += QCoreApplication::translate("FileReport", "%1\t%2 バイト\t%3 文字\n")
                .arg(QFileInfo(file.path).fileName())
                .arg(file.bytes)
                .arg(file.text.size());
  }
  text.chop(1);
  return text;
}

}  // namespace morivane
