#pragma once
// CMainDlg, the program's one window: an input box, the Extract button, the language combo
// box, two option check boxes, the result list and the log box. It only lays them out and
// connects them: text goes from the input box or a dropped file to the run controller, rows from
// the engine to the list, and two report lines per run to the log box.
//
// The window owns the engine and the list for its whole life; a run's life cycle is its
// CRunController's (run_controller.h), which runs each job on a worker thread, so the window
// repaints, moves and answers however long a run takes. While the controller is busy the Extract
// button, the check boxes and the combo box are disabled and drops are refused, so no second run
// or rebuild can start and no option changes under a run; the window touches the engine only
// while no job runs. The list keeps painting the previous rows until the new ones are handed
// over, on the user-interface thread. During a run a progress bar with the stage's name and a
// Cancel button (in the Extract button's place) show; Cancel and Esc stop the run at its next
// progress point, keep the previous rows and log "キャンセルしました。". Closing the window during
// a run cancels it and closes once it has stopped. Running out of memory during a run shows a
// message box and keeps the previous rows as well.
//
// A stopped run takes the entries of the run before it with it, while the list still shows that
// run's rows. A click on "Remove duplicate collocations" then runs that earlier run again (the
// controller kept it), with the new duplicate setting: the rows are what a rebuild would have
// made. A stopped rebuild or rerun sets the check box back to match the rows shown.
//
// A menu bar (main_menu.h) sits above the template's controls: File ▸ Open… reads files through
// file_loading.h, File ▸ Save rows as… writes the list's rows through rows_file.h, Edit acts on
// the focused text box or list. Reading, decoding and writing are plain logic outside the
// window; a failure is a message box and changes nothing, as is a refused drop.
//
// Every control has an accessible name, and Tab visits them in reading order (ChainTabOrder).
// Every command is reachable from the keyboard: the menus' mnemonics and shortcuts, Alt+E for
// Extract, Esc for Cancel, the views' own keys (Ctrl+C, Ctrl+1…, the Menu key); Help ▸ Keyboard
// Shortcuts lists them as the window's actions and controls have them.
//
// Controls carry object names (kLogBoxName, ...) so that tests can find and drive them.

#include <QDialog>
#include <QIcon>
#include <QRect>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <optional>

#include "analysis.h"
#include "translatable.h"
#include "file_loading.h"
#include "gui_host.h"
#include "model/row_export.h"
#include "phrase_engine.h"
#include "run_controller.h"
#include "window_reference.h"

class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QMenu;
class QMimeData;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace morivane {

class CAnalysisSession;
class CDispersionStrip;
class CExpressionPane;
class CInputBox;
class CKWICListCtrl;
class CShownRowsModel;
struct CMainMenu;

inline constexpr char kLogBoxName[] = "logBox";                              // 1001
inline constexpr char kListName[] = "list";                                  // 1003
inline constexpr char kRemoveDuplicatesCheckName[] = "removeDuplicatesCheck";  // 1005
inline constexpr char kInputBoxName[] = "inputBox";                          // 1007
inline constexpr char kExtractButtonName[] = "extractButton";                // 1008
inline constexpr char kModeComboName[] = "modeCombo";                        // 1011
inline constexpr char kRemoveIncludedCheckName[] = "removeIncludedCheck";    // 1012
inline constexpr char kExpressionsButtonName[] = "expressionsButton";
inline constexpr char kDispersionStripName[] = "dispersionStrip";
inline constexpr char kProgressBarName[] = "progressBar";
inline constexpr char kCancelButtonName[] = "cancelButton";
inline constexpr char kBoundariesMenuName[] = "boundariesMenu";

// Marked for the translation files (translatable.h) under "CMainDlg", as the message texts below.
inline constexpr char16_t kPlaceholderText[] = MORIVANE_TR_NOOP(
    "CMainDlg", "ここにテキストをペーストしてExtractボタンをクリックするか、ファイルをドロップしてください。");
inline constexpr int kInputTextLimit = 10'000'000;

// The window's layout in dialog units: its client size and each control's place (for the combo
// box the height with its list dropped down). Converted with the base units of the window font.
inline constexpr QSize kDialogSizeDu(314, 233);
inline constexpr QRect kLogBoxDu(0, 198, 314, 35);
inline constexpr QRect kListDu(0, 64, 314, 134);
inline constexpr QRect kRemoveDuplicatesCheckDu(0, 54, 103, 10);
inline constexpr QRect kInputBoxDu(0, 0, 314, 37);
inline constexpr QRect kExtractButtonDu(0, 37, 50, 14);
inline constexpr QRect kModeComboDu(158, 38, 156, 73);
inline constexpr QRect kRemoveIncludedCheckDu(158, 53, 156, 10);
// Shown only during a run: the Cancel button in the Extract button's place, and the progress
// bar in the free space between it and the combo box.
inline constexpr QRect kCancelButtonDu(0, 37, 50, 14);
inline constexpr QRect kProgressBarDu(54, 38, 100, 12);

// The message box of a run that ran out of memory.
inline constexpr char16_t kOutOfMemoryCaption[] = MORIVANE_TR_NOOP("CMainDlg", "メモリ不足");
inline constexpr char16_t kOutOfMemoryText[] = MORIVANE_TR_NOOP(
    "CMainDlg", "メモリが足りないため、処理を中止しました。一覧は前の結果のままです。");

// The window font: a Japanese UI font at 9 points.
QFont DialogFont();

class CMainDlg final : public QDialog {
  Q_OBJECT

 public:
  explicit CMainDlg(QWidget* parent = nullptr);
  // Stops a run in progress first (without logging it) and waits for its thread.
  ~CMainDlg() override;

  // Whether a run, a rebuild or the loading of a dropped file is in progress.
  bool IsRunning() const { return m_controller.IsBusy(); }
  // The seconds the last full run's Extract took, as its timing line in the log box says.
  double LastRunSeconds() const { return m_controller.LastRunSeconds(); }

  // Reads paths in encoding (an OpenEncodings() name, Auto by default) and opens them as
  // File ▸ Open… does after its dialog: one file as the text, several as a collection, and a
  // file that cannot be read as a message box that changes nothing. Ignored during a run.
  void OpenFiles(const QStringList& paths, const std::string& encoding = "auto");

  // Esc: cancels a run in progress, otherwise closes the window.
  void reject() override;
  // Closing (also by Enter): during a run, cancels it and closes once it has stopped.
  void done(int result) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // LanguageChange (View ▸ Language, i18n::UseLanguage): every text in the new language.
  void changeEvent(QEvent* event) override;

 private:
  using RunRequest = CRunController::RunRequest;
  using JobKind = CRunController::JobKind;

  void CreateControls();
  // Accessible names and descriptions of the template's controls (the pane names its own).
  void NameControls();
  void ChainTabOrder();
  // The menu bar above the template's controls, which move down by its height.
  void CreateMenuBar();
  // The window's first size: InitialWindowSize of the template's on the screen it opens on.
  void OpenAtScreenSize();
  void OnInitDialog();

  void OnBnClickedExtract();
  void OnBnClickedRemoveDuplicates();
  void OnBnClickedRemoveIncluded();
  // path is the first file of a drop (empty when it was not a local file).
  void OnDropFiles(const QString& path);
  // True with the file's text when it is UTF-16LE with its mark; a refused file is announced
  // in a message box and changes nothing else.
  bool LoadDroppedFile(const QString& path, std::u16string& text);
  void OnSize();

  // The menu's commands.
  void OnFileOpen();
  void OnFileSaveRowsAs();
  void OnEditCopy();
  void OnEditSelectAll();
  void OnHelpAbout();
  void OnHelpShortcuts();
  // One opened file: its text replaces the box's and runs, as a dropped file's does.
  void OpenText(OpenedFile file);
  // Several opened files: the box stands for them and they run as one collection.
  void OpenCollection(std::vector<OpenedFile> files);
  void ShowProblem(const QString& caption, const QString& text);

  // Starts a full run on text with the options the controls show; the controller ends it.
  void RunExtraction(std::u16string text);
  // The same for the collection the input box stands for (m_collection).
  void RunCollection();
  // request with the options the controls show.
  RunRequest WithShownOptions(RunRequest request) const;
  // View ▸ Expressions stop at (main_dlg_expressions.cpp): the checked choice, and checking one.
  Boundaries ShownBoundaries() const;
  void ShowBoundaries(Boundaries boundaries);
  // The controller's news of a job.
  void OnJobStarted(ExtractStage firstStage);
  void OnRowsReady(JobKind kind, double seconds, const std::vector<QString>& documentNames);
  void OnJobStopped(JobKind kind, bool outOfMemory);
  void HideProgress();
  void ShowStage(ExtractStage stage, double fraction);
  // Cancels the run in progress and, with close, closes the window with result once it stopped.
  void StopRun(bool close, int result);
  // The engine's rows to the list, with the files of the run they came from.
  void ShowResults(bool resetSort, const std::vector<QString>& documentNames);
  void AppendLog(std::u16string_view line);

  std::u16string InputBoxText() const;
  bool AcceptsDrop(const QMimeData* mime) const;
  void QueueDrop(const QMimeData* mime);
  // Enables or disables what must not be used while the controller is busy.
  void SetRunning(bool running);

  // The expression table, its filters, the dispersion strip and the context width
  // (main_dlg_expressions.cpp).
  void CreateExpressionControls();
  // The texts of the controls CreateControls and CreateExpressionControls make, in the current
  // language; each is called once as the controls are made and again on LanguageChange.
  void RetranslateControls();
  void RetranslateExpressionControls();
  static QString CancelText();
  void ShowExpressionPane(bool show);
  // The table reads the engine's last run; the Range column shows for a collection only.
  void ReadRunIntoTable();
  // Before a run: the table and the strip read the engine's text, which the run replaces.
  void ForgetExpressions();
  // After the list got new rows from the engine: a new expression list, filters applied again.
  void UpdateExpressions();
  void OnExpressionFilterEdited();
  // The strip for what the table's selection chose.
  void ShowDispersion();
  // Lays the list and the strip out again when the strip's bars need another height.
  void FitDispersionStrip();
  void OnTickClicked(int row);
  void OnContextWidth();
  void LayoutExpressionControls();

  // Analysis files (main_dlg_analysis.cpp): the session of the File menu's analysis entries,
  // what the window shows as an Analysis and back.
  void CreateAnalysisSession();
  Analysis CaptureAnalysis() const;
  void RestoreAnalysis(Analysis analysis);
  // After the run an opened analysis started: the table, its order and selection, and the
  // list's order as they were saved.
  void RestoreViewAfterRun();
  void OpenRecentText(const QString& path);

  // The window's own place, kept with QSettings between sessions (main_dlg_place.cpp): its size
  // and position without the expression pane, and the widths of the list's columns.
  void RestorePlace();
  void SavePlace();

  // The reference corpus of keyness and the table's scores (main_dlg_reference.cpp).
  void OnFileReferenceCorpus();
  void OnFileClearReference();
  // Scores the table's list (after a new list, or a new or cleared reference).
  void ScoreExpressionTable();

 public:
  // The View menu (expression table, context width), for a menu bar to show.
  QMenu* ViewMenu() const { return m_viewMenu; }
  QAction* ContextWidthAction() const { return m_contextWidthAction; }
  CExpressionPane* ExpressionPane() const { return m_expressionPane; }
  // For Save rows as…: whether the expression table has the focus (then it is what is saved),
  // and the expressions it shows, in its order, through the command line's exporter.
  bool ExpressionTableHasFocus() const;
  std::string ExportShownExpressions(RowFormat format) const;
  CDispersionStrip* DispersionStrip() const { return m_strip; }
  CAnalysisSession* AnalysisSession() const { return m_session.get(); }

 private:
  CGuiHost m_host;  // declared before m_engine, which keeps a pointer to it
  CPhraseEngine m_engine;
  // Declared after the engine: its runner, destroyed first, waits for a job in progress.
  CRunController m_controller;
  QIcon m_hIcon;
  QPlainTextEdit* m_logBox = nullptr;
  CKWICListCtrl* m_list = nullptr;
  QCheckBox* m_removeDuplicatesCheck = nullptr;
  CInputBox* m_inputBox = nullptr;
  QPushButton* m_extractButton = nullptr;
  QComboBox* m_modeCombo = nullptr;
  QCheckBox* m_removeIncludedCheck = nullptr;
  QProgressBar* m_progressBar = nullptr;
  QPushButton* m_cancelButton = nullptr;
  // Esc during a run; enabled only while the run can still be cancelled.
  QAction* m_cancelAction = nullptr;
  std::unique_ptr<CMainMenu> m_menu;
  // The files the input box stands for while it shows a collection; empty otherwise.
  std::vector<OpenedFile> m_collection;

  QToolButton* m_expressionsButton = nullptr;
  // What showing the pane added to the window's size, taken back when it is hidden.
  QSize m_paneGrowth;
  CExpressionPane* m_expressionPane = nullptr;
  CDispersionStrip* m_strip = nullptr;
  QMenu* m_viewMenu = nullptr;
  QAction* m_expressionTableAction = nullptr;
  QAction* m_contextWidthAction = nullptr;
  QMenu* m_boundariesMenu = nullptr;
  QMenu* m_languageMenu = nullptr;
  QActionGroup* m_boundariesGroup = nullptr;  // one action per Boundaries value, in order
  // What the list shows beside the table, and the rows only that needs.
  CShownRowsModel* m_shownRows = nullptr;

  std::unique_ptr<CAnalysisSession> m_session;
  // The file File ▸ Open… put in the box, until the user changes the text.
  std::optional<OpenedFile> m_openedText;
  // The input box's first text as last shown, so that a new language replaces it while the
  // user has not.
  QString m_placeholder;
  // The settings of the last opened analysis that no control of the window holds.
  AnalysisSettings m_analysisExtras;
  // What an opened analysis shows once its run has finished (RestoreViewAfterRun); none after
  // that, or when the run stopped.
  struct ViewToRestore {
    bool tableShown = false;
    TableSort tableSort;
    std::vector<std::u16string> selectedExpressions;
    ListSort listSort;
  };
  std::optional<ViewToRestore> m_viewToRestore;
  CWindowReference m_reference;  // File ▸ Reference corpus…
};

}  // namespace morivane
