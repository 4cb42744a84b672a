// morivane-gui-bench: how alive the desktop window stays during a long run, and what the worker
// thread costs. Needs a display (xvfb-run works).
//
//   morivane-gui-bench --corpus FILE [--units N] [--mode M] [--runs R]
//
// Each round runs the same text twice, in alternating order:
//   worker  the real window: the text in its input box, a click on Extract, the run on the
//           worker thread; the time is the window's own timing line (the Extract call on the
//           worker), "to rows" the time from the click until the list holds the rows.
//   pumped  the way runs went before the worker thread: Extract on the user-interface thread,
//           with every pending event let through at the eight pump points.
// Both report the longest gap between two events the user-interface thread processed while the
// run was going; a 1 ms timer keeps events coming, so a gap is time the window could not react.

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench_support.h"
#include "input_box.h"
#include "main_dlg.h"
#include "phrase_engine.h"
#include "view/kwic_list_ctrl.h"
#include "view/qt_text.h"

namespace morivane::bench {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Notes when the user-interface thread processes an event, while armed.
class EventGaps : public QObject {
 public:
  EventGaps() { qApp->installEventFilter(this); }
  ~EventGaps() override { qApp->removeEventFilter(this); }

  void Arm() {
    m_armed = true;
    m_last = Clock::now();
    m_longest = {};
    m_events = 0;
  }
  void Disarm() {
    Note();
    m_armed = false;
  }
  double LongestMs() const { return Ms(m_longest); }
  long Events() const { return m_events; }

 protected:
  bool eventFilter(QObject*, QEvent*) override {
    if (m_armed) Note();
    return false;
  }

 private:
  void Note() {
    const Clock::time_point now = Clock::now();
    m_longest = std::max(m_longest, now - m_last);
    m_last = now;
    ++m_events;
  }

  bool m_armed = false;
  Clock::time_point m_last;
  Clock::duration m_longest{};
  long m_events = 0;
};

// The old way: the engine on the user-interface thread, pumping at its eight points.
class CPumpingHost final : public CEngineHost {
 public:
  void PumpOneMessage() override { QCoreApplication::processEvents(QEventLoop::AllEvents); }
  void ShowMessageBox(std::u16string_view, std::u16string_view) override {}
};

struct Result {
  double extractSeconds = 0;
  double toRowsSeconds = 0;
  double longestGapMs = 0;
  long events = 0;
  std::size_t rows = 0;
};

Result RunInWindow(CMainDlg& dlg, EventGaps& gaps) {
  auto* extract = dlg.findChild<QPushButton*>(kExtractButtonName);
  auto* log = dlg.findChild<QPlainTextEdit*>(kLogBoxName);
  auto* list = dlg.findChild<CKWICListCtrl*>(kListName);
  Result r;
  gaps.Arm();
  const Clock::time_point start = Clock::now();
  extract->click();
  while (dlg.IsRunning()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  r.toRowsSeconds = Seconds(Clock::now() - start);
  gaps.Disarm();
  const QStringList lines = log->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  const QString timing = lines.size() >= 2 ? lines[lines.size() - 2] : QString();
  r.extractSeconds = timing.left(timing.indexOf(QChar(u'秒'))).toDouble();
  r.longestGapMs = gaps.LongestMs();
  r.events = gaps.Events();
  r.rows = static_cast<std::size_t>(list->ItemCount());
  return r;
}

Result RunPumped(const std::u16string& text, int mode, EventGaps& gaps) {
  CPumpingHost host;
  CPhraseEngine engine(&host);
  Result r;
  gaps.Arm();
  const Clock::time_point start = Clock::now();
  engine.Extract(text, mode, true, true);
  r.extractSeconds = Seconds(Clock::now() - start);
  QCoreApplication::processEvents();
  gaps.Disarm();
  r.toRowsSeconds = r.extractSeconds;
  r.longestGapMs = gaps.LongestMs();
  r.events = gaps.Events();
  r.rows = engine.m_rows.size();
  return r;
}

void Print(const char* kind, int round, const Result& r) {
  std::printf("%-6s round %d: extract %.3f s, to rows %.3f s, longest event gap %.1f ms "
              "(%ld events), %zu rows\n",
              kind, round, r.extractSeconds, r.toRowsSeconds, r.longestGapMs, r.events, r.rows);
  std::fflush(stdout);
}

int Main(int argc, char** argv) {
  std::string corpus;
  std::size_t units = 10'000'000;
  int mode = 3;
  int runs = 3;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--corpus")) corpus = argv[i + 1];
    else if (!std::strcmp(argv[i], "--units")) units = std::stoull(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--mode")) mode = std::stoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--runs")) runs = std::stoi(argv[i + 1]);
  }
  if (corpus.empty()) {
    std::fputs("usage: morivane-gui-bench --corpus FILE [--units N] [--mode M] [--runs R]\n",
               stderr);
    return 2;
  }
  const std::optional<std::u16string> text = LoadCorpus(corpus, units);
  if (!text) {
    std::fprintf(stderr, "cannot read %zu units from %s\n", units, corpus.c_str());
    return 2;
  }
  QApplication app(argc, argv);
  CMainDlg dlg;
  dlg.show();
  if (!QTest::qWaitForWindowExposed(&dlg)) return 1;
  dlg.findChild<CInputBox*>(kInputBoxName)->setPlainText(ToQString(*text));
  dlg.findChild<QComboBox*>(kModeComboName)->setCurrentIndex(mode);

  QTimer ticker;  // keeps events coming, as a user moving the mouse would
  ticker.start(1);
  EventGaps gaps;
  std::printf("%zu units, mode %d\n", text->size(), mode);
  std::vector<Result> worker, pumped;
  for (int round = 1; round <= runs; ++round) {
    // Alternate the order, so that neither always runs on a warmer machine.
    for (int k = 0; k < 2; ++k) {
      if ((round + k) % 2 == 0) {
        worker.push_back(RunInWindow(dlg, gaps));
        Print("worker", round, worker.back());
      } else {
        pumped.push_back(RunPumped(*text, mode, gaps));
        Print("pumped", round, pumped.back());
      }
    }
  }
  const auto best = [](std::vector<Result> rs, double Result::*field) {
    std::sort(rs.begin(), rs.end(), [&](auto& a, auto& b) { return a.*field < b.*field; });
    return rs.front().*field;
  };
  const auto worst = [](std::vector<Result> rs, double Result::*field) {
    std::sort(rs.begin(), rs.end(), [&](auto& a, auto& b) { return a.*field < b.*field; });
    return rs.back().*field;
  };
  std::printf("worker: fastest extract %.3f s, fastest to rows %.3f s, longest gap over all runs %.1f ms\n",
              best(worker, &Result::extractSeconds), best(worker, &Result::toRowsSeconds),
              worst(worker, &Result::longestGapMs));
  std::printf("pumped: fastest extract %.3f s, longest gap over all runs %.1f ms\n",
              best(pumped, &Result::extractSeconds), worst(pumped, &Result::longestGapMs));
  return 0;
}

}  // namespace
}  // namespace morivane::bench

int main(int argc, char** argv) { return morivane::bench::Main(argc, argv); }
