#include "column_sort_keys.h"

#include <QAction>
#include <QHeaderView>
#include <QKeySequence>
#include <QMenu>
#include <QTableView>

namespace morivane {

void ClickSortIndicator(QHeaderView& header, int section) {
  // The order Qt's header takes on a mouse click, which it keeps to itself; the tests click the
  // header to hold this to it.
  Qt::SortOrder order = Qt::AscendingOrder;
  if (header.sortIndicatorSection() == section) {
    order = header.sortIndicatorOrder() == Qt::DescendingOrder ? Qt::AscendingOrder
                                                                : Qt::DescendingOrder;
  } else if (const QVariant initial =
                 header.model() != nullptr
                     ? header.model()->headerData(section, header.orientation(),
                                                  Qt::InitialSortOrderRole)
                     : QVariant();
             initial.isValid() && initial.canConvert<int>()) {
    order = static_cast<Qt::SortOrder>(initial.toInt());
  }
  header.setSortIndicator(section, order);
}

CColumnSortKeys::CColumnSortKeys(QTableView& view, std::function<void(int column)> sortBy)
    : QObject(&view), m_view(view), m_sortBy(std::move(sortBy)), m_menu(new QMenu(&view)) {
  m_menu->setTitle(tr("So&rt by"));
  for (int key = 0; key < kKeys; ++key) {
    auto* action = new QAction(this);
    action->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + key)));
    action->setShortcutContext(Qt::WidgetShortcut);
    connect(action, &QAction::triggered, this, [this, key] {
      const int column = m_columns[static_cast<std::size_t>(key)];
      if (column >= 0) m_sortBy(column);
    });
    m_view.addAction(action);
    m_menu->addAction(action);
    m_actions.push_back(action);
  }
  m_columns.assign(kKeys, -1);
  QHeaderView* header = m_view.horizontalHeader();
  // Hiding or showing a column resizes its section to or from nothing.
  connect(header, &QHeaderView::sectionResized, this, &CColumnSortKeys::Refresh);
  connect(header, &QHeaderView::sectionCountChanged, this, &CColumnSortKeys::Refresh);
  connect(header, &QHeaderView::sectionMoved, this, &CColumnSortKeys::Refresh);
  if (QAbstractItemModel* model = m_view.model()) {
    connect(model, &QAbstractItemModel::headerDataChanged, this, &CColumnSortKeys::Refresh);
    connect(model, &QAbstractItemModel::modelReset, this, &CColumnSortKeys::Refresh);
  }
  connect(m_menu, &QMenu::aboutToShow, this, &CColumnSortKeys::Refresh);
  Refresh();
}

void CColumnSortKeys::Refresh() {
  const QHeaderView* header = m_view.horizontalHeader();
  std::size_t key = 0;
  for (int visual = 0; visual < header->count() && key < m_actions.size(); ++visual) {
    const int column = header->logicalIndex(visual);
    if (header->isSectionHidden(column)) continue;
    QString name = m_view.model()->headerData(column, Qt::Horizontal).toString();
    name.replace(QLatin1Char('&'), QLatin1String("&&"));  // a header's text, not a mnemonic
    m_actions[key]->setText(tr("Sort by %1").arg(name));
    m_actions[key]->setVisible(true);
    m_columns[key] = column;
    ++key;
  }
  for (; key < m_actions.size(); ++key) {
    m_actions[key]->setVisible(false);
    m_columns[key] = -1;
  }
}

}  // namespace morivane
