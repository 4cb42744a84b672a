#include "gui_host.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QString>

namespace morivane {

namespace {

QString ToQString(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

}  // namespace

void CGuiHost::PumpOneMessage() {
  // Qt has no "one event" call; one pass over what is pending is the closest and never waits.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void CGuiHost::ShowMessageBox(std::u16string_view caption, std::u16string_view text) {
  QMessageBox box(QMessageBox::NoIcon, ToQString(caption), ToQString(text), QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace morivane
