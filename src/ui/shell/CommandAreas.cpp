/*
 * Creates one command object per menu area, each bound to the same shell context, and hands them
 * back in the fixed order in which their commands are installed.
 */
#include "ui/shell/CommandAreas.h"

#include "ui/authoring/AuthoringCommands.h"
#include "ui/decktools/DeckToolsCommands.h"
#include "ui/formdeck/FormDeckCommands.h"
#include "ui/package/PackageCommands.h"
#include "ui/plot/PlotCommands.h"
#include "ui/results/ResultCommands.h"
#include "ui/setup/SetupCommands.h"
#include "ui/shell/EditCommands.h"
#include "ui/shell/FileCommands.h"
#include "ui/shell/HelpCommands.h"
#include "ui/shell/RunCommands.h"
#include "ui/shell/WindowCommands.h"
#include "ui/table/TableCommands.h"

namespace velmoran {

// The vector's order is the installation order, so File commands come first and Help last; every
// object keeps a reference to shell, which must outlive them. Adding an area means one more
// push_back here.
std::vector<std::unique_ptr<CommandObject>> MakeCommandObjects(ShellContext& shell) {
  std::vector<std::unique_ptr<CommandObject>> areas;
  areas.push_back(std::make_unique<FileCommands>(shell));
  areas.push_back(std::make_unique<EditCommands>(shell));
  areas.push_back(std::make_unique<RunCommands>(shell));
  areas.push_back(std::make_unique<FormDeckCommands>(shell));
  areas.push_back(std::make_unique<AuthoringCommands>(shell));
  areas.push_back(std::make_unique<DeckToolsCommands>(shell));
  areas.push_back(std::make_unique<PlotCommands>(shell));
  areas.push_back(std::make_unique<TableCommands>(shell));
  areas.push_back(std::make_unique<PackageCommands>(shell));
  areas.push_back(std::make_unique<SetupCommands>(shell));
  areas.push_back(std::make_unique<ResultCommands>(shell));
  areas.push_back(std::make_unique<WindowCommands>(shell));
  areas.push_back(std::make_unique<HelpCommands>(shell));
  return areas;
}

}  // namespace velmoran
