#include "gui_host.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QString>

#include "view/qt_text.h"

namespace morivane {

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
