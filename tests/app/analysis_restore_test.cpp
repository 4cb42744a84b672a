// What an analysis file brings back in the window beyond the texts and the options, on a real X
// server: the list's order, the table's order, its selection (and so the list's occurrence
// rows), its hidden columns and the reference corpus, each of which marks the analysis unsaved
// when it changes; and what the window remembers of its own place for the next window.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "analysis_session.h"
#include "dialog_testing.h"
#include "expression_pane.h"
#include "file_dialogs.h"
#include "main_menu.h"
#include "view/expression_table_view.h"

namespace morivane::testing {
namespace {

using C = ExpressionColumn;

constexpr char16_t kText[] =
    u"the cat sat on the mat and the cat ran to the dog and a dog sat on the mat and the cat ran "
    u"to the cat and a dog ran ";
constexpr char kReference[] = "the dog and the cat. a dog ran to the mat. the dog sat on a dog";

struct Window : Dialog {
  Window() {
    table = dlg->findChild<CExpressionTableView*>(kExpressionTableName);
    pane = dlg->findChild<CExpressionPane*>(kExpressionPaneName);
    EXPECT_TRUE(table && pane);
  }
  CAnalysisSession& Session() const { return *dlg->AnalysisSession(); }
  QAction* Action(const char* name) const { return dlg->findChild<QAction*>(QLatin1String(name)); }
  void ClickHeader(QHeaderView* header, int section) {
    const int x = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    QApplication::processEvents();
  }
  void ChooseReference(const QString& path) {
    FileDialogDriver driver([&](QFileDialog& dialog) { TypeFileName(dialog, path); });
    Action(kReferenceActionName)->trigger();
    EXPECT_TRUE(driver.ran);
    QApplication::processEvents();
  }
  // The table's rows top to bottom, each as its cells' exact texts (the tooltips).
  std::vector<std::vector<QString>> TableCells() const {
    std::vector<std::vector<QString>> rows;
    const QAbstractItemModel* model = table->model();
    for (int row = 0; row < model->rowCount(); ++row) {
      std::vector<QString>& cells = rows.emplace_back();
      for (int column = 0; column < kExpressionColumnCount; ++column) {
        cells.push_back(model->index(row, column).data(Qt::ToolTipRole).toString());
      }
    }
    return rows;
  }
  std::vector<QString> SelectedTexts() const {
    std::vector<QString> texts;
    for (std::int32_t e : table->SelectedExpressions()) {
      texts.push_back(ToQString(table->Model().List().Text(static_cast<std::size_t>(e))));
    }
    return texts;
  }
  void Select(const std::vector<int>& rows) {
    QItemSelection selection;
    for (int row : rows) {
      selection.select(table->model()->index(row, 0),
                       table->model()->index(row, kExpressionColumnCount - 1));
    }
    table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    QApplication::processEvents();
  }

  CExpressionTableView* table;
  CExpressionPane* pane;
};

// Everything the user sees of the view that the file keeps.
struct View {
  bool paneShown;
  std::optional<KwicOrder> listOrder;
  KwicSortState listStates;
  std::vector<RowTexts> listRows;
  int tableSortColumn;
  Qt::SortOrder tableIndicatorOrder;
  int tableIndicatorColumn;
  std::vector<std::vector<QString>> tableCells;
  std::vector<QString> selected;
  std::vector<ExpressionColumn> shownColumns;
  bool clearReferenceEnabled;
  bool operator==(const View&) const = default;
};

View ViewOf(const Window& w) {
  View v;
  v.paneShown = w.pane->isVisible();
  v.listOrder = w.list->Model().AppliedOrder();
  v.listStates = w.list->SortState();
  v.listRows = w.ListRows();
  v.tableSortColumn = w.table->Model().SortColumn();
  v.tableIndicatorColumn = w.table->horizontalHeader()->sortIndicatorSection();
  v.tableIndicatorOrder = w.table->horizontalHeader()->sortIndicatorOrder();
  v.tableCells = w.TableCells();
  v.selected = w.SelectedTexts();
  v.shownColumns = w.table->ShownColumns();
  v.clearReferenceEnabled = w.Action(kClearReferenceActionName)->isEnabled();
  return v;
}

TEST(AnalysisRestore, EveryViewSettingMarksTheAnalysisUnsavedAndComesBackWhenReopened) {
  TempFiles files;
  const QString path = files.Path() + QStringLiteral("/view.morivane");
  const QString reference = files.Write(QStringLiteral("reference.txt"), QByteArray(kReference));
  View saved;
  {
    Window w;
    w.modeCombo->setCurrentIndex(kModeSpaceSeparated);
    w.removeIncludedCheck->setChecked(false);
    w.Paste(ToQString(kText));
    w.ClickExtract();
    QTest::mouseClick(w.dlg->findChild<QAbstractButton*>(kExpressionsButtonName), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(w.pane->isVisible());
    ASSERT_TRUE(w.Session().SaveTo(path));
    ASSERT_FALSE(w.Session().IsModified());

    // Each change on its own marks the analysis unsaved; saving makes it saved again.
    const struct {
      const char* what;
      std::function<void()> change;
    } changes[] = {
        {"reference corpus", [&] { w.ChooseReference(reference); }},
        {"table sorted by log-likelihood",
         [&] {
           w.table->scrollTo(w.table->model()->index(0, static_cast<int>(C::kLogLikelihood)));
           w.ClickHeader(w.table->horizontalHeader(), static_cast<int>(C::kLogLikelihood));
         }},
        {"columns hidden",
         [&] {
           // Through the header's menu, as the user does.
           QMenu* menu = w.table->ColumnMenu();
           menu->actions()[static_cast<int>(C::kCValue) - 1]->trigger();
           menu->actions()[static_cast<int>(C::kLength) - 1]->trigger();
         }},
        {"two expressions selected", [&] { w.Select({3, 1}); }},
        {"list sorted by phrase, then by id twice",
         [&] {
           QHeaderView* header = w.list->horizontalHeader();
           w.ClickHeader(header, 2);
           w.ClickHeader(header, 0);
           w.ClickHeader(header, 0);
         }},
    };
    for (const auto& c : changes) {
      SCOPED_TRACE(c.what);
      const View before = ViewOf(w);
      c.change();
      EXPECT_FALSE(ViewOf(w) == before) << "the change did not happen";
      EXPECT_TRUE(w.Session().IsModified());
      ASSERT_TRUE(w.Session().SaveTo(path));
      EXPECT_FALSE(w.Session().IsModified());
    }
    saved = ViewOf(w);
    // What was set up is what the test means to check.
    EXPECT_EQ(saved.tableSortColumn, static_cast<int>(C::kLogLikelihood));
    EXPECT_EQ(saved.selected.size(), 2u);
    EXPECT_EQ(saved.listOrder, KwicOrder::kIdDescending);
    EXPECT_EQ(saved.listStates, (KwicSortState{1, -1, 0}));
    EXPECT_EQ(std::count(saved.shownColumns.begin(), saved.shownColumns.end(), C::kCValue), 0);
    EXPECT_EQ(std::count(saved.shownColumns.begin(), saved.shownColumns.end(), C::kLogRatio), 1);
    EXPECT_TRUE(saved.clearReferenceEnabled);
    // The list shows the selection's occurrence rows: every one holds a selected expression.
    ASSERT_FALSE(saved.listRows.empty());
    for (const RowTexts& row : saved.listRows) {
      EXPECT_TRUE(ToQString(row.phrase) == saved.selected[0] || ToQString(row.phrase) == saved.selected[1]);
    }
  }

  // A new window, as after closing the program, opens the file.
  Window w;
  const View fresh = ViewOf(w);
  EXPECT_FALSE(fresh.paneShown);
  ASSERT_TRUE(w.Session().Open(path));
  ASSERT_TRUE(w.WaitForRun());
  QApplication::processEvents();
  const View reopened = ViewOf(w);
  EXPECT_TRUE(reopened.paneShown);
  EXPECT_EQ(reopened.listOrder, saved.listOrder);
  EXPECT_EQ(reopened.listStates, saved.listStates);
  EXPECT_EQ(reopened.listRows, saved.listRows);
  EXPECT_EQ(reopened.tableSortColumn, saved.tableSortColumn);
  EXPECT_EQ(reopened.tableIndicatorColumn, saved.tableIndicatorColumn);
  EXPECT_EQ(reopened.tableIndicatorOrder, saved.tableIndicatorOrder);
  EXPECT_EQ(reopened.tableCells, saved.tableCells);  // the reference's columns included
  EXPECT_EQ(reopened.selected, saved.selected);
  EXPECT_EQ(reopened.shownColumns, saved.shownColumns);
  EXPECT_TRUE(reopened.clearReferenceEnabled);
  EXPECT_FALSE(w.Session().IsModified());
  if (const QByteArray out = qgetenv("MORIVANE_RESTORE_SCREENSHOT"); !out.isEmpty()) {
    EXPECT_TRUE(w.dlg->grab().save(QString::fromLocal8Bit(out)));
  }

  // Clearing the reference is a change too, and a saved analysis without one opens without.
  w.Action(kClearReferenceActionName)->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(w.Session().IsModified());
  ASSERT_TRUE(w.Session().SaveTo(path));
  Window again;
  again.ChooseReference(reference);
  ASSERT_TRUE(again.Session().SaveTo(files.Path() + QStringLiteral("/other.morivane")));
  ASSERT_TRUE(again.Session().Open(path));
  ASSERT_TRUE(again.WaitForRun());
  QApplication::processEvents();
  EXPECT_FALSE(again.Action(kClearReferenceActionName)->isEnabled());
  EXPECT_EQ(again.TableCells(), w.TableCells());
  EXPECT_FALSE(again.Session().IsModified());
}

TEST(AnalysisRestore, WithTheTableClosedTheListComesBackInItsOrderOverTheRunsRows) {
  TempFiles files;
  const QString path = files.Path() + QStringLiteral("/list.morivane");
  std::vector<RowTexts> rows;
  {
    Window w;
    w.modeCombo->setCurrentIndex(kModeSpaceSeparated);
    w.removeIncludedCheck->setChecked(false);
    w.removeDuplicatesCheck->setChecked(false);
    w.Paste(ToQString(kText));
    w.ClickExtract();
    // Sorted by the left context, then back to ids: the list's last order is by id, descending.
    QHeaderView* header = w.list->horizontalHeader();
    w.ClickHeader(header, 1);
    w.ClickHeader(header, 0);
    w.ClickHeader(header, 0);
    rows = w.ListRows();
    ASSERT_GT(rows.size(), 2u);
    ASSERT_GT(rows.front().id, rows.back().id);
    ASSERT_TRUE(w.Session().SaveTo(path));
  }
  Window w;
  // Whatever the window showed before, the file's view wins: the table closes.
  QTest::mouseClick(w.dlg->findChild<QAbstractButton*>(kExpressionsButtonName), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_TRUE(w.pane->isVisible());
  ASSERT_TRUE(w.Session().SaveTo(files.Path() + QStringLiteral("/other.morivane")));
  ASSERT_TRUE(w.Session().Open(path));
  ASSERT_TRUE(w.WaitForRun());
  QApplication::processEvents();
  EXPECT_FALSE(w.pane->isVisible());
  EXPECT_EQ(w.ListRows(), rows);
  EXPECT_EQ(w.list->SortState(), (KwicSortState{1, 0, -1}));
  EXPECT_FALSE(w.Session().IsModified());
}

// The window's place is the user's, not an analysis's: the next window comes where the last one
// closed, as large (without the expression pane, which a new window does not show), with the
// list's columns as wide, and its Open dialog in the folder and encoding last used.
TEST(WindowPlace, TheNextWindowOpensWhereTheLastClosedWithItsColumnsAndOpenDialogChoices) {
  TempFiles files;
  const QString folder = files.Folder(QStringLiteral("texts"));
  // Shift_JIS bytes of "吾輩は猫である。吾輩は猫である。"
  const QString text = files.Write(QStringLiteral("texts/sjis.txt"),
                                   QByteArray("\x8C\xE1\x94\x79\x82\xCD\x94\x4C\x82\xC5\x82\xA0\x82\xE9\x81\x42"
                                              "\x8C\xE1\x94\x79\x82\xCD\x94\x4C\x82\xC5\x82\xA0\x82\xE9\x81\x42"));
  constexpr int kShiftJisIndex = 4;  // Auto, UTF-8, UTF-16LE, UTF-16BE, Shift_JIS (CP932)
  QRect place;
  std::vector<int> widths;
  {
    Window w;
    const int defaultEncoding =
        [&] {
          int index = -1;
          FileDialogDriver driver([&](QFileDialog& dialog) {
            index = dialog.findChild<QComboBox*>(QLatin1String(kEncodingComboName))->currentIndex();
            dialog.reject();
          });
          w.Action(kOpenActionName)->trigger();
          return index;
        }();
    EXPECT_EQ(defaultEncoding, 0);  // a first window's Open dialog: Auto
    FileDialogDriver driver([&](QFileDialog& dialog) {
      PickWithArrowKeys(dialog, kEncodingComboName, kShiftJisIndex);
      TypeFileName(dialog, text);
    });
    w.Action(kOpenActionName)->trigger();
    ASSERT_TRUE(driver.ran);
    ASSERT_TRUE(w.WaitForRun());
    ASSERT_TRUE(w.LogLines().value(0).contains(QStringLiteral("Shift_JIS")));

    w.dlg->move(37, 41);
    w.dlg->resize(w.dlg->width() + 50, w.dlg->height() + 30);
    w.list->setColumnWidth(1, 260);
    w.list->setColumnWidth(2, 420);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.dlg->pos() == QPoint(37, 41); }, 5000));
    QApplication::processEvents();
    place = w.dlg->geometry();
    widths = {w.list->columnWidth(0), 260, 420};
    // Closed with the pane open: the next window opens without it, at the size before it.
    QTest::mouseClick(w.dlg->findChild<QAbstractButton*>(kExpressionsButtonName), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.dlg->width() > place.width(); }, 5000));
    ASSERT_TRUE(w.Session().SaveTo(files.Path() + QStringLiteral("/w.morivane")));  // nothing to ask
    w.dlg->close();
    ASSERT_FALSE(w.dlg->isVisible());
  }

  // Not the fixture, which forgets everything first: a window as the program makes one.
  CMainDlg next;
  next.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&next));
  QApplication::processEvents();
  EXPECT_EQ(next.geometry(), place);
  const auto* list = next.findChild<CKWICListCtrl*>(QLatin1String(kListName));
  for (int column = 0; column < 3; ++column) EXPECT_EQ(list->columnWidth(column), widths[column]);
  EXPECT_FALSE(next.findChild<CExpressionPane*>(kExpressionPaneName)->isVisible());
  // The controls follow the restored size: the list reaches four pixels short of the right edge.
  EXPECT_EQ(list->geometry().right() + 1, next.width() - 4);
  // The rest is a new window's: both check boxes checked, Japanese, the box's placeholder.
  EXPECT_TRUE(next.findChild<QCheckBox*>(QLatin1String(kRemoveDuplicatesCheckName))->isChecked());
  EXPECT_TRUE(next.findChild<QCheckBox*>(QLatin1String(kRemoveIncludedCheckName))->isChecked());
  EXPECT_EQ(next.findChild<QComboBox*>(QLatin1String(kModeComboName))->currentIndex(), kModeJapanese);
  EXPECT_EQ(next.findChild<CInputBox*>(QLatin1String(kInputBoxName))->toPlainText(),
            ToQString(kPlaceholderText));

  QString shownFolder;
  int shownEncoding = -1;
  FileDialogDriver driver([&](QFileDialog& dialog) {
    shownFolder = dialog.directory().absolutePath();
    shownEncoding = dialog.findChild<QComboBox*>(QLatin1String(kEncodingComboName))->currentIndex();
    dialog.reject();
  });
  next.findChild<QAction*>(QLatin1String(kOpenActionName))->trigger();
  ASSERT_TRUE(driver.ran);
  EXPECT_EQ(shownFolder, QDir(folder).absolutePath());
  EXPECT_EQ(shownEncoding, kShiftJisIndex);
}

}  // namespace
}  // namespace morivane::testing
