#include "shortcuts_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace morivane {

CShortcutsDialog::CShortcutsDialog(const std::vector<KeyboardShortcut>& shortcuts, QWidget* parent)
    : QDialog(parent), m_table(new QTableWidget(static_cast<int>(shortcuts.size()), 3, this)) {
  setObjectName(QLatin1String(kShortcutsDialogName));
  setWindowTitle(tr("Keyboard Shortcuts"));
  m_table->setObjectName(QLatin1String(kShortcutsTableName));
  m_table->setAccessibleName(tr("Keyboard shortcuts"));
  m_table->setAccessibleDescription(
      tr("One command a row: its shortcut, and the Alt key and letters that reach it"));
  m_table->setHorizontalHeaderLabels({tr("Command"), tr("Shortcut"), tr("Access keys")});
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->setTabKeyNavigation(false);
  m_table->setWordWrap(false);
  m_table->verticalHeader()->hide();
  m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
  for (int row = 0; row < static_cast<int>(shortcuts.size()); ++row) {
    const KeyboardShortcut& s = shortcuts[static_cast<std::size_t>(row)];
    const QString cells[] = {s.command, s.shortcut, s.accessKeys};
    for (int column = 0; column < 3; ++column) {
      m_table->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
  }
  m_table->resizeColumnsToContents();
  m_table->horizontalHeader()->setStretchLastSection(true);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* column = new QVBoxLayout(this);
  column->addWidget(m_table, 1);
  column->addWidget(buttons);

  // Wide enough for every row without a sideways scroll bar, as tall as the screen allows.
  int width = m_table->frameWidth() * 2 + m_table->verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < 3; ++c) width += m_table->columnWidth(c);
  const int height = m_table->horizontalHeader()->height() +
                     m_table->verticalHeader()->length() + m_table->frameWidth() * 2;
  resize(width + 24, std::min(height + 80, 720));
  m_table->setFocus();
}

}  // namespace morivane
