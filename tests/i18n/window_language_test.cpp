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

#include <QAbstractButton>
#include <QDir>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "dialog_testing.h"
#include "language_menu.h"
#include "expression_pane.h"
#include "main_menu.h"
#include "translation.h"

namespace morivane::testing {
namespace {

struct Expected {
  const char* language;
  QStringList menus;
  QString extract, cancel, removeDuplicates, modeJapanese, before, after;
  QString countLineEnd;  // the end of the count line after a run on the sample
  // File ▸ Open… on a missing file and on bytes that are not UTF-8: the box's caption and the
  // problem under the file's name.
  QString readCaption, missing, invalid;
  // Qt's own buttons: the Cancel of a question box and of the Open dialog, without its mnemonic.
  QString qtCancel;
};

const Expected kExpected[] = {
    {"C",
     {"&File", "E&dit", "&View", "&Help"},
     "Extract(&E)", "キャンセル", "Remove duplicate collocations", "Japanese",
     "共起表現前の文字列", "共起表現後の文字列", " 個抽出しました。",
     "読み込み失敗", "No such file or directory", "invalid UTF-8 at byte offset 2", "Cancel"},
    {"en",
     {"&File", "E&dit", "&View", "&Help"},
     "&Extract", "Cancel", "Remove duplicate collocations", "Japanese",
     "Text before the collocation", "Text after the collocation", " expressions extracted.",
     "Could not read", "No such file or directory", "invalid UTF-8 at byte offset 2",
     "Cancel"},
    {"ja",
     {"ファイル(&F)", "編集(&D)", "表示(&V)", "ヘルプ(&H)"},
     "抽出(&E)", "キャンセル", "重複した共起表現を除く", "日本語",
     "共起表現前の文字列", "共起表現後の文字列", " 個抽出しました。",
     "読み込み失敗", "そのようなファイルやフォルダーはありません",
     "バイト位置 2 に不正な UTF-8 があります", "キャンセル"},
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

TEST(WindowLanguage, FileProblemsInTheMessageBox) {
  const Expected& e = ExpectedHere();
  Dialog d;
  TempFiles files;
  const QString missing = files.Path() + QStringLiteral("/missing.txt");
  const QString invalid = files.Write(QStringLiteral("invalid.txt"), QByteArray("ab\xFF" "cd"));
  struct Case {
    QString path;
    std::string encoding;
    QString problem;
  };
  for (const Case& c : {Case{missing, "auto", e.missing}, Case{invalid, "utf-8", e.invalid}}) {
    MessageBoxCloser closer;
    d.dlg->OpenFiles({c.path}, c.encoding);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !closer.seen.empty(); }, 5000));
    EXPECT_EQ(closer.seen[0].caption, e.readCaption);
    EXPECT_EQ(closer.seen[0].text, QDir::toNativeSeparators(c.path) + QStringLiteral("\n") +
                                       c.problem);
  }
}

// Button texts without their mnemonics ("&Cancel", "キャンセル(&C)"), which the platform's
// theme decides.
QStringList WithoutMnemonics(QStringList texts) {
  for (QString& text : texts) text.remove(QRegularExpression(QStringLiteral("\\(&.\\)|&")));
  return texts;
}

// The active modal message box once it shows: its buttons' texts and a picture, then its
// Cancel button pressed.
struct QuestionSeen {
  QStringList buttons;
  bool answered = false;
};

TEST(WindowLanguage, QtsOwnDialogsSpeakTheWindowsLanguage) {
  const Expected& e = ExpectedHere();
  Dialog d;
  // Unsaved work: File ▸ Quit asks first, in a box with Qt's standard buttons.
  d.Paste(QStringLiteral("Unsaved words, unsaved words."));
  QuestionSeen seen;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || seen.answered) return;
    for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
    box->grab().save(QStringLiteral("question-%1.png").arg(QLatin1String(e.language)));
    seen.answered = true;
    box->button(QMessageBox::Cancel)->click();
  });
  poll.start(50);
  d.dlg->findChild<QAction*>(QLatin1String(kQuitActionName))->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return seen.answered; }, 5000));
  poll.stop();
  EXPECT_TRUE(WithoutMnemonics(seen.buttons).contains(e.qtCancel))
      << seen.buttons.join(u',').toStdString();
  ASSERT_TRUE(d.dlg->isVisible());  // Cancel: the window stays

  // File ▸ Open…: Qt's file dialog, its buttons in the same language.
  QStringList dialogButtons;
  FileDialogDriver driver([&](QFileDialog& dialog) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
      dialogButtons << button->text();
    }
    dialog.grab().save(QStringLiteral("open-dialog-%1.png").arg(QLatin1String(e.language)));
    dialog.reject();
  });
  d.dlg->findChild<QAction*>(QLatin1String(kOpenActionName))->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return driver.ran; }, 5000));
  EXPECT_TRUE(WithoutMnemonics(dialogButtons).contains(e.qtCancel)) << dialogButtons.join(u',').toStdString();
}

// ---- View ▸ Language while the window is open (run with LC_ALL=C: Automatic is the source). ----

struct Shown {
  QStringList menus;
  QString open, language, automatic, extract, cancel, mode, before, frequency, regex, stopWords;
  bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& s, std::ostream* os) {
  *os << s.menus.join(u',').toStdString() << " | " << s.open.toStdString() << " | "
      << s.language.toStdString() << " | " << s.automatic.toStdString() << " | "
      << s.extract.toStdString() << " | " << s.cancel.toStdString() << " | "
      << s.mode.toStdString() << " | " << s.before.toStdString() << " | "
      << s.frequency.toStdString() << " | " << s.regex.toStdString() << " | "
      << s.stopWords.toStdString();
}

QMenu* LanguageMenu(const Dialog& d) {
  return d.dlg->findChild<QMenu*>(QLatin1String(kLanguageMenuName));
}

void Choose(const Dialog& d, const char* setting) {
  for (QAction* action : LanguageMenu(d)->actions()) {
    if (action->data().toString() == QLatin1String(setting)) action->trigger();
  }
  // Qt posts LanguageChange to the windows: the texts change as the event loop runs on.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

Shown ShownTexts(const Dialog& d) {
  Shown s;
  for (QAction* action : d.dlg->findChild<QMenuBar*>()->actions()) s.menus << action->text();
  s.open = d.dlg->findChild<QAction*>(QLatin1String(kOpenActionName))->text();
  s.language = LanguageMenu(d)->title();
  s.automatic = LanguageMenu(d)->actions().constFirst()->text();
  s.extract = d.extractButton->text();
  s.cancel = d.cancelButton->text();
  s.mode = d.modeCombo->itemText(0);
  s.before = d.list->model()->headerData(1, Qt::Horizontal).toString();
  auto* table = d.dlg->findChild<QTableView*>(QLatin1String(kExpressionTableName));
  s.frequency = table->model()->headerData(1, Qt::Horizontal).toString();
  s.regex = d.dlg->findChild<QCheckBox*>(QLatin1String(kRegexCheckName))->text();
  s.stopWords = d.dlg->findChild<QPushButton*>(QLatin1String(kStopWordsButtonName))->text();
  return s;
}

TEST(LiveLanguage, EnglishThenJapaneseThenAutomaticWithoutARestart) {
  Dialog d;
  d.dlg->findChild<QToolButton*>(QLatin1String(kExpressionsButtonName))->setChecked(true);
  QFile sample(QStringLiteral(MORIVANE_SOURCE_DIR "/res/sample-ja.txt"));
  ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
  d.Paste(QString::fromUtf8(sample.readAll()));

  struct Step {
    const char* setting;
    Shown shown;
    QString countLineEnd;
  };
  const Step steps[] = {
      {"en",
       {{"&File", "E&dit", "&View", "&Help"}, "&Open…", "&Language", "&Automatic", "&Extract",
        "Cancel", "Japanese", "Text before the collocation", "Frequency", "Rege&x", "&Stop words…"},
       " expressions extracted."},
      {"ja",
       {{"ファイル(&F)", "編集(&D)", "表示(&V)", "ヘルプ(&H)"}, "開く(&O)…", "言語(&L)", "自動(&A)",
        "抽出(&E)", "キャンセル", "日本語", "共起表現前の文字列", "頻度", "正規表現(&X)",
        "ストップワード(&S)…"},
       " 個抽出しました。"},
      {"auto",
       {{"&File", "E&dit", "&View", "&Help"}, "&Open…", "&Language", "&Automatic", "Extract(&E)",
        "キャンセル", "Japanese", "共起表現前の文字列", "Frequency", "Rege&x", "&Stop words…"},
       " 個抽出しました。"},
  };
  for (const Step& step : steps) {
    Choose(d, step.setting);
    EXPECT_EQ(SavedLanguageChoice(), i18n::ChoiceFromSetting(step.setting));
    EXPECT_EQ(ShownTexts(d), step.shown) << step.setting;
    // The log's next lines are in the new language, the earlier ones as they were written.
    d.ClickExtract();
    EXPECT_TRUE(d.LogLines().constLast().endsWith(step.countLineEnd))
        << step.setting << ": " << d.LogLines().constLast().toStdString();
    d.dlg->grab().save(QStringLiteral("window-live-%1.png").arg(QLatin1String(step.setting)));
  }
}

}  // namespace
}  // namespace morivane::testing
