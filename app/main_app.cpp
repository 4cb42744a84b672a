#include "main_app.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "command_line.h"
#include "language_menu.h"
#include "main_dlg.h"

namespace morivane {

CMainApp theApp;

namespace {

void Print(std::FILE* stream, const QString& text) {
  const QByteArray bytes = text.toLocal8Bit();
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
  std::fflush(stream);
}

}  // namespace

int CMainApp::InitInstance(int& argc, char** argv) {
  // Read before QApplication exists: constructing it needs a display, which --help and
  // --version must not.
  QStringList raw;
  for (int i = 0; i < argc; ++i) raw << QString::fromLocal8Bit(argv[i]);
  const AppCommandLine early = ParseAppCommandLine(raw);
  if (early.action == AppCommandLine::Action::kHelp ||
      early.action == AppCommandLine::Action::kVersion) {
    Print(stdout, early.text);
    return 0;
  }

  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("morivane"));
  QApplication::setApplicationName(QStringLiteral("morivane"));
  QApplication::setDesktopFileName(QStringLiteral(MORIVANE_DESKTOP_ID));
  // Before the window exists: its texts are read as it is built.
  UseSavedLanguage();
  // Again without Qt's own options, which the application has now taken out.
  const AppCommandLine line = ParseAppCommandLine(QApplication::arguments());
  if (line.action == AppCommandLine::Action::kError) {
    Print(stderr, line.text);
    return 2;
  }
  // The dialog is the only main loop: closing it ends the program.
  CMainDlg dlg;
  if (!line.files.isEmpty()) {
    // Once the window shows, so that a file that cannot be read has a window for its message.
    QTimer::singleShot(0, &dlg, [&dlg, files = line.files] { dlg.OpenFiles(files); });
  }
  dlg.exec();
  return 0;
}

}  // namespace morivane
