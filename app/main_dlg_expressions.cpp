// The main dialog's expression table: the pane with the filter bar and the table beside the
// list, the dispersion strip under the list, and the context width. The pane starts hidden and
// the list keeps its size: showing the pane makes the window larger by the pane and the strip.
//
// Which rows the list shows beside the table, and the rows a selection needs, are the choice of
// the shown-rows model (view/shown_rows_model.h); the strip paints what that model's choice
// gives. The table reads the engine's text through the expression list, so before a job (which
// runs on the worker thread) the model drops the list (ForgetExpressions) and after it reads the
// run again (UpdateExpressions).

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QInputDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <algorithm>

#include "dialog_units.h"
#include "expression_pane.h"
#include "language_menu.h"
#include "main_dlg.h"
#include "model/context_width.h"
#include "model/expression_export.h"
#include "model/expression_table.h"
#include "view/dispersion_strip.h"
#include "view/expression_table_view.h"
#include "view/kwic_list_ctrl.h"
#include "view/shown_rows_model.h"

namespace morivane {

namespace {

// The button sits in the free space between the Extract button and the combo box, where the
// progress bar shows during a run.
constexpr QRect kExpressionsButtonDu(54, 37, 60, 14);
constexpr int kPaneWidthDu = 200;
constexpr int kGap = 4;

}  // namespace

void CMainDlg::RetranslateExpressionControls() {
  m_expressionsButton->setText(tr("Expressions"));
  m_expressionsButton->setToolTip(tr("Show or hide the expression table (Ctrl+T)"));
  m_viewMenu->setTitle(tr("&View"));
  m_expressionTableAction->setText(tr("&Expression table"));
  m_contextWidthAction->setText(tr("Context &width…"));
  m_boundariesMenu->setTitle(tr("Expressions &stop at"));
  // In the order of Boundaries' values.
  const QString labels[] = {tr("&None"), tr("&Line ends"), tr("&Sentence ends")};
  const QList<QAction*> actions = m_boundariesGroup->actions();
  for (int i = 0; i < actions.size() && i < 3; ++i) actions[i]->setText(labels[i]);
}

void CMainDlg::CreateExpressionControls() {
  const DialogBaseUnits base = DialogBaseUnitsOf(QFontMetrics(font()));
  // A toolbar-style toggle: flat until hovered, and drawn checked the way the platform's style
  // draws a checked tool button, not as a push button stuck down.
  m_expressionsButton = new QToolButton(this);
  m_expressionsButton->setObjectName(QLatin1String(kExpressionsButtonName));
  m_expressionsButton->setGeometry(MapDialogRect(kExpressionsButtonDu, base));
  m_expressionsButton->setCheckable(true);
  m_expressionsButton->setAutoRaise(true);
  m_expressionsButton->setToolButtonStyle(Qt::ToolButtonTextOnly);

  m_expressionPane = new CExpressionPane(this);
  m_expressionPane->hide();
  m_strip = new CDispersionStrip(this);
  m_strip->setObjectName(QLatin1String(kDispersionStripName));
  m_strip->hide();
  m_strip->setAccessibleName(tr("Dispersion"));
  m_strip->setAccessibleDescription(tr("Where the selected expressions occur in each text"));

  m_viewMenu = new QMenu(this);
  m_expressionTableAction = m_viewMenu->addAction(QString());
  m_expressionTableAction->setCheckable(true);
  m_expressionTableAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
  m_contextWidthAction = m_viewMenu->addAction(QString());
  // An extraction option: a new choice runs again, as the inclusion check box does.
  m_boundariesMenu = m_viewMenu->addMenu(QString());
  m_boundariesMenu->setObjectName(QLatin1String(kBoundariesMenuName));
  m_boundariesGroup = new QActionGroup(this);
  for (int boundaries = 0; boundaries < 3; ++boundaries) {
    QAction* action = m_boundariesMenu->addAction(QString());
    action->setCheckable(true);
    m_boundariesGroup->addAction(action);
  }
  m_boundariesGroup->actions().constFirst()->setChecked(true);
  m_viewMenu->addSeparator();
  m_languageMenu = AddLanguageMenu(m_viewMenu, this);
  RetranslateExpressionControls();
  connect(m_boundariesGroup, &QActionGroup::triggered, this, [this] { OnBnClickedRemoveIncluded(); });
  // The shortcuts reach the window wherever the menu is shown, and a right click in the pane
  // offers the menu too.
  addAction(m_expressionTableAction);
  m_expressionPane->setContextMenuPolicy(Qt::ActionsContextMenu);
  m_expressionPane->addActions(m_viewMenu->actions());
  // The table's own menu (the Menu key) ends with them as well.
  m_expressionPane->Table().ContextMenu()->addSeparator();
  m_expressionPane->Table().ContextMenu()->addActions(m_viewMenu->actions());
  connect(m_expressionsButton, &QToolButton::toggled, this, &CMainDlg::ShowExpressionPane);
  connect(m_expressionTableAction, &QAction::toggled, this, &CMainDlg::ShowExpressionPane);
  connect(m_contextWidthAction, &QAction::triggered, this, &CMainDlg::OnContextWidth);
  auto* find = new QAction(tr("Find in the expressions"), this);
  find->setShortcut(QKeySequence::Find);
  addAction(find);
  connect(find, &QAction::triggered, this, [this] {
    ShowExpressionPane(true);
    m_expressionPane->PatternField().setFocus(Qt::ShortcutFocusReason);
    m_expressionPane->PatternField().selectAll();
  });
  // What the list shows beside the table is the shown-rows model's choice; the engine is the
  // job's while one runs.
  m_shownRows = new CShownRowsModel(m_engine, m_list->Model(), m_expressionPane->Table().Model(),
                                    [this] { return m_controller.IsJobRunning(); }, this);
  connect(m_expressionPane, &CExpressionPane::FilterEdited, this,
          &CMainDlg::OnExpressionFilterEdited);
  connect(&m_expressionPane->Table(), &CExpressionTableView::ExpressionSelectionChanged, this,
          [this] { m_shownRows->SetSelection(m_expressionPane->Table().SelectedExpressions()); });
  connect(m_shownRows, &CShownRowsModel::CountsChanged, m_expressionPane, &CExpressionPane::SetCounts);
  connect(m_shownRows, &CShownRowsModel::DispersionChanged, this, &CMainDlg::ShowDispersion);
  connect(m_strip, &CDispersionStrip::TickClicked, this, &CMainDlg::OnTickClicked);
  m_engine.m_noteCandidates = true;  // every run's table shows the C-value
}

void CMainDlg::ShowExpressionPane(bool show) {
  // The button, the action and the pane agree, whichever of them asked.
  m_expressionsButton->setChecked(show);
  m_expressionTableAction->setChecked(show);
  if (show == m_expressionPane->isVisible()) return;
  m_expressionPane->setVisible(show);
  m_strip->setVisible(show);
  if (show) {
    // The window grows by the pane and one bar of the strip; hiding takes back exactly that,
    // so that any number of toggles leaves every control where it was. More bars take their
    // height from the list, never from the window.
    const DialogBaseUnits base = DialogBaseUnitsOf(QFontMetrics(font()));
    m_paneGrowth = QSize(MulDivRound(kPaneWidthDu, base.cx, 4) + kGap,
                         m_strip->minimumSizeHint().height() + kGap);
    ReadRunIntoTable();
    resize(size() + m_paneGrowth);
  } else {
    resize(std::max(minimumWidth(), width() - m_paneGrowth.width()),
           std::max(minimumHeight(), height() - m_paneGrowth.height()));
    m_shownRows->CloseExpressions();
  }
  OnSize();
}

void CMainDlg::ReadRunIntoTable() {
  // The engine holds the last finished run, whose documents these are.
  m_shownRows->ReadRun(m_controller.DocumentNames());
  ScoreExpressionTable();
}

void CMainDlg::ForgetExpressions() {
  m_shownRows->DropExpressions();
  m_strip->SetStrips({});
}

void CMainDlg::UpdateExpressions() {
  m_shownRows->RunRowsShown();
  if (m_expressionPane->isVisible()) ReadRunIntoTable();
}

void CMainDlg::OnExpressionFilterEdited() {
  std::string error;
  m_shownRows->SetFilter(m_expressionPane->Settings(), error);
  m_expressionPane->ShowPatternError(error);
}

void CMainDlg::ShowDispersion() {
  m_strip->SetStrips(m_shownRows->Dispersion(), [this](int row) { return m_shownRows->TickText(row); });
  FitDispersionStrip();
}

void CMainDlg::FitDispersionStrip() {
  // One bar per document: the list gives up or takes back the height the strip's bars need.
  if (!m_expressionPane->isVisible() || m_strip->height() == m_strip->sizeHint().height()) return;
  const QRect list = m_list->geometry();
  m_list->setGeometry(list.x(), list.y(), m_expressionPane->geometry().right() + 1 - list.x(),
                      m_strip->geometry().bottom() + 1 - list.y());
  LayoutExpressionControls();
}

void CMainDlg::OnTickClicked(int row) {
  const int position = m_shownRows->ListPositionOf(row);
  if (position < 0) return;
  m_list->clearSelection();
  m_list->selectRow(position);
  m_list->scrollTo(m_list->model()->index(position, 0), QAbstractItemView::PositionAtCenter);
  m_list->setFocus();
}

void CMainDlg::OnContextWidth() {
  if (m_controller.IsBusy()) return;
  bool ok = false;
  const int width = QInputDialog::getInt(
      this, tr("Context width"),
      tr("Characters before the expression (after it: twice as many):"),
      m_engine.m_contextWidth, kMinContextWidth, kMaxContextWidth, 1, &ok);
  if (!ok || width == m_engine.m_contextWidth) return;
  m_engine.m_contextWidth = width;
  if (!m_controller.HasText()) return;  // no run yet: the next one uses it
  // As the duplicates check box does: only the rows are made again.
  OnBnClickedRemoveDuplicates();
}

Boundaries CMainDlg::ShownBoundaries() const {
  const int index =
      static_cast<int>(m_boundariesGroup->actions().indexOf(m_boundariesGroup->checkedAction()));
  return index == 1 ? Boundaries::kLines : index == 2 ? Boundaries::kSentences : Boundaries::kNone;
}

void CMainDlg::ShowBoundaries(Boundaries boundaries) {
  const int index = boundaries == Boundaries::kLines ? 1 : boundaries == Boundaries::kSentences ? 2 : 0;
  m_boundariesGroup->actions().at(index)->setChecked(true);
}

bool CMainDlg::ExpressionTableHasFocus() const {
  return m_expressionPane->isVisible() && m_expressionPane->Table().hasFocus();
}

std::string CMainDlg::ExportShownExpressions(RowFormat format) const {
  const CExpressionTableView& table = m_expressionPane->Table();
  const CExpressionTableModel& model = table.Model();
  return ExportExpressions(format, model.List(), model.Shown(), table.ShownColumns(), model.Scores());
}

void CMainDlg::LayoutExpressionControls() {
  if (!m_expressionPane->isVisible()) return;
  const DialogBaseUnits base = DialogBaseUnitsOf(QFontMetrics(font()));
  const int paneWidth = MulDivRound(kPaneWidthDu, base.cx, 4);
  const int stripHeight = m_strip->sizeHint().height();
  const QRect full = m_list->geometry();
  const int listWidth = std::max(0, full.width() - paneWidth - kGap);
  const int listHeight = std::max(0, full.height() - stripHeight - kGap);
  m_list->setGeometry(full.x(), full.y(), listWidth, listHeight);
  m_strip->setGeometry(full.x(), full.y() + listHeight + kGap, listWidth, stripHeight);
  m_expressionPane->setGeometry(full.x() + listWidth + kGap, full.y(), std::min(paneWidth, full.width()),
                                full.height());
}

}  // namespace morivane
