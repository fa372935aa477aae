#pragma once

#include "ui/shell/CommandObject.h"

class QPlainTextEdit;

namespace velmoran {

class TBackColorDlg;
class TPANORAForm;

// The authoring items of the PANORA menu: each opens its dialog on the
// Source of the form-deck window.
class AuthoringCommands : public CommandObject {
  Q_OBJECT

 public:
  using CommandObject::CommandObject;

  void Install(CommandSet& commands) override;

  void ValueInputClick();
  void DropdownInput1Click();
  void SimpleText1Click();
  void AddFigure1Click();
  void Group1Click();
  void Assign1Click();
  void Background1Click();

  // The form-deck window the dialogs work on: the active one when it is a
  // form-deck window with a selected tab, else the first such window.
  TPANORAForm* AuthoringWindow() const;

 private:
  // The Source editor of the authoring window, shown so that the edit is
  // seen where it is made; nullptr when there is no such window.
  QPlainTextEdit* SourceEditor();
  // Runs a dialog made on the Source; the menus are refreshed after OK.
  template <class Dialog, class... Args>
  void RunOnSource(Args&&... args);

  TBackColorDlg* backColour_ = nullptr;
};

}  // namespace velmoran
