#pragma once

// Every reader of a file that comes from outside, as a function of the file's
// bytes. libFuzzer drives one of them per fuzz program; the normal test suite
// replays the seed corpora and every kept finding through all of them.

#include <string_view>

namespace velmoran::fuzz {

struct Target {
  const char* name;  // also the folder of its seeds and findings
  void (*run)(std::string_view bytes);
};

// All targets; the list ends with a null name.
extern const Target kTargets[];

const Target* FindTarget(std::string_view name);

}  // namespace velmoran::fuzz
