// The window's expression table on a real X server: the pane beside the list, the table and
// its sorting, selecting expressions, the filter bar (the letter and stop-word filters included)
// against the command line on the same inputs, edge blanks shown as marks, copying, the
// dispersion strip and the context width.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSpinBox>
#include <QSignalSpy>
#include <QToolButton>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <string>
#include <vector>

#include "dialog_testing.h"
#include "expression_pane.h"
#include "file_dialogs.h"
#include "language_menu.h"
#include "main_menu.h"
#include "stop_words_dialog.h"
#include "model/row_export.h"
#include "view/dispersion_strip.h"
#include "view/expression_table_view.h"

namespace morivane {
namespace {

using testing::Dialog;
using testing::ToQString;
using testing::ToU16;
using testing::TypeFileName;

constexpr char16_t kText[] =
    u"the cat sat on the mat and the cat ran to the dog and a dog sat on the mat and the cat ran "
    u"to the cat and a dog ran ";

struct Expressions : Dialog {
  Expressions() {
    pane = dlg->findChild<CExpressionPane*>(kExpressionPaneName);
    table = dlg->findChild<CExpressionTableView*>(kExpressionTableName);
    strip = dlg->findChild<CDispersionStrip*>(kDispersionStripName);
    button = dlg->findChild<QAbstractButton*>(kExpressionsButtonName);
    pattern = dlg->findChild<QLineEdit*>(kPatternFieldName);
    regex = dlg->findChild<QCheckBox*>(kRegexCheckName);
    rowCount = dlg->findChild<QLabel*>(kRowCountLabelName);
    EXPECT_TRUE(pane && table && strip && button && pattern && regex && rowCount);
  }
  // The fixture in space-separated mode with the inclusion filter off.
  void Run(bool removeDuplicates = true) { RunText(kText, kModeSpaceSeparated, removeDuplicates); }
  void RunText(std::u16string_view text, LanguageMode mode, bool removeDuplicates) {
    modeCombo->setCurrentIndex(mode);
    removeIncludedCheck->setChecked(false);
    removeDuplicatesCheck->setChecked(removeDuplicates);
    Paste(ToQString(text));
    ClickExtract();
  }
  void ShowPane() {
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(pane->isVisible());
    QApplication::processEvents();
  }
  // The table's expression column, top to bottom.
  std::vector<std::u16string> TableTexts() const {
    std::vector<std::u16string> out;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
      out.push_back(ToU16(table->model()->index(row, 0).data(Qt::ToolTipRole).toString()));
    }
    return out;
  }
  // The first listed expression that starts with prefix (empty if none).
  std::u16string ExpressionStartingWith(std::u16string_view prefix) const {
    for (const std::u16string& text : TableTexts()) {
      if (text.starts_with(prefix)) return text;
    }
    return {};
  }
  std::vector<int> TableColumn(int column) const {
    std::vector<int> out;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
      out.push_back(table->model()->index(row, column).data().toInt());
    }
    return out;
  }
  void SelectExpression(const std::u16string& text, QItemSelectionModel::SelectionFlags how =
                                                        QItemSelectionModel::ClearAndSelect) {
    const std::vector<std::u16string> texts = TableTexts();
    const auto it = std::find(texts.begin(), texts.end(), text);
    ASSERT_NE(it, texts.end());
    table->selectionModel()->select(table->model()->index(static_cast<int>(it - texts.begin()), 0),
                                    how | QItemSelectionModel::Rows);
  }
  void ClickHeader(int section) {
    QHeaderView* header = table->horizontalHeader();
    const int x = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
  }

  CExpressionPane* pane;
  CExpressionTableView* table;
  CDispersionStrip* strip;
  QAbstractButton* button;
  QLineEdit* pattern;
  QCheckBox* regex;
  QLabel* rowCount;
};

TEST(ExpressionTable, HiddenAtFirstAndTheListKeepsItsSizeWhenShown) {
  Expressions d;
  EXPECT_FALSE(d.pane->isVisible());
  d.Run();
  // Once resized by the user the window lays its controls out by its edges (four pixels in);
  // from then on showing the pane must leave the list as it is.
  d.dlg->resize(d.dlg->width() + 10, d.dlg->height() + 10);
  ASSERT_TRUE(QTest::qWaitFor([&] { return d.list->width() > 0 && d.dlg->width() > 0; }, 5000));
  QApplication::processEvents();
  const QSize list0 = d.list->size();
  const QSize window0 = d.dlg->size();
  d.ShowPane();
  ASSERT_TRUE(QTest::qWaitFor([&] { return d.dlg->width() > window0.width(); }, 5000));
  QApplication::processEvents();
  EXPECT_EQ(d.list->size(), list0);
  EXPECT_TRUE(d.strip->isVisible());
  // The pane sits right of the list, the strip under it, neither over the log box.
  EXPECT_GT(d.pane->geometry().left(), d.list->geometry().right());
  EXPECT_GT(d.strip->geometry().top(), d.list->geometry().bottom());
  EXPECT_LT(d.strip->geometry().bottom(), d.logBox->geometry().top());
  // The View menu: Expression table (checked now), Context width…, Expressions stop at and,
  // after a separator, Language; also on a right click in the pane.
  const QList<QAction*> view = d.dlg->ViewMenu()->actions();
  ASSERT_EQ(view.size(), 5);
  EXPECT_TRUE(view[3]->isSeparator());
  ASSERT_NE(view[4]->menu(), nullptr);
  EXPECT_EQ(view[4]->menu()->objectName(), QLatin1String(kLanguageMenuName));
  EXPECT_EQ(view[0]->text(), QStringLiteral("&Expression table"));
  EXPECT_TRUE(view[0]->isChecked());
  EXPECT_EQ(view[1]->text(), QStringLiteral("Context &width…"));
  EXPECT_EQ(view[2]->text(), QStringLiteral("Expressions &stop at"));
  EXPECT_EQ(d.pane->actions(), view);

  QTest::mouseClick(d.button, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return d.dlg->size() == window0; }, 5000));
  QApplication::processEvents();
  EXPECT_FALSE(d.pane->isVisible());
  EXPECT_EQ(d.list->size(), list0);
}

TEST(ExpressionTable, ListsTheRunsExpressionsAndSortsByEachColumn) {
  Expressions d;
  d.ShowPane();
  d.Run();
  const std::vector<std::u16string> listOrder = d.TableTexts();
  ASSERT_EQ(listOrder.size(), 16u);
  EXPECT_EQ(listOrder.front(), u"dog ");
  EXPECT_EQ(d.TableColumn(1).front(), 3);
  // A single text hides Range (see TheExpressionColumnTakesTheFreeWidth...); sorting by it is
  // what is checked here, so it shows.
  d.table->SetRangeApplies(true);

  for (int column = 0; column < 4; ++column) {
    SCOPED_TRACE(column);
    d.ClickHeader(column);
    const Qt::SortOrder first = d.table->horizontalHeader()->sortIndicatorOrder();
    std::vector<int> values = d.TableColumn(column);
    std::vector<std::u16string> texts = d.TableTexts();
    const bool ascending = first == Qt::AscendingOrder;
    if (column == 0) {
      EXPECT_TRUE(ascending ? std::is_sorted(texts.begin(), texts.end())
                            : std::is_sorted(texts.rbegin(), texts.rend()));
    } else {
      EXPECT_TRUE(ascending ? std::is_sorted(values.begin(), values.end())
                            : std::is_sorted(values.rbegin(), values.rend()));
    }
    // A second click reverses.
    d.ClickHeader(column);
    EXPECT_NE(d.table->horizontalHeader()->sortIndicatorOrder(), first);
    values = d.TableColumn(column);
    texts = d.TableTexts();
    if (column == 0) {
      EXPECT_TRUE(!ascending ? std::is_sorted(texts.begin(), texts.end())
                             : std::is_sorted(texts.rbegin(), texts.rend()));
    } else {
      EXPECT_TRUE(!ascending ? std::is_sorted(values.begin(), values.end())
                             : std::is_sorted(values.rbegin(), values.rend()));
    }
  }
}

TEST(ExpressionTable, SelectingExpressionsShowsAllTheirOccurrencesAndClearingShowsAll) {
  Expressions d;
  d.ShowPane();
  d.Run(/*removeDuplicates=*/true);
  const std::vector<testing::RowTexts> all = d.ListRows();
  ASSERT_EQ(all.size(), 16u);  // one row per expression

  d.SelectExpression(u"dog ");
  std::vector<testing::RowTexts> shown = d.ListRows();
  ASSERT_EQ(shown.size(), 3u);  // every occurrence, although duplicates are removed
  // Those rows are not among the run's: the count says what they are.
  EXPECT_EQ(d.rowCount->text(), QStringLiteral("3 occurrences of 1 selected expression"));
  for (const auto& row : shown) EXPECT_EQ(row.phrase, u"dog ");
  // The rows and ids the run gives with duplicates kept.
  const std::vector<testing::RowTexts> kept =
      testing::ReferenceRows(kText, kModeSpaceSeparated, false, false);
  for (const auto& row : shown) {
    EXPECT_NE(std::find(kept.begin(), kept.end(), row), kept.end()) << row.id;
  }

  d.SelectExpression(u"a dog ", QItemSelectionModel::Select);
  shown = d.ListRows();
  EXPECT_EQ(shown.size(), 5u);
  EXPECT_EQ(d.rowCount->text(), QStringLiteral("5 occurrences of 2 selected expressions"));

  d.table->clearSelection();
  QApplication::processEvents();
  EXPECT_EQ(d.ListRows(), all);
  EXPECT_EQ(d.rowCount->text(), QStringLiteral("16 of 16 rows"));
}

// The same filters through the window's filter bar and through morivane-cli --expressions.
TEST(ExpressionTable, FilterBarAgreesWithTheCommandLineOnTheSameInputs) {
  Expressions d;
  d.ShowPane();
  d.Run(/*removeDuplicates=*/false);
  const int totalRows = d.list->ItemCount();
  auto* minFrequency = d.dlg->findChild<QSpinBox*>(kMinFrequencyName);
  auto* minLength = d.dlg->findChild<QSpinBox*>(kMinLengthName);
  auto* maxLength = d.dlg->findChild<QSpinBox*>(kMaxLengthName);
  auto* minRange = d.dlg->findChild<QSpinBox*>(kMinRangeName);
  ASSERT_TRUE(minFrequency && minLength && maxLength && minRange);

  struct Case {
    const char* name;
    QString pattern;
    bool regex;
    int minFrequency, minLength, maxLength, minRange;
    QStringList cliArgs;
  };
  const std::vector<Case> cases = {
      {"nothing", "", true, 1, 0, 0, 1, {}},
      {"regex", "^a\\s", true, 1, 0, 0, 1, {"--match", "^a\\s"}},
      {"regex anywhere", "mat and", true, 1, 0, 0, 1, {"--match", "mat and"}},
      {"substring", ".", false, 1, 0, 0, 1, {}},  // no dot in the fixture's expressions
      {"frequency", "", true, 3, 0, 0, 1, {"--min-count", "3"}},
      {"lengths", "", true, 1, 6, 8, 1, {"--min-length", "6", "--max-length", "8"}},
      {"range", "", true, 1, 0, 0, 2, {"--min-range", "2"}},
      {"all", "dog", true, 2, 0, 9, 1, {"--match", "dog", "--min-count", "2", "--max-length", "9"}},
  };
  testing::TempFiles files;
  const QString input = files.Write(QStringLiteral("in.txt"), ToQString(kText).toUtf8());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    d.regex->setChecked(c.regex);
    d.pattern->clear();
    QTest::keyClicks(d.pattern, c.pattern);  // applied as it is typed
    minFrequency->setValue(c.minFrequency);
    minLength->setValue(c.minLength);
    maxLength->setValue(c.maxLength);
    minRange->setValue(c.minRange);
    QApplication::processEvents();

    QProcess cli;
    QStringList args = {"-q", "-m", "space", "--keep-included", "--keep-duplicates",
                        "--expressions", "-f", "csv"};
    args += c.cliArgs;
    args << input;
    cli.start(QStringLiteral(MORIVANE_CLI_PATH), args);
    ASSERT_TRUE(cli.waitForFinished(20000));
    QStringList lines = QString::fromUtf8(cli.readAllStandardOutput()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    lines.removeFirst();  // the header
    std::vector<std::u16string> expected;
    for (const QString& line : lines) expected.push_back(ToU16(line.section(QLatin1Char(','), 0, 0)));
    if (std::string(c.name) == "substring") expected.clear();
    EXPECT_EQ(d.TableTexts(), expected);

    // The list: the rows of the passing expressions, with the ids the run gave them.
    int rows = 0;
    for (const auto& row : d.ListRows()) {
      EXPECT_NE(std::find(expected.begin(), expected.end(), row.phrase), expected.end());
      ++rows;
    }
    int expectedRows = 0;
    for (int f : d.TableColumn(1)) expectedRows += f;
    EXPECT_EQ(rows, expectedRows);
    EXPECT_EQ(d.rowCount->text(), QStringLiteral("%1 of %2 rows").arg(rows).arg(totalRows));
  }
}

// The expressions morivane-cli --expressions lists for the fixture in the window's settings
// (space-separated, included and duplicates kept), with more options.
std::vector<std::u16string> CliExpressions(const QString& input, const QStringList& more) {
  QProcess cli;
  QStringList args = {"-q", "-m", "space", "--keep-included", "--keep-duplicates",
                      "--expressions", "-f", "csv"};
  args += more;
  args << input;
  cli.start(QStringLiteral(MORIVANE_CLI_PATH), args);
  EXPECT_TRUE(cli.waitForFinished(20000));
  EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
  QStringList lines = QString::fromUtf8(cli.readAllStandardOutput()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  if (!lines.isEmpty()) lines.removeFirst();  // the header
  std::vector<std::u16string> texts;
  for (const QString& line : lines) texts.push_back(ToU16(line.section(QLatin1Char(','), 0, 0)));
  return texts;
}

// The list shows the rows of the table's expressions, and the counts say so.
void ExpectListFollowsTable(const Expressions& d, int totalRows) {
  const std::vector<std::u16string> shown = d.TableTexts();
  int rows = 0;
  for (const auto& row : d.ListRows()) {
    EXPECT_NE(std::find(shown.begin(), shown.end(), row.phrase), shown.end()) << ToQString(row.phrase).toStdString();
    ++rows;
  }
  int expectedRows = 0;
  for (int f : d.TableColumn(1)) expectedRows += f;
  EXPECT_EQ(rows, expectedRows);
  EXPECT_EQ(d.rowCount->text(), QStringLiteral("%1 of %2 rows").arg(rows).arg(totalRows));
}

constexpr char16_t kNumbersText[] =
    u"the cat sat on 12 mats. the cat ran to 2024 dogs. 12 cats and 2024 birds. the cat sat on "
    u"12 hats. ";

TEST(ExpressionTable, NeedsALetterAgreesWithTheCommandLine) {
  Expressions d;
  d.ShowPane();
  d.RunText(kNumbersText, kModeSpaceSeparated, false);
  const int totalRows = d.list->ItemCount();
  const std::vector<std::u16string> all = d.TableTexts();
  auto* needLetter = d.dlg->findChild<QCheckBox*>(kNeedLetterCheckName);
  ASSERT_NE(needLetter, nullptr);
  EXPECT_EQ(needLetter->text(), QStringLiteral("&Needs a letter"));
  EXPECT_FALSE(needLetter->isChecked());
  QTest::mouseClick(needLetter, Qt::LeftButton);
  ASSERT_TRUE(needLetter->isChecked());

  testing::TempFiles files;
  const QString input = files.Write(QStringLiteral("in.txt"), ToQString(kNumbersText).toUtf8());
  const std::vector<std::u16string> expected = CliExpressions(input, {"--need-letter"});
  EXPECT_EQ(d.TableTexts(), expected);
  for (const std::u16string_view number : {u"12 ", u"2024 "}) {
    EXPECT_NE(std::find(all.begin(), all.end(), number), all.end());
    EXPECT_EQ(std::find(expected.begin(), expected.end(), number), expected.end());
  }
  EXPECT_NE(std::find(expected.begin(), expected.end(), u"on 12 "), expected.end());
  EXPECT_LT(expected.size(), all.size());
  ExpectListFollowsTable(d, totalRows);

  QTest::mouseClick(needLetter, Qt::LeftButton);
  EXPECT_EQ(d.TableTexts(), all);
  EXPECT_EQ(d.rowCount->text(), QStringLiteral("%1 of %1 rows").arg(totalRows));
}

TEST(ExpressionTable, StopWordsEditedLoadedAndClearedApplyAsTheyChange) {
  Expressions d;
  d.ShowPane();
  d.Run(false);
  const int totalRows = d.list->ItemCount();
  const std::vector<std::u16string> all = d.TableTexts();
  auto* button = d.dlg->findChild<QPushButton*>(kStopWordsButtonName);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QStringLiteral("&Stop words…"));
  QTest::mouseClick(button, Qt::LeftButton);
  CStopWordsDialog* editorDialog = &d.pane->StopWords();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(editorDialog));
  auto* editor = editorDialog->findChild<QPlainTextEdit*>(kStopWordsEditorName);
  auto* load = editorDialog->findChild<QPushButton*>(kStopWordsLoadName);
  auto* clear = editorDialog->findChild<QPushButton*>(kStopWordsClearName);
  ASSERT_TRUE(editor && load && clear);

  testing::TempFiles files;
  const QString input = files.Write(QStringLiteral("in.txt"), ToQString(kText).toUtf8());
  const QString theDog = files.Write(QStringLiteral("the-dog.txt"), QByteArray("the\nDOG\n"));
  // Typed: each key applies at once.
  editor->setFocus();
  QTest::keyClicks(editor, QStringLiteral("the"));
  QTest::keyClick(editor, Qt::Key_Return);
  const std::vector<std::u16string> withoutThe = d.TableTexts();
  EXPECT_EQ(withoutThe, CliExpressions(input, {"--stop-words", files.Write(QStringLiteral("the.txt"), QByteArray("the\n"))}));
  EXPECT_LT(withoutThe.size(), all.size());
  QTest::keyClicks(editor, QStringLiteral("DOG"));
  const std::vector<std::u16string> withoutTheDog = d.TableTexts();
  EXPECT_EQ(withoutTheDog, CliExpressions(input, {"--stop-words", theDog}));
  EXPECT_LT(withoutTheDog.size(), withoutThe.size());
  ExpectListFollowsTable(d, totalRows);
  EXPECT_TRUE(editorDialog->findChild<QLabel*>(kStopWordsCountName)->text().startsWith("2 "));
  if (const QByteArray out = qgetenv("MORIVANE_STOP_WORDS_SCREENSHOT"); !out.isEmpty()) {
    EXPECT_TRUE(d.dlg->grab().save(QString::fromLocal8Bit(out) + QStringLiteral("-window.png")));
    EXPECT_TRUE(editorDialog->grab().save(QString::fromLocal8Bit(out) + QStringLiteral("-editor.png")));
  }

  // Cleared: everything is back.
  QTest::mouseClick(clear, Qt::LeftButton);
  EXPECT_TRUE(editor->toPlainText().isEmpty());
  EXPECT_EQ(d.TableTexts(), all);
  EXPECT_EQ(d.rowCount->text(), QStringLiteral("%1 of %1 rows").arg(totalRows));

  // Loaded through the Open dialog: a UTF-16LE file with its mark, read as Auto reads it, and a
  // Shift_JIS one with that encoding chosen.
  const struct {
    QString name;
    QByteArray bytes;
    int encoding;  // the Open dialog's choice; 0 is Auto
    std::u16string text;
  } loads[] = {
      {QStringLiteral("utf16.txt"), testing::Utf16LeWithMark(u"# words\r\nthe\r\ndog\r\n"), 0,
       u"# words\nthe\ndog\n"},
      {QStringLiteral("sjis.txt"), QByteArray("# \x8C\xEA\nthe\nDOG\n"), 4, u"# 語\nthe\nDOG\n"},
  };
  for (const auto& l : loads) {
    SCOPED_TRACE(l.name.toStdString());
    const QString path = files.Write(l.name, l.bytes);
    testing::FileDialogDriver driver([&](QFileDialog& dialog) {
      testing::PickWithArrowKeys(dialog, kEncodingComboName, l.encoding);
      testing::TypeFileName(dialog, path);
    });
    QTest::mouseClick(load, Qt::LeftButton);
    ASSERT_TRUE(driver.ran);
    EXPECT_EQ(ToU16(editor->toPlainText()), l.text);
    EXPECT_EQ(d.TableTexts(), withoutTheDog);
    QTest::mouseClick(clear, Qt::LeftButton);
  }

  // A file that does not decode is a message box naming it, and the list stays as it was.
  QTest::keyClicks(editor, QStringLiteral("cat"));
  const std::vector<std::u16string> withoutCat = d.TableTexts();
  const QString bad = files.Write(QStringLiteral("bad.txt"), QByteArray("the\n\xC3(\n"));
  testing::FileDialogDriver driver([&](QFileDialog& dialog) {
    testing::PickWithArrowKeys(dialog, kEncodingComboName, 1);  // UTF-8
    testing::TypeFileName(dialog, bad);
  });
  testing::MessageBoxCloser closer;
  QTest::mouseClick(load, Qt::LeftButton);
  ASSERT_TRUE(driver.ran);
  ASSERT_EQ(closer.seen.size(), 1u);
  EXPECT_TRUE(closer.seen[0].text.contains(QStringLiteral("bad.txt"))) << closer.seen[0].text.toStdString();
  EXPECT_TRUE(closer.seen[0].text.contains(QStringLiteral("byte offset 4"))) << closer.seen[0].text.toStdString();
  EXPECT_EQ(editor->toPlainText(), QStringLiteral("cat"));
  EXPECT_EQ(d.TableTexts(), withoutCat);

  // The list outlives the editor's window, and a new run is filtered by it too.
  editorDialog->close();
  d.Run(false);
  EXPECT_EQ(d.TableTexts(), withoutCat);
}

// Blanks at an expression's edges show as marks in a lighter colour; the real text is copied.
TEST(ExpressionTable, EdgeBlanksShowAsLighterMarksAndCopyAsThemselves) {
  Expressions d;
  d.ShowPane();
  d.RunText(u"ab     cd ab     ef", kModeOther, false);
  const std::vector<std::u16string> texts = d.TableTexts();
  const auto it = std::find(texts.begin(), texts.end(), u"ab     ");
  ASSERT_NE(it, texts.end());
  const int row = static_cast<int>(it - texts.begin());
  const QModelIndex cell = d.table->model()->index(row, 0);
  EXPECT_EQ(cell.data().toString(), QStringLiteral("ab␣␣␣␣␣"));
  EXPECT_EQ(cell.data(kTrailingMarksRole).toInt(), 5);
  EXPECT_EQ(cell.data(kLeadingMarksRole).toInt(), 0);
  EXPECT_EQ(d.table->model()->index(row, 3).data().toInt(), 7);

  // Painted: the letters dark, the marks after them lighter but visible.
  d.table->scrollTo(cell);
  QApplication::processEvents();
  const QRect rect = d.table->visualRect(cell);
  const QImage image = d.table->viewport()->grab(rect).toImage();
  // The darkest grey of a column of pixels, away from the cell's edges (and grid lines).
  const auto darkness = [&](int x) {
    int darkest = 255;
    for (int y = 2; y < image.height() - 2; ++y) darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
  };
  const int right = image.width() - 3;
  int lastDark = -1;
  for (int x = 0; x < right; ++x) {
    if (darkness(x) < 100) lastDark = x;
  }
  ASSERT_GE(lastDark, 0) << "no text painted";
  const int marksWidth = d.table->fontMetrics().horizontalAdvance(QStringLiteral("␣␣␣␣␣"));
  ASSERT_LT(lastDark + marksWidth + 8, right) << "the cell is too narrow to tell";
  int markColumns = 0;
  for (int x = lastDark + 1; x <= lastDark + marksWidth + 2; ++x) {
    if (darkness(x) < 230) ++markColumns;
  }
  EXPECT_GE(markColumns, 5) << "the marks are not painted after the letters";
  for (int x = lastDark + marksWidth + 6; x < right; ++x) {
    ASSERT_GE(darkness(x), 230) << "paint beyond the marks at " << x;
  }
  if (const QByteArray out = qgetenv("MORIVANE_EDGE_MARKS_SCREENSHOT"); !out.isEmpty()) {
    EXPECT_TRUE(d.dlg->grab().save(QString::fromLocal8Bit(out)));
  }

  d.table->selectionModel()->select(cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  d.table->setFocus();
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  QTest::keyClick(d.table, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ab     "));
  // The shown columns: Range is hidden for a single text, the measures follow the length.
  EXPECT_NE(d.dlg->ExportShownExpressions(RowFormat::kTsv).find("ab     \t2\t7\t"), std::string::npos);
  EXPECT_EQ(d.dlg->ExportShownExpressions(RowFormat::kTsv).find("␣"), std::string::npos);
}

TEST(ExpressionTable, AnInvalidPatternKeepsTheLastFilterAndSaysWhy) {
  Expressions d;
  d.ShowPane();
  d.Run(false);
  d.regex->setChecked(true);
  QTest::keyClicks(d.pattern, QStringLiteral("dog"));
  const std::vector<std::u16string> withDog = d.TableTexts();
  ASSERT_EQ(withDog.size(), 3u);
  QTest::keyClicks(d.pattern, QStringLiteral("("));
  EXPECT_EQ(d.TableTexts(), withDog);
  EXPECT_TRUE(d.pattern->toolTip().contains(QStringLiteral("invalid pattern")));
  QTest::keyClick(d.pattern, Qt::Key_Backspace);
  EXPECT_TRUE(d.pattern->toolTip().isEmpty());
}

// A first-time user types plain text; whoever turns regular expressions on finds them on in the
// next window too, and off again once turned off.
TEST(ExpressionTable, RegexIsOffAtFirstAndTheBoxIsRemembered) {
  {
    Expressions d;
    EXPECT_FALSE(d.regex->isChecked());
    d.ShowPane();
    d.Run(false);
    const std::size_t all = d.TableTexts().size();
    // Plain text: "(" and "." mean themselves, so nothing matches and nothing turns red.
    QTest::keyClicks(d.pattern, QStringLiteral("("));
    EXPECT_TRUE(d.TableTexts().empty());
    EXPECT_TRUE(d.pattern->toolTip().isEmpty());
    d.pattern->clear();
    QTest::keyClicks(d.pattern, QStringLiteral("."));
    EXPECT_TRUE(d.TableTexts().empty());
    QTest::mouseClick(d.regex, Qt::LeftButton);
    ASSERT_TRUE(d.regex->isChecked());
    EXPECT_EQ(d.TableTexts().size(), all);  // "." now matches any expression
  }
  {
    CMainDlg again;
    auto* regex = again.findChild<QCheckBox*>(kRegexCheckName);
    ASSERT_NE(regex, nullptr);
    EXPECT_TRUE(regex->isChecked());
    regex->setChecked(false);
  }
  CMainDlg third;
  EXPECT_FALSE(third.findChild<QCheckBox*>(kRegexCheckName)->isChecked());
}

// The filter bar's length boxes read as a phrase, not as a lone sign.
TEST(ExpressionTable, TheLengthBoxesSayFromAndTo) {
  Expressions d;
  QStringList texts;
  for (const QLabel* label : d.pane->findChildren<QLabel*>()) texts << label->text();
  EXPECT_TRUE(texts.contains(QStringLiteral("&Length from")));
  EXPECT_TRUE(texts.contains(QStringLiteral("t&o")));
  EXPECT_FALSE(texts.contains(QStringLiteral("≤")));
}

TEST(ExpressionTable, ExportsWhatTheTableShowsInItsOrder) {
  Expressions d;
  d.ShowPane();
  d.Run();
  QTest::keyClicks(d.pattern, QStringLiteral("dog"));
  d.ClickHeader(3);  // by length
  const std::vector<std::u16string> shown = d.TableTexts();
  // One text and no reference: Range is hidden, the measures shown are the C-value and ARF,
  // written exactly.
  const auto exact = [&d](int row, int column) {
    return d.table->model()->index(row, column).data(Qt::ToolTipRole).toString().toStdString();
  };
  std::string expected = "expression,frequency,length,c_value,arf\r\n";
  for (std::size_t row = 0; row < shown.size(); ++row) {
    expected += ToQString(shown[row]).toStdString() + "," +
                std::to_string(d.TableColumn(1)[row]) + "," + std::to_string(shown[row].size()) +
                "," + exact(static_cast<int>(row), 4) + "," + exact(static_cast<int>(row), 5) + "\r\n";
  }
  EXPECT_EQ(d.dlg->ExportShownExpressions(RowFormat::kCsv), expected);
  EXPECT_EQ(shown.size(), 3u);
  // A column the user hides is not written.
  d.table->SetColumnHiddenByUser(ExpressionColumn::kArf, true);
  EXPECT_EQ(d.dlg->ExportShownExpressions(RowFormat::kCsv).rfind("expression,frequency,length,c_value\r\n", 0), 0u);
  d.table->SetColumnHiddenByUser(ExpressionColumn::kArf, false);
  d.dlg->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(d.dlg.get()));
  d.table->setFocus();
  EXPECT_TRUE(d.dlg->ExpressionTableHasFocus());
  d.list->setFocus();
  EXPECT_FALSE(d.dlg->ExpressionTableHasFocus());
}

// Save rows as… through the real save dialog: the table's shown expressions when it has the
// focus, otherwise the list's shown (filtered) rows.
TEST(ExpressionTable, SaveRowsAsSavesTheTableWhenItHasTheFocusAndTheFilteredRowsOtherwise) {
  Expressions d;
  d.ShowPane();
  d.Run(false);
  const std::size_t allRows = d.list->DisplayRows().size();
  QTest::keyClicks(d.pattern, QStringLiteral("dog"));
  d.ClickHeader(3);  // by length: not the table's own order
  const std::vector<KwicRow*> rows = d.list->DisplayRows();
  ASSERT_FALSE(rows.empty());
  ASSERT_LT(rows.size(), allRows);
  for (const KwicRow* row : rows) ASSERT_NE(row->phrase.find(u"dog"), std::u16string::npos);
  ASSERT_EQ(d.TableTexts().size(), 3u);

  auto* save = d.dlg->findChild<QAction*>(QLatin1String(kSaveRowsActionName));
  ASSERT_NE(save, nullptr);
  testing::TempFiles files;
  const struct {
    bool table;
    int filter;  // 0 TSV, 1 CSV, 2 JSON
    const char* suffix;
    RowFormat format;
    std::string start;
  } cases[] = {
      {true, 0, "tsv", RowFormat::kTsv, ""},
      {true, 1, "csv", RowFormat::kCsv, "\xEF\xBB\xBF"},
      {true, 2, "json", RowFormat::kJson, ""},
      {false, 1, "csv", RowFormat::kCsv, "\xEF\xBB\xBF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.table ? "table " : "list ") + c.suffix);
    d.dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.dlg.get()));
    (c.table ? static_cast<QWidget*>(d.table) : d.list)->setFocus();
    ASSERT_EQ(d.dlg->ExpressionTableHasFocus(), c.table);
    const QString typed =
        files.Path() + QStringLiteral("/%1-%2").arg(c.table ? "table" : "list").arg(c.filter);
    testing::FileDialogDriver driver([&](QFileDialog& dialog) {
      // The dialog says what it saves.
      EXPECT_EQ(dialog.windowTitle(), c.table ? QStringLiteral("Save expressions as…")
                                              : QStringLiteral("Save rows as…"));
      const auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(name, nullptr);
      EXPECT_EQ(name->text(), c.table ? QStringLiteral("expressions.tsv") : QStringLiteral("rows.tsv"));
      testing::PickWithArrowKeys(dialog, "fileTypeCombo", c.filter);
      testing::TypeFileName(dialog, typed);
    });
    testing::MessageBoxCloser closer;
    save->trigger();
    ASSERT_TRUE(driver.ran);
    EXPECT_TRUE(closer.seen.empty());
    QFile saved(typed + QLatin1Char('.') + QLatin1String(c.suffix));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    std::string expected = c.start;
    if (c.table) {
      expected += d.dlg->ExportShownExpressions(c.format);
    } else {
      CRowExporter exporter(c.format);
      exporter.Begin(expected);
      for (const KwicRow* row : rows) exporter.Row(expected, *row);
      exporter.End(expected);
    }
    const std::string got = saved.readAll().toStdString();
    EXPECT_EQ(got, expected);
    if (c.table && c.format == RowFormat::kCsv) {
      EXPECT_EQ(got.rfind(c.start + "expression,frequency,length,c_value,arf\r\n", 0), 0u);
    }
  }
  EXPECT_EQ(d.list->DisplayRows(), rows);
}

TEST(ExpressionTable, CtrlFPutsTheCursorInThePatternField) {
  Expressions d;
  d.dlg->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(d.dlg.get()));
  d.logBox->setFocus();
  QTest::keyClick(d.logBox, Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return d.pattern->hasFocus(); }, 5000));
  EXPECT_TRUE(d.pane->isVisible());
}

TEST(ExpressionTable, CtrlCAndDoubleClickCopyTheSelectedExpressionsOnePerLine) {
  Expressions d;
  d.ShowPane();
  d.Run();
  d.SelectExpression(u"the cat ");
  d.SelectExpression(u"dog ", QItemSelectionModel::Select);
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  d.table->setFocus();
  QTest::keyClick(d.table, Qt::Key_C, Qt::ControlModifier);
  // Top to bottom: "dog " is the most frequent.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("dog \nthe cat "));

  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  const int row = 1;
  const QRect cell = d.table->visualRect(d.table->model()->index(row, 0));
  QTest::mouseDClick(d.table->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            ToQString(d.TableTexts()[static_cast<std::size_t>(row)]));
}

TEST(ExpressionTable, DispersionStripTicksShowContextAndSelectTheirRow) {
  Expressions d;
  d.ShowPane();
  d.Run();
  d.SelectExpression(u"dog ");
  QApplication::processEvents();
  const auto& ticks = d.strip->Ticks();
  ASSERT_EQ(ticks.size(), 3u);
  // Relative positions: ticks in text order, left to right.
  EXPECT_LT(d.strip->TickX(0), d.strip->TickX(1));
  EXPECT_LT(d.strip->TickX(1), d.strip->TickX(2));
  const std::u16string text(kText);
  const double relative = static_cast<double>(text.find(u"dog ")) / static_cast<double>(text.size());
  const QRect bar = d.strip->rect();
  EXPECT_NEAR(d.strip->TickX(0), bar.width() * relative, 3.0);

  // Hovering shows the occurrence in its context.
  QToolTip::hideText();
  const QPoint at = d.strip->TickCentre(2);
  QTest::mouseMove(d.strip, at);
  QHelpEvent help(QEvent::ToolTip, at, d.strip->mapToGlobal(at));
  QApplication::sendEvent(d.strip, &help);
  ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000));
  EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("cat and a <b"))) << QToolTip::text().toStdString();
  EXPECT_TRUE(QToolTip::text().contains(QStringLiteral(">dog </b>ran"))) << QToolTip::text().toStdString();

  // Clicking selects that row in the list and scrolls to it.
  QTest::mouseClick(d.strip, Qt::LeftButton, {}, d.strip->TickCentre(1));
  const QModelIndexList selected = d.list->selectionModel()->selectedRows();
  ASSERT_EQ(selected.size(), 1);
  const KwicRow* row = d.list->DisplayRows()[static_cast<std::size_t>(selected.front().row())];
  EXPECT_EQ(row->phrase, u"dog ");
  // The second occurrence in the text.
  const auto second = text.find(u"dog ", text.find(u"dog ") + 1);
  EXPECT_EQ(row->left, text.substr(second - 15, 15));

  if (const QByteArray out = qgetenv("MORIVANE_EXPRESSIONS_SCREENSHOT"); !out.isEmpty()) {
    EXPECT_TRUE(d.dlg->grab().save(QString::fromLocal8Bit(out)));
  }
}

// A collection opened through File ▸ Open…: one bar per file, labelled with the file's name;
// hovering the label shows the whole path.
TEST(ExpressionTable, DispersionStripLabelsEachBarWithItsFileName) {
  testing::TempFiles files;
  const QStringList names = {QStringLiteral("first-chapter.txt"), QStringLiteral("second.txt")};
  files.Write(names[0], QByteArray("xx abcd zz"));
  files.Write(names[1], QByteArray("abcd yy"));
  Expressions d;
  d.modeCombo->setCurrentIndex(kModeSpaceSeparated);
  testing::FileDialogDriver driver([&](QFileDialog& dialog) {
    dialog.setDirectory(files.Path());
    TypeFileName(dialog, QStringLiteral("\"%1\" \"%2\"").arg(names[0], names[1]));
  });
  auto* open = d.dlg->findChild<QAction*>(QLatin1String(kOpenActionName));
  ASSERT_NE(open, nullptr);
  open->trigger();
  ASSERT_TRUE(driver.ran);
  ASSERT_TRUE(d.WaitForRun());
  ASSERT_TRUE(d.inputBox->HoldsCollection());
  d.ShowPane();
  const int listHeight = d.list->height();
  d.SelectExpression(d.ExpressionStartingWith(u"abcd"));
  QApplication::processEvents();

  const std::vector<CDispersionStrip::Document>& bars = d.strip->Documents();
  ASSERT_EQ(bars.size(), 2u);
  // Both bars show: the list gave the strip the height.
  EXPECT_GE(d.strip->height(), 2 * d.strip->BarHeight());
  EXPECT_LT(d.strip->geometry().bottom(), d.logBox->geometry().top());
  EXPECT_GT(d.strip->geometry().top(), d.list->geometry().bottom());
  ASSERT_EQ(d.strip->Ticks().size(), 2u);
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    const auto& bar = bars[static_cast<std::size_t>(k)];
    EXPECT_EQ(bar.label, names[k]);
    const QString path = QDir::toNativeSeparators(files.Path() + QLatin1Char('/') + names[k]);
    EXPECT_EQ(bar.path, path);
    // The label sits left of the bar, in its row.
    const QPoint at(2, k * d.strip->BarHeight() + d.strip->BarHeight() / 2);
    ASSERT_EQ(d.strip->LabelAt(at), k);
    QToolTip::hideText();
    QTest::mouseMove(d.strip, at);
    QHelpEvent help(QEvent::ToolTip, at, d.strip->mapToGlobal(at));
    QApplication::sendEvent(d.strip, &help);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QToolTip::isVisible() && QToolTip::text() == path; }, 3000))
        << QToolTip::text().toStdString();
  }
  // Clearing the selection gives the list its height back.
  d.table->clearSelection();
  QApplication::processEvents();
  EXPECT_EQ(d.list->height(), listHeight);
  d.SelectExpression(d.ExpressionStartingWith(u"abcd"));
  QApplication::processEvents();
  // Each file's occurrence is on its own bar.
  EXPECT_EQ(d.strip->Ticks()[0].document, 0);
  EXPECT_EQ(d.strip->Ticks()[1].document, 1);
  if (const QByteArray out = qgetenv("MORIVANE_STRIP_LABELS_SCREENSHOT"); !out.isEmpty()) {
    EXPECT_TRUE(d.dlg->grab().save(QString::fromLocal8Bit(out)));
  }

  // A single text has no label.
  d.inputBox->setFocus();
  QTest::keyClicks(d.inputBox, QStringLiteral("abcd xx abcd yy "));
  ASSERT_FALSE(d.inputBox->HoldsCollection());
  d.ClickExtract();
  d.SelectExpression(d.ExpressionStartingWith(u"abcd"));
  QApplication::processEvents();
  ASSERT_EQ(d.strip->Documents().size(), 1u);
  EXPECT_EQ(d.strip->height(), d.strip->BarHeight());
  EXPECT_EQ(d.list->height(), listHeight);
  EXPECT_TRUE(d.strip->Documents()[0].label.isEmpty());
  EXPECT_TRUE(d.strip->Documents()[0].path.isEmpty());
}

// Where every shown control of the window is, by object, and the window's size.
std::vector<std::pair<QWidget*, QRect>> Places(QWidget& window) {
  std::vector<std::pair<QWidget*, QRect>> places;
  for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->isWindow() && child->isVisible()) places.emplace_back(child, child->geometry());
  }
  places.emplace_back(&window, QRect(QPoint(), window.size()));
  return places;
}

// Showing and hiding the pane, by the button and by Ctrl+T's action, any number of times:
// every control returns to its place pixel for pixel, and the list keeps its size while the
// window grows by the pane.
TEST(ExpressionTable, TogglingThePaneReturnsEveryControlToItsPlace) {
  Expressions d;
  d.Run();
  QApplication::processEvents();
  const auto hidden = Places(*d.dlg);
  const QSize list = d.list->size();
  std::vector<std::pair<QWidget*, QRect>> shown;
  auto* action = d.dlg->ViewMenu()->actions().front();
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    if (round % 2 == 0) {
      QTest::mouseClick(d.button, Qt::LeftButton);
    } else {
      action->trigger();
    }
    ASSERT_TRUE(d.pane->isVisible());
    QApplication::processEvents();
    EXPECT_EQ(d.list->size(), list);
    if (round == 0) {
      shown = Places(*d.dlg);
    } else {
      EXPECT_EQ(Places(*d.dlg), shown);
    }
    // A selection with its strip, then none, between the toggles.
    d.SelectExpression(u"dog ");
    d.table->clearSelection();
    QApplication::processEvents();
    if (round % 2 == 0) {
      QTest::mouseClick(d.button, Qt::LeftButton);
    } else {
      action->trigger();
    }
    ASSERT_FALSE(d.pane->isVisible());
    QApplication::processEvents();
    EXPECT_EQ(Places(*d.dlg), hidden);
  }
}

// The toggle is a flat, checkable tool button, and the menu's check mark agrees with it.
TEST(ExpressionTable, TheToggleIsACheckableToolButton) {
  Expressions d;
  auto* tool = qobject_cast<QToolButton*>(d.button);
  ASSERT_NE(tool, nullptr);
  EXPECT_TRUE(tool->isCheckable());
  EXPECT_TRUE(tool->autoRaise());
  QAction* action = d.dlg->ViewMenu()->actions().front();
  d.ShowPane();
  EXPECT_TRUE(tool->isChecked());
  EXPECT_TRUE(action->isChecked());
  action->trigger();
  EXPECT_FALSE(tool->isChecked());
  EXPECT_FALSE(d.pane->isVisible());
}

// The expression takes the free width, each number what it needs; Range shows for a collection
// only; a cut expression shows whole in its tooltip.
TEST(ExpressionTable, TheExpressionColumnTakesTheFreeWidthAndRangeShowsForACollection) {
  Expressions d;
  d.ShowPane();
  d.Run();
  QApplication::processEvents();
  QHeaderView* header = d.table->horizontalHeader();
  EXPECT_TRUE(d.table->isColumnHidden(2));  // a single text: every range is 1
  // The list's own columns: the measures, hidden here by the user, would leave a narrow pane
  // too little free width to give the expression column.
  for (int column = kListColumnCount; column < kExpressionColumnCount; ++column) {
    d.table->SetColumnHiddenByUser(static_cast<ExpressionColumn>(column), true);
  }
  QApplication::processEvents();
  int numbers = 0;
  for (int column = 1; column < header->count(); ++column) {
    if (d.table->isColumnHidden(column)) continue;
    SCOPED_TRACE(column);
    // As wide as its title and its widest number need, and no wider than that with margins.
    int needed = header->fontMetrics().horizontalAdvance(
        d.table->model()->headerData(column, Qt::Horizontal).toString());
    for (int row = 0; row < d.table->model()->rowCount(); ++row) {
      needed = std::max(needed, d.table->fontMetrics().horizontalAdvance(
                                    d.table->model()->index(row, column).data().toString()));
    }
    EXPECT_GE(d.table->columnWidth(column), needed);
    EXPECT_LE(d.table->columnWidth(column), needed + 40);
    numbers += d.table->columnWidth(column);
  }
  EXPECT_EQ(d.table->columnWidth(0) + numbers, d.table->viewport()->width());
  EXPECT_GT(d.table->columnWidth(0), numbers);

  // An expression cut in its cell shows whole when hovered.
  d.table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
  d.table->setColumnWidth(0, header->minimumSectionSize());
  int widest = 0;
  for (int row = 1; row < d.table->model()->rowCount(); ++row) {
    const auto width = [&](int r) {
      return d.table->fontMetrics().horizontalAdvance(d.table->model()->index(r, 0).data().toString());
    };
    if (width(row) > width(widest)) widest = row;
  }
  const QModelIndex cell = d.table->model()->index(widest, 0);
  const QString whole = cell.data(Qt::DisplayRole).toString();
  ASSERT_GT(d.table->fontMetrics().horizontalAdvance(whole), d.table->columnWidth(0));
  QToolTip::hideText();
  const QPoint at = d.table->visualRect(cell).center();
  QHelpEvent help(QEvent::ToolTip, at, d.table->viewport()->mapToGlobal(at));
  QApplication::sendEvent(d.table->viewport(), &help);
  ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000));
  // Whole, and with its real characters: the cell's marks for edge blanks are blanks again.
  QString real = whole;
  const int leading = cell.data(kLeadingMarksRole).toInt();
  const int trailing = cell.data(kTrailingMarksRole).toInt();
  for (int k = 0; k < leading; ++k) real[k] = QLatin1Char(' ');
  for (int k = 0; k < trailing; ++k) real[real.size() - 1 - k] = QLatin1Char(' ');
  EXPECT_EQ(QToolTip::text(), real);

  // A collection: Range comes back.
  testing::TempFiles files;
  files.Write(QStringLiteral("a.txt"), QByteArray("xx abcd zz"));
  files.Write(QStringLiteral("b.txt"), QByteArray("abcd yy"));
  testing::FileDialogDriver driver([&](QFileDialog& dialog) {
    dialog.setDirectory(files.Path());
    TypeFileName(dialog, QStringLiteral("\"a.txt\" \"b.txt\""));
  });
  d.dlg->findChild<QAction*>(QLatin1String(kOpenActionName))->trigger();
  ASSERT_TRUE(driver.ran);
  ASSERT_TRUE(d.WaitForRun());
  QApplication::processEvents();
  EXPECT_FALSE(d.table->isColumnHidden(2));
  EXPECT_GT(d.table->columnWidth(2), 0);
}

// The strip as a first-time user meets it: a placeholder that says what it is for, marks wide
// enough to see and to hit, the hovered one highlighted, and the context on one line.
TEST(ExpressionTable, TheStripSaysWhatItIsForAndItsMarksAreEasyToHit) {
  Expressions d;
  d.ShowPane();
  d.Run();
  QApplication::processEvents();
  ASSERT_TRUE(d.strip->isVisible());
  ASSERT_EQ(d.strip->DocumentCount(), 0);
  EXPECT_GE(d.strip->height(), d.strip->fontMetrics().height());
  // The placeholder is painted: dark text pixels on the light bar.
  const QImage empty = d.strip->grab().toImage();
  int text = 0;
  for (int y = 0; y < empty.height(); ++y) {
    for (int x = 0; x < empty.width(); ++x) {
      if (empty.pixelColor(x, y).lightness() < 180) ++text;
    }
  }
  EXPECT_GT(text, 50) << "no placeholder text";

  d.SelectExpression(u"dog ");
  QApplication::processEvents();
  ASSERT_EQ(d.strip->Ticks().size(), 3u);
  // Each mark is at least three pixels of red across.
  const QImage marks = d.strip->grab().toImage();
  const int y = d.strip->TickCentre(0).y();
  int red = 0;
  for (int x = d.strip->TickX(0) - 3; x <= d.strip->TickX(0) + 3; ++x) {
    const QColor c = marks.pixelColor(x, y);
    if (c.red() > 200 && c.green() < 80) ++red;
  }
  EXPECT_GE(red, CDispersionStrip::kTickWidth);
  // A click a few pixels beside the mark, and near the bar's edge, still hits it.
  for (const QPoint offset : {QPoint(3, 0), QPoint(-3, 0), QPoint(0, d.strip->BarHeight() / 2 - 1)}) {
    QSignalSpy clicked(d.strip, &CDispersionStrip::TickClicked);
    QTest::mouseClick(d.strip, Qt::LeftButton, {}, d.strip->TickCentre(1) + offset);
    ASSERT_EQ(clicked.count(), 1) << offset.x() << "," << offset.y();
    EXPECT_EQ(clicked.front().front().toInt(), d.strip->Ticks()[1].row);
  }
  // Hovering highlights the mark under the pointer, in another colour than the rest.
  QTest::mouseMove(d.strip, d.strip->TickCentre(2) + QPoint(2, 0));
  ASSERT_TRUE(QTest::qWaitFor([&] { return d.strip->HoveredTick() == 2; }, 3000));
  const QColor hovered = d.strip->grab().toImage().pixelColor(d.strip->TickCentre(2));
  EXPECT_FALSE(hovered.red() > 200 && hovered.green() < 80);
  // The tooltip: left context, the expression in bold, right context, on one line.
  QToolTip::hideText();
  const QPoint at = d.strip->TickCentre(2);
  QHelpEvent help(QEvent::ToolTip, at, d.strip->mapToGlobal(at));
  QApplication::sendEvent(d.strip, &help);
  ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000));
  EXPECT_TRUE(QToolTip::text().contains(QStringLiteral(">dog </b>ran"))) << QToolTip::text().toStdString();
  QWidget* tip = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->inherits("QTipLabel") && w->isVisible()) tip = w;
  }
  ASSERT_NE(tip, nullptr);
  EXPECT_LT(tip->height(), 2 * tip->fontMetrics().height()) << "the context wraps";
  QToolTip::hideText();
}

// A picture of the window as it opens and with the pane shown on Japanese text and one
// expression selected; MORIVANE_PANE_SCREENSHOT=<prefix> writes <prefix>-opened.png and
// <prefix>-pane.png for a person to look at.
TEST(ExpressionTable, TheWindowAsItOpensAndWithThePane) {
  QFile sample(QStringLiteral(MORIVANE_SOURCE_DIR "/res/sample-ja.txt"));
  ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
  Expressions d;
  const QByteArray out = qgetenv("MORIVANE_PANE_SCREENSHOT");
  QApplication::processEvents();
  if (!out.isEmpty()) {
    EXPECT_TRUE(d.dlg->grab().save(QString::fromLocal8Bit(out) + "-opened.png"));
  }
  d.Paste(QString::fromUtf8(sample.readAll()));
  d.ClickExtract();
  d.ShowPane();
  ASSERT_GT(d.table->model()->rowCount(), 2);
  d.table->selectRow(1);
  QApplication::processEvents();
  EXPECT_GT(d.strip->Ticks().size(), 0u);
  EXPECT_LT(d.strip->geometry().bottom(), d.logBox->geometry().top());
  EXPECT_LE(d.pane->geometry().right(), d.dlg->width());
  if (!out.isEmpty()) {
    EXPECT_TRUE(d.dlg->grab().save(QString::fromLocal8Bit(out) + "-pane.png"));
  }
}

TEST(ExpressionTable, ViewMenuSitsInTheMenuBarBeforeHelp) {
  CMainDlg dlg;
  const auto* bar = dlg.findChild<QMenuBar*>(kMenuBarName);
  ASSERT_NE(bar, nullptr);
  const QList<QAction*> menus = bar->actions();
  ASSERT_EQ(menus.size(), 4);
  EXPECT_EQ(menus[2], dlg.ViewMenu()->menuAction());
}

TEST(ExpressionTable, ContextWidthRebuildsTheRowsOnly) {
  Expressions d;
  d.Run(false);
  const QStringList log0 = d.LogLines();
  QTimer::singleShot(0, [] {
    // Whether it came is checked right below.
    static_cast<void>(QTest::qWaitFor(
        [] { return qobject_cast<QInputDialog*>(QApplication::activeModalWidget()); }, 5000));
    auto* input = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(input, nullptr);
    input->setIntValue(3);
    input->accept();
  });
  d.dlg->ContextWidthAction()->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return d.LogLines().size() > log0.size(); }, 10000));
  const std::vector<testing::RowTexts> rows = d.ListRows();
  ASSERT_FALSE(rows.empty());
  for (const auto& row : rows) {
    EXPECT_LE(row.left.size(), 3u);
    EXPECT_LE(row.right.size(), 6u);
  }
  // Only the rows: no timing line, one count line.
  const QStringList log1 = d.LogLines();
  ASSERT_EQ(log1.size(), log0.size() + 1);
  EXPECT_FALSE(testing::IsTimingLine(log1.back()));
}

}  // namespace
}  // namespace morivane
