#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/Files.h"
#include "core/common/Notice.h"

namespace velmoran {

// The three fields of an index entry's second line, as written.
struct IndexFields {
  std::string File;
  std::string Picture;
  std::string HelpFile;

  bool operator==(const IndexFields&) const = default;
};

// One entry of an index file: the list text and its fields.
struct IndexEntry {
  std::string Text;
  IndexFields Fields;
};

// An index file (*.IDX): three heading lines, then two lines per entry.
struct IndexFile {
  std::array<std::string, 3> Headings;
  std::vector<IndexEntry> Entries;
};

// Splits an entry's second line. Blanks and commas separate the first two
// fields; the third is the rest of the line without surrounding blanks, so it
// may hold blanks itself.
IndexFields SplitIndexFields(std::string_view line);

// Reads the headings and entries from an index file's bytes (CR LF or LF).
IndexFile ParseIndexFile(std::string_view bytes);

struct IndexRead {
  std::optional<IndexFile> index;
  std::optional<Notice> notice;
};

// Reads an index file; a missing or unreadable file gives an error notice.
IndexRead ReadIndexFile(std::string_view path);

// True for a name without a colon that does not begin with a separator.
bool IsRelativeName(std::string_view name);

// The name an entry field stands for: a relative name is joined once to the
// index file's folder (made absolute, so the working directory does not
// matter). The file name is matched in any letter case when the exact name
// does not exist. An empty field stays empty.
std::string ResolveIndexName(std::string_view indexFile, std::string_view name);
// The same, looking names up in folders listed once for all entries.
std::string ResolveIndexName(std::string_view indexFile, std::string_view name, FolderNames& folders);

// An entry's fields resolved against its index file, and whether they exist.
struct ResolvedEntry {
  std::string File;
  std::string Picture;
  std::string HelpFile;
  bool FileExists = false;
  bool PictureExists = false;
  bool HelpFileExists = false;
};

ResolvedEntry ResolveIndexEntry(std::string_view indexFile, const IndexFields& fields);
// For many entries: missing names cost one folder listing in all.
ResolvedEntry ResolveIndexEntry(std::string_view indexFile, const IndexFields& fields, FolderNames& folders);

// "File " + name + " was not found": an entry whose file is missing.
Notice MissingEntryFileNotice(std::string_view name);

}  // namespace velmoran
