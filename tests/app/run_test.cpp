// Runs on the worker thread, driven through the real dialog on a real X server: the window stays
// alive during a long run and shows its stages, Cancel and Esc stop it, closing the window during
// a run closes it cleanly, and running out of memory keeps the previous rows. Also the host that
// carries a run's messages and progress from the worker to the window.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QMessageBox>
#include <QProcess>
#include <QStyle>
#include <QStyleOption>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <new>
#include <optional>
#include <thread>

#include <QMenuBar>

#include "dialog_testing.h"
#include "expression_pane.h"
#include "main_menu.h"
#include "dialog_units.h"
#include "engine_runner.h"
#include "gui_host.h"
#include "model/run_progress.h"
#include "model/report_lines.h"

namespace morivane {
namespace {

using testing::Dialog;
using testing::IsTimingLine;
using testing::MessageBoxCloser;
using testing::ReferenceRows;
using testing::RowTexts;
using testing::ToQString;

// Sanitizers reserve far more address space than a limit on it could allow.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Words drawn from a small vocabulary by a fixed pseudo-random sequence: mode 3 finds many short
// repeats in it, as in real text, and a run on three million units takes a second or more.
QString LongText(int units) {
  static const char* const words[] = {"river", "mill", "stone", "bridge", "baker", "bread",
                                      "morning", "children", "wait", "old", "the", "and",
                                      "under", "past", "runs", "every", "basket", "laughs"};
  QString text;
  text.reserve(units + 16);
  std::uint32_t state = 12345;
  while (text.size() < units) {
    state = state * 1664525u + 1013904223u;
    text += QLatin1String(words[(state >> 16) % std::size(words)]);
    text += (state >> 8) % 11 == 0 ? QStringLiteral(".\n") : QStringLiteral(" ");
  }
  text.truncate(units);
  return text;
}

constexpr int kLongRunUnits = 3'000'000;

// The index of a stage name the progress bar shows, -1 for any other text.
int StageIndexOf(const QString& name) {
  for (int k = 0; k < kExtractStageCount; ++k) {
    const std::u16string_view label = kExtractStages[static_cast<std::size_t>(k)].label;
    if (!label.empty() && name == ToQString(label)) return k;
  }
  return -1;
}

// Looks at the window every few milliseconds while it lives: which stages the progress bar
// shows during a run, and what to do once at the first look during a run.
class RunWatch {
 public:
  explicit RunWatch(Dialog& d) : m_d(d) {
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Look(); });
    m_timer.start(5);
  }

  std::function<void()> onFirstLook;   // at the first look during a run
  std::vector<QString> stages;         // the names shown, each change once
  bool barHiddenDuringRun = false;
  bool cancelHiddenDuringRun = false;
  bool extractShownDuringRun = false;

 private:
  void Look() {
    if (!m_d.dlg || !m_d.dlg->IsRunning()) return;
    // Loading a dropped file also counts as running; the bar shows once the worker starts.
    if (!m_d.progressBar->isVisible() && m_d.extractButton->isVisible()) return;
    barHiddenDuringRun |= !m_d.progressBar->isVisible();
    cancelHiddenDuringRun |= !m_d.cancelButton->isVisible();
    extractShownDuringRun |= m_d.extractButton->isVisible();
    const QString shown = m_d.progressBar->format();
    if (stages.empty() || stages.back() != shown) stages.push_back(shown);
    if (onFirstLook) {
      auto once = std::move(onFirstLook);
      onFirstLook = nullptr;
      once();
    }
  }

  Dialog& m_d;
  QTimer m_timer;
};

// Counts the paint events a widget gets while the dialog runs.
class PaintCounter : public QObject {
 public:
  PaintCounter(QWidget* widget, const CMainDlg& dlg) : m_dlg(dlg) { widget->installEventFilter(this); }
  int duringRun = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && m_dlg.IsRunning()) ++duringRun;
    return false;
  }

 private:
  const CMainDlg& m_dlg;
};

// A run before the long one, so there are rows that must survive it.
std::vector<KwicRow*> RunPrevious(Dialog& d) {
  d.modeCombo->setCurrentIndex(3);
  d.removeDuplicatesCheck->setChecked(false);
  d.inputBox->setPlainText(QStringLiteral("abcabc xyxy"));
  d.ClickExtract();
  EXPECT_FALSE(d.list->DisplayRows().empty());
  return d.list->DisplayRows();
}

// The rows of an expression selected in the table are made by the window, not by the run, and
// view the text of the run they came from, which the next run rewrites on the worker thread.
TEST(DialogRun, ASelectedExpressionsRowsStayShownUnchangedDuringTheNextRun) {
  Dialog d;
  d.modeCombo->setCurrentIndex(kModeSpaceSeparated);
  d.removeDuplicatesCheck->setChecked(true);
  d.inputBox->setPlainText(QStringLiteral("the cat sat. the cat ran. a dog sat. a dog ran."));
  d.ClickExtract();
  auto* button = d.dlg->findChild<QAbstractButton*>(kExpressionsButtonName);
  auto* table = d.dlg->findChild<QAbstractItemView*>(kExpressionTableName);
  ASSERT_TRUE(button && table);
  QTest::mouseClick(button, Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_GT(table->model()->rowCount(), 0);
  table->selectionModel()->select(table->model()->index(0, 0),
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  QApplication::processEvents();
  const std::vector<KwicRow*> selectionRows = d.list->DisplayRows();
  const std::vector<RowTexts> selectionTexts = d.ListRows();
  // Duplicates are removed, so two rows of one phrase are the selection's, not the run's.
  ASSERT_GE(selectionTexts.size(), 2u);
  ASSERT_EQ(selectionTexts[0].phrase, selectionTexts[1].phrase);

  d.inputBox->setPlainText(LongText(kLongRunUnits));
  int looks = 0;
  bool unchanged = true;
  QTimer during;
  QObject::connect(&during, &QTimer::timeout, [&] {
    if (!d.dlg->IsRunning() || !d.progressBar->isVisible()) return;
    d.list->viewport()->repaint();  // paints the rows' texts, as any expose would
    unchanged = unchanged && d.list->DisplayRows() == selectionRows && d.ListRows() == selectionTexts;
    ++looks;
  });
  during.start(5);
  d.ClickExtract();
  during.stop();
  EXPECT_GT(looks, 0) << "the run ended before the list was looked at";
  EXPECT_TRUE(unchanged);
  EXPECT_NE(d.ListRows(), selectionTexts) << "the list shows the new run's rows";
}

TEST(DialogRun, ALongRunKeepsTheWindowAliveAndShowsItsStages) {
  Dialog d;
  const std::vector<KwicRow*> previous = RunPrevious(d);
  d.inputBox->setPlainText(LongText(kLongRunUnits));

  bool timerFiredDuringRun = false;
  QTimer::singleShot(50, [&] { timerFiredDuringRun = d.dlg->IsRunning(); });
  PaintCounter paints(d.list->viewport(), *d.dlg);
  RunWatch watch(d);
  const QSize before = d.dlg->size();
  const QSize bigger = before + QSize(60, 40);
  bool listKeptPreviousRows = false;
  watch.onFirstLook = [&] {
    d.list->viewport()->update();
    d.dlg->resize(bigger);
    listKeptPreviousRows = d.list->DisplayRows() == previous;
  };
  d.ClickExtract();

  EXPECT_TRUE(timerFiredDuringRun);
  EXPECT_GT(paints.duringRun, 0) << "the list was not repainted during the run";
  EXPECT_TRUE(listKeptPreviousRows);
  // The window was resized during the run and its layout followed.
  EXPECT_EQ(d.dlg->size(), bigger);
  EXPECT_GT(d.list->width(), before.width() - 10);

  // The bar showed the stages in order, at least three of them, and nothing else.
  ASSERT_GE(watch.stages.size(), 3u);
  int last = -1;
  for (const QString& name : watch.stages) {
    const int index = StageIndexOf(name);
    EXPECT_GT(index, last) << name.toStdString();
    last = index;
  }
  EXPECT_FALSE(watch.barHiddenDuringRun);
  EXPECT_FALSE(watch.cancelHiddenDuringRun);
  EXPECT_FALSE(watch.extractShownDuringRun);

  // Afterwards: bar and Cancel gone, Extract back, the run's two lines.
  EXPECT_FALSE(d.progressBar->isVisible());
  EXPECT_FALSE(d.cancelButton->isVisible());
  EXPECT_TRUE(d.extractButton->isVisible());
  EXPECT_TRUE(d.extractButton->isEnabled());
  const QStringList lines = d.LogLines();
  ASSERT_EQ(lines.size(), 4);
  EXPECT_TRUE(IsTimingLine(lines[2])) << lines[2].toStdString();
  EXPECT_GT(testing::TimingLineSeconds(lines[2]), 0.0);
  EXPECT_EQ(lines[3], ToQString(FormatCountLine(d.list->ItemCount())).trimmed());
  EXPECT_GT(d.list->ItemCount(), 1000);
}

TEST(DialogRun, CancelAndEscStopTheRunAndKeepThePreviousRows) {
  struct Case {
    const char* name;
    std::function<void(Dialog&)> stop;
  };
  const Case cases[] = {
      {"Cancel button", [](Dialog& d) { QTest::mouseClick(d.cancelButton, Qt::LeftButton); }},
      {"Esc", [](Dialog& d) { QTest::keyClick(d.dlg.get(), Qt::Key_Escape); }},
      // Pressed in the active window, Esc is the window's Cancel action, as the list of
      // keyboard shortcuts says.
      {"Esc in the active window",
       [](Dialog& d) {
         QAction* cancel = nullptr;
         for (QAction* action : d.dlg->actions()) {
           if (action->shortcut() == QKeySequence(Qt::Key_Escape)) cancel = action;
         }
         ASSERT_NE(cancel, nullptr);
         EXPECT_TRUE(cancel->isEnabled());
         QSignalSpy triggered(cancel, &QAction::triggered);
         d.dlg->activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(d.dlg.get(), 5000));
         QTest::keyClick(d.dlg->windowHandle(), Qt::Key_Escape);
         EXPECT_EQ(triggered.count(), 1);
         EXPECT_FALSE(cancel->isEnabled()) << "one cancel is enough";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dialog d;
    const std::vector<KwicRow*> previous = RunPrevious(d);
    const std::vector<RowTexts> previousTexts = d.ListRows();
    const int previousCount = d.list->ItemCount();
    d.inputBox->setPlainText(LongText(kLongRunUnits));

    // What the worker reports, seen on the worker itself: the bar lags behind it, and some
    // stages pass in no time, so the bar cannot tell where the run was when Cancel came.
    // Every stage change is reported, so a stage begun after the cancel would be seen here.
    auto* host = d.dlg->findChild<CGuiHost*>();
    ASSERT_NE(host, nullptr);
    std::atomic<int> lastStageBeforeCancel{-1};
    std::atomic<int> reportsAfterCancel{0};
    std::atomic<int> lastStageAfterCancel{-1};
    const QMetaObject::Connection seen = QObject::connect(
        host, &CGuiHost::Progress, host,
        [&](int stage, double) {
          if (host->CancelRequested()) {
            ++reportsAfterCancel;
            lastStageAfterCancel = stage;
          } else {
            lastStageBeforeCancel = stage;
          }
        },
        Qt::DirectConnection);

    RunWatch watch(d);
    bool stopped = false;
    watch.onFirstLook = [&] {
      stopped = true;
      c.stop(d);
    };
    d.ClickExtract();
    QObject::disconnect(seen);

    ASSERT_TRUE(stopped);
    ASSERT_GE(lastStageBeforeCancel.load(), 0);
    // Stopped at the next progress point at the latest: once the flag was up, the engine
    // reported at most once more, and no stage after the one it was in began.
    EXPECT_LE(reportsAfterCancel.load(), 1);
    if (reportsAfterCancel.load() > 0) {
      EXPECT_LE(lastStageAfterCancel.load(), lastStageBeforeCancel.load() + 1);
    }
    EXPECT_TRUE(d.dlg->isVisible());
    const QStringList lines = d.LogLines();
    ASSERT_EQ(lines.size(), 3) << "the cancel line and nothing else";
    EXPECT_EQ(lines[2], QStringLiteral("キャンセルしました。"));
    EXPECT_EQ(d.list->DisplayRows(), previous);
    EXPECT_EQ(d.ListRows(), previousTexts);
    EXPECT_EQ(d.list->ItemCount(), previousCount);
    EXPECT_FALSE(d.progressBar->isVisible());
    EXPECT_FALSE(d.cancelButton->isVisible());
    EXPECT_TRUE(d.extractButton->isVisible());
    EXPECT_TRUE(d.removeDuplicatesCheck->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(d.dlg->focusWidget(), d.logBox);

    // Ready for the next run.
    d.inputBox->setPlainText(QStringLiteral("pqpq rsrs"));
    d.ClickExtract();
    EXPECT_EQ(d.ListRows(), ReferenceRows(u"pqpq rsrs", 3, false, true));
    EXPECT_EQ(d.LogLines().size(), 5);
  }
}

TEST(DialogRun, AfterACancelTheDuplicatesBoxRebuildsTheRowsOfTheLastFinishedRun) {
  Dialog d;
  const std::u16string text = u"ab ab cde cde ab";
  d.modeCombo->setCurrentIndex(3);
  d.removeIncludedCheck->setChecked(false);
  d.inputBox->setPlainText(ToQString(text));
  d.ClickExtract();
  ASSERT_EQ(d.ListRows(), ReferenceRows(text, 3, true, false));

  // Another text, mode and inclusion setting for the run that is stopped.
  d.inputBox->setPlainText(LongText(kLongRunUnits));
  d.modeCombo->setCurrentIndex(2);
  d.removeIncludedCheck->setChecked(true);
  RunWatch watch(d);
  watch.onFirstLook = [&] { d.cancelButton->click(); };
  d.ClickExtract();
  ASSERT_EQ(d.LogLines().constLast(), QStringLiteral("キャンセルしました。"));
  ASSERT_EQ(d.ListRows(), ReferenceRows(text, 3, true, false));

  // The rows of the last finished run, with the new duplicate setting, sorted as after a rebuild.
  const auto byId = [](std::vector<RowTexts> rows) {
    std::sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.id < b.id; });
    return rows;
  };
  const qsizetype linesBefore = d.LogLines().size();
  d.ClickAndWait(d.removeDuplicatesCheck);
  ASSERT_FALSE(d.removeDuplicatesCheck->isChecked());
  const std::vector<RowTexts> all = ReferenceRows(text, 3, false, false);
  EXPECT_EQ(byId(d.ListRows()), byId(all));
  EXPECT_EQ(d.list->SortState(), (KwicSortState{-1, -1, 1}));
  EXPECT_EQ(d.LogLines().size(), linesBefore + 1);
  EXPECT_EQ(d.LogLines().constLast(),
            ToQString(FormatCountLine(static_cast<int>(all.size()))).trimmed());

  // And back: the engine holds that run's entries again, so this is a plain rebuild.
  d.ClickAndWait(d.removeDuplicatesCheck);
  EXPECT_EQ(byId(d.ListRows()), byId(ReferenceRows(text, 3, true, false)));
  EXPECT_EQ(d.LogLines().size(), linesBefore + 2);
}

TEST(DialogRun, ClosingTheWindowDuringARunCancelsItAndThenCloses) {
  Dialog d;
  RunPrevious(d);
  d.inputBox->setPlainText(LongText(kLongRunUnits));
  RunWatch watch(d);
  bool closedAtOnce = true;
  bool visibleAfterClose = false;
  watch.onFirstLook = [&] {
    closedAtOnce = d.dlg->close();
    visibleAfterClose = d.dlg->isVisible();
  };
  // As the application runs the window: modally, until it is closed.
  QTimer::singleShot(0, [&] { QTest::mouseClick(d.extractButton, Qt::LeftButton); });
  const int result = d.dlg->exec();

  EXPECT_FALSE(closedAtOnce) << "the window closed before the run had stopped";
  EXPECT_TRUE(visibleAfterClose);
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_FALSE(d.dlg->isVisible());
  EXPECT_FALSE(d.dlg->IsRunning());
  EXPECT_EQ(d.LogLines().constLast(), QStringLiteral("キャンセルしました。"));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(DialogRun, DestroyingTheWindowDuringARunStopsTheRunFirst) {
  Dialog d;
  d.inputBox->setPlainText(LongText(kLongRunUnits));
  d.modeCombo->setCurrentIndex(3);
  QTest::mouseClick(d.extractButton, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return d.progressBar->isVisible(); }, 5000));
  QTest::qWait(100);
  ASSERT_TRUE(d.dlg->IsRunning());
  d.dlg.reset();  // must neither hang nor leave the worker touching a destroyed engine
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  QTest::qWait(50);  // whatever the worker had queued for the window must not arrive
}

// The process's address space limited to what it uses now plus headroom, for as long as it lives.
class AddressSpaceLimit {
 public:
  explicit AddressSpaceLimit(std::size_t headroomBytes) {
    getrlimit(RLIMIT_AS, &m_old);
    std::size_t pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(statm, "%zu", &pages) != 1) pages = 0;
      std::fclose(statm);
    }
    const std::size_t used = pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    rlimit limited = m_old;
    limited.rlim_cur = used + headroomBytes;
    m_set = used > 0 && setrlimit(RLIMIT_AS, &limited) == 0;
  }
  ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &m_old); }
  bool Set() const { return m_set; }

 private:
  rlimit m_old{};
  bool m_set = false;
};

// Runs the test of this name in a child process with MORIVANE_TEST_CHILD set: a fresh process,
// whose address space holds no memory freed by earlier tests that a limit would have to allow for.
// True when the child ran it and it passed.
bool PassesInAChildProcess(const QString& testName) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("MORIVANE_TEST_CHILD"), QStringLiteral("1"));
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=") + testName});
  const bool finished = child.waitForFinished(120000);
  const QByteArray output = child.readAll();
  EXPECT_TRUE(finished);
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  return finished && child.exitCode() == 0 && output.contains("[  PASSED  ] 1 test.");
}

bool InChildProcess() { return qEnvironmentVariableIsSet("MORIVANE_TEST_CHILD"); }

TEST(DialogRun, RunningOutOfMemoryShowsAMessageAndKeepsThePreviousRows) {
  if (kSanitized) GTEST_SKIP() << "a sanitizer's shadow memory does not fit under a limit";
  if (!InChildProcess()) {
    EXPECT_TRUE(PassesInAChildProcess(
        QStringLiteral("DialogRun.RunningOutOfMemoryShowsAMessageAndKeepsThePreviousRows")));
    return;
  }
  Dialog d;
  const std::vector<KwicRow*> previous = RunPrevious(d);
  const std::vector<RowTexts> previousTexts = d.ListRows();
  // A mode 3 run of these 3M units needs between 48 and 72 MiB of address space (its suffix
  // order alone is 8 bytes a unit): well beyond this headroom, which still lets the window show
  // its message box.
  d.inputBox->setPlainText(LongText(kLongRunUnits));
  MessageBoxCloser closer;
  {
    AddressSpaceLimit limit(std::size_t{32} << 20);
    ASSERT_TRUE(limit.Set());
    QTest::mouseClick(d.extractButton, Qt::LeftButton);
    ASSERT_TRUE(d.WaitForRun());
  }
  ASSERT_EQ(closer.seen.size(), 1u) << d.LogLines().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(closer.seen[0].caption, ToQString(kOutOfMemoryCaption));
  EXPECT_EQ(closer.seen[0].text, ToQString(kOutOfMemoryText));
  EXPECT_TRUE(closer.seen[0].hasOwner);
  EXPECT_EQ(d.list->DisplayRows(), previous);
  EXPECT_EQ(d.ListRows(), previousTexts);
  EXPECT_EQ(d.LogLines().size(), 2) << "no line for a run that failed";
  EXPECT_TRUE(d.extractButton->isVisible());
  EXPECT_TRUE(d.extractButton->isEnabled());
  EXPECT_FALSE(d.progressBar->isVisible());

  // The window is usable: the next run works, and so does the duplicates box.
  d.inputBox->setPlainText(QStringLiteral("pqpq rsrs"));
  d.ClickExtract();
  EXPECT_EQ(d.ListRows(), ReferenceRows(u"pqpq rsrs", 3, false, true));
  d.ClickAndWait(d.removeDuplicatesCheck);
  EXPECT_EQ(d.list->ItemCount(), static_cast<int>(ReferenceRows(u"pqpq rsrs", 3, true, true).size()));
}

TEST(DialogRun, TheProgressBarAndCancelSitBesideTheOtherControlsAndShowWholeNames) {
  Dialog d;
  const DialogBaseUnits base = DialogBaseUnitsOf(QFontMetrics(d.dlg->font()));
  EXPECT_EQ(d.cancelButton->geometry(), d.extractButton->geometry());
  // At its template place, below the menu bar as every control is.
  const int bar = d.dlg->findChild<QMenuBar*>(kMenuBarName)->sizeHint().height();
  EXPECT_EQ(d.progressBar->geometry(), MapDialogRect(kProgressBarDu, base).translated(0, bar));
  for (QWidget* other : std::initializer_list<QWidget*>{
           d.inputBox, d.modeCombo, d.removeDuplicatesCheck, d.removeIncludedCheck, d.list,
           d.logBox}) {
    EXPECT_FALSE(d.progressBar->geometry().intersects(other->geometry()))
        << other->objectName().toStdString();
    EXPECT_FALSE(d.cancelButton->geometry().intersects(other->geometry()))
        << other->objectName().toStdString();
  }
  EXPECT_FALSE(d.progressBar->isVisible());
  EXPECT_FALSE(d.cancelButton->isVisible());
  // The label fits inside the bar, as the style lays the bar out.
  QStyleOptionProgressBar option;
  option.initFrom(d.progressBar);
  option.rect = d.progressBar->rect();
  const QRect label =
      d.progressBar->style()->subElementRect(QStyle::SE_ProgressBarLabel, &option, d.progressBar);
  const QFontMetrics metrics(d.progressBar->font());
  EXPECT_LE(metrics.height(), label.height());
  for (int k = 0; k < kExtractStageCount; ++k) {
    const QString name = ToQString(StageName(static_cast<ExtractStage>(k)));
    EXPECT_LT(metrics.horizontalAdvance(name), label.width()) << name.toStdString();
  }
  if (const QByteArray out = qgetenv("MORIVANE_APP_RUN_SCREENSHOT"); !out.isEmpty()) {
    d.inputBox->setPlainText(LongText(kLongRunUnits));
    d.modeCombo->setCurrentIndex(3);
    RunWatch watch(d);
    bool saved = false;
    watch.onFirstLook = [&] {
      QTimer::singleShot(300, [&] {
        saved = d.dlg->grab().save(QString::fromLocal8Bit(out));
        d.cancelButton->click();
      });
    };
    d.ClickExtract();
    EXPECT_TRUE(saved);
  }
}

// ---------------------------------------------------------------------------------------------
// The runner and the host between the worker and the window

TEST(EngineRunner, ReportsHowEachJobEndedOnTheWindowsThreadAfterItsThreadIsGone) {
  using Outcome = CEngineRunner::Outcome;
  struct Case {
    const char* name;
    std::function<void(CGuiHost&)> job;
    bool cancel;  // asked for while the job runs
    Outcome expected;
  };
  const auto waitForCancel = [](CGuiHost& host) {
    while (!host.CancelRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  const Case cases[] = {
      {"done", [](CGuiHost&) {}, false, Outcome::kDone},
      {"out of memory", [](CGuiHost&) { throw std::bad_alloc(); }, false, Outcome::kOutOfMemory},
      {"cancelled", waitForCancel, true, Outcome::kCancelled},
  };
  CGuiHost host;
  CEngineRunner runner(host);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<Outcome> outcome;
    bool onThisThread = false;
    bool stillRunning = true;
    const auto connection = QObject::connect(&runner, &CEngineRunner::Finished, [&](Outcome o) {
      outcome = o;
      onThisThread = QThread::currentThread() == qApp->thread();
      stillRunning = runner.IsRunning();
    });
    runner.Start([&host, job = c.job] { job(host); });
    EXPECT_TRUE(runner.IsRunning());
    if (c.cancel) runner.Cancel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 10000));
    QObject::disconnect(connection);
    EXPECT_EQ(*outcome, c.expected);
    EXPECT_TRUE(onThisThread);
    EXPECT_FALSE(stillRunning);
    EXPECT_FALSE(runner.IsRunning());
  }
}

TEST(EngineRunner, DestroyedWhileAJobRunsItCancelsAndWaitsForIt) {
  CGuiHost host;
  std::atomic<bool> jobEnded = false;
  bool finished = false;
  {
    CEngineRunner runner(host);
    QObject::connect(&runner, &CEngineRunner::Finished, [&] { finished = true; });
    runner.Start([&] {
      while (!host.CancelRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      jobEnded = true;
    });
    QTest::qWait(20);
  }
  EXPECT_TRUE(jobEnded);
  QTest::qWait(20);
  EXPECT_FALSE(finished) << "a destroyed runner reports nothing";
}

// ---------------------------------------------------------------------------------------------
// The host between the worker and the window

TEST(GuiHost, AWorkersMessageBoxShowsOnTheWindowsThreadWhileTheWorkerWaits) {
  CGuiHost host;
  std::atomic<bool> returned = false;
  std::thread worker([&] {
    host.ShowMessageBox(u"失敗1", u"管理者に連絡してください。");
    returned = true;
  });
  struct Seen {
    QString caption, text;
    bool hasOwner, onThisThread, workerWaiting;
  };
  std::optional<Seen> seen;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible() || seen) return;
    QTest::qWait(50);  // time for a worker that did not wait to get past the call
    seen = Seen{box->windowTitle(), box->text(), box->parentWidget() != nullptr,
                box->thread() == QThread::currentThread(), !returned};
    box->button(QMessageBox::Ok)->click();
  });
  poll.start(5);
  EXPECT_TRUE(QTest::qWaitFor([&] { return returned.load(); }, 10000));
  worker.join();
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->caption, QStringLiteral("失敗1"));
  EXPECT_EQ(seen->text, QStringLiteral("管理者に連絡してください。"));
  EXPECT_FALSE(seen->hasOwner);
  EXPECT_TRUE(seen->onThisThread);
  EXPECT_TRUE(seen->workerWaiting);
}

TEST(GuiHost, ACancelLetsAWaitingWorkerGoAndItsBoxNeverShows) {
  CGuiHost host;
  std::atomic<bool> returned = false;
  std::thread worker([&] {
    host.ShowMessageBox(u"失敗1", u"管理者に連絡してください。");
    returned = true;
  });
  QThread::msleep(100);
  EXPECT_FALSE(returned) << "the worker did not wait for the box";
  host.RequestCancel();  // as the window does on Cancel, Esc or close, before it shows the box
  worker.join();
  EXPECT_TRUE(host.CancelRequested());
  MessageBoxCloser closer;
  QTest::qWait(100);
  EXPECT_TRUE(closer.seen.empty());
  // A new run starts without the cancel.
  host.PrepareRun();
  EXPECT_FALSE(host.CancelRequested());
}

TEST(GuiHost, ProgressReachesTheWindowsThreadOncePerStageAndVisibleStep) {
  CGuiHost host;
  struct Report {
    int stage;
    double fraction;
    bool onThisThread;
  };
  std::vector<Report> reports;
  QObject::connect(&host, &CGuiHost::Progress, &host, [&](int stage, double fraction) {
    reports.push_back({stage, fraction, QThread::currentThread() == qApp->thread()});
  });
  std::thread worker([&] {
    host.StageReached(ExtractStage::kNormalize, 0);
    host.StageReached(ExtractStage::kTokenize, 0);
    for (int i = 1; i < 1000; ++i) host.StageReached(ExtractStage::kTokenize, i / 1000.0);
    host.StageReached(ExtractStage::kSuffixOrder, 0);
    host.StageReached(ExtractStage::kRepeatLengths, 0);
  });
  worker.join();
  QTest::qWait(20);
  ASSERT_GE(reports.size(), 4u);
  std::vector<int> stages;
  for (const Report& r : reports) {
    EXPECT_TRUE(r.onThisThread);
    if (stages.empty() || stages.back() != r.stage) stages.push_back(r.stage);
  }
  EXPECT_EQ(stages, (std::vector<int>{0, 1, 2, 3}));
  // A seventh of the run in steps of at least half a percent: a few dozen reports, not a
  // thousand.
  const auto within = std::count_if(reports.begin(), reports.end(),
                                    [](const Report& r) { return r.stage == 1 && r.fraction > 0; });
  EXPECT_GE(within, 10);
  EXPECT_LE(within, 30);
}

}  // namespace
}  // namespace morivane
