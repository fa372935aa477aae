#pragma once

// A distributable: form decks with the files they name, and, when asked, the
// program under its form-deck-only name with the engine, its runtime files
// and a defaults file, in one folder that runs on its own.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/Notice.h"
#include "core/formdeck/DeckCipher.h"
#include "core/shell/DefaultsFile.h"

namespace velmoran {

// The runtime files in the order they are copied. "PANORA.EXE" stands for the
// program itself and "quobrin.dll" also brings the library under this
// platform's name.
inline constexpr const char* kRuntimeFiles[] = {"PANORA.EXE",  "ashrae.cof", "cnfgsv.slv", "dforrt.dll",
                                                "quobrin.dll", "length.dat", "load.dat",   "month1.dat",
                                                "msvcrt.dll",  "units.lab",  "SOLVIK.exe", "SLVLIB.DLL"};

// The program's name in a package, and the Quobrin library's file name here.
std::string PackageProgramName();
std::string QuobrinLibraryName();

struct DistribRequest {
  std::string targetDir;
  std::vector<std::string> files;  // the dialog's list lines
  bool encode = false;
  std::int32_t key = kDefaultKeyNumber;  // of the encoded form decks read and written
  bool createDistrib = true;             // also the program, engine, runtime files and defaults
  std::string programFile;               // the program to copy as PANORA
  std::string programDir;
  std::string pluginRoot;               // the toolkit's plugin folder, "" for none
  std::vector<std::string> searchDirs;  // where the program's libraries are looked for
  bool refuseMissing = false;           // files the decks name and lack stop the package
};

// A file a deck names that is not there.
struct MissingFile {
  std::string deck;  // the deck that names it
  std::string name;  // as the deck's line gives it
  bool operator==(const MissingFile&) const = default;
};

struct DistribResult {
  std::vector<std::string> written;  // the package's files, by name within it
  std::vector<MissingFile> missing;  // named by the decks, not found, left out
  std::optional<Notice> notice;      // the failure that stopped the work
};

// What the decks of a request would bring into a package, found before
// anything is written.
struct DistribCheck {
  std::vector<MissingFile> missing;
  // What stops the package: a listed deck not found, or two different files
  // that would go in under one name.
  std::optional<Notice> notice;
};

// Reports the file being worked on.
using DistribProgress = std::function<void(std::string_view file)>;

// The target of a form deck in a package: its bare name, ending in "X" when
// encoded.
std::string PackagedDeckName(std::string_view deck, bool encode);

// Copies one form deck into the target folder with the files its lines name.
// Nothing happens when the deck does not exist.
std::optional<Notice> CopyFormDeck(std::string_view deck, std::string_view targetDir, bool encode,
                                   std::vector<std::string>& written, std::int32_t key = kDefaultKeyNumber);

// Reads the listed decks and the files they name. An output file a run makes
// (an ASSIGN file named after its deck, as the engine's own are) is not
// counted missing.
DistribCheck CheckDistributable(const DistribRequest& request);

// "File NAME named in DECK was not found."
std::string MissingFileText(const MissingFile& file);

// The question before a package is made without the files it lacks; the
// list is cut after kMissingFilesShown names.
inline constexpr std::size_t kMissingFilesShown = 20;
Notice MissingFilesQuestion(const std::vector<MissingFile>& missing);

// Makes the package; a listed deck that is not found, or two different files
// under one name, stop it before anything is written (see
// CheckDistributable). Files the decks name that are not there are listed in
// the result, and left out, or with refuseMissing stop it too. With createDistrib the package's VELMORAN.DFT is the
// settings with an empty engine folder (the package's own folder, wherever it
// is moved), and the settings in memory take the target folder as their
// engine folder.
DistribResult MakeDistributable(const DistribRequest& request, Settings& settings,
                                const DistribProgress& progress = {});

}  // namespace velmoran
