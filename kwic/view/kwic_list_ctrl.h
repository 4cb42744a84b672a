#pragma once
// CKWICListCtrl, the result list: one line per KwicRow in keyword-in-context form (number, the
// text before the expression right-aligned, the expression in red followed by the text after
// it). Three parts, each with one job:
//   CKWICListModel    (kwic_list_model.h)    owns the display rows and sort states, answers cells;
//   CKWICItemDelegate (kwic_item_delegate.h) paints a cell from what the model answers;
//   CKWICListCtrl     (this file)            the table view: columns, header clicks, selection,
//                                            the copy to the clipboard.
//
// How a window uses it, in this order:
//   CKWICListCtrl list(parent);
//   list.SetupColumns();                 // once
//   list.SetRows(engine.m_rows);         // for every result set: copies the pointers only
//   list.ResetSortToLongestFirst();      //   optional: after a rebuild of the rows
//   list.SetItemCount(int(engine.m_rows.size()));  // scroll to the top, repaint
//   engine.RowsHandedOver();             // the previous set may be freed now
// A header click (OnColumnClick) sorts and repaints alone; from the keyboard Ctrl+1 to Ctrl+3
// do the same (column_sort_keys.h). The context menu (right click, the Menu key, Shift+F10)
// offers Copy, Select All and the sorts.
//
// Row lifetime: every row pointer handed to SetRows, and the text its fields view, must stay
// valid and unchanged until the next SetRows or the control's destruction; the control never
// creates, changes or frees a row.
// Everything runs on the GUI thread.

#include <QTableView>
#include <string_view>
#include <vector>

#include "kwic_item_delegate.h"
#include "kwic_list_model.h"

class QContextMenuEvent;
class QMenu;
class QPainter;

namespace morivane {

class CColumnSortKeys;

class CKWICListCtrl : public QTableView {
  Q_OBJECT

 public:
  using CharExtent = CKWICItemDelegate::CharExtent;

  explicit CKWICListCtrl(QWidget* parent = nullptr);
  ~CKWICListCtrl() override;

  // Three columns: "ID" (left, 35 px), "共起表現前の文字列" (right, 200 px) and
  // "共起表現後の文字列" (left, 900 px); full-row, multiple selection; no rows.
  void SetupColumns();
  // The model's SetRows: the list shows a copy of rows (same pointers, same order) at once,
  // with nothing selected.
  void SetRows(const std::vector<KwicRow*>& rows);
  // The model's SortByColumn. Does not repaint by itself.
  void SortByColumn(int column);
  // The model's ResetSortToLongestFirst: the order the window shows rebuilt rows in.
  void ResetSortToLongestFirst();
  // The window has handed over count rows, which must be the number SetRows was given (the
  // model counts its own rows): the view repaints everything.
  void SetItemCount(int count);
  int ItemCount() const;

  // The delegate's width cache (see CKWICItemDelegate), for painting outside the view.
  CharExtent GetCharExtent(QPainter& dc, char16_t unit);
  int MeasureText(QPainter& dc, std::u16string_view text);
  const CharExtent& CachedCharExtent(char16_t unit) const;

  // Copies the phrases of the selected rows to the clipboard (see ClipboardText). Qt's
  // clipboard reports no failure to take it, so there is nothing to handle.
  void OnDblClk();

  CKWICListModel& Model() { return *m_model; }
  const CKWICListModel& Model() const { return *m_model; }
  const std::vector<KwicRow*>& DisplayRows() const { return m_model->DisplayRows(); }
  const KwicSortState& SortState() const { return m_model->SortState(); }
  // The context menu: Copy (Ctrl+C), Select All (Ctrl+A) and "Sort by" (Ctrl+1 to Ctrl+3).
  QMenu* ContextMenu() const { return m_contextMenu; }

 protected:
  bool event(QEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void OnColumnClick(int column);
  void FitRowHeightToFont();
  // The translated column titles (the ID column's stays "ID"), by column.
  static QString BeforeHeader();
  static QString AfterHeader();

  CKWICListModel* m_model;
  CKWICItemDelegate* m_delegate;
  CColumnSortKeys* m_sortKeys;
  QMenu* m_contextMenu;
};

}  // namespace morivane
