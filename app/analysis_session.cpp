#include "analysis_session.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QSaveFile>
#include <QSettings>
#include <QWidget>

#include "analysis_file.h"
#include "file_errors.h"
#include "main_menu.h"
#include "translation.h"

namespace morivane {
namespace {

constexpr char kRecentKey[] = "recentFiles";
const char* const kFilter = QT_TRANSLATE_NOOP("CAnalysisSession", "Morivane analysis (*.morivane)");

bool SameWork(const Analysis& a, const Analysis& b) {
  return a.sources == b.sources && a.settings == b.settings;
}

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CAnalysisSession::CAnalysisSession(QWidget* window, CMainMenu& menu, Capture capture,
                                   Restore restore, OpenText openText)
    : QObject(window),
      m_window(window),
      m_menu(menu),
      m_capture(std::move(capture)),
      m_restore(std::move(restore)),
      m_openText(std::move(openText)),
      m_baseTitle(window->windowTitle()),
      m_saved(m_capture()) {
  connect(m_menu.saveAnalysis, &QAction::triggered, this, [this] { Save(); });
  connect(m_menu.saveAnalysisAs, &QAction::triggered, this, [this] { SaveAs(); });
  connect(m_menu.openAnalysis, &QAction::triggered, this, [this] {
    const QString path = QFileDialog::getOpenFileName(m_window, tr("Open Analysis"),
                                                      QString(), QCoreApplication::translate("CAnalysisSession", kFilter), nullptr,
                                                      QFileDialog::DontUseNativeDialog);
    if (!path.isEmpty()) Open(path);
  });
  connect(m_menu.recent, &QMenu::aboutToShow, this, &CAnalysisSession::FillRecentMenu);
  FillRecentMenu();
}

bool CAnalysisSession::IsModified() const { return !SameWork(m_capture(), m_saved); }

void CAnalysisSession::MarkSaved() {
  m_saved = m_capture();
  UpdateTitle();
}

bool CAnalysisSession::SaveTo(const QString& path) {
  Analysis analysis = m_capture();
  std::string bytes, problem;
  if (!WriteAnalysis(analysis, bytes, problem, &i18n::TranslateMarked)) {
    ShowProblem(path, FromUtf8(problem));
    return false;
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
          static_cast<qint64>(bytes.size()) ||
      !file.commit()) {
    ShowProblem(path, FileErrorText(file));
    return false;
  }
  m_path = path;
  m_saved = std::move(analysis);
  AddRecent(path);
  UpdateTitle();
  return true;
}

bool CAnalysisSession::Open(const QString& path) {
  if (!MaybeSave()) return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    ShowProblem(path, FileErrorText(file));
    return false;
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    ShowProblem(path, FileErrorText(file));
    return false;
  }
  Analysis analysis;
  if (std::string problem = ReadAnalysis(std::string_view(bytes.constData(),
                                                          static_cast<std::size_t>(bytes.size())),
                                         analysis, &i18n::TranslateMarked);
      !problem.empty()) {
    ShowProblem(path, FromUtf8(problem));
    return false;
  }
  m_path = path;
  m_saved = analysis;
  AddRecent(path);
  m_restore(std::move(analysis));
  UpdateTitle();
  return true;
}

bool CAnalysisSession::Save() { return m_path.isEmpty() ? SaveAs() : SaveTo(m_path); }

bool CAnalysisSession::SaveAs() {
  QString path = QFileDialog::getSaveFileName(m_window, tr("Save Analysis As"),
                                              m_path, QCoreApplication::translate("CAnalysisSession", kFilter), nullptr,
                                              QFileDialog::DontUseNativeDialog);
  if (path.isEmpty()) return false;
  if (!path.endsWith(QLatin1String(kAnalysisFileSuffix))) path += QLatin1String(kAnalysisFileSuffix);
  return SaveTo(path);
}

bool CAnalysisSession::MaybeSave() {
  if (!IsModified()) return true;
  const QString name =
      m_path.isEmpty() ? tr("this analysis") : QFileInfo(m_path).fileName();
  QMessageBox question(QMessageBox::Question, m_baseTitle,
                       tr("Save the changes to %1?").arg(name),
                       QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, m_window);
  question.setObjectName(QLatin1String(kUnsavedQuestionName));
  question.setDefaultButton(QMessageBox::Save);
  switch (question.exec()) {
    case QMessageBox::Save:
      return Save();
    case QMessageBox::Discard:
      return true;
    default:
      return false;
  }
}

void CAnalysisSession::AddRecent(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  QStringList recent = RecentFiles();
  recent.removeAll(absolute);
  recent.prepend(absolute);
  while (recent.size() > kRecentFilesKept) recent.removeLast();
  QSettings().setValue(QLatin1String(kRecentKey), recent);
  FillRecentMenu();
}

QStringList CAnalysisSession::RecentFiles() const {
  return QSettings().value(QLatin1String(kRecentKey)).toStringList();
}

void CAnalysisSession::UpdateTitle() {
  m_window->setWindowTitle(m_path.isEmpty()
                               ? m_baseTitle
                               : QFileInfo(m_path).fileName() + QStringLiteral(" - ") + m_baseTitle);
}

void CAnalysisSession::FillRecentMenu() {
  QMenu* menu = m_menu.recent;
  menu->clear();
  const QStringList recent = RecentFiles();
  for (const QString& path : recent) {
    QAction* action = menu->addAction(path);
    connect(action, &QAction::triggered, this, [this, path] {
      if (path.endsWith(QLatin1String(kAnalysisFileSuffix))) {
        Open(path);
      } else if (m_openText) {
        m_openText(path);
      }
    });
  }
  menu->setEnabled(!recent.isEmpty());
}

void CAnalysisSession::ShowProblem(const QString& path, const QString& problem) {
  QMessageBox box(QMessageBox::Warning, m_baseTitle, path + QStringLiteral(": ") + problem,
                  QMessageBox::Ok, m_window);
  box.setObjectName(QLatin1String(kAnalysisProblemName));
  box.exec();
}

}  // namespace morivane
