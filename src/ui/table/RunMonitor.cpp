#include "ui/table/RunMonitor.h"

#include <QCloseEvent>
#include <QElapsedTimer>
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

QString SpanText(long ms) {
  if (ms < 0) return QStringLiteral("-");
  const long seconds = ms / 1000;
  const long h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
  if (h > 0) return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
  return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
}

TRunMonitor::TRunMonitor(UiServices& services, TableRunPlan plan, std::unique_ptr<JobLauncher> launcher,
                         QWidget* parent)
    : QDialog(parent), services_(services), plan_(std::move(plan)), launcher_(std::move(launcher)) {
  setObjectName(QStringLiteral("RunMonitor"));
  setWindowTitle(QStringLiteral("Table Run"));
  setMinimumWidth(420);  // room for a failed run's error line
  queue_ = std::make_unique<RunQueue>(plan_, *launcher_);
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
  close_ = new QPushButton(QStringLiteral("Close"), this);
  close_->setObjectName(QStringLiteral("CloseBtn"));
  simultaneous_ = new QSpinBox(this);
  simultaneous_->setObjectName(QStringLiteral("Simultaneous"));
  simultaneous_->setRange(1, kMaxSimultaneousRuns);
  simultaneous_->setValue(queue_->Simultaneous());
  // A change takes effect as runs end: running engines are not stopped.
  connect(simultaneous_, &QSpinBox::valueChanged, this, [this](int runs) {
    queue_->SetSimultaneous(runs);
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
  buttons->addStretch();
  buttons->addWidget(stop_);
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(counts);
  layout->addWidget(new QLabel(QStringLiteral("Failed runs"), this));
  layout->addWidget(failedList_);
  layout->addLayout(buttons);
  timer_ = new QTimer(this);
  timer_->setInterval(10);
  connect(timer_, &QTimer::timeout, this, &TRunMonitor::Poll);
  connect(stop_, &QPushButton::clicked, this, &TRunMonitor::StopClick);
  connect(again_, &QPushButton::clicked, this, &TRunMonitor::RunAgainClick);
  connect(close_, &QPushButton::clicked, this, &QDialog::close);
  queue_->onRunEnded = [this](const RunStatus&) { ShowState(); };
  ShowState();
}

TRunMonitor::~TRunMonitor() {
  if (running_) queue_->Stop();
  // The launcher ends what still runs when it goes.
}

void TRunMonitor::Start() {
  running_ = true;
  timer_->start();
  Poll();
}

void TRunMonitor::Poll() {
  // Short runs follow each other within one tick, so that a run does not
  // wait for the timer; the window stays live between ticks.
  QElapsedTimer tick;
  tick.start();
  bool more = queue_->Step(0);
  while (more && tick.elapsed() < 30 && queue_->Counts().running > 0) more = queue_->Step(2);
  if (!more) {
    timer_->stop();
    running_ = false;
    ShowState();
    if (queue_->notice()) {
      keepDecks_ = true;  // ended early: the run decks stay, as after a failed command
      ShowNotice(services_, *queue_->notice());
    }
    Q_EMIT Finished();
    return;
  }
  ShowState();
}

void TRunMonitor::ShowState() {
  const QueueCounts c = queue_->Counts();
  queued_->setText(QString::number(c.queued));
  runningCount_->setText(QString::number(c.running));
  done_->setText(QString::number(c.done));
  failed_->setText(QString::number(c.failed));
  elapsed_->setText(SpanText(queue_->ElapsedMs()));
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
}

void TRunMonitor::StopClick() {
  queue_->Stop();
  ShowState();
}

void TRunMonitor::RunAgainClick() {
  QListWidgetItem* item = failedList_->currentItem();
  if (!item || !queue_->RunAgain(item->data(Qt::UserRole).toInt())) return;
  if (!running_) Start();
  ShowState();
}

void TRunMonitor::RemoveRunDecks() {
  if (decksRemoved_ || keepDecks_) return;
  for (const std::string& deck : plan_.runDecks) std::remove(deck.c_str());
  decksRemoved_ = true;
}

void TRunMonitor::closeEvent(QCloseEvent* event) {
  if (running_) {
    const int answer = ShowNotice(services_, "The table is still running. Stop it?", kNoticeWarningYesNo, true);
    if (answer != kButtonYes) {
      event->ignore();
      return;
    }
    queue_->Stop();
    while (queue_->Step(50)) {
    }
    timer_->stop();
    running_ = false;
  }
  RemoveRunDecks();
  QDialog::closeEvent(event);
}

}  // namespace velmoran
