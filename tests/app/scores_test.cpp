// The expression table's ranking measures on a real X server: which columns show (C-value and
// ARF always, DP for several documents, keyness once File ▸ Reference corpus… has set a
// reference), their values against the command line's on the same inputs, sorting by them, the
// user's hidden columns, clearing the reference, and a reference that cannot be read.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <map>
#include <string>
#include <vector>

#include "dialog_testing.h"
#include "expression_pane.h"
#include "file_dialogs.h"
#include "main_menu.h"
#include "view/expression_table_view.h"
#include "window_reference.h"

namespace morivane {
namespace {

using testing::Dialog;
using testing::ToQString;
using testing::ToU16;
using testing::TypeFileName;
using C = ExpressionColumn;

constexpr char kText[] =
    "the cat sat on the mat and the cat ran to the dog and a dog sat on the mat and the cat ran "
    "to the cat and a dog ran ";
constexpr char kOther[] = "and the dog sat on the cat and a dog ran to the mat ";
constexpr char kReference[] = "the dog and the cat. a dog ran to the mat. the dog sat on a dog";

struct Table : Dialog {
  Table() {
    table = dlg->findChild<CExpressionTableView*>(kExpressionTableName);
    EXPECT_NE(table, nullptr);
    modeCombo->setCurrentIndex(kModeSpaceSeparated);
    removeIncludedCheck->setChecked(false);
    QTest::mouseClick(dlg->findChild<QAbstractButton*>(kExpressionsButtonName), Qt::LeftButton);
    QApplication::processEvents();
  }
  QAction* Action(const char* name) const { return dlg->findChild<QAction*>(QLatin1String(name)); }
  std::vector<int> Shown() const {
    std::vector<int> columns;
    for (C c : table->ShownColumns()) columns.push_back(static_cast<int>(c));
    return columns;
  }
  // Each expression's cells as exact texts (the tooltips), keyed by the expression.
  std::map<std::string, std::vector<std::string>> Cells() const {
    std::map<std::string, std::vector<std::string>> cells;
    const QAbstractItemModel* model = table->model();
    for (int row = 0; row < model->rowCount(); ++row) {
      std::vector<std::string>& out = cells[model->index(row, 0).data(Qt::ToolTipRole).toString().toStdString()];
      for (int column = 0; column < kExpressionColumnCount; ++column) {
        out.push_back(model->index(row, column).data(Qt::ToolTipRole).toString().toStdString());
      }
    }
    return cells;
  }
  // Sets the reference through the menu and the real Open dialog.
  void ChooseReference(const QString& path) {
    testing::FileDialogDriver driver([&](QFileDialog& dialog) {
      EXPECT_EQ(dialog.windowTitle(), QLatin1String(kReferenceDialogTitle));
      EXPECT_EQ(dialog.objectName(), QLatin1String(kOpenFilesDialogName));  // the Open dialog
      TypeFileName(dialog, path);
    });
    Action(kReferenceActionName)->trigger();
    EXPECT_TRUE(driver.ran);
    QApplication::processEvents();
  }
  void ClickHeader(int section) {
    QHeaderView* header = table->horizontalHeader();
    const int x = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
  }

  CExpressionTableView* table;
};

// The command line's --expressions --scores for the same inputs, keyed by expression: the same
// ten fields, the empty ones where a measure does not apply.
std::map<std::string, std::vector<std::string>> CliCells(const QStringList& files, const QString& reference,
                                                        const QString& boundaries = QStringLiteral("none")) {
  QProcess cli;
  QStringList args = {"-q", "-m", "space", "--keep-included", "--expressions", "--scores",
                      "--boundaries", boundaries};
  if (!reference.isEmpty()) args << "--reference" << reference;
  args += files;
  cli.start(QStringLiteral(MORIVANE_CLI_PATH), args);
  EXPECT_TRUE(cli.waitForFinished(20000));
  std::map<std::string, std::vector<std::string>> cells;
  for (const QString& line : QString::fromUtf8(cli.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
    std::vector<std::string> fields;
    for (const QString& field : line.split('\t')) fields.push_back(field.toStdString());
    cells[fields[0]] = fields;
  }
  return cells;
}

TEST(Scores, ColumnsValuesAndSortingFollowTheRunAndTheReference) {
  testing::TempFiles files;
  const QString input = files.Write(QStringLiteral("in.txt"), QByteArray(kText));
  const QString reference = files.Write(QStringLiteral("reference.txt"), QByteArray(kReference));
  Table d;
  d.Paste(QString::fromUtf8(kText));
  d.ClickExtract();
  // One text, no reference: the list's four and C-value, ARF.
  EXPECT_EQ(d.Shown(), (std::vector<int>{0, 1, 3, 4, 5}));
  EXPECT_FALSE(d.Action(kClearReferenceActionName)->isEnabled());
  EXPECT_EQ(d.Cells(), CliCells({input}, {}));

  d.ChooseReference(reference);
  EXPECT_EQ(d.Shown(), (std::vector<int>{0, 1, 3, 4, 5, 7, 8, 9}));
  EXPECT_TRUE(d.Action(kClearReferenceActionName)->isEnabled());
  EXPECT_TRUE(d.LogLines().last().startsWith(QStringLiteral("reference.txt")));
  const auto withReference = d.Cells();
  EXPECT_EQ(withReference, CliCells({input}, reference));

  // Sorting by a measure: a click, and a second click reverses.
  const int logLikelihood = static_cast<int>(C::kLogLikelihood);
  for (int click = 0; click < 2; ++click) {
    d.ClickHeader(logLikelihood);
    std::vector<double> values;
    for (int row = 0; row < d.table->model()->rowCount(); ++row) {
      values.push_back(d.table->model()->index(row, logLikelihood).data(Qt::ToolTipRole).toString().toDouble());
    }
    const bool ascending = d.table->horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder;
    EXPECT_TRUE(ascending ? std::is_sorted(values.begin(), values.end())
                          : std::is_sorted(values.rbegin(), values.rend()));
    EXPECT_NE(values.front(), values.back());
  }

  // The user hides ARF from the header's menu; it stays hidden through a new run, and clearing
  // the reference hides the keyness columns but shows nothing the user hid.
  QAction* arf = d.table->ColumnMenu()->actions()[static_cast<int>(C::kArf) - 1];
  arf->setChecked(false);
  EXPECT_EQ(d.Shown(), (std::vector<int>{0, 1, 3, 4, 7, 8, 9}));
  d.ClickExtract();
  EXPECT_EQ(d.Shown(), (std::vector<int>{0, 1, 3, 4, 7, 8, 9}));
  EXPECT_EQ(d.Cells(), withReference);  // the reference stays for every run
  d.Action(kClearReferenceActionName)->trigger();
  EXPECT_EQ(d.Shown(), (std::vector<int>{0, 1, 3, 4}));
  EXPECT_FALSE(d.Action(kClearReferenceActionName)->isEnabled());
  arf->setChecked(true);
  EXPECT_EQ(d.Shown(), (std::vector<int>{0, 1, 3, 4, 5}));
}

// View ▸ Expressions stop at reaches the reference too: under Line ends its "the red fox " that
// runs across a line end no longer counts, as the command line's --boundaries lines counts it.
TEST(Scores, TheReferenceIsCutWhereTheRunIs) {
  testing::TempFiles files;
  const QString input = files.Write(QStringLiteral("in.txt"), QByteArray("the red fox\nthe red fox\n"));
  const QString reference = files.Write(QStringLiteral("reference.txt"), QByteArray("the red\nfox the red fox\n"));
  Table d;
  d.Paste(QStringLiteral("the red fox\nthe red fox\n"));
  d.ClickExtract();
  d.ChooseReference(reference);
  const int referenceCount = static_cast<int>(C::kReferenceCount);
  EXPECT_EQ(d.Cells().at("the red fox ")[referenceCount], "2");
  EXPECT_EQ(d.Cells(), CliCells({input}, reference));

  auto* menu = d.dlg->findChild<QMenu*>(QLatin1String(kBoundariesMenuName));
  ASSERT_NE(menu, nullptr);
  menu->actions()[1]->trigger();  // Line ends
  ASSERT_TRUE(d.WaitForRun());
  QApplication::processEvents();
  EXPECT_EQ(d.Cells().at("the red fox ")[referenceCount], "1");
  EXPECT_EQ(d.Cells(), CliCells({input}, reference, QStringLiteral("lines")));
}

TEST(Scores, SeveralDocumentsShowDispersion) {
  testing::TempFiles files;
  const QString first = files.Write(QStringLiteral("first.txt"), QByteArray(kText));
  const QString second = files.Write(QStringLiteral("second.txt"), QByteArray(kOther));
  Table d;
  testing::FileDialogDriver driver([&](QFileDialog& dialog) {
    dialog.setDirectory(files.Path());
    TypeFileName(dialog, QStringLiteral("\"first.txt\" \"second.txt\""));
  });
  d.Action(kOpenActionName)->trigger();
  ASSERT_TRUE(driver.ran);
  ASSERT_TRUE(d.WaitForRun());
  QApplication::processEvents();
  EXPECT_EQ(d.Shown(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(d.Cells(), CliCells({first, second}, {}));
}

TEST(Scores, AReferenceThatCannotBeReadChangesNothing) {
  testing::TempFiles files;
  const QString reference = files.Write(QStringLiteral("reference.txt"), QByteArray(kReference));
  const QString empty = files.Write(QStringLiteral("empty.txt"), QByteArray());
  Table d;
  d.Paste(QString::fromUtf8(kText));
  d.ClickExtract();
  d.ChooseReference(reference);
  const auto before = d.Cells();
  testing::MessageBoxCloser closer;
  d.ChooseReference(empty);
  ASSERT_EQ(closer.seen.size(), 1u);
  EXPECT_EQ(closer.seen[0].caption, QStringLiteral("読み込み失敗"));
  EXPECT_TRUE(closer.seen[0].text.endsWith(QStringLiteral("the reference corpus holds no text")));
  EXPECT_EQ(d.Cells(), before);
  EXPECT_EQ(d.Shown(), (std::vector<int>{0, 1, 3, 4, 5, 7, 8, 9}));
}

}  // namespace
}  // namespace morivane
