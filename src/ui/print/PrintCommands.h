#pragma once

#include <memory>
#include <vector>

class QPrinter;

namespace velmoran {

class TChildForm;
class UiServices;

// The main window's Print and Print Setup commands. The printer and its
// set-up live as long as the commands, so that one set-up serves every job.
class PrintCommands {
 public:
  explicit PrintCommands(UiServices& services);
  ~PrintCommands();

  QPrinter& Printer() { return *printer_; }

  // Shows "Select Windows to Print" over the open windows that can print,
  // the active one on the Print list, and prints what the user chose.
  void Print1Click(const std::vector<TChildForm*>& windows, const TChildForm* active);
  // The system's printer set-up.
  void PrintSetup1Click();

 private:
  UiServices& services_;
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace velmoran
