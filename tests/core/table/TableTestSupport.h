#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/table/TableEdits.h"
#include "core/table/TableModel.h"

namespace velmoran::testing {

// A scratch folder of its own for one test, removed afterwards.
class TableScratch {
 public:
  explicit TableScratch(const std::string& name)
      // Each test runs in a process of its own, in parallel with its siblings:
      // the process number keeps their folders apart.
      : path_(std::filesystem::path(::testing::TempDir()) / ("table_" + name + "_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TableScratch() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  std::filesystem::path Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A table from a grid text: the names on the first line, one run a line,
// cells separated by tabs.
inline ParamTable TableFromGrid(const std::string& deck, const std::string& grid) {
  const std::size_t firstEnd = grid.find('\n');
  std::vector<std::string> names;
  std::istringstream header(grid.substr(0, firstEnd));
  for (std::string name; std::getline(header, name, '\t');) names.push_back(name);
  const std::string rest = grid.substr(firstEnd + 1);
  int runs = 0;
  for (char c : rest) runs += c == '\n';
  ParamTable t = NewParamTable(deck, names, runs);
  EXPECT_FALSE(PasteText(t, 1, 1, rest));
  return t;
}

}  // namespace velmoran::testing
