// The main dialog driven through its real controls on a real X server.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <algorithm>

#include "dialog_testing.h"
#include "dialog_units.h"
#include "gui_host.h"
#include "main_menu.h"
#include "model/report_lines.h"

namespace morivane {
namespace {

using testing::Dialog;
using testing::IsTimingLine;
using testing::MessageBoxCloser;
using testing::ReferenceRows;
using testing::RowTexts;
using testing::TempFiles;
using testing::ToQString;
using testing::ToU16;
using testing::Utf16LeWithMark;

const QString kRefusedCaption = QStringLiteral("読み込み失敗");
const QString kRefusedText = QStringLiteral("UTF16LEのBOM付きのファイルのみ読み込めます。");

QString CountLine(int rows) {
  QString line = ToQString(FormatCountLine(rows));
  line.chop(2);  // CR LF
  return line;
}

// The last two log lines are one run's report with the given count.
void ExpectRunReport(const QStringList& lines, int rows) {
  ASSERT_GE(lines.size(), 2);
  EXPECT_TRUE(IsTimingLine(lines[lines.size() - 2])) << lines[lines.size() - 2].toStdString();
  EXPECT_EQ(lines.constLast(), CountLine(rows));
}

// ---------------------------------------------------------------------------------------------
// Initial state

TEST(MainDialog, StartsWithEveryControlInItsInitialState) {
  Dialog d;
  EXPECT_EQ(d.dlg->windowTitle(), QStringLiteral("Morivane 1.3"));

  ASSERT_EQ(d.modeCombo->count(), 4);
  EXPECT_EQ(d.modeCombo->itemText(0), QStringLiteral("Japanese"));
  EXPECT_EQ(d.modeCombo->itemText(1), QStringLiteral("Chinese"));
  EXPECT_EQ(d.modeCombo->itemText(2), QStringLiteral("Space-separated language, like English"));
  EXPECT_EQ(d.modeCombo->itemText(3), QStringLiteral("Other"));
  EXPECT_EQ(d.modeCombo->currentIndex(), 0);

  EXPECT_EQ(d.removeDuplicatesCheck->text(), QStringLiteral("Remove duplicate collocations"));
  EXPECT_EQ(d.removeIncludedCheck->text(),
            QStringLiteral("Remove collocation included in other collocation"));
  EXPECT_TRUE(d.removeDuplicatesCheck->isChecked());
  EXPECT_TRUE(d.removeIncludedCheck->isChecked());

  EXPECT_EQ(d.extractButton->text(), QStringLiteral("Extract(&E)"));
  EXPECT_FALSE(d.extractButton->isDefault());
  EXPECT_FALSE(d.extractButton->autoDefault());

  EXPECT_EQ(d.inputBox->toPlainText(), ToQString(kPlaceholderText));
  EXPECT_FALSE(d.inputBox->isReadOnly());
  EXPECT_EQ(d.inputBox->TextLimit(), 10'000'000);

  EXPECT_TRUE(d.logBox->toPlainText().isEmpty());
  EXPECT_TRUE(d.logBox->isReadOnly());

  EXPECT_EQ(d.list->ItemCount(), 0);
  ASSERT_EQ(d.list->model()->columnCount(), 3);
  EXPECT_EQ(d.list->model()->headerData(1, Qt::Horizontal).toString(),
            QStringLiteral("共起表現前の文字列"));
  EXPECT_EQ(d.list->SortState(), (KwicSortState{-1, -1, -1}));

  // The log box has the focus, as after every report line (Tab goes on to the text).
  EXPECT_EQ(d.dlg->focusWidget(), d.logBox);

  // Resizable, with minimise and maximise; the icon at its three sizes.
  const Qt::WindowFlags flags = d.dlg->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  const QList<QSize> sizes = d.dlg->windowIcon().availableSizes();
  for (int size : {16, 32, 48}) EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
}

TEST(MainDialog, UsesAJapaneseUiFontAtNinePointsForEveryControl) {
  Dialog d;
  const QFontInfo info(d.dlg->font());
  EXPECT_EQ(info.family(), QStringLiteral("Noto Sans CJK JP"));
  EXPECT_EQ(d.dlg->font().pointSize(), 9);
  EXPECT_EQ(d.list->font(), d.dlg->font());  // the list draws with the dialog's font
  EXPECT_EQ(d.inputBox->font(), d.dlg->font());
}

// The limits the layout follows (defined with the resizing tests below).
QPoint OuterEdges(const QWidget& window);

TEST(MainDialog, PlacesTheControlsAtTheirTemplatePlacesInDialogUnitsBelowTheMenuBar) {
  Dialog d;
  const DialogBaseUnits base = DialogBaseUnitsOf(QFontMetrics(d.dlg->font()));
  ASSERT_GT(base.cx, 0);
  // The menu bar spans the top of the window at its own height; the template's controls sit
  // below it, each at its template place moved down by the bar's height.
  const auto* menu = d.dlg->findChild<QMenuBar*>(kMenuBarName);
  ASSERT_NE(menu, nullptr);
  const int bar = menu->sizeHint().height();
  ASSERT_GT(bar, 0);
  auto at = [&](const QRect& du) { return MapDialogRect(du, base).translated(0, bar); };
  EXPECT_EQ(d.extractButton->geometry(), at(QRect(0, 37, 50, 14)));

  // A check box is where the template puts it and at least as wide; wider only as far as its
  // label needs, so no label is cut off.
  const std::pair<QCheckBox*, QRect> checks[] = {
      {d.removeDuplicatesCheck, at(QRect(0, 54, 103, 10))},
      {d.removeIncludedCheck, at(QRect(158, 53, 156, 10))},
  };
  for (const auto& [check, place] : checks) {
    const QRect geometry = check->geometry();
    EXPECT_EQ(geometry.topLeft(), place.topLeft());
    EXPECT_EQ(geometry.height(), place.height());
    EXPECT_EQ(geometry.width(), std::max(place.width(), check->sizeHint().width()));
  }

  // The template's window is the template's size and the bar's height, made wider only where
  // a label needs it. The window opens at that size scaled to the screen (InitialWindowSize),
  // and the text boxes and the list follow it by the resizing rule (see ResizingStretches...):
  // each keeps its template x, y (the log box its template height above the bottom edge) and
  // stretches to the window's edges. The bar spans the window's width.
  const int templateWidth = MulDivRound(314, base.cx, 4);
  const int width = std::max(templateWidth, d.removeIncludedCheck->geometry().right() + 1);
  const QSize templateSize(width, MulDivRound(233, base.cy, 8) + bar);
  const QSize initial =
      InitialWindowSize(templateSize, QGuiApplication::primaryScreen()->availableGeometry().size());
  EXPECT_EQ(d.dlg->size(), initial);
  EXPECT_GT(initial.width(), templateSize.width());  // the test screen is large enough to grow
  EXPECT_EQ(menu->geometry(), QRect(0, 0, initial.width(), bar));
  const QPoint edges = OuterEdges(*d.dlg);
  const QRect input = at(QRect(0, 0, 314, 37));
  const QRect list = at(QRect(0, 64, 314, 134));
  const QRect log = at(QRect(0, 198, 314, 35));
  EXPECT_EQ(d.inputBox->geometry(),
            QRect(input.x(), input.y(), edges.x() - 4 - input.x(), input.height()));
  const int logTop = edges.y() - 4 - log.height();
  EXPECT_EQ(d.logBox->geometry(), QRect(log.x(), logTop, edges.x() - 4 - log.x(), log.height()));
  EXPECT_EQ(d.list->geometry(), QRect(list.x(), list.y(), edges.x() - 4 - list.x(), logTop - 4 - list.y()));

  // The combo box's template height is the dropped-down one; closed it is as tall as it needs.
  const QRect combo = at(QRect(158, 38, 156, 73));
  EXPECT_EQ(d.modeCombo->geometry().topLeft(), combo.topLeft());
  EXPECT_EQ(d.modeCombo->width(), combo.width());
  EXPECT_LE(d.modeCombo->geometry().bottom(), d.removeIncludedCheck->geometry().top());

  // Every menu title is whole inside the bar, on one line.
  const QList<QAction*> titles = menu->actions();
  ASSERT_EQ(titles.size(), 4);  // File, Edit, View, Help
  for (QAction* title : titles) {
    const QRect place = menu->actionGeometry(title);
    EXPECT_TRUE(menu->rect().contains(place)) << title->text().toStdString();
    EXPECT_EQ(place.top(), menu->actionGeometry(titles.front()).top());
  }
}

// ---------------------------------------------------------------------------------------------
// Extract

TEST(MainDialog, ExtractOnAPastedTextListsItsRowsAndLogsTwoLines) {
  Dialog d;
  d.Paste(QStringLiteral("the cat sat. the cat ran."));
  d.modeCombo->setCurrentIndex(2);
  d.removeDuplicatesCheck->setChecked(false);
  d.removeIncludedCheck->setChecked(false);
  d.ClickExtract();

  const QStringList lines = d.LogLines();
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(IsTimingLine(lines[0])) << lines[0].toStdString();
  EXPECT_EQ(lines[1], QStringLiteral("4 個抽出しました。"));

  // Ids run down the list; which occurrence of one phrase comes first is the engine's choice.
  std::vector<RowTexts> rows = d.ListRows();
  ASSERT_EQ(rows.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(rows[i].id, i + 1);
  for (RowTexts& row : rows) row.id = 0;
  std::sort(rows.begin() + 0, rows.begin() + 2, [](auto& a, auto& b) { return a.left < b.left; });
  std::sort(rows.begin() + 2, rows.begin() + 4, [](auto& a, auto& b) { return a.left < b.left; });
  const std::vector<RowTexts> expected = {
      {0, u"", u"the cat ", u"sat. the cat ran."},
      {0, u"the cat sat. ", u"the cat ", u"ran."},
      {0, u"e cat sat. the ", u"cat ", u"ran."},
      {0, u"the ", u"cat ", u"sat. the cat ran."},
  };
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(d.list->ItemCount(), 4);
  EXPECT_EQ(d.dlg->focusWidget(), d.logBox);
}

TEST(MainDialog, ExtractReadsParagraphEndsAsOneCarriageReturnAndStopsAtU0000) {
  Dialog d;
  d.modeCombo->setCurrentIndex(3);
  d.removeDuplicatesCheck->setChecked(false);
  d.removeIncludedCheck->setChecked(false);

  // Pasted CR LF pairs become one paragraph end each: one blank in the analysed text.
  d.Paste(QStringLiteral("abc\r\nabc"));
  d.ClickExtract();
  EXPECT_EQ(d.ListRows(), ReferenceRows(u"abc\rabc", 3, false, false));
  ASSERT_FALSE(d.ListRows().empty());
  EXPECT_NE(d.ListRows(), ReferenceRows(u"abc\r\nabc", 3, false, false));

  // Text after a U+0000 in the box takes no part in the run.
  d.inputBox->setPlainText(ToQString(std::u16string(u"xyxy\0xyzxyz", 11)));
  d.ClickExtract();
  EXPECT_EQ(d.ListRows(), ReferenceRows(u"xyxy", 3, false, false));
  EXPECT_EQ(d.LogLines().constLast(), CountLine(2));
}

TEST(MainDialog, ExtractOnTheUntouchedPlaceholderAnalysesItInJapanese) {
  Dialog d;
  d.ClickExtract();
  const std::vector<RowTexts> expected = ReferenceRows(kPlaceholderText, 0, true, true);
  EXPECT_EQ(d.ListRows(), expected);
  ExpectRunReport(d.LogLines(), static_cast<int>(expected.size()));
  EXPECT_EQ(d.LogLines().size(), 2);
}

TEST(MainDialog, ExtractOnAnEmptyBoxReportsZero) {
  Dialog d;
  d.Paste(QStringLiteral("abab abab"));
  d.modeCombo->setCurrentIndex(3);
  d.ClickExtract();
  ASSERT_GT(d.list->ItemCount(), 0);

  d.inputBox->clear();
  d.ClickExtract();
  EXPECT_EQ(d.list->ItemCount(), 0);
  EXPECT_TRUE(d.list->DisplayRows().empty());
  const QStringList lines = d.LogLines();
  ASSERT_EQ(lines.size(), 4);
  ExpectRunReport(lines, 0);
}

TEST(MainDialog, ExtractShowsTheEnginesOrderEvenAfterASortAndKeepsTheSortStates) {
  Dialog d;
  d.modeCombo->setCurrentIndex(3);
  d.Paste(QStringLiteral("ab ab cde cde"));
  d.ClickExtract();
  const std::vector<RowTexts> engineOrder = ReferenceRows(u"ab ab cde cde", 3, true, true);
  ASSERT_EQ(d.ListRows(), engineOrder);
  d.list->horizontalHeader()->sectionClicked(0);  // id ascending: another order than the engine's
  d.list->horizontalHeader()->sectionClicked(1);
  ASSERT_NE(d.ListRows(), engineOrder);
  const KwicSortState states = d.list->SortState();

  d.ClickExtract();
  EXPECT_EQ(d.ListRows(), engineOrder);
  EXPECT_EQ(d.list->SortState(), states);
}

TEST(MainDialog, TheComboIndexIsTheLanguageMode) {
  const std::u16string text =
      u"the cat sat. the cat ran. 今日は良い天気です。今日は良い天気ですね。";
  std::vector<std::vector<RowTexts>> byMode;
  for (LanguageMode mode = 0; mode < 4; ++mode) {
    byMode.push_back(ReferenceRows(text, mode, false, false));
  }
  // The text is chosen so that the modes disagree; otherwise this would prove nothing.
  EXPECT_NE(byMode[2], byMode[3]);
  EXPECT_NE(byMode[0], byMode[2]);

  Dialog d;
  d.Paste(ToQString(text));
  d.removeDuplicatesCheck->setChecked(false);
  d.removeIncludedCheck->setChecked(false);
  for (LanguageMode mode = 0; mode < 4; ++mode) {
    d.modeCombo->setCurrentIndex(mode);
    d.ClickExtract();
    EXPECT_EQ(d.ListRows(), byMode[mode]) << "mode " << mode;
  }
}

TEST(MainDialog, TheMnemonicAltEStartsARunAndEnterDoesNot) {
  Dialog d;
  d.inputBox->setPlainText(QStringLiteral("abab"));
  d.modeCombo->setCurrentIndex(3);

  // Enter on the focused Extract button, in a check box and in the log box starts nothing
  // and keeps the window open.
  for (QWidget* target : std::initializer_list<QWidget*>{d.extractButton, d.removeIncludedCheck,
                                                         d.logBox}) {
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Return);
    QTest::keyClick(target, Qt::Key_Enter);
  }
  EXPECT_TRUE(d.LogLines().isEmpty());
  EXPECT_TRUE(d.dlg->isVisible());

  // Enter in the input box is a line end of the text.
  d.inputBox->setFocus();
  d.inputBox->moveCursor(QTextCursor::End);
  QTest::keyClick(d.inputBox, Qt::Key_Return);
  EXPECT_EQ(d.inputBox->toPlainText(), QStringLiteral("abab\n"));
  EXPECT_TRUE(d.LogLines().isEmpty());

  EXPECT_EQ(d.extractButton->shortcut(), QKeySequence(Qt::ALT | Qt::Key_E));
  // The shortcut works only in the active window, and other tests' windows on the same X
  // server may take the activation away for a moment: try a few times.
  bool ran = false;
  for (int attempt = 0; attempt < 5 && !ran; ++attempt) {
    d.dlg->activateWindow();
    if (!QTest::qWaitForWindowActive(d.dlg.get(), 2000)) continue;
    // A mnemonic presses the button visibly, so the click comes a moment later.
    QTest::keyClick(d.dlg.get(), Qt::Key_E, Qt::AltModifier);
    ran = QTest::qWaitFor([&] { return d.LogLines().size() == 2; }, 2000);
  }
  EXPECT_TRUE(ran);
}

TEST(MainDialog, EscapeAndTheCloseBoxEndTheDialog) {
  {
    Dialog d;
    d.inputBox->setFocus();
    QTest::keyClick(d.inputBox, Qt::Key_Escape);
    EXPECT_FALSE(d.dlg->isVisible());
    EXPECT_EQ(d.dlg->result(), QDialog::Rejected);
  }
  {
    Dialog d;
    EXPECT_TRUE(d.dlg->close());
    EXPECT_FALSE(d.dlg->isVisible());
  }
}

// ---------------------------------------------------------------------------------------------
// Dropped files

TEST(MainDialog, ADroppedUtf16FileIsShownAndAnalysedAsLoaded) {
  TempFiles files;
  const std::u16string text = u"the cat sat.\r\nthe cat ran.\r\n";
  const QString path = files.Write(QStringLiteral("crlf.txt"), Utf16LeWithMark(text));

  Dialog d;
  d.modeCombo->setCurrentIndex(2);
  d.removeDuplicatesCheck->setChecked(false);
  d.removeIncludedCheck->setChecked(false);
  MessageBoxCloser closer;
  d.DropAndWait({QUrl::fromLocalFile(path)});

  EXPECT_TRUE(closer.seen.empty());
  EXPECT_EQ(d.inputBox->toPlainText(), QStringLiteral("the cat sat.\nthe cat ran.\n"));
  // The run saw the file's CR LF pairs: two blanks where the box shows one line end.
  const std::vector<RowTexts> fromFile = ReferenceRows(text, 2, false, false);
  EXPECT_EQ(d.ListRows(), fromFile);
  ASSERT_FALSE(fromFile.empty());
  ExpectRunReport(d.LogLines(), static_cast<int>(fromFile.size()));
  EXPECT_EQ(d.dlg->focusWidget(), d.logBox);

  // Extract afterwards reads the box, whose paragraph ends are single carriage returns.
  d.ClickExtract();
  const std::vector<RowTexts> fromBox = ReferenceRows(u"the cat sat.\rthe cat ran.\r", 2, false,
                                                      false);
  EXPECT_EQ(d.ListRows(), fromBox);
  EXPECT_NE(fromBox, fromFile);
}

TEST(MainDialog, AFileDroppedOnTheTextBoxesOrTheListIsTheWindowsToo) {
  TempFiles files;
  const QString path = files.Write(QStringLiteral("a.txt"), Utf16LeWithMark(u"abcabc"));
  Dialog d;
  d.modeCombo->setCurrentIndex(3);
  for (QWidget* target :
       {d.inputBox->viewport(), d.logBox->viewport(), d.list->viewport()}) {
    d.inputBox->setPlainText(QStringLiteral("old"));
    d.DropAndWait({QUrl::fromLocalFile(path)}, target);
    // The file replaced the content; its name was not inserted as text.
    EXPECT_EQ(d.inputBox->toPlainText(), QStringLiteral("abcabc"));
    EXPECT_EQ(d.ListRows(), ReferenceRows(u"abcabc", 3, true, true));
  }
  EXPECT_EQ(d.LogLines().size(), 6);
}

// A refused drop is most often a file dropped by mistake: the user's text, rows and log stay.
TEST(MainDialog, ARefusedFileShowsTheMessageAndKeepsTheTextTheRowsAndTheLog) {
  TempFiles files;
  struct Case {
    const char* name;
    QString path;
  };
  const Case cases[] = {
      {"no mark", files.Write(QStringLiteral("utf8.txt"), QByteArray("abc abc abc"))},
      {"one byte", files.Write(QStringLiteral("one.txt"), QByteArray("\xFF", 1))},
      {"empty", files.Write(QStringLiteral("empty.txt"), QByteArray())},
      {"big-endian", files.Write(QStringLiteral("be.txt"), QByteArray("\xFE\xFF\0a\0a", 6))},
      {"folder", files.Folder(QStringLiteral("folder"))},
      {"missing", files.Folder(QStringLiteral("x")) + QStringLiteral("/missing.txt")},
  };
  Dialog d;
  d.modeCombo->setCurrentIndex(3);
  d.inputBox->setPlainText(QStringLiteral("abab"));
  d.ClickExtract();
  d.list->horizontalHeader()->sectionClicked(2);  // a sort of the user's own, kept too
  const std::vector<KwicRow*> rows = d.list->DisplayRows();
  ASSERT_FALSE(rows.empty());
  d.inputBox->setPlainText(QStringLiteral("edited, not yet run"));
  const QString log = d.logBox->toPlainText();
  for (const Case& c : cases) {
    MessageBoxCloser closer;
    ASSERT_TRUE(d.Drop({QUrl::fromLocalFile(c.path)})) << c.name;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !closer.seen.empty(); }, 10000)) << c.name;
    QTest::qWait(50);  // time for a run, were one to start
    ASSERT_EQ(closer.seen.size(), 1u) << c.name;
    EXPECT_EQ(closer.seen[0].caption, kRefusedCaption) << c.name;
    EXPECT_EQ(closer.seen[0].text, kRefusedText) << c.name;
    EXPECT_EQ(closer.seen[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok)) << c.name;
    EXPECT_EQ(closer.seen[0].icon, QMessageBox::NoIcon) << c.name;
    EXPECT_EQ(d.inputBox->toPlainText(), QStringLiteral("edited, not yet run")) << c.name;
    EXPECT_EQ(d.list->DisplayRows(), rows) << c.name;
    EXPECT_EQ(d.list->ItemCount(), static_cast<int>(rows.size())) << c.name;
    EXPECT_EQ(d.logBox->toPlainText(), log) << c.name;
    EXPECT_TRUE(d.extractButton->isEnabled()) << c.name;
  }
}

TEST(MainDialog, AFileOfTheMarkAloneIsAcceptedAndReportsZero) {
  TempFiles files;
  const QString path = files.Write(QStringLiteral("mark.txt"), QByteArray("\xFF\xFE", 2));
  Dialog d;
  MessageBoxCloser closer;
  d.DropAndWait({QUrl::fromLocalFile(path)});
  EXPECT_TRUE(closer.seen.empty());
  EXPECT_TRUE(d.inputBox->toPlainText().isEmpty());
  ExpectRunReport(d.LogLines(), 0);
}

TEST(MainDialog, ADropOfTwoFilesReadsOnlyTheFirst) {
  TempFiles files;
  const QString first = files.Write(QStringLiteral("1.txt"), Utf16LeWithMark(u"xyxy"));
  const QString second = files.Write(QStringLiteral("2.txt"), Utf16LeWithMark(u"pqrpqr"));
  Dialog d;
  d.modeCombo->setCurrentIndex(3);
  d.DropAndWait({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
  EXPECT_EQ(d.inputBox->toPlainText(), QStringLiteral("xyxy"));
  EXPECT_EQ(d.ListRows(), ReferenceRows(u"xyxy", 3, true, true));
  EXPECT_EQ(d.LogLines().size(), 2);
}

TEST(MainDialog, ADroppedFileIsCutAtItsFirstU0000) {
  TempFiles files;
  const QString path = files.Write(QStringLiteral("nul.txt"),
                                   Utf16LeWithMark(std::u16string(u"abab\0cdcd", 9)));
  Dialog d;
  d.modeCombo->setCurrentIndex(3);
  d.removeDuplicatesCheck->setChecked(false);
  d.DropAndWait({QUrl::fromLocalFile(path)});
  EXPECT_EQ(d.inputBox->toPlainText(), QStringLiteral("abab"));
  EXPECT_EQ(d.ListRows(), ReferenceRows(u"abab", 3, false, true));
}

// ---------------------------------------------------------------------------------------------
// The two check boxes

TEST(MainDialog, RemoveDuplicatesRebuildsRowsOnlyAndResetsTheSort) {
  Dialog d;
  d.Paste(QStringLiteral("ab ab cde cde"));
  d.modeCombo->setCurrentIndex(3);
  d.removeIncludedCheck->setChecked(false);
  d.ClickExtract();
  ASSERT_EQ(d.ListRows(), (std::vector<RowTexts>{{2, u"ab ab ", u"cde", u" cde"},
                                                  {1, u"", u"ab ", u"ab cde cde"}}));
  // Sort by phrase ascending first, so that the reset has something to undo.
  d.list->horizontalHeader()->sectionClicked(2);
  ASSERT_EQ(d.ListRows()[0].phrase, u"ab ");

  // An edit of the box is not picked up by a rebuild.
  d.inputBox->setPlainText(QStringLiteral("zzzz zzzz"));
  d.ClickAndWait(d.removeDuplicatesCheck);
  ASSERT_FALSE(d.removeDuplicatesCheck->isChecked());

  const QStringList lines = d.LogLines();
  ASSERT_EQ(lines.size(), 3);  // the run's two, then the count line alone
  EXPECT_EQ(lines[2], CountLine(4));
  const std::vector<RowTexts> rows = d.ListRows();
  ASSERT_EQ(rows.size(), 4u);
  // Longest phrase first, equal lengths in descending text order: cde before "ab ".
  EXPECT_EQ(rows[0].phrase, u"cde");
  EXPECT_EQ(rows[1].phrase, u"cde");
  EXPECT_EQ(rows[2].phrase, u"ab ");
  EXPECT_EQ(rows[3].phrase, u"ab ");
  EXPECT_EQ(d.list->SortState(), (KwicSortState{-1, -1, 1}));
  EXPECT_EQ(d.list->ItemCount(), 4);
  EXPECT_EQ(d.dlg->focusWidget(), d.logBox);

  // And back: one row per phrase again.
  d.ClickAndWait(d.removeDuplicatesCheck);
  EXPECT_EQ(d.LogLines().size(), 4);
  EXPECT_EQ(d.LogLines().constLast(), CountLine(2));
}

TEST(MainDialog, RemoveDuplicatesBeforeAnyRunListsNothing) {
  Dialog d;
  d.ClickAndWait(d.removeDuplicatesCheck);
  EXPECT_EQ(d.LogLines(), QStringList{CountLine(0)});
  EXPECT_EQ(d.list->ItemCount(), 0);
}

TEST(MainDialog, RemoveIncludedRereadsTheBoxAndRunsAgain) {
  Dialog d;
  d.modeCombo->setCurrentIndex(3);
  d.removeDuplicatesCheck->setChecked(false);
  d.Paste(QStringLiteral("abcd abcd bc bc"));
  d.ClickExtract();
  EXPECT_EQ(d.ListRows(), ReferenceRows(u"abcd abcd bc bc", 3, false, true));

  d.Paste(QStringLiteral("abcd abcd bc bc xyz xyz"));
  d.ClickAndWait(d.removeIncludedCheck);
  ASSERT_FALSE(d.removeIncludedCheck->isChecked());
  const std::vector<RowTexts> expected =
      ReferenceRows(u"abcd abcd bc bc xyz xyz", 3, false, false);
  EXPECT_EQ(d.ListRows(), expected);
  const QStringList lines = d.LogLines();
  ASSERT_EQ(lines.size(), 4);
  ExpectRunReport(lines, static_cast<int>(expected.size()));
  // The inclusion filter really was off: "bc" occurs inside "abcd " and is listed.
  EXPECT_TRUE(std::any_of(expected.begin(), expected.end(),
                          [](const RowTexts& row) { return row.phrase == u"bc "; }));
}

// ---------------------------------------------------------------------------------------------
// Resizing

// The limits the layout follows: the outer window rectangle's right and bottom edges,
// exclusive, in client coordinates.
QPoint OuterEdges(const QWidget& window) {
  const QRect outer = window.frameGeometry();
  const QPoint origin = window.mapToGlobal(QPoint(0, 0));
  return QPoint(outer.x() + outer.width() - origin.x(), outer.y() + outer.height() - origin.y());
}

TEST(MainDialog, ResizingStretchesTheBoxesAndTheListAndMovesNothingElse) {
  Dialog d;
  const QRect input0 = d.inputBox->geometry();
  const QRect log0 = d.logBox->geometry();
  const QRect list0 = d.list->geometry();
  const QRect button0 = d.extractButton->geometry();
  const QRect combo0 = d.modeCombo->geometry();
  const QRect dup0 = d.removeDuplicatesCheck->geometry();
  const QRect inc0 = d.removeIncludedCheck->geometry();

  for (const QSize size : {QSize(900, 700), QSize(400, 330), QSize(700, 520)}) {
    d.dlg->resize(size);
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.dlg->size() == size; }, 5000)) << size.width();
    QApplication::processEvents();
    const QPoint edges = OuterEdges(*d.dlg);
    const int right = edges.x() - 4;
    const int bottom = edges.y() - 4;
    SCOPED_TRACE(size.width());

    EXPECT_EQ(d.inputBox->geometry(),
              QRect(input0.x(), input0.y(), right - input0.x(), input0.height()));
    EXPECT_EQ(d.logBox->geometry(),
              QRect(log0.x(), bottom - log0.height(), right - log0.x(), log0.height()));
    EXPECT_EQ(d.list->geometry(), QRect(list0.x(), list0.y(), right - list0.x(),
                                        d.logBox->geometry().top() - 4 - list0.y()));
    EXPECT_EQ(d.extractButton->geometry(), button0);
    EXPECT_EQ(d.modeCombo->geometry(), combo0);
    EXPECT_EQ(d.removeDuplicatesCheck->geometry(), dup0);
    EXPECT_EQ(d.removeIncludedCheck->geometry(), inc0);
  }
  EXPECT_EQ(d.logBox->height(), log0.height());
  EXPECT_EQ(d.inputBox->height(), input0.height());
}

TEST(MainDialog, AVerySmallWindowGivesEmptyControlsNotNegativeOnes) {
  Dialog d;
  const QRect log0 = d.logBox->geometry();
  d.dlg->resize(QSize(60, 80));
  ASSERT_TRUE(QTest::qWaitFor([&] { return d.dlg->width() <= 60 + 1; }, 5000));
  QApplication::processEvents();
  // The window manager (if any) may refuse to go that small; the rules hold for any size.
  const QPoint edges = OuterEdges(*d.dlg);
  EXPECT_EQ(d.inputBox->width(), std::max(0, edges.x() - 4));
  EXPECT_EQ(d.list->height(), std::max(0, edges.y() - 4 - log0.height() - 4 - d.list->y()));
  EXPECT_GE(d.list->height(), 0);
  EXPECT_EQ(d.logBox->height(), log0.height());
}

// ---------------------------------------------------------------------------------------------
// Runs and the events let through during them

TEST(MainDialog, NothingStartsWhileARunIsInProgress) {
  TempFiles files;
  const QString path = files.Write(QStringLiteral("f.txt"), Utf16LeWithMark(u"qqqq"));
  Dialog d;
  d.modeCombo->setCurrentIndex(3);
  d.removeDuplicatesCheck->setChecked(false);
  d.inputBox->setPlainText(QStringLiteral("abcabc"));
  d.ClickExtract();  // previous rows, which the list must still paint during the next run
  const std::vector<KwicRow*> previous = d.list->DisplayRows();
  ASSERT_FALSE(previous.empty());

  // A long text, so the run has time to let events through (mode 3: a token per character).
  QString big;
  big.reserve(1'000'000);
  for (int i = 0; big.size() < 1'000'000; ++i) {
    big += QStringLiteral("line %1 of the long text, repeated.\n").arg(i % 997);
  }
  d.inputBox->setPlainText(big);

  bool ran = false;
  bool controlsDisabled = false;
  bool dropRefused = false;
  bool listKeptPreviousRows = false;
  bool busyCursor = false;
  QTimer::singleShot(0, [&] {
    ran = d.dlg->IsRunning();
    controlsDisabled = !d.extractButton->isEnabled() && !d.removeDuplicatesCheck->isEnabled() &&
                       !d.removeIncludedCheck->isEnabled() && !d.modeCombo->isEnabled();
    busyCursor = QApplication::overrideCursor() != nullptr &&
                 QApplication::overrideCursor()->shape() == Qt::BusyCursor;
    // Every way to start another run or a rebuild.
    QTest::mouseClick(d.extractButton, Qt::LeftButton);
    d.extractButton->click();
    QTest::mouseClick(d.removeDuplicatesCheck, Qt::LeftButton);
    QTest::mouseClick(d.removeIncludedCheck, Qt::LeftButton);
    dropRefused = !d.Drop({QUrl::fromLocalFile(path)});
    // The list paints the rows it holds, the previous run's.
    listKeptPreviousRows = d.list->DisplayRows() == previous;
    const QImage painted = d.list->grab().toImage();
    EXPECT_FALSE(painted.isNull());
  });
  d.ClickExtract();
  QApplication::processEvents();

  ASSERT_TRUE(ran) << "the timer did not fire during the run";
  EXPECT_TRUE(controlsDisabled);
  EXPECT_TRUE(busyCursor);
  EXPECT_TRUE(dropRefused);
  EXPECT_TRUE(listKeptPreviousRows);
  EXPECT_EQ(d.LogLines().size(), 4);  // two runs in all: the one before and the long one
  EXPECT_FALSE(d.removeDuplicatesCheck->isChecked());
  EXPECT_TRUE(d.removeIncludedCheck->isChecked());
  EXPECT_NE(d.inputBox->toPlainText(), QStringLiteral("qqqq"));
  // Afterwards everything works again.
  EXPECT_TRUE(d.extractButton->isEnabled());
  EXPECT_TRUE(d.modeCombo->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_GT(d.list->ItemCount(), 0);
}

TEST(GuiHost, ShowsARealMessageBoxWithoutOwner) {
  CGuiHost host;
  MessageBoxCloser closer;
  host.ShowMessageBox(u"失敗1", u"管理者に連絡してください。");
  ASSERT_EQ(closer.seen.size(), 1u);
  EXPECT_EQ(closer.seen[0].caption, QStringLiteral("失敗1"));
  EXPECT_EQ(closer.seen[0].text, QStringLiteral("管理者に連絡してください。"));
  EXPECT_FALSE(closer.seen[0].hasOwner);
  EXPECT_EQ(closer.seen[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

// ---------------------------------------------------------------------------------------------
// A picture of the window after a run on Japanese text. The rows are checked here; the picture
// itself is written where MORIVANE_APP_SCREENSHOT names, for a person to look at.

TEST(MainDialog, ShowsJapaneseRowsWithTheirPhraseInRed) {
  QFile sample(QStringLiteral(MORIVANE_SOURCE_DIR "/res/sample-ja.txt"));
  ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(sample.readAll());

  Dialog d;
  d.dlg->resize(1000, 640);
  ASSERT_TRUE(QTest::qWaitFor([&] { return d.dlg->width() == 1000; }, 5000));
  d.Paste(text);
  d.removeDuplicatesCheck->setChecked(false);
  d.ClickExtract();
  ASSERT_GT(d.list->ItemCount(), 3);
  QApplication::processEvents();

  const QImage list = d.list->viewport()->grab().toImage();
  int red = 0;
  for (int y = 0; y < list.height(); ++y) {
    for (int x = 0; x < list.width(); ++x) {
      const QColor c = list.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 90 && c.blue() < 90) ++red;
    }
  }
  EXPECT_GT(red, 100) << "no phrase drawn in red";

  if (const QByteArray out = qgetenv("MORIVANE_APP_SCREENSHOT"); !out.isEmpty()) {
    EXPECT_TRUE(d.dlg->grab().save(QString::fromLocal8Bit(out)));
  }
}

// View ▸ Expressions stop at is an extraction option: each choice runs again at once, the rows
// are the engine's under that choice, and the menu waits while a run is in progress.
TEST(MainDialog, ExpressionsStopAtTheChosenBoundariesAndEveryChoiceRunsAgain) {
  Dialog d;
  d.modeCombo->setCurrentIndex(3);
  // Two lines that repeat across their line end: "ab cd" runs over it without boundaries.
  d.Paste(QStringLiteral("ab\ncd ab\ncd! x. ab\ncd"));
  d.ClickExtract();
  const std::u16string text = u"ab\rcd ab\rcd! x. ab\rcd";
  const auto rowsUnder = [&](Boundaries boundaries) {
    CPhraseEngine engine;
    engine.Extract(text, ExtractOptions{3, true, true, boundaries});
    return testing::Texts(engine.m_rows);
  };
  EXPECT_EQ(d.ListRows(), rowsUnder(Boundaries::kNone));

  auto* menu = d.dlg->findChild<QMenu*>(QLatin1String(kBoundariesMenuName));
  ASSERT_NE(menu, nullptr);
  const QList<QAction*> choices = menu->actions();
  ASSERT_EQ(choices.size(), 3);
  EXPECT_EQ(choices[0]->text(), QStringLiteral("&None"));
  EXPECT_TRUE(choices[0]->isChecked());
  const struct {
    int choice;
    Boundaries boundaries;
  } cases[] = {{1, Boundaries::kLines}, {2, Boundaries::kSentences}, {0, Boundaries::kNone}};
  for (const auto& c : cases) {
    const int lines = static_cast<int>(d.LogLines().size());
    choices[c.choice]->trigger();
    ASSERT_TRUE(d.WaitForRun());
    EXPECT_TRUE(choices[c.choice]->isChecked());
    EXPECT_EQ(d.LogLines().size(), lines + 2) << "a choice runs again";
    EXPECT_EQ(d.ListRows(), rowsUnder(c.boundaries)) << c.choice;
  }
  EXPECT_NE(rowsUnder(Boundaries::kLines), rowsUnder(Boundaries::kNone));
}

}  // namespace
}  // namespace morivane
