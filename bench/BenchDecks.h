#pragma once

// Large form decks written to a scratch folder, shared by the benchmarks.
#include <filesystem>
#include <random>
#include <string>

#include "core/common/Files.h"

namespace velmoran::bench {

// A scratch folder of its own, removed with the object.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name)
      : path_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(std::random_device{}()))) {
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// A form deck of `directives` inputs, of which every `dropDownEvery`-th is a
// drop-down (1: all of them); every fourth drop-down is linked to the list
// before it. The data file "walls.dat" is written beside the deck.
inline std::string WriteLargeFormDeck(const ScratchFolder& folder, int directives, int dropDownEvery) {
  std::string walls = "24\r\n";
  for (int e = 0; e < 24; ++e)
    walls +=
        "Wall " + std::to_string(e) + ", 0." + std::to_string(e + 10) + ", " + std::to_string(500 + e * 50) + "\r\n";
  SaveFileAtomically(folder.File("walls.dat"), walls);

  std::string deck = "*PANORA\r\n*|*A large form\r\nCONSTANTS " + std::to_string(directives) + "\r\n";
  int dropDowns = 0;
  for (int i = 0; i < directives; ++i) {
    const std::string n = std::to_string(i);
    if (i % dropDownEvery == 0) {
      const bool linked = dropDowns++ % 4 == 3;
      deck += "D" + n + " = " + (linked ? "600" : "0.13") + "\r\n";
      deck += linked ? "*|<Density " + n + "|walls.dat|0|3|0\r\n" : "*|<Wall " + n + "|walls.dat|1|2|0\r\n";
    } else {
      deck += "C" + n + " = " + n + ".5\r\n";
      deck += "*|Input " + n + "|m|ft|0|3.2808|0|1E6|0\r\n";
    }
  }
  deck += "END\r\n";
  const std::string name = folder.File("LARGE.PNR");
  SaveFileAtomically(name, deck);
  return name;
}

}  // namespace velmoran::bench
