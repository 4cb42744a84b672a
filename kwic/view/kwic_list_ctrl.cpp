#include "kwic_list_ctrl.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include "column_sort_keys.h"
#include "keyboard_menu.h"

#include "model/kwic_text.h"
#include "qt_text.h"

namespace morivane {

CKWICListCtrl::CKWICListCtrl(QWidget* parent)
    : QTableView(parent),
      m_model(new CKWICListModel(this)),
      m_delegate(new CKWICItemDelegate(this)),
      m_sortKeys(nullptr),
      m_contextMenu(new QMenu(this)) {
  setModel(m_model);
  setItemDelegate(m_delegate);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setShowGrid(false);
  setWordWrap(false);
  setTabKeyNavigation(false);
  setSortingEnabled(false);  // sorting is the control's own, by header click
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

  QHeaderView* header = horizontalHeader();
  header->setSectionsClickable(true);
  header->setSectionsMovable(false);
  header->setHighlightSections(false);
  header->setStretchLastSection(false);
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setMinimumSectionSize(1);  // the ID column is narrower than its header's own hint
  connect(header, &QHeaderView::sectionClicked, this, &CKWICListCtrl::OnColumnClick);

  // Fixed row heights keep a million rows as cheap as ten: nothing is measured per row.
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setMinimumSectionSize(1);
  FitRowHeightToFont();

  // The list takes Ctrl+C and Ctrl+A itself (event()); the actions only name them, in the menu
  // and in the list of keyboard shortcuts.
  QAction* copy = m_contextMenu->addAction(tr("&Copy"), this, &CKWICListCtrl::OnDblClk);
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WidgetShortcut);
  QAction* all = m_contextMenu->addAction(tr("Select &All"), this, &QAbstractItemView::selectAll);
  all->setShortcut(QKeySequence::SelectAll);
  all->setShortcutContext(Qt::WidgetShortcut);
  addActions({copy, all});  // the list's own keys, as its menu shows them
  m_contextMenu->addSeparator();
  m_sortKeys = new CColumnSortKeys(*this, [this](int column) { OnColumnClick(column); });
  m_contextMenu->addMenu(m_sortKeys->Menu());
}

CKWICListCtrl::~CKWICListCtrl() = default;

void CKWICListCtrl::SetupColumns() {
  setSelectionBehavior(QAbstractItemView::SelectRows);  // full-row selection
  std::vector<CKWICListModel::Column> columns = {
      {QStringLiteral("ID"), Qt::AlignLeft, 35},
      {BeforeHeader(), Qt::AlignRight, 200},
      {AfterHeader(), Qt::AlignLeft, 900},
  };
  m_model->SetColumns(std::move(columns));
  const std::vector<CKWICListModel::Column>& set = m_model->Columns();
  for (int c = 0; c < static_cast<int>(set.size()); ++c) {
    setColumnWidth(c, set[static_cast<std::size_t>(c)].width);
  }
}

void CKWICListCtrl::SetRows(const std::vector<KwicRow*>& rows) { m_model->SetRows(rows); }

void CKWICListCtrl::SortByColumn(int column) { m_model->SortByColumn(column); }

void CKWICListCtrl::ResetSortToLongestFirst() { m_model->ResetSortToLongestFirst(); }

void CKWICListCtrl::SetItemCount(int count) {
  Q_ASSERT(count == m_model->rowCount());
  (void)count;
  viewport()->update();
}

int CKWICListCtrl::ItemCount() const { return m_model->rowCount(); }

CKWICListCtrl::CharExtent CKWICListCtrl::GetCharExtent(QPainter& dc, char16_t unit) {
  return m_delegate->GetCharExtent(dc, unit);
}

int CKWICListCtrl::MeasureText(QPainter& dc, std::u16string_view text) {
  return m_delegate->MeasureText(dc, text);
}

const CKWICListCtrl::CharExtent& CKWICListCtrl::CachedCharExtent(char16_t unit) const {
  return m_delegate->CachedCharExtent(unit);
}

void CKWICListCtrl::OnColumnClick(int column) {
  // Positions keep their selection; only what they show changes.
  SortByColumn(column);
  viewport()->update();
}

void CKWICListCtrl::OnDblClk() {
  std::vector<int> positions;
  if (const QItemSelectionModel* selection = selectionModel()) {
    // Ranges, not selectedRows(): a select-all of a million rows is one range.
    for (const QItemSelectionRange& range : selection->selection()) {
      for (int r = range.top(); r <= range.bottom(); ++r) positions.push_back(r);
    }
  }
  const std::u16string text = ClipboardText(DisplayRows(), std::move(positions));
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(ToQString(text));
}

bool CKWICListCtrl::event(QEvent* event) {
  // Ctrl+C and Ctrl+A are the list's own keys (keyPressEvent) even where a window's menu has
  // the same shortcuts: taking the override keeps the key from triggering the menu's action.
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll)) {
      event->accept();
      return true;
    }
  }
  return QTableView::event(event);
}

void CKWICListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
  QTableView::mouseDoubleClickEvent(event);
  // Anywhere in the list, on a row or not: the copy always takes the whole selection.
  if (event->button() == Qt::LeftButton) OnDblClk();
}

void CKWICListCtrl::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    OnDblClk();
    event->accept();
    return;
  }
  if (IsContextMenuKey(*event)) {
    const QPoint at = KeyboardMenuPoint(*this);
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, viewport()->mapToGlobal(at));
    contextMenuEvent(&menu);
    return;
  }
  QTableView::keyPressEvent(event);  // Ctrl+A selects all rows
}

void CKWICListCtrl::contextMenuEvent(QContextMenuEvent* event) {
  // A keyboard's menu opens over the current row; a click's where the mouse is.
  const QPoint at = event->reason() == QContextMenuEvent::Keyboard
                        ? viewport()->mapToGlobal(KeyboardMenuPoint(*this))
                        : event->globalPos();
  m_contextMenu->popup(at);
  event->accept();
}

void CKWICListCtrl::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  if (event->type() == QEvent::FontChange) FitRowHeightToFont();
  if (event->type() == QEvent::LanguageChange && m_model->Columns().size() == 3) {
    m_model->SetColumnHeader(1, BeforeHeader());
    m_model->SetColumnHeader(2, AfterHeader());
  }
}

QString CKWICListCtrl::BeforeHeader() { return tr("共起表現前の文字列"); }
QString CKWICListCtrl::AfterHeader() { return tr("共起表現後の文字列"); }

void CKWICListCtrl::FitRowHeightToFont() {
  verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 3);
}

}  // namespace morivane
