/*
 * Builds a package folder in two stages. CheckDistributable reads every listed deck through
 * ReadPackagedDeck and refuses two different files under one package name before anything is
 * written. MakeDistributable then copies each deck with CopyFormDeck: the files it names first,
 * then the deck, then its help file. With createDistrib it goes on to add the runtime files, the
 * bundled libraries and a defaults file. Every step appends the package names it wrote to one
 * `written` list, and the first notice stops the work.
 */
#include "core/package/Distributable.h"

#include <algorithm>

#include "core/common/Files.h"
#include "core/common/TextUtils.h"
#include "core/formdeck/DeckCipher.h"
#include "core/formdeck/DeckFileAccess.h"
#include "core/package/DeckLines.h"
#include "core/package/LibraryBundle.h"
#include "core/package/PackageFiles.h"
#include "core/shell/DeckFiles.h"

namespace velmoran {
namespace {

// Only spaces count as leading blanks; text made only of spaces gives "".
std::string WithoutLeadingBlanks(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string() : std::string(text.substr(start));
}

// Copies a file the package needs under a name; a missing source is skipped.
std::optional<Notice> CopyNamed(const std::optional<std::string>& source, std::string_view targetDir,
                                const std::string& name, std::vector<std::string>& written) {
  // A source of nothing is not a failure: nothing is copied and nothing is listed.
  if (!source) return std::nullopt;
  if (auto notice = CopyPackageFile(*source, JoinPath(targetDir, name))) return notice;
  // A name is listed only once, even when several decks bring the same file.
  if (std::find(written.begin(), written.end(), name) == written.end()) written.push_back(name);
  return std::nullopt;
}

// A runtime file from the program folder, else from the engine folder, under
// the name it has there.
std::optional<std::string> FindRuntimeFile(std::string_view name, const std::string& programDir,
                                           const std::string& engineDir) {
  std::string bare = WithoutLeadingBlanks(name);
  while (!bare.empty() && IsSeparator(bare.front())) bare.erase(0, 1);
  if (bare.empty()) return std::nullopt;
  if (auto found = FindFileAnyCase(programDir, bare)) return found;
  if (!engineDir.empty()) return FindFileAnyCase(engineDir, bare);
  return std::nullopt;
}

// A form deck as its package copy holds it, with the files its lines name.
struct PackagedDeck {
  std::vector<std::string> lines;    // plain, before any encoding
  std::vector<PackagedFile> files;   // in line order, each file once
  std::optional<PackagedFile> help;  // the deck's own help topics (F1 on the form)
  std::vector<std::string> missing;  // files named and not found, by the names the lines give
};

// An ASSIGN file named after its deck is an output the run makes, as the
// engine's own are; it need not be there before the first run.
bool IsRunOutput(std::string_view deck, std::string_view name) {
  // A name counts as a run output when its upper-cased bare name starts with the deck's base
  // followed by ".". With base WALL, out\wall.res counts but wallx.res does not. An empty base
  // never matches.
  const std::string base = UpperText(FileNameOf(DeckBase(FileNameOf(deck))));
  return !base.empty() && StartsWith(UpperText(FileNameOf(name)), base + ".");
}

std::optional<PackagedDeck> ReadPackagedDeck(std::string_view deck, std::int32_t key) {
  // A deck that is not found or cannot be read gives nothing, and the callers then skip it.
  const auto bytes = FileFound(deck) ? ReadFileBytes(deck) : std::nullopt;
  if (!bytes) return std::nullopt;
  // The source file's name decides whether lines are decoded. The same key decodes them here that
  // CopyFormDeck later uses to encode the target.
  const bool sourceEncoded = IsEncodedDeckName(FileNameOf(deck));
  const DiskFileAccess files(DirectoryOf(AbsolutePath(deck)));
  // Relative names in the lines resolve against the deck's own folder. The lambda holds `files` by
  // reference, so it is valid only inside this function.
  const FindDeckFile find = [&files](std::string_view file) { return files.Find(file); };
  PackagedDeck out;
  for (const std::string& read : SplitLines(*bytes)) {
    const std::string line = sourceEncoded ? DecodeLine(read, key) : read;
    PackagedLine packaged = PackageDeckLine(line, find);
    // A file is compared by both its source and its package name. The same file named by two lines
    // is kept once, while one name coming from two sources is kept twice and is caught later by
    // CheckDistributable.
    if (packaged.file && std::find(out.files.begin(), out.files.end(), *packaged.file) == out.files.end())
      out.files.push_back(*packaged.file);
    // Each missing name is recorded once per deck. A missing ASSIGN file named after the deck is
    // left out as a run output, but a missing picture or drop-down file is always recorded.
    if (!packaged.missing.empty() && !(packaged.assign && IsRunOutput(deck, packaged.missing)) &&
        std::find(out.missing.begin(), out.missing.end(), packaged.missing) == out.missing.end())
      out.missing.push_back(packaged.missing);
    out.lines.push_back(std::move(packaged.line));
  }
  // A help file found beside the deck goes into the package under its own file name.
  if (auto help = FindCompanion(DeckBase(AbsolutePath(deck)), ".HLP"))
    out.help = PackagedFile{*help, FileNameOf(*help)};
  return out;
}

}  // namespace

std::string PackageProgramName() {
#ifdef _WIN32
  return "PANORA.EXE";
#else
  return "PANORA";
#endif
}

std::string QuobrinLibraryName() {
#if defined(_WIN32)
  return "quobrin.dll";
#elif defined(__APPLE__)
  return "libquobrin.dylib";
#else
  return "libquobrin.so";
#endif
}

// Encoding overwrites the last character of the name, so "WALL.FRM" becomes "WALL.FRX". An empty
// name stays empty.
std::string PackagedDeckName(std::string_view deck, bool encode) {
  std::string name = FileNameOf(deck);
  if (encode && !name.empty()) name.back() = 'X';
  return name;
}

std::optional<Notice> CopyFormDeck(std::string_view deck, std::string_view targetDir, bool encode,
                                   std::vector<std::string>& written, std::int32_t key) {
  const std::optional<PackagedDeck> packaged = ReadPackagedDeck(deck, key);
  if (!packaged) return std::nullopt;
  const std::string name = PackagedDeckName(deck, encode);
  const std::string target = JoinPath(targetDir, name);
  // When the target is the deck itself, the copy would overwrite its source. Returning here also
  // means none of its named files are copied and the deck is not added to `written`.
  if (SameFile(deck, target)) return std::nullopt;  // already where it would go

  // The named files are copied before the deck, so a failed copy never leaves a written deck
  // without its files.
  for (const PackagedFile& file : packaged->files)
    if (auto notice = CopyNamed(file.source, targetDir, file.name, written)) return notice;
  std::vector<std::string> lines = packaged->lines;
  // Encoding follows the target name rather than the `encode` flag directly.
  if (IsEncodedTarget(name)) {
    EncodedLines encoded = EncodeLines(lines, key);
    if (encoded.notice) return encoded.notice;
    lines = std::move(encoded.lines);
  }
  // Lines are joined with CR LF on every platform. A failed save becomes an error notice, and the
  // deck is then not added to `written`.
  if (auto error = SaveFileAtomically(target, JoinLinesCrLf(lines))) return Notice{*error, kNoticeError, true};
  written.push_back(name);
  // By this point the deck is already written, so a failure copying the help file is returned
  // after the fact.
  if (packaged->help) return CopyNamed(packaged->help->source, targetDir, packaged->help->name, written);
  return std::nullopt;
}

// Existence is checked in a first pass over the whole list, so a missing deck anywhere in it is
// reported before any deck is read.
DistribCheck CheckDistributable(const DistribRequest& request) {
  DistribCheck check;
  // A listed deck that is not there would leave the package without it and
  // nothing said; the list is put right first.
  for (const std::string& line : request.files) {
    const std::string deck = WithoutLeadingBlanks(line);
    // Blank list lines are skipped here and in every later loop over the list.
    if (!TrimSpaces(deck).empty() && !FileFound(deck)) {
      check.notice = Notice{"File " + deck + " was not found.", kNoticeError, true};
      return check;
    }
  }
  // Everything lands in one folder by its bare name: two different files
  // under one name would leave one deck working with the other's file.
  std::vector<PackagedFile> placed;
  // Names are compared without regard to case. The same name is accepted when both entries are the
  // same file or have equal bytes, so identical copies of logo.bmp in two folders go in once. The
  // notice is only looked at after a whole deck has been placed, so a later clash within that deck
  // replaces an earlier one's text.
  auto place = [&placed, &check](const PackagedFile& file) {
    for (const PackagedFile& other : placed) {
      if (!SameTextUpper(other.name, file.name)) continue;
      if (SameFile(other.source, file.source) || ReadFileBytes(other.source) == ReadFileBytes(file.source)) return;
      check.notice = Notice{"Two different files would go into the package as " + file.name + ": " + other.source +
                                " and " + file.source + ". Nothing was written; rename one of them.",
                            kNoticeError, true};
      return;
    }
    placed.push_back(file);
  };
  for (const std::string& line : request.files) {
    const std::string deck = WithoutLeadingBlanks(line);
    if (TrimSpaces(deck).empty()) continue;
    const std::optional<PackagedDeck> packaged = ReadPackagedDeck(deck, request.key);
    if (!packaged) continue;
    // The deck itself is placed under its package name, so two decks with one bare name in
    // different folders clash.
    place(PackagedFile{AbsolutePath(deck), PackagedDeckName(deck, request.encode)});
    for (const PackagedFile& file : packaged->files) place(file);
    if (packaged->help) place(*packaged->help);
    if (check.notice) return check;
    // Missing names are gathered only for decks that passed the clash check.
    for (const std::string& name : packaged->missing) check.missing.push_back(MissingFile{deck, name});
  }
  return check;
}

std::string MissingFileText(const MissingFile& file) {
  return "File " + file.name + " named in " + file.deck + " was not found.";
}

Notice MissingFilesQuestion(const std::vector<MissingFile>& missing) {
  std::string text = "These files named by the decks were not found, so the package would be made without them:\n";
  // With 25 missing files, the first 20 are listed and "and 5 more" follows.
  const std::size_t shown = std::min(missing.size(), kMissingFilesShown);
  for (std::size_t i = 0; i < shown; ++i) text += "\n" + missing[i].name + "  (in " + missing[i].deck + ")";
  if (missing.size() > shown) text += "\nand " + std::to_string(missing.size() - shown) + " more";
  text += "\n\nMake the package anyway?";
  return Notice{text, kNoticeWarningYesNo, true};
}

// The order is: target folder, CheckDistributable, refuseMissing, the decks, then runtime files,
// libraries and the defaults file. Any notice returns at once, with `written` holding what was
// done so far and `missing` already filled.
DistribResult MakeDistributable(const DistribRequest& request, Settings& settings, const DistribProgress& progress) {
  DistribResult result;
  // Nothing can go into a folder that is not there; saying so beats a package
  // that silently holds nothing.
  if (!FolderExists(request.targetDir)) {
    result.notice = Notice{"Directory " + request.targetDir + " does not exist.", kNoticeError, true};
    return result;
  }
  DistribCheck check = CheckDistributable(request);
  if (check.notice) {
    result.notice = check.notice;
    return result;
  }
  result.missing = std::move(check.missing);
  // refuseMissing is checked before any file is written.
  if (request.refuseMissing && !result.missing.empty()) {
    result.notice = Notice{"No package was made: files the decks name were not found.", kNoticeError};
    return result;
  }
  auto report = [&progress](std::string_view file) {
    if (progress) progress(file);
  };
  for (const std::string& line : request.files) {
    const std::string deck = WithoutLeadingBlanks(line);
    if (TrimSpaces(deck).empty()) continue;
    report(deck);
    if (auto notice = CopyFormDeck(deck, request.targetDir, request.encode, result.written, request.key)) {
      result.notice = notice;
      return result;
    }
  }
  // Without createDistrib only the decks and their files are written, and `settings` is left
  // untouched.
  if (!request.createDistrib) return result;

  // The engine folder from the settings is used only when it exists. Otherwise the program folder
  // stands in, so runtime files are looked for there alone.
  const std::string engineDir = FolderExists(settings.Paths.EngineDir) ? settings.Paths.EngineDir : request.programDir;
  for (const char* name : kRuntimeFiles) {
    report(name);
    std::optional<Notice> notice;
    // The program is copied from programFile under PackageProgramName() only when that file
    // exists; when it does not, this entry is skipped without a notice.
    if (SameTextUpper(name, "PANORA.EXE")) {
      if (FileFound(request.programFile))
        notice = CopyNamed(request.programFile, request.targetDir, PackageProgramName(), result.written);
    } else {
      const auto source = FindRuntimeFile(name, request.programDir, engineDir);
      // The target takes the found file's own name, so its case on disk is kept. When nothing is
      // found, CopyNamed does nothing.
      notice = CopyNamed(source, request.targetDir, FileNameOf(source.value_or(name)), result.written);
      // On a platform whose library name differs from "quobrin.dll", this platform's library is
      // copied right after the dll entry. Where the names are the same, the file is copied only
      // once.
      if (!notice && SameTextUpper(name, "quobrin.dll") && QuobrinLibraryName() != name)
        notice = CopyNamed(FindRuntimeFile(QuobrinLibraryName(), request.programDir, engineDir), request.targetDir,
                           QuobrinLibraryName(), result.written);
    }
    if (notice) {
      result.notice = notice;
      return result;
    }
  }

  // The libraries and plugins the program needs, where they are not part of
  // every system.
  if (FileFound(request.programFile)) {
    // Libraries are carried only when the program file exists.
    report(kPackageLibraryFolder);
    const LibraryBundleResult bundle =
        CarryLibraries({request.programFile, request.pluginRoot, request.searchDirs, request.targetDir});
    // Libraries and plugins are listed under their package folders. They are recorded before the
    // notice is checked, so a partial bundle still shows in `written`.
    for (const std::string& lib : bundle.libraries) result.written.push_back(JoinPath(kPackageLibraryFolder, lib));
    for (const std::string& plugin : bundle.plugins) result.written.push_back(JoinPath(kPackagePluginFolder, plugin));
    if (bundle.notice) {
      result.notice = bundle.notice;
      return result;
    }
    // qt.conf is listed only when something was bundled.
    if (!bundle.libraries.empty() || !bundle.plugins.empty()) result.written.emplace_back("qt.conf");
  }

  // The defaults file is written from a copy. The caller's settings change only after that write
  // succeeds, so a failed write leaves them as they were.
  Settings packaged = settings;
  packaged.Paths.ButtonCount = 5;
  packaged.Paths.EngineDir.clear();  // the package's own folder, wherever it goes
  report(kDefaultsFileName);
  if (auto notice = WriteDefaultsFile(JoinPath(request.targetDir, kDefaultsFileName), packaged)) {
    result.notice = notice;
    return result;
  }
  result.written.emplace_back(kDefaultsFileName);
  settings.Paths.ButtonCount = 5;
  // In memory the engine folder becomes the absolute target folder, unlike the empty one in the
  // written file.
  settings.Paths.EngineDir = AbsolutePath(request.targetDir);
  return result;
}

}  // namespace velmoran
