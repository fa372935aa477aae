/*
 * Writes the result table as blank-separated text to every target at once. Open must succeed
 * first; then Header and each Row build one string that Write sends to all streams, and Close
 * reports each file whose stream failed. Files are truncated on open, so an interrupted run leaves
 * only the rows written so far.
 */
#include "Table.h"

#include <cstdio>

namespace velmoran::engine {

std::string FormatNumber(double value) {
  char text[32];
  // value == 0 also holds for -0.0, so both print as 0.000000E+00. A value of 2 prints as
  // 2.000000E+00.
  std::snprintf(text, sizeof text, "%.6E", value == 0 ? 0.0 : value);
  return text;
}

bool TableWriter::Open(const std::vector<std::string>& paths, Messages& messages) {
  for (const std::string& path : paths) {
    auto stream = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*stream) {
      messages.Error(0, "cannot write output file " + path);
      return false;
    }
    files_.push_back({path, std::move(stream)});
  }
  return true;
}

void TableWriter::Header(const std::vector<std::string>& names) {
  std::string header = "TIME";
  std::string units = "-";
  for (const std::string& name : names) {
    header += ' ' + name;
    // The second header line has one dash per column, TIME included.
    units += " -";
  }
  Write(header + '\n' + units + '\n');
}

void TableWriter::Row(double time, const std::vector<double>& values) {
  line_ = FormatNumber(time);
  for (double v : values) {
    line_ += ' ';
    line_ += FormatNumber(v);
  }
  line_ += '\n';
  // One Write per row keeps every file on the same line count.
  Write(line_);
}

void TableWriter::Write(const std::string& text) {
  for (File& f : files_) f.stream->write(text.data(), static_cast<std::streamsize>(text.size()));
}

int TableWriter::Close(Messages& messages) {
  int written = 0;
  for (File& f : files_) {
    f.stream->close();
    // close sets failbit when the final flush fails, and an earlier failed write leaves it set, so
    // either marks the file as not written whole.
    if (f.stream->fail()) {
      messages.Error(0, "writing output file " + f.path + " failed");
    } else {
      ++written;
    }
  }
  // Emptied so a second Close counts nothing.
  files_.clear();
  return written;
}

}  // namespace velmoran::engine
