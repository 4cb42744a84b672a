#include "kwic_list_model.h"

#include "model/kwic_text.h"
#include "qt_text.h"

namespace morivane {

namespace {

QString FieldText(std::u16string_view field) { return ToQString(UpToFirstNul(field)); }

}  // namespace

CKWICListModel::CKWICListModel(QObject* parent) : QAbstractTableModel(parent) {}

int CKWICListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_displayRows.size());
}

int CKWICListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant CKWICListModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  const KwicRow& row = *m_displayRows[static_cast<std::size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole: return OnGetDispInfo(index.row(), index.column());
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(m_columns[static_cast<std::size_t>(index.column())].alignment |
                                 Qt::AlignTop);
    case kKwicIdRole: return row.id;
    case kKwicLeftRole: return FieldText(row.left);
    case kKwicPhraseRole: return FieldText(row.phrase);
    case kKwicRightRole: return FieldText(row.right);
    case kKwicPhrase2Role:
      if (row.phrase2.empty()) return {};
      return FieldText(row.phrase2);
    case kKwicRight2Role: return FieldText(row.right2);
    case kKwicDocumentRole: return row.document;
    case Qt::ToolTipRole:
      if (row.document < 0 || static_cast<std::size_t>(row.document) >= m_documentNames.size()) {
        return {};
      }
      return m_documentNames[static_cast<std::size_t>(row.document)];
    default: return {};
  }
}

QVariant CKWICListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 ||
      section >= static_cast<int>(m_columns.size())) {
    return {};
  }
  const Column& column = m_columns[static_cast<std::size_t>(section)];
  switch (role) {
    case Qt::DisplayRole: return column.header;
    case Qt::TextAlignmentRole: return QVariant::fromValue(column.alignment | Qt::AlignVCenter);
    default: return {};
  }
}

void CKWICListModel::SetColumns(std::vector<Column> columns) {
  beginResetModel();
  m_columns = std::move(columns);
  m_displayRows.clear();
  m_appliedOrder.reset();
  endResetModel();
}

void CKWICListModel::SetColumnHeader(int column, const QString& header) {
  if (column < 0 || column >= static_cast<int>(m_columns.size())) return;
  m_columns[static_cast<std::size_t>(column)].header = header;
  emit headerDataChanged(Qt::Horizontal, column, column);
}

void CKWICListModel::SetRows(const std::vector<KwicRow*>& rows) {
  beginResetModel();
  m_displayRows = rows;
  m_appliedOrder.reset();
  endResetModel();
}

void CKWICListModel::SetDocumentNames(std::vector<QString> names) {
  m_documentNames = std::move(names);
  if (m_displayRows.empty() || m_columns.empty()) return;
  emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::ToolTipRole});
}

void CKWICListModel::SortByColumn(int column) {
  if (std::optional<KwicOrder> applied = SortRowsByColumn(m_displayRows, m_sortState, column)) {
    m_appliedOrder = applied;
  }
  RowsReordered();
}

void CKWICListModel::RestoreSort(const std::optional<KwicOrder>& order,
                                 const KwicSortState& state) {
  m_sortState = state;
  if (!order) return;
  SortRows(m_displayRows, *order);
  m_appliedOrder = order;
  RowsReordered();
}

void CKWICListModel::ResetSortToLongestFirst() {
  m_sortState = {-1, -1, 0};
  SortByColumn(2);
}

QString CKWICListModel::OnGetDispInfo(int item, int subItem) const {
  if (item < 0 || static_cast<std::size_t>(item) >= m_displayRows.size()) return {};
  const KwicRow& row = *m_displayRows[static_cast<std::size_t>(item)];
  switch (subItem) {
    case 0: return ToQString(IdText(row.id));
    case 1: return FieldText(row.left);
    case 2: {
      QString text = FieldText(row.phrase) + FieldText(row.right);
      if (!row.phrase2.empty()) text += FieldText(row.phrase2) + FieldText(row.right2);
      return text;
    }
    default: return {};
  }
}

void CKWICListModel::RowsReordered() {
  if (m_displayRows.empty() || m_columns.empty()) return;
  emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

}  // namespace morivane
