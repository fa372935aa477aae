#pragma once

#include <QString>

#include "ui/shell/CommandObject.h"

namespace velmoran {

// Results across the runs of a table: Plot > Compare Runs draws one output
// column of every run; Parametrics > Collect Results gathers statistics per
// run into a results window.
class ResultCommands : public CommandObject {
  Q_OBJECT

 public:
  using CommandObject::CommandObject;

  void Install(CommandSet& commands) override;

  void CompareRuns1Click();
  void CollectResults1Click();

  // The table these commands start from: the active table window's file,
  // else the current deck's table file.
  QString CurrentTableFile() const;
};

}  // namespace velmoran
