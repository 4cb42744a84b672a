// The main dialog's reference corpus: File ▸ Reference corpus… and File ▸ Clear reference corpus,
// and the expression table's scores. The logic is reference_corpus.h's; this only connects it
// to the menu, the log box and the table.

#include <QAction>

#include "expression_pane.h"
#include "file_report.h"
#include "main_dlg.h"
#include "main_menu.h"
#include "window_reference.h"
#include "expression_list.h"
#include "view/expression_table_view.h"
#include "view/shown_rows_model.h"

namespace morivane {

void CMainDlg::OnFileReferenceCorpus() {
  QString problem;
  if (!m_reference.Choose(this, problem)) {
    if (!problem.isEmpty()) ShowProblem(tr("読み込み失敗"), problem);  // nothing changed
    return;
  }
  for (const OpenedFile& file : m_reference.Files()) {
    AppendLog(FormatOpenedLine(file.path, file.encoding));
  }
  m_menu->clearReference->setEnabled(true);
  ScoreExpressionTable();
}

void CMainDlg::OnFileClearReference() {
  m_reference.Clear();
  m_menu->clearReference->setEnabled(false);
  ScoreExpressionTable();
}

void CMainDlg::ScoreExpressionTable() {
  // While a job runs the engine is the worker's; the job's end lists and scores anew.
  const ExpressionList* list = m_shownRows->Expressions();
  if (list == nullptr || m_controller.IsJobRunning()) return;
  CExpressionTableView& table = m_expressionPane->Table();
  table.Model().SetScores(ScoreForTable(*list, m_engine, m_controller.LastRunMode(),
                                        m_controller.LastRunBoundaries(), m_reference));
  table.SetRangeApplies(DocumentCountOf(m_engine) > 1);
}

}  // namespace morivane
