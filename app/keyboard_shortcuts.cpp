#include "keyboard_shortcuts.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>

#include "main_menu.h"

namespace morivane {

namespace {

QString AltLetter(const QString& letter) {
  return QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) + letter;
}

QString ShortcutsText(const QList<QKeySequence>& shortcuts) {
  QStringList texts;
  for (const QKeySequence& shortcut : shortcuts) {
    if (!shortcut.isEmpty()) texts << shortcut.toString(QKeySequence::NativeText);
  }
  return texts.join(QStringLiteral(", "));
}

class CCollector {
 public:
  explicit CCollector(std::vector<KeyboardShortcut>& out) : m_out(out) {}

  // The entries of menu, whose own path and access keys are given.
  void AddMenu(const QMenu& menu, const QString& path, const QString& keys) {
    for (QAction* action : menu.actions()) {
      if (action->isSeparator() || !action->isVisible()) continue;
      m_listed.insert(action);
      const QString letter = MnemonicLetter(action->text());
      const QString entryPath =
          path + QString::fromUtf16(kMenuPathSeparator) + WithoutMnemonic(action->text());
      const QString entryKeys =
          keys.isEmpty() || letter.isEmpty() ? QString() : keys + QStringLiteral(", ") + letter;
      const QMenu* submenu = action->menu();
      if (submenu != nullptr && !submenu->property(kListsDataProperty).toBool()) {
        AddMenu(*submenu, entryPath, entryKeys);
      } else {
        m_out.push_back({entryPath, ShortcutsText(action->shortcuts()), entryKeys});
      }
    }
  }

  void AddMenuBar(const QMenuBar& bar) {
    for (QAction* title : bar.actions()) {
      if (title->menu() == nullptr || !title->isVisible()) continue;
      const QString letter = MnemonicLetter(title->text());
      AddMenu(*title->menu(), WithoutMnemonic(title->text()),
              letter.isEmpty() ? QString() : AltLetter(letter));
    }
  }

  // The actions with shortcuts that no menu of the bar holds; place names their control.
  void AddActionsOf(const QWidget& widget, const QString& place) {
    for (QAction* action : widget.actions()) {
      if (m_listed.contains(action) || !action->isVisible() || action->shortcuts().isEmpty()) {
        continue;
      }
      m_listed.insert(action);
      const QString name = WithoutMnemonic(action->text());
      m_out.push_back({place.isEmpty() ? name : place + QString::fromUtf16(kMenuPathSeparator) + name,
                       ShortcutsText(action->shortcuts()), QString()});
    }
  }

  void AddMnemonicOf(const QWidget& widget) {
    QString text;
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
      text = button->text();
    } else if (const auto* label = qobject_cast<const QLabel*>(&widget); label && label->buddy()) {
      text = label->text();
    }
    const QString letter = MnemonicLetter(text);
    if (!letter.isEmpty()) m_out.push_back({WithoutMnemonic(text), QString(), AltLetter(letter)});
  }

 private:
  std::vector<KeyboardShortcut>& m_out;
  QSet<const QAction*> m_listed;
};

}  // namespace

QString MnemonicLetter(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] == QLatin1Char('&')) {
      ++i;  // a literal ampersand
      continue;
    }
    return text.mid(i + 1, 1).toUpper();
  }
  return {};
}

QString WithoutMnemonic(const QString& text) {
  static const QRegularExpression kTrailing(QStringLiteral("\\(&[^&]\\)$"));
  QString plain = text;
  plain.remove(kTrailing);
  QString out;
  for (qsizetype i = 0; i < plain.size(); ++i) {
    if (plain[i] == QLatin1Char('&') && i + 1 < plain.size()) ++i;
    out += plain[i];
  }
  return out;
}

std::vector<KeyboardShortcut> KeyboardShortcutsOf(const QWidget& window) {
  std::vector<KeyboardShortcut> out;
  CCollector collector(out);
  // The window's own widgets, in the order they were made.
  QList<const QWidget*> widgets;
  for (const QWidget* child : window.findChildren<QWidget*>()) {
    if (child->window() == &window) widgets << child;
  }
  for (const QWidget* widget : widgets) {
    if (const auto* bar = qobject_cast<const QMenuBar*>(widget)) collector.AddMenuBar(*bar);
  }
  collector.AddActionsOf(window, QString());
  for (const QWidget* widget : widgets) {
    if (qobject_cast<const QMenuBar*>(widget) == nullptr) {
      collector.AddActionsOf(*widget, widget->accessibleName());
    }
  }
  for (const QWidget* widget : widgets) collector.AddMnemonicOf(*widget);
  return out;
}

}  // namespace morivane
