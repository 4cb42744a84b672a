// CMainDlg's side of analysis files (analysis_session.h does the rest): what the window shows
// read as an Analysis, and an Analysis shown and run. The window only maps its controls to the
// settings; a setting it has no control for (the segmenter) passes from an opened analysis to
// the next save unchanged.
//
// What depends on a run's result comes back once the run an opened analysis starts has ended
// (RestoreViewAfterRun): the table shown, its order, its selection (by text, so the list shows
// their occurrence rows), then the list's order over whatever rows the list then holds. The
// list's order is applied once to rows handed over in the run's order, so rows that tie in it
// may stand in another order among themselves than they did after several clicks.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <algorithm>

#include "analysis_session.h"
#include "expression_pane.h"
#include "input_box.h"
#include "boundaries_setting.h"
#include "filter_settings.h"
#include "main_dlg.h"
#include "file_report.h"
#include "main_menu.h"
#include "model/expression_table.h"
#include "view/expression_table_view.h"
#include "view/kwic_list_ctrl.h"
#include "view/qt_text.h"
#include "view/shown_rows_model.h"

namespace morivane {

namespace {

AnalysisText TextOfFile(const OpenedFile& file) {
  // A text that came from no file (one an analysis file keeps without a record) has no hash.
  std::optional<OriginalBytes> original;
  if (!file.sha256.empty()) {
    original = OriginalBytes{static_cast<std::uint64_t>(file.bytes), file.sha256};
  }
  return {file.path.toStdString(), file.encoding, file.text, std::move(original)};
}

OpenedFile FileOfText(const AnalysisText& text) {
  OpenedFile file;
  file.path = QString::fromStdString(text.name);
  file.text = text.text;
  file.encoding = text.encoding;
  if (text.original) {
    file.bytes = static_cast<std::int64_t>(text.original->size);
    file.sha256 = text.original->sha256;
  }
  return file;
}

}  // namespace

void CMainDlg::CreateAnalysisSession() {
  // A file opened by File ▸ Open… stays the box's origin until the user changes the text.
  connect(m_inputBox, &CInputBox::textChanged, this, [this] { m_openedText.reset(); });
  m_session = std::make_unique<CAnalysisSession>(
      this, *m_menu, [this] { return CaptureAnalysis(); },
      [this](Analysis analysis) { RestoreAnalysis(std::move(analysis)); },
      [this](const QString& path) { OpenRecentText(path); });
}

Analysis CMainDlg::CaptureAnalysis() const {
  Analysis analysis;
  if (!m_collection.empty()) {
    for (const OpenedFile& file : m_collection) analysis.sources.push_back(TextOfFile(file));
  } else if (m_openedText) {
    analysis.sources.push_back(TextOfFile(*m_openedText));
  } else if (std::u16string text = InputBoxText(); !text.empty()) {
    analysis.sources.push_back({"", "", std::move(text), std::nullopt});
  }
  AnalysisSettings& s = analysis.settings;
  s = m_analysisExtras;
  s.mode = m_modeCombo->currentIndex();
  s.removeDuplicates = m_removeDuplicatesCheck->isChecked();
  s.removeIncluded = m_removeIncludedCheck->isChecked();
  s.boundaries = SettingOfBoundaries(ShownBoundaries());
  s.contextWidth = m_engine.m_contextWidth;
  StoreFilter(m_expressionPane->Settings(), s);
  s.reference.clear();
  for (const OpenedFile& file : m_reference.Files()) s.reference.push_back(TextOfFile(file));

  s.listSort = {m_list->Model().AppliedOrder(), m_list->Model().SortState()};
  // The action agrees with the pane, and unlike the pane it says so before the window shows.
  s.tableShown = m_expressionTableAction->isChecked();
  const CExpressionTableView& table = m_expressionPane->Table();
  s.tableSort = {};
  if (table.Model().SortColumn() >= 0) {
    s.tableSort = {static_cast<ExpressionColumn>(table.Model().SortColumn()),
                   table.Model().SortAscending()};
  }
  s.selectedExpressions.clear();
  const ExpressionList& list = table.Model().List();
  for (std::int32_t expression : table.SelectedExpressions()) {
    s.selectedExpressions.emplace_back(list.Text(static_cast<std::size_t>(expression)));
  }
  s.hiddenColumns.clear();
  for (int column = 0; column < kExpressionColumnCount; ++column) {
    const auto c = static_cast<ExpressionColumn>(column);
    if (table.ColumnHiddenByUser(c)) s.hiddenColumns.push_back(c);
  }
  return analysis;
}

void CMainDlg::RestoreAnalysis(Analysis analysis) {
  const AnalysisSettings& s = analysis.settings;
  m_analysisExtras = s;
  {
    const QSignalBlocker blockMode(m_modeCombo);
    m_modeCombo->setCurrentIndex(std::clamp(s.mode, kModeJapanese, kModeOther));
  }
  m_removeDuplicatesCheck->setChecked(s.removeDuplicates);
  m_removeIncludedCheck->setChecked(s.removeIncluded);
  ShowBoundaries(ExtractBoundariesOf(s.boundaries));
  m_engine.m_contextWidth = s.contextWidth;
  m_expressionPane->SetSettings(FilterOf(s));

  CExpressionTableView& table = m_expressionPane->Table();
  for (int column = 0; column < kExpressionColumnCount; ++column) {
    const auto c = static_cast<ExpressionColumn>(column);
    table.SetColumnHiddenByUser(c, std::find(s.hiddenColumns.begin(), s.hiddenColumns.end(), c) !=
                                       s.hiddenColumns.end());
  }
  // A reference of no text at all could not be chosen in the window; it scores nothing.
  std::vector<OpenedFile> reference;
  for (const AnalysisText& text : s.reference) reference.push_back(FileOfText(text));
  if (std::any_of(reference.begin(), reference.end(),
                  [](const OpenedFile& file) { return !file.text.empty(); })) {
    for (const OpenedFile& file : reference) AppendLog(FormatOpenedLine(file.path, file.encoding));
    m_reference.Set(std::move(reference));
  } else {
    m_reference.Clear();
  }
  m_menu->clearReference->setEnabled(m_reference.IsSet());
  // A selection shows only in the table; the rest waits for the run.
  const bool tableShown = s.tableShown || !s.selectedExpressions.empty();
  if (!tableShown) ShowExpressionPane(false);
  m_viewToRestore = ViewToRestore{tableShown, s.tableSort, s.selectedExpressions, s.listSort};

  std::vector<AnalysisText>& sources = analysis.sources;
  if (sources.size() > 1) {
    std::vector<OpenedFile> files;
    for (const AnalysisText& text : sources) files.push_back(FileOfText(text));
    OpenCollection(std::move(files));
  } else if (sources.size() == 1 && sources.front().original) {
    OpenText(FileOfText(sources.front()));
  } else {
    m_collection.clear();
    std::u16string text = sources.empty() ? std::u16string() : std::move(sources.front().text);
    m_inputBox->ReplaceContent(ToQString(text));
    m_controller.Reserve();
    RunExtraction(std::move(text));
  }
}

void CMainDlg::RestoreViewAfterRun() {
  if (!m_viewToRestore) return;
  const ViewToRestore view = std::move(*m_viewToRestore);
  m_viewToRestore.reset();
  if (view.tableShown) {
    ShowExpressionPane(true);  // reads and scores the run when it was hidden
    CExpressionTableView& table = m_expressionPane->Table();
    table.SortBy(view.tableSort.column ? static_cast<int>(*view.tableSort.column) : -1,
                 view.tableSort.ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    if (const ExpressionList* list = m_shownRows->Expressions()) {
      table.SelectExpressions(FindExpressions(*list, view.selectedExpressions));
    }
  }
  m_list->Model().RestoreSort(view.listSort.order, view.listSort.states);
}

void CMainDlg::OpenRecentText(const QString& path) {
  if (m_controller.IsBusy()) return;
  std::vector<OpenedFile> files;
  if (QString problem = LoadTextFiles({path}, "auto", files); !problem.isEmpty()) {
    ShowProblem(tr("読み込み失敗"), problem);
    return;
  }
  m_session->AddRecent(path);
  OpenText(std::move(files.front()));
}

}  // namespace morivane
