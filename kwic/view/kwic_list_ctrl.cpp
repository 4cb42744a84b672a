#include "kwic_list_ctrl.h"

#include <QClipboard>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "model/kwic_text.h"
#include "qt_text.h"

namespace morivane {

namespace {

const QColor kSelectedBackground(195, 220, 252);
const QColor kOddBackground(246, 248, 255);
const QColor kEvenBackground(255, 255, 255);
const QColor kPhraseColour(255, 0, 0);

}  // namespace

// ---------------------------------------------------------------------------------------------
// CKWICListModel

CKWICListModel::CKWICListModel(const CKWICListCtrl& list, QObject* parent)
    : QAbstractTableModel(parent), m_list(list) {}

int CKWICListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : m_itemCount;
}

int CKWICListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant CKWICListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  if (index.column() != 0) return {};  // contexts and phrases are painted, never asked for
  return m_list.OnGetDispInfo(index.row(), index.column());
}

QVariant CKWICListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 ||
      section >= static_cast<int>(m_columns.size())) {
    return {};
  }
  const Column& column = m_columns[section];
  switch (role) {
    case Qt::DisplayRole: return column.header;
    case Qt::TextAlignmentRole: return QVariant::fromValue(column.alignment | Qt::AlignVCenter);
    default: return {};
  }
}

void CKWICListModel::SetColumns(std::vector<Column> columns) {
  beginResetModel();
  m_columns = std::move(columns);
  m_itemCount = 0;
  endResetModel();
}

void CKWICListModel::SetItemCount(int count) {
  beginResetModel();
  m_itemCount = count < 0 ? 0 : count;
  endResetModel();
}

void CKWICListModel::RowsReordered() {
  if (m_itemCount == 0 || m_columns.empty()) return;
  emit dataChanged(index(0, 0), index(m_itemCount - 1, static_cast<int>(m_columns.size()) - 1),
                   {Qt::DisplayRole});
}

// ---------------------------------------------------------------------------------------------
// CKWICListCtrl

CKWICListCtrl::CKWICListCtrl(QWidget* parent)
    : QTableView(parent), m_model(new CKWICListModel(*this, this)) {
  setModel(m_model);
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
}

CKWICListCtrl::~CKWICListCtrl() = default;

void CKWICListCtrl::SetupColumns() {
  setSelectionBehavior(QAbstractItemView::SelectRows);  // full-row selection
  std::vector<CKWICListModel::Column> columns = {
      {QStringLiteral("ID"), Qt::AlignLeft, 35},
      {QStringLiteral("共起表現前の文字列"), Qt::AlignRight, 200},
      {QStringLiteral("共起表現後の文字列"), Qt::AlignLeft, 900},
  };
  std::vector<int> widths;
  for (const CKWICListModel::Column& column : columns) widths.push_back(column.width);
  m_model->SetColumns(std::move(columns));
  for (int c = 0; c < static_cast<int>(widths.size()); ++c) setColumnWidth(c, widths[c]);
}

void CKWICListCtrl::SetRows(const std::vector<KwicRow*>& rows) { m_displayRows = rows; }

void CKWICListCtrl::SortByColumn(int column) {
  SortRowsByColumn(m_displayRows, m_sortState, column);
}

void CKWICListCtrl::SetItemCount(int count) {
  m_model->SetItemCount(count);
  viewport()->update();
}

int CKWICListCtrl::ItemCount() const { return m_model->rowCount(); }

QString CKWICListCtrl::OnGetDispInfo(int item, int subItem) const {
  if (subItem != 0 || item < 0 || static_cast<std::size_t>(item) >= m_displayRows.size()) {
    return {};
  }
  return ToQString(IdText(m_displayRows[item]->id));
}

void CKWICListCtrl::OnColumnClick(int column) {
  SortByColumn(column);
  // Positions keep their selection; only what they show changes.
  m_model->RowsReordered();
  viewport()->update();
}

QRect CKWICListCtrl::ItemBounds(int item) const {
  const QHeaderView* header = horizontalHeader();
  return QRect(header->sectionViewportPosition(0), rowViewportPosition(item), header->length(),
               rowHeight(item));
}

QRect CKWICListCtrl::SubItemBounds(int item, int subItem) const {
  return QRect(columnViewportPosition(subItem), rowViewportPosition(item), columnWidth(subItem),
               rowHeight(item));
}

void CKWICListCtrl::DrawSegment(QPainter& dc, const QRect& rect, std::u16string_view text,
                                const QColor& color, Qt::Alignment alignment) const {
  if (rect.width() <= 0) return;
  // A segment that does not fit keeps its start and ends in an ellipsis at the cell's right
  // edge, right-aligned ones included.
  const QString shown =
      dc.fontMetrics().elidedText(ToQString(UpToFirstNul(text)), Qt::ElideRight, rect.width());
  dc.setPen(color);
  dc.drawText(rect, static_cast<int>(alignment | Qt::AlignTop | Qt::TextSingleLine), shown);
}

void CKWICListCtrl::DrawItem(QPainter& dc, int item) {
  if (m_displayRows.empty()) return;
  if (item < 0 || static_cast<std::size_t>(item) >= m_displayRows.size()) return;
  const KwicRow& row = *m_displayRows[item];

  const QBrush selectedBrush(kSelectedBackground);
  const QBrush oddBrush(kOddBackground);
  const QBrush evenBrush(kEvenBackground);
  const QColor windowText = palette().color(QPalette::WindowText);
  const int columns = horizontalHeader()->count();

  for (int c = 0; c < columns; ++c) {
    if (c > 2) continue;
    const QModelIndex index = m_model->index(item, c);
    if (!index.isValid()) continue;
    const QString itemText = c == 0 ? index.data(Qt::DisplayRole).toString() : QString();

    // Column 0 covers the whole row, so columns the control does not draw show the row's
    // background, and an id wider than its column is cut by column 1's own fill.
    const QRect rect = c == 0 ? ItemBounds(item) : SubItemBounds(item, c);
    const bool selected = selectionModel() != nullptr && selectionModel()->isSelected(index);
    const QBrush& brush = selected ? selectedBrush : (item % 2 != 0 ? oddBrush : evenBrush);
    dc.fillRect(rect, brush);

    if (c == 0) {
      DrawSegment(dc, rect, itemText.toStdU16String(), windowText, Qt::AlignLeft);
    } else if (c == 1) {
      DrawSegment(dc, rect, row.left, windowText, Qt::AlignRight);
    } else {
      // Segments start where the cached widths of the previous ones end, so every row's phrase
      // starts at the same x and the widths of repeated characters are measured once.
      QRect segment = rect;
      DrawSegment(dc, segment, row.phrase, kPhraseColour, Qt::AlignLeft);
      int advance = MeasureText(dc, row.phrase);
      segment.setLeft(segment.left() + advance);
      DrawSegment(dc, segment, row.right, windowText, Qt::AlignLeft);
      if (!row.phrase2.empty()) {
        advance = MeasureText(dc, row.right);
        segment.setLeft(segment.left() + advance);
        DrawSegment(dc, segment, row.phrase2, kPhraseColour, Qt::AlignLeft);
        advance = MeasureText(dc, row.phrase2);
        segment.setLeft(segment.left() + advance);
        DrawSegment(dc, segment, row.right2, windowText, Qt::AlignLeft);
      }
    }
  }
}

CKWICListCtrl::CharExtent CKWICListCtrl::GetCharExtent(QPainter& dc, char16_t unit) {
  CharExtent& extent = m_charExtents[unit];
  if (extent.cx == 0 && extent.cy == 0) {
    const QFontMetrics metrics = dc.fontMetrics();
    extent.cx = metrics.horizontalAdvance(QChar(unit));
    extent.cy = metrics.height();
  }
  return extent;
}

int CKWICListCtrl::MeasureText(QPainter& dc, std::u16string_view text) {
  int width = 0;
  for (char16_t unit : UpToFirstNul(text)) width += GetCharExtent(dc, unit).cx;
  return width;
}

void CKWICListCtrl::OnDblClk() {
  std::vector<int> positions;
  if (const QItemSelectionModel* selection = selectionModel()) {
    // Ranges, not selectedRows(): a select-all of a million rows is one range.
    for (const QItemSelectionRange& range : selection->selection()) {
      for (int r = range.top(); r <= range.bottom(); ++r) positions.push_back(r);
    }
  }
  const std::u16string text = ClipboardText(m_displayRows, std::move(positions));
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(ToQString(text));
}

void CKWICListCtrl::paintEvent(QPaintEvent* event) {
  QPainter dc(viewport());
  const QRect area = event->rect();
  const int first = rowAt(area.top());
  if (first < 0) return;  // only the empty space below the last row needs paint
  int last = rowAt(area.bottom());
  if (last < 0) last = m_model->rowCount() - 1;
  for (int item = first; item <= last; ++item) DrawItem(dc, item);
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
  QTableView::keyPressEvent(event);  // Ctrl+A selects all rows
}

void CKWICListCtrl::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  if (event->type() == QEvent::FontChange) FitRowHeightToFont();
}

void CKWICListCtrl::FitRowHeightToFont() {
  verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 3);
}

}  // namespace morivane
