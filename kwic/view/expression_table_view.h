#pragma once
// CExpressionTableView, the expression table: a virtual table over CExpressionTableModel,
// sortable by a click on any column's header (a second click reverses), with several rows
// selectable. Double-click and Ctrl+C copy the selected expressions, one per line, top to
// bottom, with their real characters (the expression column shows blanks at an expression's
// edges as lighter marks, CExpressionTextDelegate). SelectionChanged tells which expressions
// are selected.
//
// A column shows when the model says it applies (the measures need scores, DP several
// documents, the keyness columns a reference) and the user has not hidden it: a right click on
// the header offers every column but the expression's to hide or show again. A column the user
// hid stays hidden through new lists, new scores and new runs until the user shows it.
//
// From the keyboard: Tab leaves the table (arrows move in it), Ctrl+1 to Ctrl+9 sort by the
// shown columns as a header click does (column_sort_keys.h), and the context menu (right click,
// the Menu key, Shift+F10) offers Copy, "Sort by" and the header's menu of columns, followed by
// whatever the window adds to ContextMenu().

#include <QTableView>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "expression_table_model.h"

class QContextMenuEvent;
class QMenu;

namespace morivane {

class CColumnSortKeys;

inline constexpr char kColumnMenuName[] = "columnMenu";

class CExpressionTableView final : public QTableView {
  Q_OBJECT

 public:
  explicit CExpressionTableView(QWidget* parent = nullptr);

  CExpressionTableModel& Model() { return *m_model; }
  const CExpressionTableModel& Model() const { return *m_model; }
  // The list indices of the selected rows, top to bottom.
  std::vector<std::int32_t> SelectedExpressions() const;
  // Puts the selected expressions on the clipboard; nothing when none is selected.
  void CopySelection();
  // Selects the shown rows of the given list indices, in one change of the selection (one
  // ExpressionSelectionChanged), and scrolls to the first; indices not shown are left out.
  void SelectExpressions(std::span<const std::int32_t> expressions);
  // Orders the rows by column (-1: the list's own order, no indicator) as a header click would,
  // and shows the header's indicator to match.
  void SortBy(int column, Qt::SortOrder order);

  // The user's choice for a column (the header menu's); the expression's column always shows.
  void SetColumnHiddenByUser(ExpressionColumn column, bool hidden);
  // Whether the Range column says anything: false for a single text, whose every expression has
  // a range of 1; the column then stays hidden whatever else shows.
  void SetRangeApplies(bool applies);
  bool ColumnHiddenByUser(ExpressionColumn column) const;
  // The columns shown, left to right: what Save rows as… writes.
  std::vector<ExpressionColumn> ShownColumns() const;
  // The header's menu, one checkable action per column but the expression's (checked: shown).
  QMenu* ColumnMenu() const { return m_columnMenu; }
  // The table's context menu; a caller may add its own entries at the end.
  QMenu* ContextMenu() const { return m_contextMenu; }

 signals:
  void ExpressionSelectionChanged();

 protected:
  bool event(QEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Hides what does not apply or the user hid; shows the rest.
  void ApplyColumnVisibility();
  // The expression takes the width the numbers leave, but never less than a few words: with
  // many columns the table scrolls sideways instead.
  void FitExpressionColumn();
  // Offers in the column menu only the columns that apply.
  void OfferApplyingColumns();
  // The header menu's entry for a column (1 to kExpressionColumnCount - 1).
  QString ColumnMenuText(int column) const;
  bool m_rangeApplies = true;

  CExpressionTableModel* m_model;
  std::array<bool, kExpressionColumnCount> m_hiddenByUser{};
  QMenu* m_columnMenu;
  CColumnSortKeys* m_sortKeys;
  QMenu* m_contextMenu;
};

}  // namespace morivane
