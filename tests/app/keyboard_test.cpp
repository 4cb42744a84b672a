// The window from the keyboard, on a real X server: the tab chain walked with real key presses,
// accessible names, mnemonics and shortcuts, the keyboard's sorts and context menus, and
// Help ▸ Keyboard Shortcuts against the window's own actions.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSet>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <map>

#include "dialog_testing.h"
#include "expression_pane.h"
#include "keyboard_shortcuts.h"
#include "main_menu.h"
#include "shortcuts_dialog.h"
#include "stop_words_dialog.h"
#include "view/expression_table_view.h"

namespace morivane {
namespace {

using testing::Dialog;
using testing::ToQString;

constexpr char16_t kText[] =
    u"the cat sat on the mat and the cat ran to the dog and a dog sat on the mat and the cat ran "
    u"to the cat and a dog ran ";

// Makes window the one the keys go to, as a click on it would; the X server answers later.
bool Activate(QWidget& window) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    window.activateWindow();
    if (QTest::qWaitForWindowActive(&window, 2000) &&
        QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, 2000)) {
      return true;
    }
  }
  return false;
}

// A real key press, through the window system's way in (shortcuts first, then the focus widget).
void Press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(window.windowHandle(), key, modifiers);
}

// The control a widget stands for: a spin box's line edit hands its focus to the spin box.
QWidget* ControlOf(QWidget* widget) {
  while (widget != nullptr && widget->focusProxy() != nullptr) widget = widget->focusProxy();
  return widget;
}

// Every control of window that Tab can reach now: shown, enabled, taking tab focus.
QSet<QWidget*> Focusable(QWidget& window) {
  QSet<QWidget*> out;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (w->window() != &window || !w->isVisible() || !w->isEnabled()) continue;
    if ((w->focusPolicy() & Qt::TabFocus) == 0) continue;
    out.insert(ControlOf(w));
  }
  return out;
}

QString Name(QWidget* w) {
  return w == nullptr ? QStringLiteral("(none)")
                      : w->objectName() + QStringLiteral(" ") + w->metaObject()->className();
}

// The controls Tab (or Shift+Tab) visits from first, pressed until the focus comes back to
// first (at most limit presses).
std::vector<QWidget*> WalkTabChain(QWidget& window, QWidget* first, bool backwards, int limit = 40) {
  first->setFocus(Qt::TabFocusReason);
  std::vector<QWidget*> visited = {ControlOf(QApplication::focusWidget())};
  for (int i = 0; i < limit; ++i) {
    Press(window, backwards ? Qt::Key_Backtab : Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    QWidget* now = ControlOf(QApplication::focusWidget());
    if (now == visited.front()) break;
    visited.push_back(now);
  }
  return visited;
}

struct Window : Dialog {
  Window() {
    pane = dlg->findChild<CExpressionPane*>(kExpressionPaneName);
    table = dlg->findChild<CExpressionTableView*>(kExpressionTableName);
    expressionsButton = dlg->findChild<QAbstractButton*>(kExpressionsButtonName);
    EXPECT_TRUE(pane && table && expressionsButton);
  }
  void Run() {
    modeCombo->setCurrentIndex(kModeSpaceSeparated);
    removeIncludedCheck->setChecked(false);
    Paste(ToQString(kText));
    ClickExtract();
  }
  void ShowPane() {
    QTest::mouseClick(expressionsButton, Qt::LeftButton);
    ASSERT_TRUE(pane->isVisible());
    QApplication::processEvents();
  }
  template <typename T>
  T* Find(const char* name) const {
    T* found = dlg->findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  std::vector<QWidget*> PaneOrder() const {
    return {Find<QWidget>(kPatternFieldName), Find<QWidget>(kRegexCheckName),
            Find<QWidget>(kMinFrequencyName), Find<QWidget>(kMinRangeName),
            Find<QWidget>(kMinLengthName),    Find<QWidget>(kMaxLengthName),
            Find<QWidget>(kNeedLetterCheckName), Find<QWidget>(kStopWordsButtonName), table};
  }

  CExpressionPane* pane;
  CExpressionTableView* table;
  QAbstractButton* expressionsButton;
};

// ---------------------------------------------------------------------------------------------
// Tab order and names

TEST(Keyboard, TabVisitsEveryControlOnceInReadingOrderAndShiftTabGoesBack) {
  for (const bool withPane : {false, true}) {
    SCOPED_TRACE(withPane ? "with the expression pane" : "without the pane");
    Window d;
    d.Run();
    if (withPane) d.ShowPane();
    ASSERT_TRUE(Activate(*d.dlg));
    // Top to bottom, left to right; the list's column before the pane beside it.
    std::vector<QWidget*> expected = {d.inputBox, d.extractButton, d.expressionsButton,
                                      d.modeCombo, d.removeDuplicatesCheck,
                                      d.removeIncludedCheck, d.list};
    if (withPane) {
      for (QWidget* w : d.PaneOrder()) expected.push_back(w);
    }
    expected.push_back(d.logBox);

    const std::vector<QWidget*> forward = WalkTabChain(*d.dlg, d.inputBox, false);
    ASSERT_EQ(forward.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(forward[i], expected[i]) << i << ": " << Name(forward[i]).toStdString();
    }
    // Every control Tab can reach, and each once.
    const QSet<QWidget*> visited(forward.begin(), forward.end());
    EXPECT_EQ(visited.size(), static_cast<qsizetype>(forward.size()));
    EXPECT_EQ(visited, Focusable(*d.dlg));

    std::vector<QWidget*> backward = WalkTabChain(*d.dlg, d.inputBox, true);
    std::reverse(backward.begin() + 1, backward.end());
    EXPECT_EQ(backward, expected);
  }
}

TEST(Keyboard, TheStopWordsEditorIsWalkedInReadingOrderAndEscHidesIt) {
  Window d;
  d.ShowPane();
  auto& editor = d.pane->StopWords();
  QTest::mouseClick(d.Find<QWidget>(kStopWordsButtonName), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
  ASSERT_TRUE(Activate(editor));
  auto* close = editor.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close);
  const std::vector<QWidget*> expected = {editor.findChild<QWidget*>(kStopWordsEditorName),
                                          editor.findChild<QWidget*>(kStopWordsLoadName),
                                          editor.findChild<QWidget*>(kStopWordsClearName), close};
  const std::vector<QWidget*> walked = WalkTabChain(editor, expected.front(), false);
  EXPECT_EQ(walked, expected);
  const QSet<QWidget*> all(walked.begin(), walked.end());
  EXPECT_EQ(all, Focusable(editor));
  // Tab left the editor without typing a tab into it.
  EXPECT_FALSE(static_cast<QPlainTextEdit*>(expected.front())->toPlainText().contains(u'\t'));

  // Alt+W, the label's mnemonic, goes back to the words.
  Press(editor, Qt::Key_W, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), expected.front());
  Press(editor, Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !editor.isVisible(); }, 2000));
}

// Every control Tab reaches in window says what it is to a screen reader.
void ExpectNamed(QWidget& window) {
  const QSet<QWidget*> controls = Focusable(window);
  ASSERT_FALSE(controls.isEmpty());
  for (QWidget* control : controls) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(face, nullptr) << Name(control).toStdString();
    EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty()) << Name(control).toStdString();
  }
}

TEST(Keyboard, EveryControlHasAnAccessibleNameAndTheViewsSayTheirKeys) {
  Window d;
  d.Run();
  d.ShowPane();
  ExpectNamed(*d.dlg);
  // Controls shown only during a run or not focusable are named too.
  for (QWidget* w : std::initializer_list<QWidget*>{d.cancelButton, d.progressBar,
                                                    d.Find<QWidget>(kDispersionStripName)}) {
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name).isEmpty())
        << Name(w).toStdString();
  }
  // The read-only views take the focus and tell how to copy and sort them.
  for (QWidget* view : std::initializer_list<QWidget*>{d.list, d.table}) {
    EXPECT_TRUE(view->focusPolicy() & Qt::TabFocus);
    const QString description =
        QAccessible::queryAccessibleInterface(view)->text(QAccessible::Description);
    EXPECT_TRUE(description.contains(QStringLiteral("Ctrl+C"))) << description.toStdString();
    EXPECT_TRUE(description.contains(QStringLiteral("Ctrl+1"))) << description.toStdString();
  }

  auto& editor = d.pane->StopWords();
  editor.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
  ExpectNamed(editor);
  editor.hide();

  CShortcutsDialog shortcuts(KeyboardShortcutsOf(*d.dlg), d.dlg.get());
  shortcuts.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&shortcuts));
  ExpectNamed(shortcuts);
}

// ---------------------------------------------------------------------------------------------
// Menus and mnemonics

TEST(Keyboard, MnemonicLettersAndPlainTextsAreReadAsQtReadsThem) {
  const struct {
    const char* text;
    const char* letter;
    const char* plain;
  } cases[] = {
      {"&Open…", "O", "Open…"},         {"E&dit", "D", "Edit"},
      {"Extract(&E)", "E", "Extract"},  {"Rege&x", "X", "Regex"},
      {"Fish && &chips", "C", "Fish & chips"}, {"Plain", "", "Plain"},
      {"Ends in &", "", "Ends in &"},   {"キャンセル", "", "キャンセル"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MnemonicLetter(QString::fromUtf8(c.text)), QString::fromUtf8(c.letter)) << c.text;
    EXPECT_EQ(WithoutMnemonic(QString::fromUtf8(c.text)), QString::fromUtf8(c.plain)) << c.text;
  }
}

// Every entry of menu (and its submenus, but the user's data) has a mnemonic or a shortcut, and
// no letter is taken twice in one menu.
void ExpectReachable(const QMenu& menu, const QString& path) {
  std::map<QString, QString> letters;
  for (QAction* action : menu.actions()) {
    if (action->isSeparator() || !action->isVisible()) continue;
    const QString where = path + QStringLiteral(" > ") + action->text();
    const QString letter = MnemonicLetter(action->text());
    EXPECT_TRUE(!letter.isEmpty() || !action->shortcut().isEmpty()) << where.toStdString();
    if (!letter.isEmpty()) {
      const auto [it, fresh] = letters.emplace(letter, action->text());
      EXPECT_TRUE(fresh) << where.toStdString() << " takes " << letter.toStdString() << " of "
                         << it->second.toStdString();
    }
    if (action->menu() != nullptr && !action->menu()->property(kListsDataProperty).toBool()) {
      ExpectReachable(*action->menu(), where);
    }
  }
}

// The window's own Alt+letters (menu titles, buttons, labels) are each taken once.
void ExpectWindowMnemonicsUnique(QWidget& window) {
  std::map<QString, QString> letters;
  const auto take = [&](const QString& text) {
    const QString letter = MnemonicLetter(text);
    if (letter.isEmpty()) return;
    const auto [it, fresh] = letters.emplace(letter, text);
    EXPECT_TRUE(fresh) << text.toStdString() << " takes Alt+" << letter.toStdString() << " of "
                       << it->second.toStdString();
  };
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (w->window() != &window) continue;
    if (auto* bar = qobject_cast<QMenuBar*>(w)) {
      for (QAction* title : bar->actions()) take(title->text());
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      take(button->text());
    } else if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy()) {
      take(label->text());
    }
  }
  EXPECT_GE(letters.size(), 2u);
}

TEST(Keyboard, EveryMenuEntryHasAMnemonicOrAShortcutAndNoLetterIsTakenTwice) {
  Window d;
  auto* bar = d.dlg->findChild<QMenuBar*>(kMenuBarName);
  ASSERT_NE(bar, nullptr);
  for (QAction* title : bar->actions()) {
    ASSERT_NE(title->menu(), nullptr);
    EXPECT_FALSE(MnemonicLetter(title->text()).isEmpty()) << title->text().toStdString();
    ExpectReachable(*title->menu(), title->text());
  }
  // The views' menus: their entries; the columns to show or hide are picked with the arrows.
  for (QMenu* menu : {d.list->ContextMenu(), d.table->ContextMenu()}) {
    std::map<QString, QString> letters;
    for (QAction* action : menu->actions()) {
      if (action->isSeparator()) continue;
      const QString letter = MnemonicLetter(action->text());
      EXPECT_TRUE(!letter.isEmpty() || !action->shortcut().isEmpty()) << action->text().toStdString();
      EXPECT_TRUE(letter.isEmpty() || letters.emplace(letter, action->text()).second)
          << action->text().toStdString();
    }
  }
  ExpectWindowMnemonicsUnique(*d.dlg);
  ExpectWindowMnemonicsUnique(d.pane->StopWords());
}

TEST(Keyboard, AMnemonicFocusesItsControlAndACheckBoxsMnemonicTogglesIt) {
  Window d;
  d.ShowPane();
  ASSERT_TRUE(Activate(*d.dlg));
  d.inputBox->setFocus();
  Press(*d.dlg, Qt::Key_Q, Qt::AltModifier);  // Fre&quency ≥
  EXPECT_EQ(ControlOf(QApplication::focusWidget()), d.Find<QWidget>(kMinFrequencyName));
  Press(*d.dlg, Qt::Key_O, Qt::AltModifier);  // t&o
  EXPECT_EQ(ControlOf(QApplication::focusWidget()), d.Find<QWidget>(kMaxLengthName));
  auto* regex = d.Find<QCheckBox>(kRegexCheckName);
  const bool wasRegex = regex->isChecked();
  // A button's mnemonic clicks it once its press has shown.
  Press(*d.dlg, Qt::Key_X, Qt::AltModifier);  // Rege&x
  EXPECT_TRUE(QTest::qWaitFor([&] { return regex->isChecked() != wasRegex; }, 2000));
  Press(*d.dlg, Qt::Key_X, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return regex->isChecked() == wasRegex; }, 2000));
}

// ---------------------------------------------------------------------------------------------
// Keys that act

TEST(Keyboard, AltEStartsARunAndCtrlFFindsFromAnywhere) {
  Window d;
  d.modeCombo->setCurrentIndex(kModeSpaceSeparated);
  d.Paste(ToQString(kText));
  ASSERT_TRUE(Activate(*d.dlg));
  d.list->setFocus();
  Press(*d.dlg, Qt::Key_E, Qt::AltModifier);  // clicks once the button's press has shown
  ASSERT_TRUE(QTest::qWaitFor([&] { return d.LogLines().size() == 2; }, 60000));
  EXPECT_GT(d.list->ItemCount(), 0);

  Press(*d.dlg, Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(d.pane->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), d.Find<QWidget>(kPatternFieldName));
}

// What the list shows after keys or clicks, and its sort state.
struct ListOrder {
  std::vector<testing::RowTexts> rows;
  KwicSortState state;
  bool operator==(const ListOrder&) const = default;
};

TEST(Keyboard, CtrlDigitsSortTheListAndTheTableAsHeaderClicksDo) {
  // The same sorts, one window by keys and one by clicks on the headers.
  Window keys;
  keys.Run();
  keys.ShowPane();
  Window clicks;
  clicks.Run();
  clicks.ShowPane();
  const auto clickHeader = [](QTableView* view, int section) {
    QHeaderView* header = view->horizontalHeader();
    const int x = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
  };

  ASSERT_TRUE(Activate(*keys.dlg));
  keys.list->setFocus();
  std::vector<testing::RowTexts> before = keys.ListRows();
  for (const int column : {1, 2, 2, 0, 1}) {
    SCOPED_TRACE(column);
    Press(*keys.dlg, static_cast<Qt::Key>(Qt::Key_1 + column), Qt::ControlModifier);
    clickHeader(clicks.list, column);
    EXPECT_EQ((ListOrder{keys.ListRows(), keys.list->SortState()}),
              (ListOrder{clicks.ListRows(), clicks.list->SortState()}));
    if (column == 1) {
      EXPECT_NE(keys.ListRows(), before);
    }
    before = keys.ListRows();
  }

  // The table's keys follow its shown columns: hiding Frequency makes Ctrl+2 sort the next one.
  const auto tableColumn = [](QTableView* table, int column) {
    std::vector<QString> out;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
      out.push_back(table->model()->index(row, column).data(Qt::ToolTipRole).toString() +
                    QLatin1Char('|') + table->model()->index(row, column).data().toString());
    }
    return out;
  };
  for (Window* d : {&keys, &clicks}) d->table->SetColumnHiddenByUser(ExpressionColumn::kFrequency, true);
  ASSERT_TRUE(keys.table->isColumnHidden(static_cast<int>(ExpressionColumn::kFrequency)));
  const int secondShown = [&] {
    for (int visual = 1; visual < keys.table->horizontalHeader()->count(); ++visual) {
      const int logical = keys.table->horizontalHeader()->logicalIndex(visual);
      if (!keys.table->isColumnHidden(logical)) return logical;
    }
    return -1;
  }();
  ASSERT_GT(secondShown, 0);
  keys.table->setFocus();
  Press(*keys.dlg, Qt::Key_2, Qt::ControlModifier);
  Press(*keys.dlg, Qt::Key_1, Qt::ControlModifier);
  Press(*keys.dlg, Qt::Key_1, Qt::ControlModifier);
  clickHeader(clicks.table, secondShown);
  clickHeader(clicks.table, 0);
  clickHeader(clicks.table, 0);
  EXPECT_EQ(keys.table->horizontalHeader()->sortIndicatorSection(), 0);
  EXPECT_EQ(keys.table->horizontalHeader()->sortIndicatorOrder(),
            clicks.table->horizontalHeader()->sortIndicatorOrder());
  EXPECT_EQ(tableColumn(keys.table, 0), tableColumn(clicks.table, 0));
  Press(*keys.dlg, Qt::Key_2, Qt::ControlModifier);
  clickHeader(clicks.table, secondShown);
  EXPECT_EQ(keys.table->horizontalHeader()->sortIndicatorSection(), secondShown);
  EXPECT_EQ(tableColumn(keys.table, 0), tableColumn(clicks.table, 0));
}

// The menu that pops up while op runs and where (it is closed with Esc); a null menu for none.
struct ShownMenu {
  QMenu* menu = nullptr;
  QPoint topLeft;
};
ShownMenu MenuShownBy(const std::function<void()>& op) {
  op();
  ShownMenu shown;
  (void)QTest::qWaitFor(
      [&] { return (shown.menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }, 2000);
  if (shown.menu != nullptr) {
    shown.topLeft = shown.menu->geometry().topLeft();
    QTest::keyClick(shown.menu, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == nullptr; }, 2000));
  }
  return shown;
}

TEST(Keyboard, TheMenuKeyAndShiftF10OpenTheViewsMenusWithTheSortsAndTheColumns) {
  Window d;
  d.Run();
  d.ShowPane();
  ASSERT_TRUE(Activate(*d.dlg));
  for (QTableView* view : std::initializer_list<QTableView*>{d.list, d.table}) {
    SCOPED_TRACE(view->objectName().toStdString());
    view->setFocus();
    view->setCurrentIndex(view->model()->index(1, 0));
    QMenu* menu = view == d.list ? d.list->ContextMenu() : d.table->ContextMenu();
    // Over the current row, at its left end.
    const QRect item = view->visualRect(view->currentIndex());
    const QRect row(view->viewport()->mapToGlobal(QPoint(0, item.top())),
                    QSize(view->viewport()->width() / 2, item.height()));
    // The platform delivers the Menu key to the focused widget as a keyboard context-menu event,
    // wherever the mouse is.
    const ShownMenu byMenuKey = MenuShownBy([&] {
      QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(1, 1), view->mapToGlobal(QPoint(1, 1)));
      QApplication::sendEvent(view, &event);
    });
    EXPECT_EQ(byMenuKey.menu, menu);
    EXPECT_TRUE(row.contains(byMenuKey.topLeft));
    const ShownMenu byShiftF10 = MenuShownBy([&] { Press(*d.dlg, Qt::Key_F10, Qt::ShiftModifier); });
    EXPECT_EQ(byShiftF10.menu, menu);
    EXPECT_TRUE(row.contains(byShiftF10.topLeft));
    QStringList entries;
    for (QAction* action : menu->actions()) entries << WithoutMnemonic(action->text());
    EXPECT_TRUE(entries.contains(QStringLiteral("Copy")));
    EXPECT_TRUE(entries.contains(QStringLiteral("Sort by")));
  }
  // The table's menu holds the header's column menu, and the View menu's entries after it.
  const QList<QAction*> entries = d.table->ContextMenu()->actions();
  EXPECT_TRUE(std::any_of(entries.begin(), entries.end(),
                          [&](QAction* a) { return a->menu() == d.table->ColumnMenu(); }));
  for (QAction* view : d.dlg->ViewMenu()->actions()) EXPECT_TRUE(entries.contains(view));
}

TEST(Keyboard, EditCopyAndSelectAllServeTheFocusedExpressionTable) {
  Window d;
  d.Run();
  d.ShowPane();
  ASSERT_TRUE(Activate(*d.dlg));
  d.table->setFocus();
  d.table->selectRow(0);
  QApplication::clipboard()->clear();
  d.dlg->findChild<QAction*>(kCopyActionName)->trigger();  // as Alt+D, C does
  const QString first = d.table->model()->index(0, 0).data(Qt::ToolTipRole).toString();
  EXPECT_EQ(QApplication::clipboard()->text(), first);
  d.dlg->findChild<QAction*>(kSelectAllActionName)->trigger();
  EXPECT_EQ(static_cast<int>(d.table->SelectedExpressions().size()), d.table->model()->rowCount());
}

// ---------------------------------------------------------------------------------------------
// Help ▸ Keyboard Shortcuts

TEST(Keyboard, F1ListsEveryActionWithAShortcutAndEveryMenuEntryAndEscClosesTheList) {
  Window d;
  d.Run();
  ASSERT_TRUE(Activate(*d.dlg));
  d.list->setFocus();

  QStringList commands, shortcuts, accessKeys;
  bool closedByEsc = false;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<CShortcutsDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) return;
    poll.stop();
    const QTableWidget& table = dialog->Table();
    for (int row = 0; row < table.rowCount(); ++row) {
      commands << table.item(row, 0)->text();
      shortcuts << table.item(row, 1)->text();
      accessKeys << table.item(row, 2)->text();
    }
    if (const QByteArray out = qgetenv("MORIVANE_SHORTCUTS_SCREENSHOT"); !out.isEmpty()) {
      EXPECT_TRUE(dialog->grab().save(QString::fromLocal8Bit(out)));
    }
    // The list opens with its table focused, ready for the arrows.
    EXPECT_TRUE(Activate(*dialog));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &dialog->Table(); }, 5000))
        << Name(QApplication::focusWidget()).toStdString();
    Press(*dialog, Qt::Key_Escape);
    closedByEsc = !dialog->isVisible();
    if (!closedByEsc) dialog->reject();  // the test goes on, failed
  });
  poll.start();
  // Whatever goes wrong, no dialog is left waiting for a key.
  QTimer::singleShot(20000, [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
  });
  Press(*d.dlg, Qt::Key_F1);  // returns once the dialog has closed
  poll.stop();
  ASSERT_FALSE(commands.isEmpty()) << "F1 showed no list";
  EXPECT_TRUE(closedByEsc);
  EXPECT_TRUE(d.dlg->isVisible());

  // Every action of the window and its controls that has a shortcut, with that shortcut.
  int withShortcut = 0;
  for (QAction* action : d.dlg->findChildren<QAction*>()) {
    if (action->shortcut().isEmpty() || !action->isVisible()) continue;
    ++withShortcut;
    const QString keys = action->shortcut().toString(QKeySequence::NativeText);
    const QString name = WithoutMnemonic(action->text());
    bool listed = false;
    for (qsizetype row = 0; row < commands.size(); ++row) {
      listed |= commands[row].endsWith(name) && shortcuts[row].split(QStringLiteral(", ")).contains(keys);
    }
    EXPECT_TRUE(listed) << name.toStdString() << " " << keys.toStdString();
  }
  EXPECT_GE(withShortcut, 18);  // the menus', Cancel, Find, the views' copies and sorts
  // And each of them once: no other row has a shortcut.
  EXPECT_EQ(withShortcut, static_cast<int>(std::count_if(shortcuts.begin(), shortcuts.end(),
                                                         [](const QString& s) { return !s.isEmpty(); })));

  // Some entries as the user reads them.
  const struct {
    const char* command;
    const char* shortcut;
    const char* accessKeys;
  } expected[] = {
      {"File ▸ Open…", "Ctrl+O", "Alt+F, O"},
      {"File ▸ Open Analysis…", "", "Alt+F, A"},
      {"File ▸ Open Recent", "", "Alt+F, R"},
      {"View ▸ Expressions stop at ▸ Sentence ends", "", "Alt+V, S, S"},
      {"Help ▸ Keyboard Shortcuts", "F1", "Alt+H, K"},
      {"Cancel the run", "Esc", ""},
      {"Result list ▸ Sort by ID", "Ctrl+1", ""},
      {"Result list ▸ Copy", "Ctrl+C", ""},
      {"Expression table ▸ Copy", "Ctrl+C", ""},
      {"Extract", "", "Alt+E"},
      {"Frequency ≥", "", "Alt+Q"},
  };
  for (const auto& e : expected) {
    const qsizetype row = commands.indexOf(QString::fromUtf8(e.command));
    ASSERT_GE(row, 0) << e.command;
    EXPECT_EQ(shortcuts[row], QString::fromUtf8(e.shortcut)) << e.command;
    EXPECT_EQ(accessKeys[row], QString::fromUtf8(e.accessKeys)) << e.command;
  }
  // A command is listed once.
  EXPECT_EQ(QSet<QString>(commands.begin(), commands.end()).size(), commands.size());
}

}  // namespace
}  // namespace morivane
