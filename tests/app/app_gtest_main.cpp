// GoogleTest main for the dialog tests: one QApplication for the whole run, none when CTest
// only lists the tests at build time (there may be no display then). The window remembers some
// choices with QSettings; here they live in a folder of the run's own, under a test-only name,
// so a developer's own settings neither change what the tests see nor are changed by them. The
// language is chosen as the application chooses it at its start (no choice saved: the locale's).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include "language_menu.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  QApplication app(argc, argv);
  QTemporaryDir settings;
  if (!settings.isValid()) return 1;
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  QApplication::setOrganizationName(QStringLiteral("morivane-tests"));
  QApplication::setApplicationName(QFileInfo(QString::fromLocal8Bit(argv[0])).fileName());
  morivane::UseSavedLanguage();
  return RUN_ALL_TESTS();
}
