/*
 * Shows the progress of a RunQueue built from a table run plan, and lets the user stop the runs,
 * run a failed run again, resume, or change how many runs go at once. The queue reports through
 * two callbacks. onRunEnded refreshes the counts at once, and onFinished posts QueueFinished to
 * the event loop. A 250 ms timer refreshes the clock while runs go. Start sets running_, and
 * QueueFinished or a confirmed close clears it. Closing while running stops the queue and waits in
 * a local event loop until it finishes, then removes the run decks unless they are to be kept.
 */
#include "ui/table/RunMonitor.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

#include "core/table/RunSettings.h"
#include "platform/QtText.h"
#include "ui/shell/Services.h"

namespace velmoran {

// A negative span shows "-". Minutes are padded only from an hour on: 3,725,000 ms is 3725 s,
// giving "1:02:05", while 65,000 ms gives "1:05".
QString SpanText(long ms) {
  if (ms < 0) return QStringLiteral("-");
  const long seconds = ms / 1000;
  const long h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
  if (h > 0) return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
  return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
}

TRunMonitor::TRunMonitor(UiServices& services, TableRunPlan plan, CommandRunnerFactory makeRunner, QWidget* parent)
    : QDialog(parent), services_(services), plan_(std::move(plan)) {
  setObjectName(QStringLiteral("RunMonitor"));
  setWindowTitle(QStringLiteral("Table Run"));
  setMinimumWidth(420);  // room for a failed run's error line
  // The queue is made before the spin box, which takes its starting value from the queue's
  // Simultaneous.
  queue_ = std::make_unique<RunQueue>(plan_, std::move(makeRunner));
  const auto label = [this](const char* name) {
    auto* l = new QLabel(QStringLiteral("0"), this);
    l->setObjectName(QString::fromLatin1(name));
    return l;
  };
  queued_ = label("Queued");
  runningCount_ = label("Running");
  done_ = label("Done");
  failed_ = label("Failed");
  elapsed_ = label("Elapsed");
  left_ = label("TimeLeft");
  failedList_ = new QListWidget(this);
  failedList_->setObjectName(QStringLiteral("FailedList"));
  stop_ = new QPushButton(QStringLiteral("Stop"), this);
  stop_->setObjectName(QStringLiteral("StopBtn"));
  again_ = new QPushButton(QStringLiteral("Run again"), this);
  again_->setObjectName(QStringLiteral("RunAgainBtn"));
  resume_ = new QPushButton(QStringLiteral("Resume"), this);
  resume_->setObjectName(QStringLiteral("ResumeBtn"));
  close_ = new QPushButton(QStringLiteral("Close"), this);
  close_->setObjectName(QStringLiteral("CloseBtn"));
  simultaneous_ = new QSpinBox(this);
  simultaneous_->setObjectName(QStringLiteral("Simultaneous"));
  simultaneous_->setRange(1, kMaxSimultaneousRuns);
  simultaneous_->setValue(queue_->Simultaneous());
  // A raised count starts more runs at once; a lowered one takes effect as
  // runs end: running engines are not stopped.
  connect(simultaneous_, &QSpinBox::valueChanged, this, [this](int runs) {
    queue_->SetSimultaneous(runs);
    // Emitted after the queue has the new count, so the owner can store it.
    Q_EMIT SimultaneousChanged(runs);
  });
  auto* counts = new QFormLayout;
  counts->addRow(QStringLiteral("Simultaneous runs"), simultaneous_);
  counts->addRow(QStringLiteral("Queued"), queued_);
  counts->addRow(QStringLiteral("Running"), runningCount_);
  counts->addRow(QStringLiteral("Done"), done_);
  counts->addRow(QStringLiteral("Failed"), failed_);
  counts->addRow(QStringLiteral("Elapsed"), elapsed_);
  counts->addRow(QStringLiteral("Time left"), left_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(again_);
  buttons->addWidget(resume_);
  buttons->addStretch();
  buttons->addWidget(stop_);
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(counts);
  layout->addWidget(new QLabel(QStringLiteral("Failed runs"), this));
  layout->addWidget(failedList_);
  layout->addLayout(buttons);
  timer_ = new QTimer(this);
  timer_->setInterval(250);  // the clock; the counts follow the runs
  connect(timer_, &QTimer::timeout, this, &TRunMonitor::ShowState);
  connect(stop_, &QPushButton::clicked, this, &TRunMonitor::StopClick);
  connect(again_, &QPushButton::clicked, this, &TRunMonitor::RunAgainClick);
  connect(resume_, &QPushButton::clicked, this, &TRunMonitor::ResumeClick);
  connect(close_, &QPushButton::clicked, this, &QDialog::close);
  // Counts refresh as each run ends rather than waiting for the next tick.
  queue_->onRunEnded = [this](const RunStatus&) { ShowState(); };
  queue_->onFinished = [this] {
    // Ends the wait in closeEvent, if one is going on.
    if (waitLoop_) waitLoop_->quit();
    // The queue reports from inside a run's end: the notice waits for the
    // event loop.
    QMetaObject::invokeMethod(this, &TRunMonitor::QueueFinished, Qt::QueuedConnection);
  };
  ShowState();
}

TRunMonitor::~TRunMonitor() {
  if (running_) queue_->Stop();
  // The runners end what still runs when the queue goes.
}

void TRunMonitor::Start() {
  running_ = true;
  if (!timer_->isActive()) timer_->start();
  queue_->Start();
  ShowState();
}

// Finished is emitted only from here, so a run ended by closing the window emits no Finished and
// shows no notice.
void TRunMonitor::QueueFinished() {
  // Gone by closing, or a queue started again since.
  if (!running_ || !queue_->Finished()) return;
  timer_->stop();
  running_ = false;
  ShowState();
  // A notice means the queue ended early. The decks are kept, and ShowState keeps Run again and
  // Resume disabled.
  if (queue_->notice()) {
    keepDecks_ = true;  // ended early: the run decks stay, as after a failed command
    ShowNotice(services_, *queue_->notice());
  }
  Q_EMIT Finished();
}

// The failed list is rebuilt on every call and keeps the selected row by position. If row 3 was
// selected and the list shrinks to 2, row 1 is selected; with no selection, currentRow is -1 and
// row 0 is selected. Stopped runs are listed as "stopped", failed runs with their error, and each
// item carries its run number for RunAgainClick.
void TRunMonitor::ShowState() {
  const QueueCounts c = queue_->Counts();
  queued_->setText(QString::number(c.queued));
  runningCount_->setText(QString::number(c.running));
  done_->setText(QString::number(c.done));
  failed_->setText(QString::number(c.failed));
  elapsed_->setText(SpanText(queue_->ElapsedMs()));
  // Time left reads "0:00" whenever no run is going.
  left_->setText(running_ ? SpanText(queue_->RemainingMs()) : QStringLiteral("0:00"));
  const int selected = failedList_->currentRow();
  failedList_->clear();
  for (const RunStatus& s : queue_->Runs()) {
    if (s.state != RunState::kFailed && s.state != RunState::kStopped) continue;
    auto* item =
        new QListWidgetItem(QStringLiteral("Run %1: %2")
                                .arg(s.run)
                                .arg(s.state == RunState::kStopped ? QStringLiteral("stopped") : ToQ(s.error)));
    item->setData(Qt::UserRole, s.run);
    item->setToolTip(item->text());
    failedList_->addItem(item);
  }
  if (failedList_->count() > 0) failedList_->setCurrentRow(std::clamp(selected, 0, failedList_->count() - 1));
  stop_->setEnabled(running_);
  again_->setEnabled(failedList_->count() > 0 && !queue_->notice());
  resume_->setEnabled(!running_ && queue_->CanResume() && !queue_->notice());
}

void TRunMonitor::StopClick() {
  queue_->Stop();
  ShowState();
}

void TRunMonitor::RunAgainClick() {
  QListWidgetItem* item = failedList_->currentItem();
  // RunAgain returning false leaves the monitor as it is; otherwise Start sets running_ again and
  // restarts the clock.
  if (!item || !queue_->RunAgain(item->data(Qt::UserRole).toInt())) return;
  Start();
}

void TRunMonitor::ResumeClick() {
  if (running_ || !queue_->Resume()) return;
  Start();
}

// Removal happens at most once, and the results of std::remove are not checked.
void TRunMonitor::RemoveRunDecks() {
  if (decksRemoved_ || keepDecks_) return;
  for (const std::string& deck : plan_.runDecks) std::remove(deck.c_str());
  decksRemoved_ = true;
}

// Any answer but Yes ignores the event, and the window stays open.
void TRunMonitor::closeEvent(QCloseEvent* event) {
  if (running_) {
    const int answer = ShowNotice(services_, "The table is still running. Stop it?", kNoticeWarningYesNo, true);
    if (answer != kButtonYes) {
      event->ignore();
      return;
    }
    // running_ is cleared before stopping, so the posted QueueFinished returns at once.
    timer_->stop();
    running_ = false;
    // The stopped engines end within the runners' grace time.
    QEventLoop wait;
    waitLoop_ = &wait;
    queue_->Stop();
    // If Stop finishes the queue at once, onFinished has already called quit, and exec would not
    // return; this check avoids that.
    if (!queue_->Finished()) wait.exec();
    waitLoop_ = nullptr;
  }
  RemoveRunDecks();
  QDialog::closeEvent(event);
}

}  // namespace velmoran
