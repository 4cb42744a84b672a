#include "main_dlg.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QVBoxLayout>
#include <algorithm>
#include <new>
#include <utility>

#include "about_text.h"
#include "dialog_units.h"
#include "editor_text.h"
#include "file_dialogs.h"
#include "file_loading.h"
#include "file_report.h"
#include "keyboard_shortcuts.h"
#include "expression_pane.h"
#include "input_box.h"
#include "language_menu.h"
#include "analysis_session.h"
#include "main_menu.h"
#include "view/expression_table_view.h"
#include "view/kwic_list_ctrl.h"
#include "view/qt_text.h"
#include "model/report_lines.h"
#include "model/run_progress.h"
#include "rows_file.h"
#include "translation.h"
#include "shortcuts_dialog.h"
#include "wait_cursor.h"

namespace morivane {

namespace {

QIcon ApplicationIcon() {
  QIcon icon;
  for (int size : {16, 32, 48}) {
    icon.addFile(QStringLiteral(":/icons/morivane-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

}  // namespace

QFont DialogFont() {
  QFont font(QStringLiteral("Noto Sans CJK JP"));
  font.setPointSize(9);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

CMainDlg::CMainDlg(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_host(this),  // a child, so tests can watch what the worker reports
      m_engine(&m_host),
      m_controller(m_host, m_engine, this),
      m_hIcon(ApplicationIcon()) {
  setWindowTitle(QStringLiteral("Morivane 1.3"));
  setFont(DialogFont());  // before the controls exist: the list measures its characters once
  CreateControls();
  CreateMenuBar();
  OpenAtScreenSize();
  OnInitDialog();
  RestorePlace();
}

void CMainDlg::OpenAtScreenSize() {
  // The template's window is too small for the list and the expression table side by side on
  // any current screen: it opens larger, in the template's proportions, and looks as the
  // template's window looks once the user has enlarged it to that size.
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QSize initial = InitialWindowSize(size(), screen->availableGeometry().size());
  if (initial == size()) return;
  resize(initial);
  OnSize();
}

CMainDlg::~CMainDlg() {
  // A run still in progress is cancelled and waited for by the controller's runner, unreported.
  disconnect(&m_controller, nullptr, this, nullptr);
  if (m_controller.IsBusy()) QGuiApplication::restoreOverrideCursor();
}

void CMainDlg::CreateControls() {
  const DialogBaseUnits base = DialogBaseUnitsOf(QFontMetrics(font()));
  const QSize client(MulDivRound(kDialogSizeDu.width(), base.cx, 4),
                     MulDivRound(kDialogSizeDu.height(), base.cy, 8));
  resize(client);

  // Created in tab order.
  m_logBox = new QPlainTextEdit(this);
  m_logBox->setObjectName(QLatin1String(kLogBoxName));
  m_logBox->setGeometry(MapDialogRect(kLogBoxDu, base));
  m_logBox->setReadOnly(true);
  m_logBox->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  m_logBox->setUndoRedoEnabled(false);
  m_logBox->setTabChangesFocus(true);
  m_logBox->setFocusPolicy(Qt::StrongFocus);

  m_list = new CKWICListCtrl(this);
  m_list->setObjectName(QLatin1String(kListName));
  m_list->setGeometry(MapDialogRect(kListDu, base));

  m_removeDuplicatesCheck = new QCheckBox(this);
  m_removeDuplicatesCheck->setObjectName(QLatin1String(kRemoveDuplicatesCheckName));
  m_removeDuplicatesCheck->setGeometry(MapDialogRect(kRemoveDuplicatesCheckDu, base));

  m_inputBox = new CInputBox(this);
  m_inputBox->setObjectName(QLatin1String(kInputBoxName));
  m_inputBox->setGeometry(MapDialogRect(kInputBoxDu, base));
  m_inputBox->setTabChangesFocus(true);

  m_extractButton = new QPushButton(this);
  m_extractButton->setObjectName(QLatin1String(kExtractButtonName));
  m_extractButton->setGeometry(MapDialogRect(kExtractButtonDu, base));
  // Never the default button: Enter in the window must not start a run by surprise.
  m_extractButton->setAutoDefault(false);
  m_extractButton->setDefault(false);

  m_modeCombo = new QComboBox(this);
  m_modeCombo->setObjectName(QLatin1String(kModeComboName));
  const QRect combo = MapDialogRect(kModeComboDu, base);
  m_modeCombo->setGeometry(combo.x(), combo.y(), combo.width(), m_modeCombo->sizeHint().height());

  m_removeIncludedCheck = new QCheckBox(this);
  m_removeIncludedCheck->setObjectName(QLatin1String(kRemoveIncludedCheckName));
  m_removeIncludedCheck->setGeometry(MapDialogRect(kRemoveIncludedCheckDu, base));

  RetranslateControls();  // before the widths below are measured

  // A label is never cut off: a check box whose text needs more than its template width gets
  // the width it needs, in the same place, and the window starts wide enough to show it. The
  // boxes and the list span the window's width, as the template has them.
  int clientWidth = client.width();
  for (QCheckBox* check : {m_removeDuplicatesCheck, m_removeIncludedCheck}) {
    const int needed = check->sizeHint().width();
    if (needed > check->width()) check->resize(needed, check->height());
    clientWidth = std::max(clientWidth, check->x() + check->width());
  }
  if (clientWidth > client.width()) {
    resize(clientWidth, client.height());
    for (QWidget* spanning : std::initializer_list<QWidget*>{m_logBox, m_list, m_inputBox}) {
      spanning->resize(clientWidth - spanning->x(), spanning->height());
    }
  }

  // Not in the template: shown only while a run is in progress, in the Extract button's place.
  m_cancelButton = new QPushButton(this);
  m_cancelButton->setText(CancelText());
  m_cancelButton->setObjectName(QLatin1String(kCancelButtonName));
  m_cancelButton->setGeometry(MapDialogRect(kCancelButtonDu, base));
  m_cancelButton->setAutoDefault(false);
  m_cancelButton->setDefault(false);
  m_cancelButton->hide();

  m_progressBar = new QProgressBar(this);
  m_progressBar->setObjectName(QLatin1String(kProgressBarName));
  m_progressBar->setGeometry(MapDialogRect(kProgressBarDu, base));
  m_progressBar->setRange(0, 1000);
  m_progressBar->setTextVisible(true);
  m_progressBar->setAlignment(Qt::AlignCenter);
  m_progressBar->hide();

  // Esc cancels a run through this action while one can be cancelled; otherwise the key goes on
  // to reject(), which closes the window (or stops a run the action no longer can).
  m_cancelAction = new QAction(tr("Cancel the run"), this);
  m_cancelAction->setShortcut(QKeySequence(Qt::Key_Escape));
  m_cancelAction->setEnabled(false);
  addAction(m_cancelAction);

  connect(m_extractButton, &QPushButton::clicked, this, &CMainDlg::OnBnClickedExtract);
  connect(m_cancelButton, &QPushButton::clicked, this, [this] { StopRun(false, 0); });
  connect(m_cancelAction, &QAction::triggered, this, [this] { StopRun(false, 0); });
  connect(&m_controller, &CRunController::BusyChanged, this, &CMainDlg::SetRunning);
  connect(&m_controller, &CRunController::JobStarting, this, &CMainDlg::ForgetExpressions);
  connect(&m_controller, &CRunController::JobStarted, this, &CMainDlg::OnJobStarted);
  connect(&m_controller, &CRunController::Progress, this, &CMainDlg::ShowStage);
  connect(&m_controller, &CRunController::RowsReady, this, &CMainDlg::OnRowsReady);
  connect(&m_controller, &CRunController::Stopped, this,
          [this](JobKind kind) { OnJobStopped(kind, false); });
  connect(&m_controller, &CRunController::OutOfMemory, this,
          [this](JobKind kind) { OnJobStopped(kind, true); });
  connect(&m_controller, &CRunController::ReadyToClose, this,
          [this](int result) { QDialog::done(result); });
  connect(m_removeDuplicatesCheck, &QCheckBox::clicked, this,
          &CMainDlg::OnBnClickedRemoveDuplicates);
  connect(m_removeIncludedCheck, &QCheckBox::clicked, this, &CMainDlg::OnBnClickedRemoveIncluded);
  connect(m_inputBox, &CInputBox::CollectionLeft, this, [this] { m_collection.clear(); });

  // Files dropped anywhere on the window are the window's, also over the text boxes and the
  // list, which would otherwise take a file's name as text or refuse the drop.
  for (QWidget* target : {m_logBox->viewport(), m_list->viewport(), m_inputBox->viewport()}) {
    target->installEventFilter(this);
  }
  CreateExpressionControls();
  NameControls();
  ChainTabOrder();
}

void CMainDlg::NameControls() {
  // What a screen reader says of each control; the buttons and check boxes say their text.
  m_inputBox->setAccessibleName(tr("Text"));
  m_inputBox->setAccessibleDescription(
      tr("The text to extract expressions from: type or paste it, or drop a file"));
  m_extractButton->setAccessibleDescription(
      tr("Extracts the expressions the text repeats and lists every occurrence"));
  m_removeDuplicatesCheck->setAccessibleDescription(
      tr("Lists each repeated expression once; a change rebuilds the list at once"));
  m_removeIncludedCheck->setAccessibleDescription(
      tr("Leaves out expressions found only inside longer ones; a change runs again"));
  m_cancelButton->setAccessibleName(tr("Cancel"));
  m_cancelButton->setAccessibleDescription(tr("Stops the run and keeps the rows shown before it (Esc)"));
  m_progressBar->setAccessibleName(tr("Progress of the run"));
  m_modeCombo->setAccessibleName(tr("Language of the text"));
  m_modeCombo->setAccessibleDescription(tr("How the text is cut into words"));
  m_list->setAccessibleName(tr("Result list"));
  m_list->setAccessibleDescription(
      tr("Every occurrence with the text before and after it. Ctrl+C copies the selected rows' "
         "expressions; Ctrl+1 to Ctrl+3 sort by a column; the Menu key offers both"));
  m_logBox->setAccessibleName(tr("Log"));
  m_logBox->setAccessibleDescription(tr("What each run did, one line a step"));
}

void CMainDlg::ChainTabOrder() {
  // Reading order: top to bottom, left to right. The list's column (the list and the strip
  // under it) is read before the expression pane beside it, as a page's columns are; hidden
  // controls (Cancel, the pane) are skipped while they are hidden. The scroll bars and the
  // progress bar take no focus.
  std::vector<QWidget*> order = {m_inputBox, m_extractButton, m_cancelButton, m_expressionsButton,
                                 m_modeCombo, m_removeDuplicatesCheck, m_removeIncludedCheck,
                                 m_list};
  for (QWidget* control : m_expressionPane->TabOrder()) order.push_back(control);
  order.push_back(m_logBox);
  for (std::size_t i = 0; i + 1 < order.size(); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
}

void CMainDlg::CreateMenuBar() {
  m_menu = std::make_unique<CMainMenu>(this);
  // Everything the template places keeps its place relative to the rest, below the bar, and
  // the window grows by the bar's height; the layout keeps the bar as wide as the window.
  const int barHeight = m_menu->bar->sizeHint().height();
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child != m_menu->bar && !child->isWindow()) child->move(child->x(), child->y() + barHeight);
  }
  resize(width(), height() + barHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setMenuBar(m_menu->bar);
  // File, Edit, View, Help.
  m_menu->bar->insertMenu(m_menu->bar->actions().last(), m_viewMenu);

  connect(m_menu->open, &QAction::triggered, this, &CMainDlg::OnFileOpen);
  connect(m_menu->reference, &QAction::triggered, this, &CMainDlg::OnFileReferenceCorpus);
  connect(m_menu->clearReference, &QAction::triggered, this, &CMainDlg::OnFileClearReference);
  connect(m_menu->saveRows, &QAction::triggered, this, &CMainDlg::OnFileSaveRowsAs);
  connect(m_menu->quit, &QAction::triggered, this, &QWidget::close);
  connect(m_menu->copy, &QAction::triggered, this, &CMainDlg::OnEditCopy);
  connect(m_menu->selectAll, &QAction::triggered, this, &CMainDlg::OnEditSelectAll);
  connect(m_menu->about, &QAction::triggered, this, &CMainDlg::OnHelpAbout);
  connect(m_menu->shortcuts, &QAction::triggered, this, &CMainDlg::OnHelpShortcuts);
  CreateAnalysisSession();
}

void CMainDlg::OnInitDialog() {
  setWindowIcon(m_hIcon);
  setAcceptDrops(true);
  m_list->SetupColumns();
  m_removeDuplicatesCheck->setChecked(true);
  m_removeIncludedCheck->setChecked(true);
  m_inputBox->SetTextLimit(kInputTextLimit);
  m_placeholder = ToQString(i18n::TranslateMarked("CMainDlg", kPlaceholderText));
  m_inputBox->ReplaceContent(m_placeholder);
  // Each entry's index is its language mode; the texts come from RetranslateControls.
  for (int mode = kModeJapanese; mode <= kModeOther; ++mode) m_modeCombo->addItem(QString());
  RetranslateControls();
  m_modeCombo->setCurrentIndex(kModeJapanese);
  // The log box, where each report line puts the focus too; Tab goes on to the text, the first
  // control in reading order.
  m_logBox->setFocus();
  m_session->MarkSaved();  // the first state is what "unsaved changes" are measured from
}

// ---------------------------------------------------------------------------------------------
// Getting text in

void CMainDlg::OnBnClickedExtract() {
  if (m_controller.IsBusy()) return;
  m_controller.Reserve();
  if (m_inputBox->HoldsCollection()) {
    RunCollection();
  } else {
    RunExtraction(InputBoxText());
  }
}

std::u16string CMainDlg::InputBoxText() const {
  // The raw text keeps what toPlainText() would change (no-break spaces become blanks there).
  const QString raw = m_inputBox->document()->toRawText();
  return RunTextFromEditorText(ToU16View(raw));
}

bool CMainDlg::AcceptsDrop(const QMimeData* mime) const {
  return !m_controller.IsBusy() && mime != nullptr && mime->hasUrls() && !mime->urls().isEmpty();
}

void CMainDlg::QueueDrop(const QMimeData* mime) {
  // Only the first file counts. The work runs from the event loop once the drop has been
  // answered, so the program the file came from is not kept waiting for the run.
  const QString path = mime->urls().constFirst().toLocalFile();
  QTimer::singleShot(0, this, [this, path] { OnDropFiles(path); });
}

void CMainDlg::dragEnterEvent(QDragEnterEvent* event) {
  if (AcceptsDrop(event->mimeData())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void CMainDlg::dragMoveEvent(QDragMoveEvent* event) {
  if (AcceptsDrop(event->mimeData())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void CMainDlg::dropEvent(QDropEvent* event) {
  if (!AcceptsDrop(event->mimeData())) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  QueueDrop(event->mimeData());
}

bool CMainDlg::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (!drag->mimeData()->hasUrls()) break;  // text dragged into the input box stays its own
      dragMoveEvent(drag);
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      if (!drop->mimeData()->hasUrls()) break;
      dropEvent(drop);
      return true;
    }
    default: break;
  }
  return QDialog::eventFilter(watched, event);
}

void CMainDlg::OnDropFiles(const QString& path) {
  if (m_controller.IsBusy()) return;  // a drop queued just before a run began
  m_controller.Reserve();
  std::u16string text;
  const bool loaded = LoadDroppedFile(path, text);
  // Refused, the user's text, rows and log stay as they were; and a window closed while the
  // refusal was on the screen closes now.
  if (!loaded || m_controller.CloseRequested()) {
    m_controller.Release();
    return;
  }
  m_inputBox->ReplaceContent(ToQString(text));
  RunExtraction(std::move(text));  // the file's text as loaded, CR LF pairs included
}

bool CMainDlg::LoadDroppedFile(const QString& path, std::u16string& text) {
  CWaitCursor wait;
  if (ReadDroppedFile(path, text)) return true;
  ShowProblem(tr("読み込み失敗"),
              tr("UTF16LEのBOM付きのファイルのみ読み込めます。"));
  return false;
}

QString CMainDlg::CancelText() { return tr("キャンセル"); }

void CMainDlg::RetranslateControls() {
  m_removeDuplicatesCheck->setText(tr("Remove duplicate collocations"));
  m_extractButton->setText(tr("Extract(&E)"));
  m_removeIncludedCheck->setText(tr("Remove collocation included in other collocation"));
  if (m_cancelButton) m_cancelButton->setText(CancelText());
  if (m_modeCombo->count() > kModeOther) {
    m_modeCombo->setItemText(kModeJapanese, tr("Japanese"));
    m_modeCombo->setItemText(kModeChinese, tr("Chinese"));
    m_modeCombo->setItemText(kModeSpaceSeparated, tr("Space-separated language, like English"));
    m_modeCombo->setItemText(kModeOther, tr("Other"));
  }
}

void CMainDlg::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() != QEvent::LanguageChange || !m_menu) return;
  RetranslateControls();
  NameControls();
  RetranslateExpressionControls();
  m_menu->Retranslate();
  RetranslateLanguageMenu(m_languageMenu);
  // A label longer in the new language gets the width it needs, as at the start.
  for (QCheckBox* check : {m_removeDuplicatesCheck, m_removeIncludedCheck}) {
    check->resize(std::max(check->width(), check->sizeHint().width()), check->height());
  }
  // The first text, while the user has left it, in the new language; the analysis is no more
  // changed by that than by the old one.
  const QString placeholder = ToQString(i18n::TranslateMarked("CMainDlg", kPlaceholderText));
  if (!m_inputBox->HoldsCollection() && m_inputBox->toPlainText() == m_placeholder &&
      placeholder != m_placeholder) {
    const bool modified = m_session->IsModified();
    m_inputBox->ReplaceContent(placeholder);
    if (!modified) m_session->MarkSaved();
  }
  m_placeholder = placeholder;
}

void CMainDlg::ShowProblem(const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, this);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

// ---------------------------------------------------------------------------------------------
// The menu

void CMainDlg::OnFileOpen() {
  if (m_controller.IsBusy()) return;
  COpenFilesDialog dialog(this);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  OpenFiles(dialog.selectedFiles(), dialog.Encoding());
}

void CMainDlg::OpenFiles(const QStringList& paths, const std::string& encoding) {
  if (m_controller.IsBusy() || paths.isEmpty()) return;
  std::vector<OpenedFile> files;
  QString problem;
  {
    CWaitCursor wait;
    problem = LoadTextFiles(paths, encoding, files);
  }
  if (!problem.isEmpty()) {
    ShowProblem(tr("読み込み失敗"), problem);  // nothing changed
    return;
  }
  for (const QString& path : paths) m_session->AddRecent(path);
  if (files.size() == 1) {
    OpenText(std::move(files.front()));
  } else {
    OpenCollection(std::move(files));
  }
}

void CMainDlg::OpenText(OpenedFile file) {
  const bool cut = m_inputBox->ReplaceContent(ToQString(file.text));
  m_openedText = file;  // after the box's change, which forgets the one before
  AppendLog(FormatOpenedLine(file.path, file.encoding));
  if (cut) AppendLog(FormatShownPrefixLine(m_inputBox->TextLimit()));  // the run takes it all
  m_controller.Reserve();
  RunExtraction(std::move(file.text));
}

void CMainDlg::OpenCollection(std::vector<OpenedFile> files) {
  m_inputBox->ShowCollection(CollectionSummary(files));
  for (const OpenedFile& file : files) AppendLog(FormatOpenedLine(file.path, file.encoding));
  m_collection = std::move(files);
  m_controller.Reserve();
  RunCollection();
}

void CMainDlg::OnFileSaveRowsAs() {
  if (m_controller.IsBusy()) return;
  // Asked before the save dialog takes the focus.
  const bool expressions = ExpressionTableHasFocus();
  CSaveRowsDialog dialog(this, expressions ? CSaveRowsDialog::Subject::kExpressions
                                            : CSaveRowsDialog::Subject::kRows);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString path = dialog.selectedFiles().constFirst();
  QString problem;
  {
    CWaitCursor wait;
    if (!expressions) {
      problem = SaveRows(path, dialog.Type(), m_list->DisplayRows(),
                         m_list->Model().DocumentNames());
    } else {
      try {
        problem = SaveExport(path, dialog.Type(), ExportShownExpressions(dialog.Type().format));
      } catch (const std::bad_alloc&) {
        problem = tr("not enough memory");
      }
    }
  }
  if (!problem.isEmpty()) {
    ShowProblem(tr("保存失敗"),
                QDir::toNativeSeparators(path) + QStringLiteral("\n") + problem);
  }
}

void CMainDlg::OnEditCopy() {
  QWidget* focus = focusWidget();
  if (focus == m_list) {
    m_list->OnDblClk();
  } else if (ExpressionTableHasFocus()) {
    m_expressionPane->Table().CopySelection();
  } else if (focus == m_inputBox) {
    m_inputBox->copy();
  } else if (focus == m_logBox) {
    m_logBox->copy();
  }
}

void CMainDlg::OnEditSelectAll() {
  QWidget* focus = focusWidget();
  if (focus == m_list) {
    m_list->selectAll();
  } else if (ExpressionTableHasFocus()) {
    m_expressionPane->Table().selectAll();
  } else if (focus == m_inputBox) {
    m_inputBox->selectAll();
  } else if (focus == m_logBox) {
    m_logBox->selectAll();
  }
}

void CMainDlg::OnHelpShortcuts() {
  CShortcutsDialog dialog(KeyboardShortcutsOf(*this), this);
  dialog.exec();
}

void CMainDlg::OnHelpAbout() {
  QMessageBox::about(this, tr("About Morivane"), AboutText());
}

// ---------------------------------------------------------------------------------------------
// Running and reporting

void CMainDlg::RunExtraction(std::u16string text) {
  RunRequest request;
  request.text = std::move(text);
  m_controller.Extract(WithShownOptions(std::move(request)));
}

void CMainDlg::RunCollection() {
  RunRequest request;
  for (const OpenedFile& file : m_collection) {
    request.documents.push_back(file.text);
    request.documentNames.push_back(QDir::toNativeSeparators(file.path));
  }
  m_controller.Extract(WithShownOptions(std::move(request)));
}

CMainDlg::RunRequest CMainDlg::WithShownOptions(RunRequest request) const {
  request.removeDuplicates = m_removeDuplicatesCheck->isChecked();
  request.mode = m_modeCombo->currentIndex();
  request.removeIncluded = m_removeIncludedCheck->isChecked();
  request.boundaries = ShownBoundaries();
  return request;
}

void CMainDlg::OnJobStarted(ExtractStage firstStage) {
  ShowStage(firstStage, 0.0);
  m_extractButton->hide();
  m_cancelButton->setEnabled(true);
  m_cancelAction->setEnabled(true);
  m_cancelButton->show();
  m_progressBar->show();
}

void CMainDlg::ShowStage(ExtractStage stage, double fraction) {
  m_progressBar->setFormat(ToQString(StageLabel(stage, &i18n::TranslateMarked)));
  m_progressBar->setValue(static_cast<int>(RunFraction(stage, fraction) * m_progressBar->maximum()));
}

void CMainDlg::StopRun(bool close, int result) {
  if (close) m_controller.CloseWhenStopped(result);
  // Loading a dropped file runs no job: OnDropFiles closes after it.
  if (m_controller.Cancel()) {
    m_cancelButton->setEnabled(false);  // one cancel is enough; the run ends at its next stage
    m_cancelAction->setEnabled(false);
  }
}

void CMainDlg::HideProgress() {
  m_cancelAction->setEnabled(false);
  m_progressBar->hide();
  m_cancelButton->hide();
  m_extractButton->show();
}

void CMainDlg::OnRowsReady(JobKind kind, double seconds,
                           const std::vector<QString>& documentNames) {
  HideProgress();
  if (kind == JobKind::kExtract) AppendLog(FormatTimingLine(seconds, &i18n::TranslateMarked));
  ShowResults(kind != JobKind::kExtract, documentNames);
  if (kind == JobKind::kExtract) RestoreViewAfterRun();
}

void CMainDlg::OnJobStopped(JobKind kind, bool outOfMemory) {
  HideProgress();
  m_viewToRestore.reset();  // the rows it was for never came
  // The list keeps the rows it shows, so the duplicates check box goes back to match them.
  if (kind != JobKind::kExtract) {
    m_removeDuplicatesCheck->setChecked(!m_removeDuplicatesCheck->isChecked());
  }
  if (!outOfMemory) {
    AppendLog(FormatCancelLine(&i18n::TranslateMarked));
  } else {
    QMessageBox box(QMessageBox::Warning,
                    ToQString(i18n::TranslateMarked("CMainDlg", kOutOfMemoryCaption)),
                    ToQString(i18n::TranslateMarked("CMainDlg", kOutOfMemoryText)),
                    QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
  }
}

void CMainDlg::ShowResults(bool resetSort, const std::vector<QString>& documentNames) {
  // Every finished job's rows are those of the last full run, and so are their files.
  m_list->Model().SetDocumentNames(documentNames);
  m_list->SetRows(m_engine.m_rows);
  m_engine.RowsHandedOver();  // the list no longer holds any earlier row
  if (resetSort) {
    m_list->ResetSortToLongestFirst();
  }
  m_list->SetItemCount(static_cast<int>(m_engine.m_rows.size()));
  AppendLog(FormatCountLine(static_cast<int>(m_engine.m_rows.size()), &i18n::TranslateMarked));
  UpdateExpressions();
}

void CMainDlg::AppendLog(std::u16string_view line) {
  m_logBox->setFocus();
  QTextCursor cursor(m_logBox->document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(ToQString(line));  // CR LF becomes one line end
  m_logBox->setTextCursor(cursor);     // and the end stays in view
}

void CMainDlg::OnBnClickedRemoveDuplicates() {
  if (m_controller.IsBusy()) return;
  m_controller.RebuildRows(m_removeDuplicatesCheck->isChecked());
}

void CMainDlg::OnBnClickedRemoveIncluded() { OnBnClickedExtract(); }

void CMainDlg::reject() {
  if (m_controller.IsBusy()) {
    StopRun(false, 0);  // Esc stops the run, not the window
  } else {
    QDialog::reject();
  }
}

void CMainDlg::done(int result) {
  if (!m_controller.IsBusy()) {
    if (!m_session->MaybeSave()) return;  // the user chose to stay
    SavePlace();
  }
  if (m_controller.IsBusy()) {
    StopRun(true, result);
  } else {
    QDialog::done(result);
  }
}

void CMainDlg::closeEvent(QCloseEvent* event) {
  if (m_controller.IsBusy()) {
    StopRun(true, QDialog::Rejected);
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void CMainDlg::SetRunning(bool running) {
  // The window stays usable during a run (Cancel, moving, resizing): busy, not waiting.
  if (running) {
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
  } else {
    QGuiApplication::restoreOverrideCursor();
  }
  for (QWidget* control : std::initializer_list<QWidget*>{
           m_extractButton, m_removeDuplicatesCheck, m_modeCombo, m_removeIncludedCheck,
           m_expressionPane}) {
    control->setEnabled(!running);
  }
  m_menu->open->setEnabled(!running);
  m_menu->saveRows->setEnabled(!running);
  for (QAction* action : {m_menu->openAnalysis, m_menu->saveAnalysis, m_menu->saveAnalysisAs}) {
    action->setEnabled(!running);
  }
  m_menu->recent->setEnabled(!running);
  m_contextWidthAction->setEnabled(!running);
  m_boundariesMenu->setEnabled(!running);
  // The progress bar takes the Expressions button's place during a run.
  m_expressionsButton->setVisible(!running);
}

// ---------------------------------------------------------------------------------------------
// Layout

void CMainDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The size the window was made with is announced once, when it is first shown; the controls
  // sit at their places from the layout then, and only later size changes move them.
  if (!event->oldSize().isValid()) return;
  OnSize();
}

void CMainDlg::OnSize() {
  // The limits are measured from the outer window rectangle (frame and title included),
  // expressed in client coordinates: right and bottom are its exclusive edges.
  const QRect outer = frameGeometry();
  const QPoint clientOrigin = mapToGlobal(QPoint(0, 0));
  const int right = outer.x() + outer.width() - clientOrigin.x();
  const int bottom = outer.y() + outer.height() - clientOrigin.y();

  const QRect input = m_inputBox->geometry();
  m_inputBox->setGeometry(input.x(), input.y(), std::max(0, right - 4 - input.x()),
                          input.height());

  const QRect log = m_logBox->geometry();
  const int logTop = bottom - 4 - log.height();
  m_logBox->setGeometry(log.x(), logTop, std::max(0, right - 4 - log.x()), log.height());

  const QRect list = m_list->geometry();
  m_list->setGeometry(list.x(), list.y(), std::max(0, right - 4 - list.x()),
                      std::max(0, logTop - 4 - list.y()));
  LayoutExpressionControls();
}

}  // namespace morivane
