/*
 * Derives table file names from a deck base and compares paths. The name helpers split only at
 * '/', taking the text after the last slash as the file name. TableFiles uses IsTableFile to
 * choose which assigned files get the table. SameFile lets the run refuse outputs that would land
 * on the deck or on each other.
 */
#include "Paths.h"

#include <filesystem>

#include "Text.h"

namespace velmoran::engine {
namespace {

std::size_t NameStart(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

}  // namespace

bool HasFileName(std::string_view path) {
  const std::string_view name = path.substr(NameStart(path));
  return !name.empty() && name != "." && name != "..";
}

bool IsTableFile(std::string_view path) {
  const std::size_t name = NameStart(path);
  const std::size_t dot = path.find_last_of('.');
  // A dot before the name start belongs to a folder, as in "/a/b.c/room", so that path has no
  // extension.
  if (dot == std::string_view::npos || dot < name) return false;
  // A trailing dot ("x.") has no extension letter. Only the first extension letter is tested,
  // case-blind, so "x.o01" counts too.
  return dot + 1 < path.size() && Upper(path.substr(dot + 1, 1)) == "O";
}

std::vector<std::string> TableFiles(const std::string& base, const std::vector<Assignment>& assignments) {
  std::vector<std::string> files{base + ".PLT"};
  for (const Assignment& a : assignments) {
    if (IsTableFile(a.file)) files.push_back(a.file);
  }
  // A size of 1 means no assignment named a table file, so base.OUT joins base.PLT: "room" gives
  // room.PLT and room.OUT.
  if (files.size() == 1) files.push_back(base + ".OUT");
  return files;
}

bool SameFile(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path pa = fs::absolute(a, error).lexically_normal();
  const fs::path pb = fs::absolute(b, error).lexically_normal();
  // The lexical comparison works for files not yet created. equivalent then catches links and
  // other spellings of existing files; a missing file sets error, so the answer is false.
  if (!error && pa == pb) return true;
  const bool same = fs::equivalent(a, b, error);
  return same && !error;
}

}  // namespace velmoran::engine
