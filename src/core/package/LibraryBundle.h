#pragma once

// Carries the shared libraries and toolkit plugins a program needs into a
// package folder, so that the package runs where they are not installed.
// The program finds them through its run path "$ORIGIN/lib", which the build
// sets; the plugins are found through a qt.conf beside it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/Notice.h"

namespace velmoran {

inline constexpr const char* kPackageLibraryFolder = "lib";
inline constexpr const char* kPackagePluginFolder = "plugins";

// The plugin kinds a package carries (folders under the toolkit's plugin folder).
inline constexpr const char* kCarriedPluginKinds[] = {"platforms", "imageformats", "iconengines", "xcbglintegrations"};

struct LibraryBundleRequest {
  std::string program;                  // the program file whose needs are carried
  std::string pluginRoot;               // the toolkit's plugin folder, "" for none
  std::vector<std::string> searchDirs;  // where needed libraries are looked for
  std::string targetDir;                // the package folder
};

struct LibraryBundleResult {
  std::vector<std::string> libraries;  // names copied into lib/
  std::vector<std::string> plugins;    // kind/name copied into plugins/
  std::optional<Notice> notice;        // a copy that failed
};

// Libraries every system of this kind has (C and C++ runtime, graphics
// drivers, the display connection, fonts): never carried, since the copy
// would have to match the machine's drivers and configuration.
bool IsBaseSystemLibrary(std::string_view name);

// Where the dynamic loader looks: the folders of /etc/ld.so.conf and its
// includes, then the usual library folders.
std::vector<std::string> SystemLibraryDirs();

// Carries the program's libraries (and the libraries they need in turn) and
// the plugins with their libraries; writes qt.conf. A program that is not an
// ELF file needs nothing carried.
LibraryBundleResult CarryLibraries(const LibraryBundleRequest& request);

}  // namespace velmoran
