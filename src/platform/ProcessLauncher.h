#pragma once

#include <map>
#include <memory>

#include "core/table/RunQueue.h"

class QProcess;

namespace velmoran {

// Starts programs as processes of their own process groups, so stopping one
// ends what it started too. Works with or without a running event loop.
class ProcessLauncher : public JobLauncher {
 public:
  ProcessLauncher();
  ~ProcessLauncher() override;
  Started Start(const RunCommand& command) override;
  std::vector<Ended> Wait(int timeoutMs) override;
  void Stop(int id) override;

 private:
  std::map<int, std::unique_ptr<QProcess>> processes_;
  int next_ = 1;
};

}  // namespace velmoran
