#pragma once

#include <memory>
#include <vector>

namespace velmoran {

class CommandObject;
class ShellContext;

// The command object of every area, in the order they install their
// commands. A new area adds its line in CommandAreas.cpp.
std::vector<std::unique_ptr<CommandObject>> MakeCommandObjects(ShellContext& shell);

}  // namespace velmoran
