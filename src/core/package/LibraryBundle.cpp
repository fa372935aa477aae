/*
 * Copies into the package the shared libraries a program needs beyond a base set, plus chosen
 * toolkit plugins with their own libraries, and then writes qt.conf so the toolkit finds them.
 * Bundler reads each ELF file's DT_NEEDED names. It resolves each name against that file's run
 * paths, then the request's search folders, and queues it. CopyQueued copies each queued library
 * and reads that library's needs in turn, breadth first. seen_ keeps each name to one copy across
 * the program and all plugins, and the first failed copy stops everything with its notice.
 */
#include "core/package/LibraryBundle.h"

#include <deque>
#include <filesystem>
#include <set>

#include "core/common/Files.h"
#include "core/common/TextUtils.h"
#include "core/package/ElfFile.h"
#include "core/package/PackageFiles.h"

namespace velmoran {
namespace {

// IsBaseSystemLibrary matches these as name prefixes. An entry ending in "." matches only that
// stem, so "libz." matches libz.so.1 but not libzstd.so.1. "libGLX" has no dot, so it also matches
// libGLX_mesa.
constexpr std::string_view kBaseLibraries[] = {
    "ld-linux",      "linux-vdso",     "libc.",           "libm.",           "libmvec.",    "libdl.",
    "libpthread.",   "librt.",         "libresolv.",      "libutil.",        "libanl.",     "libnsl.",
    "libnss_",       "libthread_db.",  "libcrypt.",       "libstdc++.",      "libgcc_s.",   "libGL.",
    "libGLX",        "libEGL.",        "libOpenGL.",      "libGLdispatch.",  "libGLESv2.",  "libglapi.",
    "libdrm.",       "libgbm.",        "libX11.",         "libX11-xcb.",     "libxcb.",     "libXau.",
    "libXdmcp.",     "libfontconfig.", "libfreetype.",    "libharfbuzz.",    "libexpat.",   "libz.",
    "libdbus-1.",    "libglib-2.0.",   "libgthread-2.0.", "libgobject-2.0.", "libgio-2.0.", "libsystemd.",
    "libudev.",      "libasound.",     "libuuid.",        "libICE.",         "libSM.",      "libcom_err.",
    "libgpg-error.",
};

// "$ORIGIN" in a run path stands for the folder of the file that holds it.
std::vector<std::string> RunPathDirs(const ElfDynamic& dynamic, const std::string& file) {
  std::vector<std::string> dirs;
  for (const std::string* path : {&dynamic.rpath, &dynamic.runpath}) {
    std::size_t start = 0;
    // Each colon-separated piece is taken, with empty pieces skipped, and RPATH folders come
    // before RUNPATH folders. An empty path adds nothing.
    while (start <= path->size() && !path->empty()) {
      const std::size_t end = std::min(path->find(':', start), path->size());
      std::string dir = path->substr(start, end - start);
      // $ORIGIN or ${ORIGIN} becomes the file's folder: $ORIGIN/../lib in /opt/app/bin/prog gives
      // /opt/app/bin/../lib. Only the first occurrence of each spelling is replaced.
      for (std::string_view origin : {"${ORIGIN}", "$ORIGIN"}) {
        if (const std::size_t at = dir.find(origin); at != std::string::npos)
          dir.replace(at, origin.size(), DirectoryOf(file));
      }
      if (!dir.empty()) dirs.push_back(dir);
      start = end + 1;
    }
  }
  return dirs;
}

std::optional<std::string> FindLibrary(const std::string& name, const std::vector<std::string>& own,
                                       const std::vector<std::string>& system) {
  // A name holding a slash is used as the path it gives. Otherwise the file's own run-path folders
  // are searched before the others, and the first match wins. A library found nowhere is left out
  // without a notice.
  if (name.find('/') != std::string::npos) return FileFound(name) ? std::optional(name) : std::nullopt;
  for (const auto* dirs : {&own, &system})
    for (const std::string& dir : *dirs)
      if (const std::string path = JoinPath(dir, name); FileFound(path)) return path;
  return std::nullopt;
}

void ReadLdConf(const std::string& file, std::vector<std::string>& dirs, int depth) {
  // Nesting is capped at four levels of include, so an include cycle ends.
  if (depth > 4) return;
  const auto lines = ReadTextLines(file);
  if (!lines) return;
  for (std::string line : *lines) {
    // Anything after "#" is dropped. "include" lines expand a file pattern, lines starting with
    // "/" are folders, and every other line is ignored.
    line = TrimSpaces(line.substr(0, line.find('#')), std::string::npos);
    if (line.empty()) continue;
    if (StartsWith(line, "include")) {
      const std::string pattern = TrimSpaces(line.substr(7), std::string::npos);
      for (const std::string& included : FindFilesMatching(DirectoryOf(pattern), FileNameOf(pattern)))
        ReadLdConf(included, dirs, depth + 1);
    } else if (line.front() == '/') {
      dirs.push_back(line);
    }
  }
}

class Bundler {
 public:
  Bundler(const LibraryBundleRequest& request, LibraryBundleResult& result) : request_(request), result_(result) {}

  // Queues what a file needs; false when it is not an ELF file.
  bool Need(const std::string& file) {
    const auto bytes = ReadFileBytes(file);
    if (!bytes) return false;
    const auto dynamic = ReadElfDynamic(*bytes);
    if (!dynamic) return false;
    const std::vector<std::string> own = RunPathDirs(*dynamic, file);
    for (const std::string& name : dynamic->needed) {
      // A name is marked as seen even when it is not found, so it is never searched for again.
      if (IsBaseSystemLibrary(name) || !seen_.insert(name).second) continue;
      if (auto path = FindLibrary(name, own, request_.searchDirs)) queue_.emplace_back(name, *path);
    }
    return true;
  }

  bool CopyQueued() {
    while (!queue_.empty()) {
      const auto [name, path] = queue_.front();
      queue_.pop_front();
      // Libraries are copied flat into the library folder, under the name the needing file asks
      // for.
      const std::string target = JoinPath(JoinPath(request_.targetDir, kPackageLibraryFolder), name);
      if (!Copy(path, target)) return false;
      result_.libraries.push_back(name);
      // Reading each copied library's needs grows the queue until every needed library is covered;
      // a library that is not ELF simply adds nothing.
      Need(path);
    }
    return true;
  }

  bool Copy(const std::string& from, const std::string& to) {
    if (auto notice = CopyPackageFile(from, to)) {
      result_.notice = *notice;
      return false;
    }
    return true;
  }

 private:
  const LibraryBundleRequest& request_;
  LibraryBundleResult& result_;
  std::set<std::string> seen_;
  std::deque<std::pair<std::string, std::string>> queue_;
};

// Of the platform plugins only those for desktops and for running without a
// screen: the others (frame buffers, remote displays) bring a crowd of
// libraries a desktop user never needs.
bool IsCarriedPlugin(std::string_view kind, std::string_view file) {
  // Plugins of any kind other than "platforms" are all carried.
  if (kind != "platforms") return true;
  for (std::string_view name : {"libqxcb.", "libqwayland", "libqoffscreen.", "libqminimal."})
    if (StartsWith(file, name)) return true;
  return false;
}

}  // namespace

bool IsBaseSystemLibrary(std::string_view name) {
  for (std::string_view base : kBaseLibraries)
    if (StartsWith(name, base)) return true;
  return false;
}

std::vector<std::string> SystemLibraryDirs() {
  std::vector<std::string> dirs;
  // Folders from ld.so.conf and its includes come before the fixed fallback folders.
  ReadLdConf("/etc/ld.so.conf", dirs, 0);
  for (const char* dir : {"/lib64", "/usr/lib64", "/lib", "/usr/lib"}) dirs.emplace_back(dir);
  return dirs;
}

LibraryBundleResult CarryLibraries(const LibraryBundleRequest& request) {
  LibraryBundleResult result;
  Bundler bundler(request, result);
  // A program that cannot be read as ELF gets nothing bundled and no qt.conf.
  if (!bundler.Need(request.program)) return result;
  if (!bundler.CopyQueued()) return result;

  if (!request.pluginRoot.empty()) {
    for (const char* kind : kCarriedPluginKinds) {
      // Only *.so files are taken, and each plugin's own libraries are copied right after the
      // plugin.
      for (const std::string& plugin : FindFilesMatching(JoinPath(request.pluginRoot, kind), "*.so")) {
        if (!IsCarriedPlugin(kind, FileNameOf(plugin))) continue;
        const std::string name = std::string(kind) + "/" + FileNameOf(plugin);
        if (!bundler.Copy(plugin, JoinPath(JoinPath(request.targetDir, kPackagePluginFolder), name))) return result;
        result.plugins.push_back(name);
        bundler.Need(plugin);
        if (!bundler.CopyQueued()) return result;
      }
    }
  }
  // The toolkit looks for its plugins beside the program through this file.
  const std::string conf = "[Paths]\nPrefix = .\nPlugins = " + std::string(kPackagePluginFolder) +
                           "\nLibraries = " + std::string(kPackageLibraryFolder) + "\n";
  // A failed write becomes the notice, while the libraries and plugins already copied stay listed
  // in the result.
  if (auto error = SaveFileAtomically(JoinPath(request.targetDir, "qt.conf"), conf))
    result.notice = Notice{*error, kNoticeError, true};
  return result;
}

}  // namespace velmoran
