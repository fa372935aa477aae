#pragma once

#include "ui/shell/CommandObject.h"

namespace velmoran {

// PANORA > Create Distributable: packages form decks into a folder that runs
// on its own.
class PackageCommands : public CommandObject {
  Q_OBJECT

 public:
  using CommandObject::CommandObject;

  void Install(CommandSet& commands) override;

  void CreateDistributable1Click();
  void CreatePANORAID1Click() { CreateDistributable1Click(); }
};

}  // namespace velmoran
