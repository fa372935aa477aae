// distrib make
#include <QCoreApplication>
#include <QLibraryInfo>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/Verbs.h"
#include "core/common/Files.h"
#include "core/common/TextUtils.h"
#include "core/package/Distributable.h"
#include "core/package/LibraryBundle.h"
#include "core/package/PackageFiles.h"
#include "core/package/PanoraIdFile.h"
#include "core/shell/DefaultsFile.h"
#include "platform/QtText.h"

namespace velmoran::cli {
namespace {

struct MakeOptions {
  std::string title, author, dir;
  bool encode = false;
  bool noRuntime = false;
  bool strict = false;
  std::vector<std::string> files;
};

// The companion's own folder: the program folder it belongs to.
std::string OwnFolder() {
  int argc = 1;
  char name[] = "velmoran-cli";
  char* argv[] = {name, nullptr};
  const QCoreApplication app(argc, argv);
  return FromQ(QCoreApplication::applicationDirPath());
}

// The program beside the companion, under its own name or its form-only one.
std::string ProgramFile(const std::string& programDir) {
  for (const char* name : {"velmoran", "velmoran.exe", "PANORA", "PANORA.EXE"})
    if (auto found = FindFileAnyCase(programDir, name)) return *found;
  return {};
}

int Make(VerbContext& c, const MakeOptions& o) {
  const std::string programDir = OwnFolder();
  const DefaultsRead read = ReadDefaultsFile(programDir);
  if (!read.settings) return c.Report(*read.notice);
  Settings settings = *read.settings;

  // The folder and the decks are kept whole in PANORAID.DFT, so that the
  // dialog finds them again from wherever the program is started.
  std::string dir = o.dir.empty() ? o.dir : AbsolutePath(o.dir);
  if (!dir.empty() && !IsSeparator(dir.back())) dir += '/';
  std::vector<std::string> files;
  for (const std::string& file : o.files) files.push_back(TrimSpaces(file).empty() ? file : AbsolutePath(file));
  // A script cannot be asked, so a missing folder is made, as a Yes would.
  if (!FolderExists(dir) && !MakeFolder(dir)) return c.Report(CannotCreateFolderNotice(dir));
  if (auto notice = WriteDistribDefaults(programDir, {o.title, o.author, dir, files})) return c.Report(*notice);
  if (TrimSpaces(o.title).empty()) return c.Report(Notice{"The package needs a title.", kNoticeError});
  if (TrimSpaces(o.author).empty()) return c.Report(Notice{"The package needs an author.", kNoticeError});

  DistribRequest request;
  request.targetDir = dir;
  request.files = files;
  request.encode = o.encode;
  request.createDistrib = !o.noRuntime;
  request.programFile = ProgramFile(programDir);
  request.programDir = programDir;
  request.pluginRoot = FromQ(QLibraryInfo::path(QLibraryInfo::PluginsPath));
  request.searchDirs = SystemLibraryDirs();
  request.refuseMissing = o.strict;
  const DistribResult result = MakeDistributable(request, settings);
  // A package lacking files its decks name must not go out unremarked.
  for (const MissingFile& file : result.missing) c.err << "warning: " << MissingFileText(file) << '\n';
  for (const std::string& file : result.written) c.out << file << '\n';
  if (result.notice) return c.Report(*result.notice);
  return kExitOk;
}

const VerbRegistration make{
    {"distrib", "make", "Makes a distributable folder from form decks, as the Create Distributable dialog does",
     [](CLI::App& cmd) -> VerbBody {
       auto o = std::make_shared<MakeOptions>();
       cmd.add_option("--title", o->title, "the package's title")->required();
       cmd.add_option("--author", o->author, "the package's author")->required();
       cmd.add_option("--dir", o->dir, "the folder that receives the package")->required();
       cmd.add_flag("--encode", o->encode, "write the form decks encoded (*.PNX)");
       cmd.add_flag("--no-runtime", o->noRuntime, "only the form decks and the files they name");
       cmd.add_flag("--strict", o->strict, "make no package when a file the decks name is not found");
       cmd.add_option("FILE", o->files, "form decks or decks");
       return [o](VerbContext& c) { return Make(c, *o); };
     }}};

}  // namespace
}  // namespace velmoran::cli
