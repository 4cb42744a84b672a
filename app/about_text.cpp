#include "about_text.h"

#include <QCoreApplication>
#include <QtGlobal>

namespace morivane {

QString AboutText() {
  const QString libraries[][2] = {
      {QStringLiteral("Qt %1").arg(QString::fromLatin1(qVersion())),
       QCoreApplication::translate("AboutText", "GNU LGPL version 3")},
      {QStringLiteral("ICU"), QCoreApplication::translate("AboutText", "Unicode licence (ICU licence, MIT style)")},
      {QStringLiteral("MeCab"),
       QCoreApplication::translate("AboutText", "BSD 3-clause (offered under BSD, GPL 2 or LGPL 2.1)")},
      {QStringLiteral("IPADIC"),
       QCoreApplication::translate("AboutText", "BSD 3-clause style with the ICOT term, Nara "
                                               "Institute of Science and Technology")},
      {QStringLiteral("libdivsufsort"), QStringLiteral("MIT")},
      {QStringLiteral("Boost"), QCoreApplication::translate("AboutText", "Boost Software License 1.0")},
      {QStringLiteral("CLI11 (morivane-cli)"), QCoreApplication::translate("AboutText", "BSD 3-clause")},
  };
  QString text = QCoreApplication::translate("AboutText",
                                             "<p><b>Morivane %1</b></p>"
                                             "<p>Finds repeated expressions in a text and lists "
                                             "each occurrence in context.</p><p>Libraries "
                                             "used:</p><ul>")
                     .arg(QStringLiteral(MORIVANE_VERSION));
  for (const auto& [name, licence] : libraries) {
    text += QStringLiteral("<li>%1: %2</li>").arg(name.toHtmlEscaped(), licence.toHtmlEscaped());
  }
  text += QStringLiteral("</ul>");
  return text;
}

}  // namespace morivane
