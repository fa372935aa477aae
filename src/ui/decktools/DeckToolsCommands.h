#pragma once

#include <QString>

#include "ui/shell/CommandObject.h"

namespace velmoran {

// Make PANORA File: a form deck made from the deck in the active editor.
class DeckToolsCommands : public CommandObject {
  Q_OBJECT

 public:
  using CommandObject::CommandObject;

  void Install(CommandSet& commands) override;
  void ActiveWindowChanged(TChildForm* active) override;

  void MakePANORAfile1Click();

  // The folder of the engine, its INFO folder and Header.txt: the one the
  // settings name, else the program's own.
  QString EngineFolder() const;

 private:
  void UpdateMakeItem();
};

}  // namespace velmoran
