#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Messages.h"

namespace velmoran::engine {

// A number as the table writes it: %.6E, so a reader splitting on blanks gets
// it back; -0 is written as 0.
std::string FormatNumber(double value);

// Writes the same table to several files at once, row by row, so a long run
// never holds the table in memory.
class TableWriter {
 public:
  // Opens (and empties) every file; returns false after reporting the first that fails.
  bool Open(const std::vector<std::string>& paths, Messages& messages);
  void Header(const std::vector<std::string>& names);
  void Row(double time, const std::vector<double>& values);
  // Closes the files and returns how many were written whole.
  int Close(Messages& messages);

 private:
  void Write(const std::string& text);

  struct File {
    std::string path;
    std::unique_ptr<std::ofstream> stream;
  };
  std::vector<File> files_;
  std::string line_;
};

}  // namespace velmoran::engine
