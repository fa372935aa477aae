/*
 * Lists the ASSIGN statements of a Source, reads the dialog fields of one statement and writes
 * them back. AssignEntries gives each statement its unit and a signed 1-based line reference.
 * ReadAssignFields and WriteAssign turn that reference back into a line index, so an entry fits
 * only the lines it was listed from. WriteAssign may insert or erase the directive line below the
 * statement, which moves every later line, and every later entry's line, by one.
 */
#include "core/authoring/AssignEdits.h"

#include <cstdlib>

#include "core/common/TextUtils.h"

namespace velmoran::authoring {

namespace {

// The statement's text after the keyword, blanks trimmed.
std::string Statement(const std::string& line) { return TrimSpaces(std::string_view(line).substr(7)); }

// Only a "*|?" open-file line or a drop-down line counts; keyword directives such as a font line
// below an ASSIGN do not.
bool IsAssignDirective(const std::string& line) { return StartsWith(line, "*|?") || IsDropDownDirective(line); }

std::string FileDirective(const AssignFields& fields) {
  if (fields.link == AssignLink::kOpenFile) return "*|?" + fields.description + "|" + std::to_string(fields.help);
  return "*|<" + fields.description + "|" + fields.fileName + "|" + std::to_string(fields.displayColumn) + "|" +
         std::to_string(fields.fileColumn) + "|" + std::to_string(fields.help);
}

}  // namespace

std::vector<AssignEntry> AssignEntries(const SourceLines& lines) {
  std::vector<AssignEntry> entries;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!StartsWith(UpperText(lines[i]), "ASSIGN ")) continue;
    const std::string statement = Statement(lines[i]);
    const auto blank = statement.find_last_of(' ');
    AssignEntry entry;
    // The unit is the last blank-separated word, so ASSIGN "in.dat" 3 gives "3"; a statement
    // without a blank is taken whole.
    entry.unit = blank == std::string::npos ? statement : statement.substr(blank + 1);
    const int number = static_cast<int>(i) + 1;
    // Only a directive that belongs to the statement counts; a text line or
    // a group line after it is left alone.
    entry.reference = i + 1 < lines.size() && IsAssignDirective(lines[i + 1]) ? -number : number;
    entries.push_back(entry);
  }
  return entries;
}

AssignFields ReadAssignFields(const SourceLines& lines, const AssignEntry& entry) {
  AssignFields fields;
  const int index = std::abs(entry.reference) - 1;
  if (entry.reference == 0 || index >= static_cast<int>(lines.size())) return fields;
  const std::string statement = Statement(lines[static_cast<std::size_t>(index)]);
  const auto blank = statement.find_last_of(' ');
  // The file is the text before the last blank, trimmed, with one pair of enclosing quotes
  // removed.
  std::string file = blank == std::string::npos ? std::string() : TrimSpaces(statement.substr(0, blank));
  if (file.size() >= 2 && file.front() == '"' && file.back() == '"') file = file.substr(1, file.size() - 2);
  fields.fileName = file;
  // A positive reference has no directive, so the link stays kNotLinked and only the file name is
  // filled.
  if (entry.reference > 0 || index + 1 >= static_cast<int>(lines.size())) return fields;

  const std::string& directive = lines[static_cast<std::size_t>(index) + 1];
  const std::vector<std::string> parts = SplitBars(std::string_view(directive).substr(3));
  auto field = [&](std::size_t i) { return i < parts.size() ? parts[i] : std::string(); };
  // The description is taken raw, from after the marker to the first bar, not from the
  // left-trimmed parts[0].
  fields.description =
      directive.substr(3, directive.find('|', 3) == std::string::npos ? std::string::npos : directive.find('|', 3) - 3);
  if (directive[2] == '?') {
    fields.link = AssignLink::kOpenFile;
    fields.help = LeadingInteger(field(1));
  } else {
    // The directive's own file field, parts[1], is not read: the name comes from the ASSIGN line,
    // and FileDirective writes that name back into the field.
    fields.link = AssignLink::kFileReference;
    fields.displayColumn = LeadingInteger(field(2));
    fields.fileColumn = LeadingInteger(field(3));
    fields.help = LeadingInteger(field(4));
  }
  return fields;
}

void WriteAssign(SourceLines& lines, const AssignEntry& entry, const AssignFields& fields) {
  const int index = std::abs(entry.reference) - 1;
  if (entry.reference == 0 || index >= static_cast<int>(lines.size())) return;
  const auto at = static_cast<std::size_t>(index);
  lines[at] = "ASSIGN \"" + fields.fileName + "\" " + entry.unit;
  const bool hasDirective = entry.reference < 0 && at + 1 < lines.size();
  const auto next = lines.begin() + static_cast<std::ptrdiff_t>(at + 1);
  if (fields.link == AssignLink::kNotLinked) {
    if (hasDirective) lines.erase(next);
  } else if (hasDirective) {
    *next = FileDirective(fields);
  } else {
    lines.insert(next, FileDirective(fields));
  }
}

}  // namespace velmoran::authoring
