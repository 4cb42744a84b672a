#include "expression_table_model.h"

#include <algorithm>
#include <cmath>

#include "model/expression_display.h"
#include "model/expression_export.h"
#include "qt_text.h"

namespace morivane {

CExpressionTableModel::CExpressionTableModel(QObject* parent)
    : QAbstractTableModel(parent), m_list(std::make_shared<ExpressionList>()) {}

int CExpressionTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_shown.size());
}

int CExpressionTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kExpressionColumnCount;
}

bool CExpressionTableModel::ColumnApplies(int column) const {
  switch (static_cast<ExpressionColumn>(column)) {
    case ExpressionColumn::kExpression:
    case ExpressionColumn::kFrequency:
    case ExpressionColumn::kRange:
    case ExpressionColumn::kLength: return true;
    case ExpressionColumn::kCValue:
    case ExpressionColumn::kArf: return m_scores != nullptr;
    case ExpressionColumn::kDpNorm: return m_scores && m_scores->hasDispersion;
    case ExpressionColumn::kReferenceCount:
    case ExpressionColumn::kLogLikelihood:
    case ExpressionColumn::kLogRatio: return m_scores && m_scores->hasReference;
  }
  return false;
}

namespace {

QString Exact(double value) {
  std::string digits;
  AppendExactNumber(digits, value);
  return QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size()));
}

// A measure's cell: rounded for reading (DP, between 0 and 1, to three places), exact in the
// tooltip; nothing where the measure does not apply.
QVariant MeasureCell(const ExpressionScores& scores, ExpressionColumn column, std::size_t i, int role) {
  if (column == ExpressionColumn::kReferenceCount) {
    if (i >= scores.referenceCount.size()) return {};
    return QVariant::fromValue(static_cast<qlonglong>(scores.referenceCount[i]));
  }
  const std::vector<double>* values = MeasureValues(scores, column);
  if (values == nullptr) return {};
  if (i >= values->size() || !std::isfinite((*values)[i])) return {};
  const double value = (*values)[i];
  if (role == Qt::ToolTipRole) return Exact(value);
  return QString::number(value, 'f', column == ExpressionColumn::kDpNorm ? 3 : 2);
}

}  // namespace

QVariant CExpressionTableModel::data(const QModelIndex& index, int role) const {
  const std::int32_t i = ExpressionAt(index.row());
  if (i < 0 || index.column() < 0 || index.column() >= kExpressionColumnCount) return {};
  const Expression& e = m_list->expressions[static_cast<std::size_t>(i)];
  if (role == Qt::TextAlignmentRole) {
    return QVariant::fromValue(Qt::AlignVCenter |
                               (index.column() == 0 ? Qt::AlignLeft : Qt::AlignRight));
  }
  if (index.column() == 0 && (role == kLeadingMarksRole || role == kTrailingMarksRole)) {
    const ShownExpression shown = ShowExpression(m_list->Text(static_cast<std::size_t>(i)));
    return role == kLeadingMarksRole ? shown.leadingMarks : shown.trailingMarks;
  }
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  switch (static_cast<ExpressionColumn>(index.column())) {
    case ExpressionColumn::kExpression: {
      const std::u16string_view text = m_list->Text(static_cast<std::size_t>(i));
      if (role == Qt::ToolTipRole) return ToQString(text);
      return ToQString(ShowExpression(text).text);
    }
    case ExpressionColumn::kFrequency: return e.frequency;
    case ExpressionColumn::kRange: return e.range;
    case ExpressionColumn::kLength: return e.length;
    default:
      return m_scores ? MeasureCell(*m_scores, static_cast<ExpressionColumn>(index.column()),
                                    static_cast<std::size_t>(i), role)
                      : QVariant();
  }
}

QVariant CExpressionTableModel::headerData(int section, Qt::Orientation orientation,
                                           int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::ToolTipRole) {
    // The measures' headers are short, for a narrow pane; what each measures is said here.
    switch (section) {
      case 4: return tr("C-value: termhood (Frantzi, Ananiadou & Mima 2000)");
      case 5: return tr("ARF: average reduced frequency, bursts counted as fewer (Savický & Hlaváčová 2002)");
      case 6: return tr("DP: 0 spread as evenly as the documents, 1 all in the smallest (Gries 2008)");
      case 7: return tr("Occurrences in the reference corpus");
      case 8: return tr("Log-likelihood G² against the reference corpus, negative where rarer than there (Rayson & Garside 2000)");
      case 9: return tr("Log Ratio: binary log of the relative frequencies' ratio, here to the reference corpus (Hardie 2014)");
      default: return {};
    }
  }
  if (role != Qt::DisplayRole) return {};
  switch (section) {
    case 0: return tr("Expression");
    case 1: return tr("Frequency");
    case 2: return tr("Range");
    case 3: return tr("Length");
    case 4: return tr("C-value");
    case 5: return tr("ARF");
    case 6: return tr("DP");
    case 7: return tr("Ref.");
    case 8: return tr("LL");
    case 9: return tr("LR");
    default: return {};
  }
}

void CExpressionTableModel::sort(int column, Qt::SortOrder order) {
  beginResetModel();
  m_sortColumn = column >= 0 && column < kExpressionColumnCount ? column : -1;
  m_ascending = order == Qt::AscendingOrder;
  if (m_sortColumn < 0) {
    m_order.resize(m_list->size());
    for (std::size_t i = 0; i < m_order.size(); ++i) m_order[i] = static_cast<std::int32_t>(i);
  } else if (m_scores) {
    m_order = SortedExpressions(*m_list, *m_scores, static_cast<ExpressionColumn>(column), m_ascending);
  } else {
    m_order = SortedExpressions(*m_list, static_cast<ExpressionColumn>(column), m_ascending);
  }
  m_shown = PassingExpressions(m_order, m_passing);
  endResetModel();
}

void CExpressionTableModel::SetList(std::shared_ptr<const ExpressionList> list) {
  beginResetModel();
  m_list = list ? std::move(list) : std::make_shared<ExpressionList>();
  m_scores.reset();
  m_sortColumn = -1;
  m_passing.assign(m_list->size(), 1);
  m_order.resize(m_list->size());
  for (std::size_t i = 0; i < m_order.size(); ++i) m_order[i] = static_cast<std::int32_t>(i);
  m_shown = m_order;
  endResetModel();
}

void CExpressionTableModel::SetScores(std::shared_ptr<const ExpressionScores> scores) {
  if (scores && scores->arf.size() != m_list->size()) return;
  m_scores = std::move(scores);
  // A measure's order follows the new values; the other columns' orders do not change.
  if (m_sortColumn >= kListColumnCount) {
    sort(m_sortColumn, m_ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    return;
  }
  beginResetModel();
  endResetModel();
}

void CExpressionTableModel::Retranslate() {
  emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void CExpressionTableModel::SetPassing(std::vector<std::uint8_t> passing) {
  if (passing.size() != m_list->size()) return;
  beginResetModel();
  m_passing = std::move(passing);
  m_shown = PassingExpressions(m_order, m_passing);
  endResetModel();
}

std::int32_t CExpressionTableModel::ExpressionAt(int row) const {
  return row >= 0 && static_cast<std::size_t>(row) < m_shown.size() ? m_shown[static_cast<std::size_t>(row)] : -1;
}

int CExpressionTableModel::RowOf(std::int32_t expression) const {
  const auto it = std::find(m_shown.begin(), m_shown.end(), expression);
  return it == m_shown.end() ? -1 : static_cast<int>(it - m_shown.begin());
}

}  // namespace morivane
