#pragma once

#include <string>
#include <vector>

#include "core/formdeck/DeckCipher.h"
#include "core/shell/DefaultsFile.h"
#include "core/shell/RecentFiles.h"

namespace velmoran {

inline constexpr const char* kVersionText = "3.067";
inline constexpr const char* kVersionDate = "12/10/02";

// The program-wide state: one instance, owned by the program body and handed
// to whoever needs it.
struct AppState {
  std::string ExecutablePath;         // the program's own path as invoked
  bool FormDeckOnly = false;          // started under the form-only name
  std::string ProgramDir;             // folder of the executable, no trailing separator
  int KeyNumber = kDefaultKeyNumber;  // the key of encoded form decks (--key N)

  Settings settings;            // the three records and the button glyph files
  bool FrontEndChoice = false;  // false: the first tool is KAPRIN, true: OMWELAT

  RecentFiles recentFiles;
  bool recentListOn = true;

  bool IndexFilePresent = false;
  bool ShowIndexFirst = true;
  std::string IndexFileName;

  int NoNameCounter = 0;  // numbers the windows made by New
};

}  // namespace velmoran
