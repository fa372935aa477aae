#pragma once

#include <QPointer>

#include "ui/shell/CommandObject.h"

namespace velmoran {

class TSetupDlg;

// File > Setup: the setup dialog, made once and kept for the program's life;
// the open windows take over what it changed.
class SetupCommands : public CommandObject {
  Q_OBJECT

 public:
  using CommandObject::CommandObject;

  void Install(CommandSet& commands) override;

  void Setup1Click();
  TSetupDlg& Dialog();

 private:
  QPointer<TSetupDlg> dialog_;
};

}  // namespace velmoran
