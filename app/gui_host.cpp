#include "gui_host.h"

#include <QMessageBox>
#include <QThread>
#include <cmath>

#include "model/run_progress.h"
#include "translation.h"
#include "view/qt_text.h"

namespace morivane {

namespace {

// The engine's messages are marked under kEngineMessageContext (engine_host.h).
QString Translated(std::u16string_view text) {
  return ToQString(i18n::TranslateMarked(kEngineMessageContext, text));
}

}  // namespace

// One message box on its way from the worker to the screen and back.
struct CGuiHost::PendingBox {
  bool dismissed = false;
  bool abandoned = false;  // the worker stopped waiting: the box is not wanted any more
};

CGuiHost::CGuiHost(QObject* parent) : QObject(parent) {}

void CGuiHost::PumpOneMessage() {}

void CGuiHost::ShowMessageBox(std::u16string_view caption, std::u16string_view text) {
  if (QThread::currentThread() == thread()) {
    ShowEngineMessageBox(Translated(caption), Translated(text));
    return;
  }
  auto box = std::make_shared<PendingBox>();
  QMetaObject::invokeMethod(
      this,
      [this, box, caption = Translated(caption), text = Translated(text)] {
        {
          std::lock_guard lock(m_mutex);
          if (box->abandoned) return;
        }
        ShowEngineMessageBox(caption, text);
        {
          std::lock_guard lock(m_mutex);
          box->dismissed = true;
        }
        m_boxDone.notify_all();
      },
      Qt::QueuedConnection);
  std::unique_lock lock(m_mutex);
  m_boxDone.wait(lock, [&] { return box->dismissed || m_cancel.load(); });
  box->abandoned = !box->dismissed;
}

void CGuiHost::StageReached(ExtractStage stage, double fraction) {
  // A thousandth of the run is below what a progress bar can show.
  const int permille = static_cast<int>(std::lround(RunFraction(stage, fraction) * 1000));
  const int stageIndex = static_cast<int>(stage);
  if (stageIndex == m_lastStage && permille < m_lastPermille + 5) return;
  m_lastStage = stageIndex;
  m_lastPermille = permille;
  emit Progress(stageIndex, fraction);  // queued: the receivers live on the host's thread
}

bool CGuiHost::CancelRequested() { return m_cancel.load(std::memory_order_relaxed); }

void CGuiHost::RequestCancel() {
  m_cancel.store(true);
  // Taking the lock orders the flag before a waiting worker's next look at it.
  { std::lock_guard lock(m_mutex); }
  m_boxDone.notify_all();
}

void CGuiHost::PrepareRun() {
  m_cancel.store(false);
  m_lastStage = -1;
  m_lastPermille = -1;
}

void ShowEngineMessageBox(const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace morivane
