#pragma once

// The edits of the assign dialog: ASSIGN statements of the Source and the
// file-input or drop-down directive that may follow each.

#include <string>
#include <vector>

#include "core/authoring/SourceLines.h"

namespace velmoran::authoring {

enum class AssignLink { kFileReference, kOpenFile, kNotLinked };

// One ASSIGN statement: its logical unit and +L (line L, 1-based, has no
// directive after it) or -L (a file input or drop-down directive follows).
struct AssignEntry {
  std::string unit;
  int reference = 0;

  bool operator==(const AssignEntry&) const = default;
};

std::vector<AssignEntry> AssignEntries(const SourceLines& lines);

// What the dialog shows for an entry and what OK writes.
struct AssignFields {
  std::string fileName;
  AssignLink link = AssignLink::kNotLinked;
  std::string description;
  int help = 0;
  int displayColumn = 0;
  int fileColumn = 0;

  bool operator==(const AssignFields&) const = default;
};

AssignFields ReadAssignFields(const SourceLines& lines, const AssignEntry& entry);

// Rewrites the ASSIGN line and adds, replaces or deletes its directive.
void WriteAssign(SourceLines& lines, const AssignEntry& entry, const AssignFields& fields);

}  // namespace velmoran::authoring
