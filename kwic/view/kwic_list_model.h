#pragma once
// CKWICListModel, the result list's table model: it owns the display copy of the row pointers
// (m_displayRows), their sort states (m_sortState) and the three columns, and answers every
// cell from them. Views and delegates only read it; nothing asks a view for a cell's text.
//
// Row lifetime: every row pointer handed to SetRows must stay valid and unchanged until the
// next SetRows, SetColumns or the model's destruction; the model never creates, changes or
// frees a row. A million rows cost one vector of pointers: no item object exists per cell.
// Everything runs on the GUI thread.

#include <QAbstractTableModel>
#include <QString>
#include <optional>
#include <vector>

#include "model/kwic_sort.h"
#include "kwic_row.h"

namespace morivane {

// What the model answers besides Qt's own roles. The field roles describe the row as a whole
// and are answered on every column of it (a filter or a screen reader need not know which
// column paints which field); each text is the field up to its first U+0000, as the list shows
// it, and may hold a lone surrogate where a context window cut a pair apart.
enum KwicListRole : int {
  kKwicIdRole = Qt::UserRole + 1,  // int: the row's id
  kKwicLeftRole,                   // QString: the left context (column 1's text)
  kKwicPhraseRole,                 // QString: the phrase, column 2's first segment
  kKwicRightRole,                  // QString: the right context, column 2's second segment
  kKwicPhrase2Role,                // QString: the second phrase; invalid when the row has none
                                   // (always, from this engine)
  kKwicRight2Role,                 // QString: the second right context (empty from this engine)
  kKwicDocumentRole,               // int: the index of the row's document in its run
};

class CKWICListModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  struct Column {
    QString header;
    Qt::Alignment alignment;
    int width;
  };

  explicit CKWICListModel(QObject* parent = nullptr);

  // One row per entry of m_displayRows; as many columns as SetColumns gave.
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  // Qt::DisplayRole: column 0 the id in decimal, column 1 the left context, column 2 the phrase
  // followed by the right context (and the second phrase and right context when there is a
  // second phrase). Qt::TextAlignmentRole: the column's alignment, vertically at the top.
  // Qt::ToolTipRole and kKwicDocumentRole, on every column, once document names were given:
  // the name of the row's document.
  // The KwicListRole roles on every column. Anything else, and any index outside the table,
  // is an invalid QVariant.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

  // Replaces the columns and drops the rows (the sort states stay).
  void SetColumns(std::vector<Column> columns);
  const std::vector<Column>& Columns() const { return m_columns; }
  // A column's title in another language: the rows, the sort and the widths stay.
  void SetColumnHeader(int column, const QString& header);

  // Replaces m_displayRows by a copy of rows (same pointers, same order) inside a model reset,
  // so every view drops its selection and shows the new count at once. Every pointer must be
  // non-null. The sort states are not touched; the rows are in no applied order (AppliedOrder).
  void SetRows(const std::vector<KwicRow*>& rows);
  // The names of the documents the rows come from, by document index, for the rows' tooltips;
  // empty (the default) for rows of a single text, which get no tooltip. A row whose document
  // has no name gets none either.
  void SetDocumentNames(std::vector<QString> names);
  const std::vector<QString>& DocumentNames() const { return m_documentNames; }

  // Sorts m_displayRows by the column's current state and advances it (see SortRowsByColumn);
  // any column number other than 0 and 1 sorts as column 2. Positions keep their meaning for
  // views: what each position shows changes (dataChanged), so a selection stays on the same
  // positions.
  void SortByColumn(int column);
  // The order a rebuild of the rows comes up in: states (-1, -1, 0), then column 2's sort, so
  // the rows show longest phrase first and the states end at (-1, -1, 1).
  void ResetSortToLongestFirst();

  // The order the rows were last sorted in since they were handed over (SetRows), none while
  // they keep the order they came in: with SortState, what an analysis file keeps of the sort.
  const std::optional<KwicOrder>& AppliedOrder() const { return m_appliedOrder; }
  // Puts back a kept sort: the rows sorted by order (none: left as they are) and the states.
  void RestoreSort(const std::optional<KwicOrder>& order, const KwicSortState& state);

  // The display text of one cell (the text Qt::DisplayRole answers); empty outside the table.
  QString OnGetDispInfo(int item, int subItem) const;

  const std::vector<KwicRow*>& DisplayRows() const { return m_displayRows; }
  const KwicSortState& SortState() const { return m_sortState; }

 private:
  void RowsReordered();

  std::vector<KwicRow*> m_displayRows;
  KwicSortState m_sortState = kKwicSortStateInitial;
  std::optional<KwicOrder> m_appliedOrder;
  std::vector<Column> m_columns;
  std::vector<QString> m_documentNames;
};

}  // namespace morivane
