#pragma once

#include "ui/shell/CommandObject.h"

namespace velmoran {

// The Edit menu: each command goes to the active window's capability; a
// window without it ignores the command.
class EditCommands : public CommandObject {
  Q_OBJECT

 public:
  using CommandObject::CommandObject;

  void Install(CommandSet& commands) override;

  void Undo1Click();
  void Cut1Click();
  void Copy1Click();
  void Paste1Click();
  void Find1Click();
  void Replace1Click();
  void SearchAgain1Click();

 private:
  // Search Again repeats a replace after Replace, a find after Find.
  bool replaceMode_ = false;
};

}  // namespace velmoran
