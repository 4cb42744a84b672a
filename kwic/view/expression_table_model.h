#pragma once
// CExpressionTableModel, the expression table's model: a virtual table (expression, frequency,
// range, length, then the ranking measures: C-value, ARF, DP, reference count, log-likelihood,
// Log Ratio; the columns of ExpressionColumn) over an ExpressionList and its scores. It holds
// one vector of list indices, the rows shown (the list's order or a column's, those the filter
// passes), and answers each cell from the list and the scores, so a million expressions cost four
// bytes each here.
//
// A measure's cell shows its value rounded (ToolTipRole: the exact value, the shortest decimal
// that reads back to it); a measure that does not apply is an empty cell and sorts last either
// way. ColumnApplies says which measures the scores have at all (DP with two documents or more,
// the keyness columns with a reference); the view hides the others.
//
// The list is shared with whoever made it; SetList replaces it and must be called again before
// the engine the list reads from runs again (the texts are views into the engine's text).
// Everything runs on the GUI thread.

#include <QAbstractTableModel>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "expression_list.h"
#include "model/expression_scores.h"
#include "model/expression_table.h"

namespace morivane {

// Column 0 answers Qt::DisplayRole with the expression as shown (ShowExpression,
// model/expression_display.h: blanks at its edges as marks), Qt::ToolTipRole with its real
// text, and these two roles with how many units at the start and at the end of the shown text
// are such marks, for the delegate to paint them lighter. Copies and exports read the list.
inline constexpr int kLeadingMarksRole = Qt::UserRole + 1;
inline constexpr int kTrailingMarksRole = Qt::UserRole + 2;

class CExpressionTableModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit CExpressionTableModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  // column -1 (no sort indicator) is the list's own order.
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  // A new list, every expression passing, in the list's order (any column sort is dropped), and
  // no scores.
  void SetList(std::shared_ptr<const ExpressionList> list);
  // The measures of the list's expressions (ScoreExpressions over this list), or null for none;
  // the order and the filter stay.
  void SetScores(std::shared_ptr<const ExpressionScores> scores);
  const ExpressionScores* Scores() const { return m_scores.get(); }
  bool ColumnApplies(int column) const;
  // One flag per expression of the list (1 shown); the current order stays.
  void SetPassing(std::vector<std::uint8_t> passing);
  // The headers and their tooltips are read in the current language: views read them again.
  void Retranslate();

  // The column the rows are ordered by (-1: the list's own order) and its direction.
  int SortColumn() const { return m_sortColumn; }
  bool SortAscending() const { return m_ascending; }

  const ExpressionList& List() const { return *m_list; }
  const std::vector<std::uint8_t>& Passing() const { return m_passing; }
  // The list index of each shown row, top to bottom.
  std::span<const std::int32_t> Shown() const { return m_shown; }
  // The list index of a shown row, or -1 outside.
  std::int32_t ExpressionAt(int row) const;
  // The shown row of a list index, or -1 when it is not shown.
  int RowOf(std::int32_t expression) const;

 private:
  void Refill();

  std::shared_ptr<const ExpressionList> m_list;
  std::shared_ptr<const ExpressionScores> m_scores;
  // The column the order follows and its direction (-1: the list's own order), so that new
  // scores can sort again by a measure.
  int m_sortColumn = -1;
  bool m_ascending = true;
  std::vector<std::uint8_t> m_passing;
  std::vector<std::int32_t> m_order;  // every index, in the current order
  std::vector<std::int32_t> m_shown;  // the passing ones of m_order
};

}  // namespace morivane
