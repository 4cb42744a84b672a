#include "expression_table_view.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>

#include "column_sort_keys.h"
#include "expression_text_delegate.h"
#include "keyboard_menu.h"
#include "qt_text.h"

namespace morivane {

CExpressionTableView::CExpressionTableView(QWidget* parent)
    : QTableView(parent),
      m_model(new CExpressionTableModel(this)),
      m_columnMenu(new QMenu(this)),
      m_sortKeys(nullptr),
      m_contextMenu(new QMenu(this)) {
  setModel(m_model);
  setTabKeyNavigation(false);  // Tab goes on to the next control, not the next cell
  setItemDelegateForColumn(0, new CExpressionTextDelegate(this));
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  setAlternatingRowColors(true);
  // Every row the same height and no row header: a million rows then cost the view nothing.
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  // Every column but the expression takes what its contents need (its title and, as Qt measures,
  // the first thousand rows and those in view: a million rows are never all measured), also a
  // column added later; the expression takes the rest, and a cut one shows whole in its tooltip.
  QHeaderView* header = horizontalHeader();
  header->setHighlightSections(false);
  header->setStretchLastSection(false);
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  // No indicator at first: the rows keep the list's own order until a header is clicked.
  horizontalHeader()->setSortIndicator(-1, Qt::DescendingOrder);
  setSortingEnabled(true);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &CExpressionTableView::ExpressionSelectionChanged);
  connect(m_model, &QAbstractItemModel::modelReset, this,
          &CExpressionTableView::ExpressionSelectionChanged);

  m_columnMenu->setObjectName(QLatin1String(kColumnMenuName));
  m_columnMenu->setTitle(tr("C&olumns"));
  for (int column = 1; column < kExpressionColumnCount; ++column) {
    QAction* action = m_columnMenu->addAction(ColumnMenuText(column));
    action->setCheckable(true);
    action->setChecked(true);
    connect(action, &QAction::toggled, this, [this, column](bool shown) {
      SetColumnHiddenByUser(static_cast<ExpressionColumn>(column), !shown);
    });
  }
  header->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(header, &QWidget::customContextMenuRequested, this, [this, header](const QPoint& at) {
    OfferApplyingColumns();
    m_columnMenu->popup(header->mapToGlobal(at));
  });
  connect(m_model, &QAbstractItemModel::modelReset, this, &CExpressionTableView::ApplyColumnVisibility);
  ApplyColumnVisibility();

  // The table takes Ctrl+C itself (event()); the action only names it, in the menu and in the
  // list of keyboard shortcuts.
  QAction* copy = m_contextMenu->addAction(tr("&Copy"), this, &CExpressionTableView::CopySelection);
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WidgetShortcut);
  addAction(copy);
  m_contextMenu->addSeparator();
  m_sortKeys = new CColumnSortKeys(*this, [header](int column) { ClickSortIndicator(*header, column); });
  m_contextMenu->addMenu(m_sortKeys->Menu());
  m_contextMenu->addMenu(m_columnMenu);
  connect(m_contextMenu, &QMenu::aboutToShow, this, &CExpressionTableView::OfferApplyingColumns);
}

void CExpressionTableView::OfferApplyingColumns() {
  const QList<QAction*> actions = m_columnMenu->actions();
  for (int column = 1; column < kExpressionColumnCount; ++column) {
    actions[column - 1]->setVisible(m_model->ColumnApplies(column));
  }
}

void CExpressionTableView::SetColumnHiddenByUser(ExpressionColumn column, bool hidden) {
  const int c = static_cast<int>(column);
  if (c <= 0 || c >= kExpressionColumnCount) return;
  m_hiddenByUser[static_cast<std::size_t>(c)] = hidden;
  QAction* action = m_columnMenu->actions()[c - 1];
  if (action->isChecked() == hidden) action->setChecked(!hidden);  // calls back with the same
  ApplyColumnVisibility();
}

bool CExpressionTableView::ColumnHiddenByUser(ExpressionColumn column) const {
  const int c = static_cast<int>(column);
  return c > 0 && c < kExpressionColumnCount && m_hiddenByUser[static_cast<std::size_t>(c)];
}

std::vector<ExpressionColumn> CExpressionTableView::ShownColumns() const {
  std::vector<ExpressionColumn> shown;
  const QHeaderView* header = horizontalHeader();
  for (int visual = 0; visual < header->count(); ++visual) {
    const int column = header->logicalIndex(visual);
    if (!isColumnHidden(column)) shown.push_back(static_cast<ExpressionColumn>(column));
  }
  return shown;
}

void CExpressionTableView::SetRangeApplies(bool applies) {
  m_rangeApplies = applies;
  ApplyColumnVisibility();
}

void CExpressionTableView::ApplyColumnVisibility() {
  for (int column = 1; column < kExpressionColumnCount; ++column) {
    const bool show = m_model->ColumnApplies(column) &&
                      (m_rangeApplies || column != static_cast<int>(ExpressionColumn::kRange)) &&
                      !m_hiddenByUser[static_cast<std::size_t>(column)];
    if (isColumnHidden(column) == show) setColumnHidden(column, !show);
  }
  FitExpressionColumn();
}

void CExpressionTableView::FitExpressionColumn() {
  QHeaderView* header = horizontalHeader();
  int numbers = 0;
  for (int column = 1; column < kExpressionColumnCount; ++column) {
    if (!isColumnHidden(column)) numbers += columnWidth(column);
  }
  const int least = fontMetrics().horizontalAdvance(QLatin1Char('x')) * 16;
  const bool stretch = viewport()->width() - numbers >= least;
  if (stretch == (header->sectionResizeMode(0) == QHeaderView::Stretch)) return;
  header->setSectionResizeMode(0, stretch ? QHeaderView::Stretch : QHeaderView::Interactive);
  if (!stretch) setColumnWidth(0, least);
}

void CExpressionTableView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  FitExpressionColumn();
}

void CExpressionTableView::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  if (event->type() != QEvent::LanguageChange) return;
  m_model->Retranslate();
  const QList<QAction*> actions = m_columnMenu->actions();
  for (int column = 1; column < kExpressionColumnCount; ++column) {
    actions[column - 1]->setText(ColumnMenuText(column));
  }
}

QString CExpressionTableView::ColumnMenuText(int column) const {
  // The menu names the columns whose headers are short in full.
  static const char* const kFullNames[] = {"", "", "", "", "", "", "",
                                           QT_TR_NOOP("Reference count"),
                                           QT_TR_NOOP("Log-likelihood"), QT_TR_NOOP("Log Ratio")};
  return *kFullNames[column] ? tr(kFullNames[column])
                             : m_model->headerData(column, Qt::Horizontal).toString();
}

std::vector<std::int32_t> CExpressionTableView::SelectedExpressions() const {
  std::vector<int> rows;
  for (const QItemSelectionRange& range : selectionModel()->selection()) {
    for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(row);
  }
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  std::vector<std::int32_t> expressions;
  expressions.reserve(rows.size());
  for (int row : rows) {
    const std::int32_t e = m_model->ExpressionAt(row);
    if (e >= 0) expressions.push_back(e);
  }
  return expressions;
}

void CExpressionTableView::SelectExpressions(std::span<const std::int32_t> expressions) {
  // One pass over the shown rows, not a search per expression: a saved selection may be long.
  const std::span<const std::int32_t> shown = m_model->Shown();
  std::vector<int> rowOf(m_model->List().size(), -1);
  for (std::size_t row = 0; row < shown.size(); ++row) {
    rowOf[static_cast<std::size_t>(shown[row])] = static_cast<int>(row);
  }
  QItemSelection selection;
  int first = -1;
  for (std::int32_t expression : expressions) {
    if (expression < 0 || static_cast<std::size_t>(expression) >= rowOf.size()) continue;
    const int row = rowOf[static_cast<std::size_t>(expression)];
    if (row < 0) continue;
    selection.select(m_model->index(row, 0), m_model->index(row, kExpressionColumnCount - 1));
    if (first < 0 || row < first) first = row;
  }
  selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  if (first >= 0) {
    selectionModel()->setCurrentIndex(m_model->index(first, 0), QItemSelectionModel::NoUpdate);
    scrollTo(m_model->index(first, 0));
  }
}

void CExpressionTableView::SortBy(int column, Qt::SortOrder order) {
  // The header sorts only when its indicator changes, and it may show the one asked for
  // already: the indicator is set quietly and the model sorts here, once.
  {
    const QSignalBlocker quiet(horizontalHeader());
    horizontalHeader()->setSortIndicator(column, order);
  }
  m_model->sort(column, order);
}

void CExpressionTableView::CopySelection() {
  const std::vector<std::int32_t> selected = SelectedExpressions();
  if (selected.empty()) return;
  const std::u16string text = ExpressionsText(m_model->List(), selected);
  QGuiApplication::clipboard()->setText(ToQString(text));
}

bool CExpressionTableView::event(QEvent* event) {
  // Ctrl+C is the table's own while it has the focus, even where the window has a Copy action
  // with the same shortcut.
  if (event->type() == QEvent::ShortcutOverride &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    event->accept();
    return true;
  }
  return QTableView::event(event);
}

void CExpressionTableView::mouseDoubleClickEvent(QMouseEvent* event) {
  QTableView::mouseDoubleClickEvent(event);
  if (event->button() == Qt::LeftButton) CopySelection();
}

void CExpressionTableView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    CopySelection();
    event->accept();
    return;
  }
  if (IsContextMenuKey(*event)) {
    const QPoint at = KeyboardMenuPoint(*this);
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, viewport()->mapToGlobal(at));
    contextMenuEvent(&menu);
    return;
  }
  QTableView::keyPressEvent(event);
}

void CExpressionTableView::contextMenuEvent(QContextMenuEvent* event) {
  // A keyboard's menu opens over the current row; a click's where the mouse is.
  const QPoint at = event->reason() == QContextMenuEvent::Keyboard
                        ? viewport()->mapToGlobal(KeyboardMenuPoint(*this))
                        : event->globalPos();
  m_contextMenu->popup(at);
  event->accept();
}

}  // namespace morivane
