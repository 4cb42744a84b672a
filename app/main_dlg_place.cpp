// The window's own place between sessions, kept with QSettings: its size and position and the
// widths of the list's columns. Everything else a new window shows (the options, the text, the
// expression pane hidden) starts as it always does, so the size kept is the window's without
// the pane: a window closed with the pane open comes back as large as the pane left it.

#include <QHeaderView>
#include <QSettings>
#include <QVariantList>
#include <algorithm>

#include "expression_pane.h"
#include "main_dlg.h"
#include "view/kwic_list_ctrl.h"

namespace morivane {

namespace {

constexpr char kGeometryKey[] = "window/geometry";
constexpr char kPaneGrowthKey[] = "window/paneGrowth";  // what the open pane added, to take back
constexpr char kListColumnsKey[] = "window/listColumns";

}  // namespace

void CMainDlg::RestorePlace() {
  const QSettings settings;
  const QByteArray geometry = settings.value(QLatin1String(kGeometryKey)).toByteArray();
  if (!geometry.isEmpty() && restoreGeometry(geometry)) {
    // A maximized window keeps the screen's size; its size to return to is restored as saved.
    const QSize growth = settings.value(QLatin1String(kPaneGrowthKey)).toSize();
    if (growth.isValid() && !isMaximized()) {
      resize(std::max(minimumWidth(), width() - growth.width()),
             std::max(minimumHeight(), height() - growth.height()));
    }
    OnSize();  // the controls follow the size before the window first shows
  }
  const QVariantList widths = settings.value(QLatin1String(kListColumnsKey)).toList();
  if (widths.size() == m_list->model()->columnCount()) {
    for (int column = 0; column < widths.size(); ++column) {
      const int width = widths[column].toInt();
      if (width > 0) m_list->setColumnWidth(column, width);
    }
  }
}

void CMainDlg::SavePlace() {
  QSettings settings;
  settings.setValue(QLatin1String(kGeometryKey), saveGeometry());
  settings.setValue(QLatin1String(kPaneGrowthKey),
                    m_expressionPane->isVisible() ? m_paneGrowth : QSize());
  QVariantList widths;
  for (int column = 0; column < m_list->model()->columnCount(); ++column) {
    widths.append(m_list->columnWidth(column));
  }
  settings.setValue(QLatin1String(kListColumnsKey), widths);
}

}  // namespace morivane
