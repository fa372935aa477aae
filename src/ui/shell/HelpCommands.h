#pragma once

#include <QString>
#include <string>

#include "ui/shell/CommandObject.h"

namespace velmoran {

class TAboutBox;

// The Help menu, the About box and the index dialog.
class HelpCommands : public CommandObject {
  Q_OBJECT

 public:
  explicit HelpCommands(ShellContext& shell);

  void Install(CommandSet& commands) override;

  void SOLVIKIndex1Click();
  void SOLVIKIndex2Click();
  void SOLVIKErrorMessges1Click();
  void TypesIndex1Click();
  void WebSiteClick();
  void AboutVELMORAN1Click();
  // The index dialog of an index file; a chosen entry opens as File > Open does.
  void ShowIndexDialog(const QString& indexFile);

  TAboutBox& AboutBox() const { return *aboutBox_; }

 private:
  void OpenProgramHelp(const std::string& name);

  TAboutBox* aboutBox_;
};

}  // namespace velmoran
