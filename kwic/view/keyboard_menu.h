#pragma once
// The context menu of an item view from the keyboard. The platform turns the Menu key into a
// context-menu event of the focused widget; Shift+F10, the other key for it, arrives as a plain
// key press, which a view turns into the same event with IsContextMenuKey. Either way the menu
// opens over the current item, not wherever the mouse happens to be.

#include <QPoint>

class QAbstractItemView;
class QKeyEvent;

namespace morivane {

// Whether event is Shift+F10.
bool IsContextMenuKey(const QKeyEvent& event);
// Where a keyboard's context menu opens over view, in its viewport's coordinates: inside the
// current item near its top left corner, or the viewport's top left corner with none in view.
QPoint KeyboardMenuPoint(const QAbstractItemView& view);

}  // namespace morivane
