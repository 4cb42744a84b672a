#pragma once
// CKWICListCtrl, the result list: one line per KwicRow in keyword-in-context form (number, the
// text before the expression right-aligned, the expression in red followed by the text after
// it). It is a virtual list: the table model answers every cell from m_displayRows, so no
// item object exists per row or cell and a million rows cost one vector of pointers.
//
// How a window uses it, in this order:
//   CKWICListCtrl list(parent);
//   list.SetupColumns();                 // once
//   list.SetRows(engine.m_rows);         // for every result set: copies the pointers only
//   list.m_sortState = {-1, -1, 0};      //   optional reset, then
//   list.SortByColumn(2);                //   sort (longest phrase first after that reset)
//   list.SetItemCount(int(engine.m_rows.size()));  // invalidate + set the item count
//   engine.RowsHandedOver();             // the previous set may be freed now
// SetRows and SortByColumn neither redraw nor change the item count: until SetItemCount the
// view keeps showing its previous count (cells past the held rows are blank), exactly as a
// window that has not yet been told. A header click (OnColumnClick) sorts and repaints alone.
//
// Row lifetime: every row pointer handed to SetRows must stay valid and unchanged until the
// next SetRows or the control's destruction; the control never creates, changes or frees a row.
// Everything runs on the GUI thread.

#include <QAbstractTableModel>
#include <QTableView>
#include <QString>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/kwic_sort.h"
#include "kwic_row.h"

class QPainter;

namespace morivane {

class CKWICListCtrl;

// The list's model: its columns come from SetupColumns, its row count is the item count that
// SetItemCount sets, and its only cell text is the ID column's (from OnGetDispInfo).
class CKWICListModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  struct Column {
    QString header;
    Qt::Alignment alignment;
    int width;
  };

  explicit CKWICListModel(const CKWICListCtrl& list, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

  void SetColumns(std::vector<Column> columns);  // also sets the item count to 0
  void SetItemCount(int count);
  // The rows behind unchanged positions were reordered: repaint, keep the selected positions.
  void RowsReordered();

 private:
  const CKWICListCtrl& m_list;
  std::vector<Column> m_columns;
  int m_itemCount = 0;
};

class CKWICListCtrl : public QTableView {
  Q_OBJECT

 public:
  // One code unit's extent in the list's font; (0, 0) marks a unit not yet measured.
  struct CharExtent {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
  };

  explicit CKWICListCtrl(QWidget* parent = nullptr);
  ~CKWICListCtrl() override;

  // Three columns: "ID" (left, 35 px), "共起表現前の文字列" (right, 200 px) and
  // "共起表現後の文字列" (left, 900 px); full-row, multiple selection; no items.
  void SetupColumns();
  // Replaces m_displayRows by a copy of rows (same pointers, same order).
  void SetRows(const std::vector<KwicRow*>& rows);
  // Sorts m_displayRows by the column's current state and advances it (see SortRowsByColumn).
  // Any column number other than 0 and 1 sorts as column 2. Does not repaint.
  void SortByColumn(int column);
  // Sets the number of items the view shows and repaints everything. count must equal
  // m_displayRows.size(); the selection is cleared and the view scrolls to the top.
  void SetItemCount(int count);
  int ItemCount() const;

  // The ID column's text for an item: the decimal id of the row at that position; empty for
  // other sub-items and positions outside the rows.
  QString OnGetDispInfo(int item, int subItem) const;

  // Paints item (a row position) with dc, which must be a painter on the viewport carrying the
  // list's font: backgrounds, id, left context, phrase and right context.
  void DrawItem(QPainter& dc, int item);
  // The extent of one code unit in dc's font, measured the first time the unit is asked for and
  // then served from m_charExtents for the control's whole life (the font must not change).
  CharExtent GetCharExtent(QPainter& dc, char16_t unit);
  // The sum of the cached single-unit widths of text up to its first U+0000. Units outside the
  // Basic Multilingual Plane count as their two surrogates, each measured alone.
  int MeasureText(QPainter& dc, std::u16string_view text);

  // Copies the phrases of the selected rows to the clipboard (see ClipboardText). Qt's
  // clipboard reports no failure to take it, so there is nothing to handle.
  void OnDblClk();

  const std::vector<KwicRow*>& DisplayRows() const { return m_displayRows; }
  const CharExtent& CachedCharExtent(char16_t unit) const { return m_charExtents[unit]; }

  // The window resets these (to {-1, -1, 0}) before sorting a new result set.
  KwicSortState m_sortState = kKwicSortStateInitial;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void OnColumnClick(int column);
  QRect ItemBounds(int item) const;
  QRect SubItemBounds(int item, int subItem) const;
  void DrawSegment(QPainter& dc, const QRect& rect, std::u16string_view text, const QColor& color,
                   Qt::Alignment alignment) const;
  void FitRowHeightToFont();

  std::vector<KwicRow*> m_displayRows;
  std::array<CharExtent, 65536> m_charExtents{};
  CKWICListModel* m_model;
};

}  // namespace morivane
