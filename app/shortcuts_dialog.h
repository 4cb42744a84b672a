#pragma once
// CShortcutsDialog, Help ▸ Keyboard Shortcuts: a table of the window's keyboard shortcuts as
// KeyboardShortcutsOf (keyboard_shortcuts.h) reads them when the dialog opens, one command a
// row, with its shortcut and its access keys. Read-only; Close and Esc close it.

#include <QDialog>
#include <vector>

#include "keyboard_shortcuts.h"

class QTableWidget;

namespace morivane {

inline constexpr char kShortcutsDialogName[] = "shortcutsDialog";
inline constexpr char kShortcutsTableName[] = "shortcutsTable";

class CShortcutsDialog final : public QDialog {
  Q_OBJECT

 public:
  CShortcutsDialog(const std::vector<KeyboardShortcut>& shortcuts, QWidget* parent);

  QTableWidget& Table() { return *m_table; }

 private:
  QTableWidget* m_table;
};

}  // namespace morivane
