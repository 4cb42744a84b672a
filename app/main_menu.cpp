#include "main_menu.h"

#include <QCoreApplication>
#include <QMenu>

namespace morivane {

namespace {

// The text comes from CMainMenu::Retranslate.
QAction* AddAction(QMenu* menu, const QKeySequence& shortcut, const char* name) {
  QAction* action = menu->addAction(QString());
  action->setShortcut(shortcut);
  action->setObjectName(QLatin1String(name));
  return action;
}

}  // namespace

CMainMenu::CMainMenu(QWidget* parent) : bar(new QMenuBar(parent)) {
  bar->setObjectName(QLatin1String(kMenuBarName));
  file = bar->addMenu(QString());
  open = AddAction(file, QKeySequence(Qt::CTRL | Qt::Key_O), kOpenActionName);
  openAnalysis = AddAction(file, QKeySequence(), kOpenAnalysisActionName);
  recent = file->addMenu(QString());
  recent->setObjectName(QLatin1String(kRecentMenuName));
  recent->setProperty(kListsDataProperty, true);
  file->addSeparator();
  saveAnalysis = AddAction(file, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                           kSaveAnalysisActionName);
  saveAnalysisAs = AddAction(file, QKeySequence(), kSaveAnalysisAsActionName);
  reference = AddAction(file, QKeySequence(), kReferenceActionName);
  clearReference = AddAction(file, QKeySequence(), kClearReferenceActionName);
  clearReference->setEnabled(false);
  saveRows = AddAction(file, QKeySequence(Qt::CTRL | Qt::Key_S), kSaveRowsActionName);
  file->addSeparator();
  quit = AddAction(file, QKeySequence(Qt::CTRL | Qt::Key_Q), kQuitActionName);

  edit = bar->addMenu(QString());
  copy = AddAction(edit, QKeySequence(Qt::CTRL | Qt::Key_C), kCopyActionName);
  selectAll = AddAction(edit, QKeySequence(Qt::CTRL | Qt::Key_A), kSelectAllActionName);

  help = bar->addMenu(QString());
  shortcuts = AddAction(help, QKeySequence(Qt::Key_F1), kShortcutsActionName);
  about = AddAction(help, QKeySequence(), kAboutActionName);
  Retranslate();
}

void CMainMenu::Retranslate() {
  // The window's one mnemonic, Alt+E, is Extract's: no menu takes E.
  file->setTitle(tr("&File"));
  open->setText(tr("&Open…"));
  openAnalysis->setText(tr("Open &Analysis…"));
  recent->setTitle(tr("Open &Recent"));
  saveAnalysis->setText(tr("Save A&nalysis"));
  saveAnalysisAs->setText(tr("Sa&ve Analysis As…"));
  reference->setText(tr("Re&ference corpus…"));
  clearReference->setText(tr("C&lear reference corpus"));
  saveRows->setText(tr("&Save rows as…"));
  quit->setText(tr("&Quit"));
  edit->setTitle(tr("E&dit"));
  copy->setText(tr("&Copy"));
  selectAll->setText(tr("Select &All"));
  help->setTitle(tr("&Help"));
  shortcuts->setText(tr("&Keyboard Shortcuts"));
  about->setText(tr("&About Morivane"));
}

}  // namespace morivane
