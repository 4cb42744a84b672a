#include "keyboard_menu.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <algorithm>

namespace morivane {

bool IsContextMenuKey(const QKeyEvent& event) {
  return event.key() == Qt::Key_F10 &&
         (event.modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
}

QPoint KeyboardMenuPoint(const QAbstractItemView& view) {
  const QRect item = view.visualRect(view.currentIndex());
  const QRect shown = item.intersected(view.viewport()->rect());
  if (shown.isEmpty()) return QPoint(0, 0);
  // A row can be far wider than the view: its left end, where the user reads it.
  return shown.topLeft() + QPoint(std::min(shown.width(), 16) / 2, shown.height() / 2);
}

}  // namespace morivane
