#include "main_menu.h"

#include <QCoreApplication>
#include <QMenu>

namespace morivane {

namespace {

QAction* AddAction(QMenu* menu, const QString& text, const QKeySequence& shortcut,
                   const char* name) {
  QAction* action = menu->addAction(text);
  action->setShortcut(shortcut);
  action->setObjectName(QLatin1String(name));
  return action;
}

}  // namespace

CMainMenu::CMainMenu(QWidget* parent) : bar(new QMenuBar(parent)) {
  bar->setObjectName(QLatin1String(kMenuBarName));
  // The window's one mnemonic, Alt+E, is Extract's: no menu takes E.
  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  open = AddAction(file, QStringLiteral("&Open…"), QKeySequence(Qt::CTRL | Qt::Key_O),
                   kOpenActionName);
  openAnalysis = AddAction(file, QStringLiteral("Open &Analysis…"), QKeySequence(),
                           kOpenAnalysisActionName);
  recent = file->addMenu(QStringLiteral("Open &Recent"));
  recent->setObjectName(QLatin1String(kRecentMenuName));
  recent->setProperty(kListsDataProperty, true);
  file->addSeparator();
  saveAnalysis = AddAction(file, QStringLiteral("Save A&nalysis"),
                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), kSaveAnalysisActionName);
  saveAnalysisAs = AddAction(file, QStringLiteral("Sa&ve Analysis As…"), QKeySequence(),
                             kSaveAnalysisAsActionName);
  reference = AddAction(file, QStringLiteral("Re&ference corpus…"), QKeySequence(),
                        kReferenceActionName);
  clearReference = AddAction(file, QStringLiteral("C&lear reference corpus"), QKeySequence(),
                             kClearReferenceActionName);
  clearReference->setEnabled(false);
  saveRows = AddAction(file, QStringLiteral("&Save rows as…"), QKeySequence(Qt::CTRL | Qt::Key_S),
                       kSaveRowsActionName);
  file->addSeparator();
  quit = AddAction(file, QStringLiteral("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q),
                   kQuitActionName);

  QMenu* edit = bar->addMenu(QStringLiteral("E&dit"));
  copy = AddAction(edit, QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C),
                   kCopyActionName);
  selectAll = AddAction(edit, QStringLiteral("Select &All"), QKeySequence(Qt::CTRL | Qt::Key_A),
                        kSelectAllActionName);

  QMenu* help = bar->addMenu(QStringLiteral("&Help"));
  shortcuts = AddAction(help, QCoreApplication::translate("CMainMenu", "&Keyboard Shortcuts"),
                        QKeySequence(Qt::Key_F1), kShortcutsActionName);
  about = help->addAction(QStringLiteral("&About Morivane"));
  about->setObjectName(QLatin1String(kAboutActionName));
}

}  // namespace morivane
