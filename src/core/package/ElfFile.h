#pragma once

// What a program or shared library needs from the dynamic loader, read from
// its ELF headers: the libraries it names and its run paths.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmoran {

struct ElfDynamic {
  std::vector<std::string> needed;  // DT_NEEDED, in order
  std::string rpath;                // DT_RPATH, "" when none
  std::string runpath;              // DT_RUNPATH, "" when none
  bool operator==(const ElfDynamic&) const = default;
};

// The dynamic section of an ELF file's bytes (32 or 64 bits, either byte
// order); nothing for a file that is not ELF or whose tables do not fit.
std::optional<ElfDynamic> ReadElfDynamic(std::string_view bytes);

}  // namespace velmoran
