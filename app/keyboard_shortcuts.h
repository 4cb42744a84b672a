#pragma once
// What Help ▸ Keyboard Shortcuts lists, read from the window itself so that it cannot drift from
// what the keys do: every entry of the menu bar (with the Alt key and letters that reach it and
// its shortcut), then every other action of the window and its controls that has a shortcut
// (named after the control it belongs to), then the controls that a mnemonic alone reaches (a
// button's, or a label's for the box beside it).

#include <QString>
#include <vector>

class QWidget;

namespace morivane {

struct KeyboardShortcut {
  QString command;     // "File ▸ Open…", "Result list ▸ Sort by ID", "Extract"
  QString shortcut;    // "Ctrl+O"; several are joined by ", "; empty for none
  QString accessKeys;  // "Alt+F, O" through the menus, "Alt+E" for a control; empty for none
};

// The menu path separator of commands.
inline constexpr char16_t kMenuPathSeparator[] = u" ▸ ";

// window's shortcuts, in menu order, then in the order of the window's children. Hidden
// actions are left out; disabled ones are listed (they work once they apply). Widgets that
// are windows of their own (dialogs, menus) are not the window's. A menu marked with
// kListsDataProperty (main_menu.h) is listed without its entries.
std::vector<KeyboardShortcut> KeyboardShortcutsOf(const QWidget& window);

// The letter a mnemonic in text gives ("&Open…" → "O", "E&xtract" → "X"), empty for none.
QString MnemonicLetter(const QString& text);
// text without its mnemonic marks ("Save &rows" → "Save rows", "&&" → "&"), and without the
// "(&E)" that follows a text whose letters are not the mnemonic's.
QString WithoutMnemonic(const QString& text);

}  // namespace morivane
