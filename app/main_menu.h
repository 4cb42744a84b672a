#pragma once
// The window's menu bar: File (Open…, Open Analysis…, Open Recent, Save Analysis, Save Analysis
// As…, Reference corpus…, Clear reference corpus, Save rows as…, Quit), Edit (Copy, Select All)
// and Help
// (Keyboard Shortcuts, About). Only the widgets and their shortcuts; what the actions do is the
// window's to connect. Every entry has a mnemonic of its own within its menu.
//
// Edit's Ctrl+C and Ctrl+A stay the focused control's own where it takes them itself (an
// editable text box, the result list): those answer the shortcut-override and the menu's
// shortcut does not fire. Where a control leaves them (a read-only text box), the menu's action
// runs and does the same to the focused control.

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

namespace morivane {

inline constexpr char kMenuBarName[] = "menuBar";
inline constexpr char kOpenActionName[] = "openAction";
inline constexpr char kSaveRowsActionName[] = "saveRowsAction";
inline constexpr char kOpenAnalysisActionName[] = "openAnalysisAction";
inline constexpr char kSaveAnalysisActionName[] = "saveAnalysisAction";
inline constexpr char kSaveAnalysisAsActionName[] = "saveAnalysisAsAction";
inline constexpr char kRecentMenuName[] = "recentMenu";
inline constexpr char kReferenceActionName[] = "referenceAction";
inline constexpr char kClearReferenceActionName[] = "clearReferenceAction";
inline constexpr char kQuitActionName[] = "quitAction";
inline constexpr char kCopyActionName[] = "copyAction";
inline constexpr char kSelectAllActionName[] = "selectAllAction";
inline constexpr char kAboutActionName[] = "aboutAction";
inline constexpr char kShortcutsActionName[] = "shortcutsAction";
// Set on a menu whose entries are the user's data (recent files), not commands: the list of
// keyboard shortcuts names the menu and not its entries.
inline constexpr char kListsDataProperty[] = "morivaneListsData";

struct CMainMenu {
  Q_DECLARE_TR_FUNCTIONS(CMainMenu)

 public:
  // Builds the bar as a child of parent, with every action's text, shortcut and object name.
  explicit CMainMenu(QWidget* parent);
  // Every title and action text in the current language (the window calls it on
  // LanguageChange; the construction does it once).
  void Retranslate();

  QMenuBar* bar;
  QMenu* file;
  QMenu* edit;
  QMenu* help;
  QAction* open;
  // The reference corpus of the expression table's keyness; Clear starts disabled (none is set).
  QAction* reference;
  QAction* clearReference;
  QAction* saveRows;
  QAction* openAnalysis;
  QAction* saveAnalysis;
  QAction* saveAnalysisAs;
  QMenu* recent;  // filled by the analysis session
  QAction* quit;
  QAction* copy;
  QAction* selectAll;
  QAction* shortcuts;  // Help ▸ Keyboard Shortcuts
  QAction* about;
};

}  // namespace morivane
