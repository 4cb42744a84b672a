#include "language_menu.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QSettings>

#include "translation.h"

namespace morivane {

i18n::LanguageChoice SavedLanguageChoice() {
  const QString value = QSettings().value(QLatin1String(i18n::kLanguageSettingKey)).toString();
  return i18n::ChoiceFromSetting(value.toStdString());
}

void SaveLanguageChoice(i18n::LanguageChoice choice) {
  QSettings().setValue(QLatin1String(i18n::kLanguageSettingKey),
                       QString::fromStdString(i18n::SettingOfChoice(choice)));
}

void UseSavedLanguage() { i18n::UseLanguage(i18n::LanguageOf(SavedLanguageChoice())); }

QMenu* AddLanguageMenu(QMenu* view, QWidget* window) {
  QMenu* menu = view->addMenu(QString());
  menu->setObjectName(QLatin1String(kLanguageMenuName));
  auto* group = new QActionGroup(menu);
  const i18n::LanguageChoice saved = SavedLanguageChoice();
  // Each language in its own words, so that it can be found in a window one cannot read.
  const std::pair<QString, i18n::LanguageChoice> choices[] = {
      {QString(), i18n::LanguageChoice::kAutomatic},
      {QStringLiteral("&English"), i18n::LanguageChoice::kEnglish},
      {QStringLiteral("日本語(&J)"), i18n::LanguageChoice::kJapanese},
  };
  for (const auto& [label, choice] : choices) {
    QAction* action = menu->addAction(label);
    action->setCheckable(true);
    action->setChecked(choice == saved);
    action->setData(QString::fromStdString(i18n::SettingOfChoice(choice)));
    group->addAction(action);
  }
  QObject::connect(group, &QActionGroup::triggered, window, [](QAction* action) {
    const i18n::LanguageChoice choice =
        i18n::ChoiceFromSetting(action->data().toString().toStdString());
    if (choice == SavedLanguageChoice()) return;
    SaveLanguageChoice(choice);
    // Every widget hears LanguageChange and shows its texts again.
    i18n::UseLanguage(i18n::LanguageOf(choice));
  });
  RetranslateLanguageMenu(menu);
  return menu;
}

void RetranslateLanguageMenu(QMenu* menu) {
  if (menu == nullptr) return;
  menu->setTitle(QCoreApplication::translate("LanguageMenu", "&Language"));
  const std::string automatic = i18n::SettingOfChoice(i18n::LanguageChoice::kAutomatic);
  for (QAction* action : menu->actions()) {
    if (action->data().toString().toStdString() == automatic) {
      action->setText(QCoreApplication::translate("LanguageMenu", "&Automatic"));
    }
  }
}

}  // namespace morivane
