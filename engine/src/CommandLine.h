#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmoran::engine {

struct CommandLine {
  std::optional<std::string> deck;
  std::vector<std::string> unexpected;  // arguments after a quoted deck name that are no switch
};

// /N, /ZTX and /NZTX in any letter case; accepted, and they change nothing here.
bool IsSwitch(std::string_view argument);

// Every argument but the switches makes up the deck name. A name with blanks
// may arrive split into several arguments, unquoted or with its quotes still
// on; the pieces are joined with one blank and the quotes removed. Paths begin
// with "/" too, so only the three switches count as such.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace velmoran::engine
