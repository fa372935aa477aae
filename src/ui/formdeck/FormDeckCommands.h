#pragma once

#include <QString>

#include "ui/shell/CommandObject.h"

namespace velmoran {

class TChildForm;

// The PANORA menu and the unit commands of the form-only face; makes the
// form-deck windows (the form, or its source).
class FormDeckCommands : public CommandObject {
  Q_OBJECT

 public:
  using CommandObject::CommandObject;

  void Install(CommandSet& commands) override;

  // Opens a form deck in a new window, as a form or with its Source shown;
  // nullptr after a notice when it cannot be read.
  TChildForm* OpenFormDeckWindow(const QString& fileName, bool sourceMode);

  void EditPANORAfile1Click();
  void SIUnitsClick();
  void EngUnitsClick();
  void PANORA1Click();
  // Shows every open form in another unit system (1 primary, 2 secondary).
  void SetUnits(int units);
};

}  // namespace velmoran
