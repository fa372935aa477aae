// help topic | text, index show
#include <charconv>
#include <ostream>
#include <string>

#include "cli/Verbs.h"
#include "core/help/HelpText.h"
#include "core/help/IndexFile.h"
#include "core/help/TopicHelp.h"

namespace velmoran::cli {
namespace {

// What the topic help dialog shows for a topic of a help file.
int Topic(VerbContext& c) {
  const std::string& number = c.args[1];
  long topic = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), topic);
  if (error != std::errc() || end != number.data() + number.size()) {
    c.err << "not a topic number: " << number << '\n';
    return kExitUsage;
  }
  const TopicHelp help = TopicHelpFromFile(c.args[0], topic);
  c.out << help.Text << '\n';
  return help.FileError ? kExitError : kExitOk;
}

// What the help-text dialog shows for a help file.
int Text(VerbContext& c) {
  const HelpText help = ReadHelpText(c.args[0]);
  switch (help.Kind) {
    case HelpTextKind::SystemHelp:
      c.err << c.args[0] << " is a help file for the desktop's help viewer.\n";
      return kExitOk;
    case HelpTextKind::TooLarge: return c.Report(*help.notice);
    case HelpTextKind::Text: break;
  }
  c.out << help.Text << '\n';
  return help.Available ? kExitOk : kExitError;
}

// The headings and entries of an index file, each entry's files as the index
// dialog opens them.
int ShowIndex(VerbContext& c) {
  const std::string& file = c.args[0];
  const IndexRead read = ReadIndexFile(file);
  if (!read.index) return c.Report(*read.notice);
  for (const std::string& heading : read.index->Headings) c.out << heading << '\n';
  for (const IndexEntry& entry : read.index->Entries) {
    const ResolvedEntry r = ResolveIndexEntry(file, entry.Fields);
    c.out << entry.Text << '\t' << r.File << '\t' << r.Picture << '\t' << r.HelpFile << '\n';
  }
  return kExitOk;
}

const Registration topic{{"help", "topic", "FILE N", 2, 2, Topic}};
const Registration text{{"help", "text", "FILE", 1, 1, Text}};
const Registration show{{"index", "show", "FILE", 1, 1, ShowIndex}};

}  // namespace
}  // namespace velmoran::cli
