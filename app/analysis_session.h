#pragma once
// CAnalysisSession: the window's side of analysis files. It owns the File menu's Save Analysis
// (Ctrl+Shift+S), Save Analysis As…, Open Analysis… and Open Recent (the last ten analysis and
// text files, kept with QSettings), the title naming the open analysis and the question about
// unsaved changes. It holds no widget state of its own: the
// window hands it two functions, one that reads what the window shows now as an Analysis and
// one that makes the window show an Analysis (and run).
//
// "Unsaved" means: what the window shows now differs from what was last saved or opened (or
// from the first state of the window), compared setting by setting and text by text.
//
// Writes go through QSaveFile (whole or nothing); reading and every check are the shared
// reader's (analysis/analysis_file.h). A failure is a message box and changes nothing.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "analysis.h"

class QAction;
class QMenu;
class QWidget;

namespace morivane {

struct CMainMenu;

inline constexpr char kUnsavedQuestionName[] = "unsavedQuestion";
inline constexpr char kAnalysisProblemName[] = "analysisProblem";
inline constexpr int kRecentFilesKept = 10;

class CAnalysisSession final : public QObject {
  Q_OBJECT

 public:
  using Capture = std::function<Analysis()>;
  using Restore = std::function<void(Analysis)>;
  using OpenText = std::function<void(const QString& path)>;

  // window: the one the title, message boxes and remembered place are of; menu: the bar whose
  // analysis actions and Open Recent menu this connects. Both must outlive the session.
  // capture and restore as above; openText opens a text file of the recent list as
  // File ▸ Open… would. The window's current state counts as saved.
  CAnalysisSession(QWidget* window, CMainMenu& menu, Capture capture, Restore restore,
                   OpenText openText);

  // The file of the open analysis; empty before the first save or open.
  const QString& Path() const { return m_path; }
  bool IsModified() const;

  // Saves to path whole or not at all; false after a message box on failure.
  bool SaveTo(const QString& path);
  // Opens path, shows it (restore) and makes it the open analysis; false after a message box
  // when the file cannot be read or is refused, and then nothing changes. Asks first about
  // unsaved changes (false when the user cancels).
  bool Open(const QString& path);
  // Save Analysis: to the open analysis's file, or as Save Analysis As… before the first.
  bool Save();
  bool SaveAs();
  // For closing the window and opening another analysis: with unsaved changes, asks whether to
  // save them. False when the user cancels (or saving fails): the caller then goes no further.
  bool MaybeSave();
  // Puts path first in Open Recent (a text file opened by File ▸ Open… too).
  void AddRecent(const QString& path);
  QStringList RecentFiles() const;
  // Call when what the window shows became the saved state (after a run that restored).
  void MarkSaved();

 private:
  void UpdateTitle();
  void FillRecentMenu();
  void ShowProblem(const QString& path, const QString& problem);

  QWidget* m_window;
  CMainMenu& m_menu;
  Capture m_capture;
  Restore m_restore;
  OpenText m_openText;
  QString m_baseTitle;
  QString m_path;
  Analysis m_saved;  // sources and settings last saved or opened
};

}  // namespace morivane
