// CMainDlg's side of analysis files (analysis_session.h does the rest): what the window shows
// read as an Analysis, and an Analysis shown and run. Settings the window has no control for
// yet (boundaries, "needs a letter", stop words, the reference corpus, the sorts, the table's
// selection and hidden columns) pass from an opened analysis to the next save unchanged.

#include <QCheckBox>
#include <QComboBox>
#include <algorithm>

#include "analysis_session.h"
#include "expression_pane.h"
#include "input_box.h"
#include "boundaries_setting.h"
#include "filter_settings.h"
#include "main_dlg.h"
#include "main_menu.h"
#include "view/qt_text.h"

namespace morivane {

namespace {

AnalysisText TextOfFile(const OpenedFile& file) {
  return {file.path.toStdString(), file.encoding, file.text,
          OriginalBytes{static_cast<std::uint64_t>(file.bytes), file.sha256}};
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
  m_session->RestoreWindowPlace();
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
