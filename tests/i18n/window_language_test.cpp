// The window in the language of the environment ctest gives each run of this program
// (LC_ALL=en_US.UTF-8, ja_JP.UTF-8 or C; MORIVANE_EXPECT names which): the labels, menu titles,
// buttons, column headers and log lines read back, and a picture of it in the build folder
// (window-<language>.png) to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QHeaderView>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>

#include "dialog_testing.h"
#include "language_menu.h"
#include "translation.h"

namespace morivane::testing {
namespace {

struct Expected {
  const char* language;
  QStringList menus;
  QString extract, cancel, removeDuplicates, modeJapanese, before, after;
  QString countLineEnd;  // the end of the count line after a run on the sample
};

const Expected kExpected[] = {
    {"C",
     {"&File", "E&dit", "&View", "&Help"},
     "Extract(&E)", "キャンセル", "Remove duplicate collocations", "Japanese",
     "共起表現前の文字列", "共起表現後の文字列", " 個抽出しました。"},
    {"en",
     {"&File", "E&dit", "&View", "&Help"},
     "&Extract", "Cancel", "Remove duplicate collocations", "Japanese",
     "Text before the collocation", "Text after the collocation", " expressions extracted."},
    {"ja",
     {"ファイル(&F)", "編集(&D)", "表示(&V)", "ヘルプ(&H)"},
     "抽出(&E)", "キャンセル", "重複した共起表現を除く", "日本語",
     "共起表現前の文字列", "共起表現後の文字列", " 個抽出しました。"},
};

const Expected& ExpectedHere() {
  const QByteArray name = qgetenv("MORIVANE_EXPECT");
  for (const Expected& e : kExpected) {
    if (name == e.language) return e;
  }
  ADD_FAILURE() << "MORIVANE_EXPECT must name C, en or ja";
  return kExpected[0];
}

TEST(WindowLanguage, ControlsMenusHeadersAndLogLines) {
  const Expected& e = ExpectedHere();
  Dialog d;
  QStringList menus;
  for (QAction* action : d.dlg->findChild<QMenuBar*>()->actions()) menus << action->text();
  EXPECT_EQ(menus, e.menus);
  EXPECT_EQ(d.extractButton->text(), e.extract);
  EXPECT_EQ(d.cancelButton->text(), e.cancel);
  EXPECT_EQ(d.removeDuplicatesCheck->text(), e.removeDuplicates);
  EXPECT_EQ(d.modeCombo->currentText(), e.modeJapanese);
  EXPECT_EQ(d.list->model()->headerData(1, Qt::Horizontal).toString(), e.before);
  EXPECT_EQ(d.list->model()->headerData(2, Qt::Horizontal).toString(), e.after);

  // The sample's Japanese, in Japanese mode: a timing line and a count line.
  QFile sample(QStringLiteral(MORIVANE_SOURCE_DIR "/res/sample-ja.txt"));
  ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
  d.Paste(QString::fromUtf8(sample.readAll()));
  d.ClickExtract();
  const QStringList log = d.LogLines();
  ASSERT_GE(log.size(), 2);
  const QString timing = log[log.size() - 2];
  const QString count = log.back();
  if (QByteArray(e.language) == "en") {
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d{6} s$")).match(timing).hasMatch())
        << timing.toStdString();
  } else {
    EXPECT_TRUE(timing.endsWith(QStringLiteral("秒かかりました。"))) << timing.toStdString();
  }
  EXPECT_TRUE(count.endsWith(e.countLineEnd)) << count.toStdString();
  EXPECT_EQ(count.section(QLatin1Char(' '), 0, 0).toInt(), d.list->model()->rowCount());

  d.dlg->grab().save(QStringLiteral("window-%1.png").arg(QLatin1String(e.language)));
}

}  // namespace
}  // namespace morivane::testing

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  QApplication app(argc, argv);
  QTemporaryDir settings;
  if (!settings.isValid()) return 1;
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  QApplication::setOrganizationName(QStringLiteral("morivane-tests"));
  QApplication::setApplicationName(QStringLiteral("window_language_test"));
  // As the application does at its start: no choice saved, so the locale's language.
  morivane::UseSavedLanguage();
  return RUN_ALL_TESTS();
}
