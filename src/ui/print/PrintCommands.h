#pragma once

#include <memory>
#include <vector>

#include "ui/shell/CommandObject.h"

class QPrinter;

namespace velmoran {

class TChildForm;

// The File menu's Print and Print Setup. The printer and its set-up live as
// long as the commands, so that one set-up serves every job.
class PrintCommands : public CommandObject {
  Q_OBJECT

 public:
  explicit PrintCommands(ShellContext& shell);
  ~PrintCommands() override;

  void Install(CommandSet& commands) override;

  QPrinter& Printer() { return *printer_; }

  // Shows "Select Windows to Print" over the open windows that can print,
  // the active one on the Print list, and prints what the user chose.
  void Print1Click();
  void PrintWindows(const std::vector<TChildForm*>& windows, const TChildForm* active);
  // The system's printer set-up.
  void PrintSetup1Click();

 private:
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace velmoran
