#pragma once
// The window's reference corpus for keyness (File ▸ Reference corpus…): the files the user chose,
// read and decoded as File ▸ Open… reads texts (the same dialog, the same encodings), and their
// index (CReferenceCorpus) for the mode and boundaries of the run being scored, made when first
// needed and kept until the files, the mode or the boundaries change. And the one call that scores the expression table, so the
// window holds no scoring logic. Everything runs on the GUI thread.

#include <QCoreApplication>
#include <QString>
#include <memory>
#include <vector>

#include "expression_list.h"
#include "file_loading.h"
#include "kwic_row.h"
#include "model/expression_scores.h"
#include "reference_corpus.h"

class QWidget;

namespace morivane {

class CPhraseEngine;

inline constexpr char kReferenceDialogTitle[] =
    QT_TRANSLATE_NOOP("CWindowReference", "Reference corpus");

class CWindowReference {
 public:
  bool IsSet() const { return !m_files.empty(); }
  const std::vector<OpenedFile>& Files() const { return m_files; }

  // Asks for the files in the Open dialog (titled kReferenceDialogTitle) and reads them. False
  // when the user cancels (problem empty) or a file cannot be read or decoded, or none holds
  // text (problem says why, naming the file): the reference then stays as it was.
  bool Choose(QWidget* parent, QString& problem);
  // Files already read; they must hold some text.
  void Set(std::vector<OpenedFile> files);
  void Clear();

  // The index for mode and boundaries, made now (with a busy cursor) when the files, the mode or
  // the boundaries changed since the last; null without a reference.
  const CReferenceCorpus* IndexFor(LanguageMode mode, Boundaries boundaries);

 private:
  std::vector<OpenedFile> m_files;
  std::unique_ptr<CReferenceCorpus> m_index;
};

// The measures the expression table shows for list, the expression list of the engine's last run
// (which noted its candidates, CPhraseEngine::m_noteCandidates) in mode with boundaries, with
// keyness against reference, read with the same two, when it is set.
std::shared_ptr<const ExpressionScores> ScoreForTable(const ExpressionList& list,
                                                      const CPhraseEngine& engine,
                                                      LanguageMode mode, Boundaries boundaries,
                                                      CWindowReference& reference);

}  // namespace morivane
