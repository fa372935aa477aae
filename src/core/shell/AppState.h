#pragma once

#include <string>
#include <vector>

#include "core/shell/DefaultsFile.h"
#include "core/shell/RecentFiles.h"

namespace velmoran {

inline constexpr const char* kVersionText = "3.067";
inline constexpr const char* kVersionDate = "12/10/02";

// The program-wide state: one instance, owned by the program body and handed
// to whoever needs it.
struct AppState {
  std::string ExecutablePath;  // the program's own path as invoked
  bool FormDeckOnly = false;   // started under the form-only name
  std::string ProgramDir;      // folder of the executable, no trailing separator
  std::string CurrentFile;     // the file last opened through the shell
  std::string InputDeckName;   // the deck whose run windows the Windows menu lists
  bool ClosingDown = false;

  Settings settings;            // the three records and the button glyph files
  bool FrontEndChoice = false;  // false: the first tool is KAPRIN, true: OMWELAT

  RecentFiles recentFiles;
  bool recentListOn = true;
  std::vector<std::string> DisposedNames;  // captions of the last disposed windows

  bool FindMode = false;
  bool ReplaceMode = false;
  std::string PlotDataFile;  // the current deck's plot data file, or ""

  bool IndexFilePresent = false;
  bool ShowIndexFirst = true;
  std::string IndexFileName;

  int NoNameCounter = 0;       // numbers the windows made by New
  int EditorWindowCount = 0;   // text editor windows created so far
  bool SaveBeforeRun = false;  // the active document had unsaved changes
  int ErrorCode = 0;           // 0, or 100 after a failed parse or input check
};

}  // namespace velmoran
