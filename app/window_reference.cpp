#include "window_reference.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>

#include "file_dialogs.h"
#include "phrase_engine.h"
#include "run_candidates.h"
#include "usable_cores.h"
#include "wait_cursor.h"

namespace morivane {

bool CWindowReference::Choose(QWidget* parent, QString& problem) {
  problem.clear();
  COpenFilesDialog dialog(parent);
  dialog.setWindowTitle(QCoreApplication::translate("CWindowReference", kReferenceDialogTitle));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  std::vector<OpenedFile> files;
  {
    CWaitCursor wait;
    problem = LoadTextFiles(dialog.selectedFiles(), dialog.Encoding(), files);
  }
  if (!problem.isEmpty()) return false;
  if (std::all_of(files.begin(), files.end(), [](const OpenedFile& f) { return f.text.empty(); })) {
    problem = QDir::toNativeSeparators(files.back().path) +
              QStringLiteral("\n") +
              QCoreApplication::translate("CWindowReference", "the reference corpus holds no text");
    return false;
  }
  Set(std::move(files));
  return true;
}

void CWindowReference::Set(std::vector<OpenedFile> files) {
  m_files = std::move(files);
  m_index.reset();
}

void CWindowReference::Clear() { Set({}); }

const CReferenceCorpus* CWindowReference::IndexFor(LanguageMode mode, Boundaries boundaries) {
  if (m_files.empty()) return nullptr;
  if (!m_index || m_index->Mode() != mode || m_index->CutAt() != boundaries) {
    CWaitCursor wait;
    std::vector<std::u16string_view> views;
    for (const OpenedFile& file : m_files) views.push_back(file.text);
    m_index.reset();  // the old index goes before the new one is made
    m_index = std::make_unique<CReferenceCorpus>(views, mode, boundaries,
                                                 DefaultAnalyserRegistry(), UsableCores());
  }
  return m_index.get();
}

std::shared_ptr<const ExpressionScores> ScoreForTable(const ExpressionList& list,
                                                      const CPhraseEngine& engine,
                                                      LanguageMode mode,
                                                      Boundaries boundaries,
                                                      CWindowReference& reference) {
  ReferenceCounts counts;
  const CReferenceCorpus* index = reference.IndexFor(mode, boundaries);
  if (index) counts = {index->CountEach(list), index->Length()};
  return std::make_shared<const ExpressionScores>(
      ScoreExpressions(list, ReadRunCandidates(engine), index ? &counts : nullptr));
}

}  // namespace morivane
