#pragma once

#include <QDialog>
#include <memory>

#include "core/table/RunQueue.h"

class QEventLoop;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTimer;

namespace velmoran {

class UiServices;

// The window of a table run: queued, running, done and failed counts, the
// time so far and an estimate of the time left, the failed runs with their
// first error line (each can run again alone), Stop, which ends every
// running engine, and Resume, which takes a stopped table up again. The queue runs its runs on runners from the
// factory, one for each run that goes at once. The run decks are removed when the window closes, unless the run ended
// early.
class TRunMonitor : public QDialog {
  Q_OBJECT

 public:
  TRunMonitor(UiServices& services, TableRunPlan plan, CommandRunnerFactory makeRunner, QWidget* parent = nullptr);
  ~TRunMonitor() override;

  // Starts the queue; the window follows its runs as they end, and the
  // clock on a timer.
  void Start();
  void StopClick();
  // Runs the failed run selected in the list again.
  void RunAgainClick();
  // Takes up a stopped table: the runs Stop ended and those it kept from
  // starting run again.
  void ResumeClick();
  bool IsRunning() const { return running_; }
  const RunQueue& Queue() const { return *queue_; }
  // Keeps the run decks on disk when the window closes (the run ended early).
  bool KeepsRunDecks() const { return keepDecks_; }

 Q_SIGNALS:
  void Finished();
  // The user changed the number of simultaneous runs.
  void SimultaneousChanged(int runs);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // The queue has finished: the last counts, and a notice when it ended early.
  void QueueFinished();
  void ShowState();
  void RemoveRunDecks();

  UiServices& services_;
  TableRunPlan plan_;
  std::unique_ptr<RunQueue> queue_;
  // While closing waits for stopped runs to end.
  QEventLoop* waitLoop_ = nullptr;
  QTimer* timer_ = nullptr;
  QLabel *queued_ = nullptr, *runningCount_ = nullptr, *done_ = nullptr, *failed_ = nullptr, *elapsed_ = nullptr,
         *left_ = nullptr;
  QListWidget* failedList_ = nullptr;
  QSpinBox* simultaneous_ = nullptr;
  QPushButton *stop_ = nullptr, *again_ = nullptr, *resume_ = nullptr, *close_ = nullptr;
  bool running_ = false;
  bool keepDecks_ = false;
  bool decksRemoved_ = false;
};

// The text of a time span: "m:ss", or "h:mm:ss" from an hour on.
QString SpanText(long ms);

}  // namespace velmoran
