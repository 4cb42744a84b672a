#pragma once
// CColumnSortKeys, sorting a table view's columns from the keyboard as a click on their headers
// sorts them: Ctrl+1 to Ctrl+9 sort by the first to the ninth column shown, left to right, while
// the view has the focus. The same actions, named after the columns they sort, make the "Sort by"
// menu that the view's context menu offers (the Menu key, Shift+F10), so the keys are written
// next to the columns' names wherever the user looks for them.
//
// The actions follow the columns: a column hidden or shown, a header renamed or new columns
// change which column each key sorts and its action's name. Keys without a shown column are
// invisible actions, which Qt never triggers.

#include <QObject>
#include <functional>
#include <vector>

class QAction;
class QHeaderView;
class QMenu;
class QTableView;

namespace morivane {

// What a click on section of a sortable header does to its sort indicator, done from the
// keyboard: the same section again reverses the order; another one starts with the model's
// Qt::InitialSortOrderRole, else ascending. Setting the indicator sorts a view whose sorting is
// enabled.
void ClickSortIndicator(QHeaderView& header, int section);

class CColumnSortKeys final : public QObject {
  Q_OBJECT

 public:
  static constexpr int kKeys = 9;

  // sortBy(column) does what a click on the header of the logical column does. The actions
  // become view's own (and this object its child); the view must outlive nothing of this.
  CColumnSortKeys(QTableView& view, std::function<void(int column)> sortBy);

  // "Sort by", one entry per shown column (at most kKeys), named after its header.
  QMenu* Menu() const { return m_menu; }
  const std::vector<QAction*>& Actions() const { return m_actions; }
  // Names the actions after the columns shown now; the view's signals call it as they change.
  void Refresh();

 private:
  QTableView& m_view;
  std::function<void(int)> m_sortBy;
  QMenu* m_menu;
  std::vector<QAction*> m_actions;
  std::vector<int> m_columns;  // the logical column each action sorts, -1 for none
};

}  // namespace morivane
