#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velmoran::engine::testing {

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Writes text (creating folders) and returns the file's full path.
  std::string Write(const std::filesystem::path& relative, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

std::optional<std::string> ReadFile(const std::filesystem::path& path);

struct EngineResult {
  int exitCode = -1;
  std::string errorOutput;
};

// Runs the built engine with these arguments in the working folder cwd; a
// memory limit (bytes of address space, 0 for none) holds for the engine only.
EngineResult RunEngine(const std::vector<std::string>& arguments, const std::filesystem::path& cwd,
                       std::size_t memoryLimit = 0);

// True when exitCode came from a signal rather than an exit.
inline bool EndedBySignal(const EngineResult& result) { return result.exitCode < 0; }

// The engine on one deck file, run in the deck's folder.
EngineResult RunEngineOn(const std::string& deckPath);

struct Table {
  std::vector<std::string> names;
  std::vector<std::string> units;
  std::vector<std::vector<double>> rows;
};

// Reads a table as a column reader would: fields split at blanks.
Table ParseTable(const std::string& text);

}  // namespace velmoran::engine::testing
