#include "file_errors.h"

#include "system_error.h"
#include "translation.h"

namespace morivane {

QString FileErrorText(const QFileDevice& file) {
  const QString words = file.errorString();
  return QString::fromStdString(SystemErrorWords(words.toStdString(), &i18n::TranslateMarked));
}

}  // namespace morivane
