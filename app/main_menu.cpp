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
  QMenu* file = bar->addMenu(tr("&File"));
  open = AddAction(file, tr("&Open…"), QKeySequence(Qt::CTRL | Qt::Key_O),
                   kOpenActionName);
  openAnalysis = AddAction(file, tr("Open &Analysis…"), QKeySequence(),
                           kOpenAnalysisActionName);
  recent = file->addMenu(tr("Open &Recent"));
  recent->setObjectName(QLatin1String(kRecentMenuName));
  recent->setProperty(kListsDataProperty, true);
  file->addSeparator();
  saveAnalysis = AddAction(file, tr("Save A&nalysis"),
                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), kSaveAnalysisActionName);
  saveAnalysisAs = AddAction(file, tr("Sa&ve Analysis As…"), QKeySequence(),
                             kSaveAnalysisAsActionName);
  reference = AddAction(file, tr("Re&ference corpus…"), QKeySequence(),
                        kReferenceActionName);
  clearReference = AddAction(file, tr("C&lear reference corpus"), QKeySequence(),
                             kClearReferenceActionName);
  clearReference->setEnabled(false);
  saveRows = AddAction(file, tr("&Save rows as…"), QKeySequence(Qt::CTRL | Qt::Key_S),
                       kSaveRowsActionName);
  file->addSeparator();
  quit = AddAction(file, tr("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q),
                   kQuitActionName);

  QMenu* edit = bar->addMenu(tr("E&dit"));
  copy = AddAction(edit, tr("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C),
                   kCopyActionName);
  selectAll = AddAction(edit, tr("Select &All"), QKeySequence(Qt::CTRL | Qt::Key_A),
                        kSelectAllActionName);

  QMenu* help = bar->addMenu(tr("&Help"));
  shortcuts = AddAction(help, QCoreApplication::translate("CMainMenu", "&Keyboard Shortcuts"),
                        QKeySequence(Qt::Key_F1), kShortcutsActionName);
  about = help->addAction(tr("&About Morivane"));
  about->setObjectName(QLatin1String(kAboutActionName));
}

}  // namespace morivane
