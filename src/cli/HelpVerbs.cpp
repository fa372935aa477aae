// help topic | text, index show
#include <charconv>
#include <memory>
#include <ostream>
#include <string>

#include "cli/Verbs.h"
#include "core/common/Files.h"
#include "core/help/HelpText.h"
#include "core/help/IndexFile.h"
#include "core/help/TopicHelp.h"

namespace velmoran::cli {
namespace {

// Accepts only text that is wholly a base-10 long: "12" passes. "12a", an empty string, or a
// number too large for long throws a usage fault instead of returning a message.
const CLI::Validator kTopicNumber(
    [](std::string& text) {
      long topic = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), topic);
      if (error != std::errc() || end != text.data() + text.size()) throw UsageFault("not a topic number: " + text);
      return std::string();
    },
    "N");

// What the topic help dialog shows for a topic of a help file; a file that
// cannot be read is an error notice.
const VerbRegistration topic{
    {"help", "topic", "Shows a topic of a plain-text topic help file", [](CLI::App& cmd) -> VerbBody {
       auto file = std::make_shared<std::string>();
       auto number = std::make_shared<long>();
       cmd.add_option("FILE", *file, "the topic help file")->required();
       // The validator runs on the text before it is converted, so a non-number never reaches the
       // body.
       cmd.add_option("N", *number, "the topic number")->required()->check(kTopicNumber);
       return [file, number](VerbContext& c) {
         const TopicHelp help = TopicHelpFromFile(*file, *number);
         // A file error reports Cause, or Text when Cause is empty.
         if (help.FileError) return c.Report(Notice{help.Cause.empty() ? help.Text : help.Cause, kNoticeError, true});
         c.out << help.Text << '\n';
         return kExitOk;
       };
     }}};

// What the help-text dialog shows for a help file.
const VerbRegistration text{
    {"help", "text", "Shows a help file as the help-text dialog does", [](CLI::App& cmd) -> VerbBody {
       auto file = std::make_shared<std::string>();
       cmd.add_option("FILE", *file, "the help file")->required();
       return [file](VerbContext& c) {
         const HelpText help = ReadHelpText(*file);
         // Only plain text falls through to be printed. A file for the desktop help viewer is
         // noted on the error stream and still succeeds, and a file that is too large reports its
         // notice.
         switch (help.Kind) {
           case HelpTextKind::SystemHelp:
             c.err << *file << " is a help file for the desktop's help viewer.\n";
             return kExitOk;
           case HelpTextKind::TooLarge: return c.Report(*help.notice);
           case HelpTextKind::Text: break;
         }
         // A text file that is not available reports its notice, or its Text as an error notice
         // when it has none.
         if (!help.Available) return c.Report(help.notice.value_or(Notice{help.Text, kNoticeError, true}));
         c.out << help.Text << '\n';
         return kExitOk;
       };
     }}};

// The headings and entries of an index file, each entry's files as the index
// dialog opens them.
const VerbRegistration show{{"index", "show", "Lists an index file's headings and entries with the files they open",
                             [](CLI::App& cmd) -> VerbBody {
                               auto file = std::make_shared<std::string>();
                               cmd.add_option("FILE", *file, "the index file")->required();
                               return [file](VerbContext& c) {
                                 const IndexRead read = ReadIndexFile(*file);
                                 // An index that could not be read is reported through its notice
                                 // and nothing is printed.
                                 if (!read.index) return c.Report(*read.notice);
                                 // All headings are printed before any entry.
                                 for (const std::string& heading : read.index->Headings) c.out << heading << '\n';
                                 // One FolderNames object is passed to every ResolveIndexEntry
                                 // call instead of a new one per entry.
                                 FolderNames folders;
                                 for (const IndexEntry& entry : read.index->Entries) {
                                   const ResolvedEntry r = ResolveIndexEntry(*file, entry.Fields, folders);
                                   // Each entry prints its text, file, picture and help file,
                                   // separated by tabs.
                                   c.out << entry.Text << '\t' << r.File << '\t' << r.Picture << '\t' << r.HelpFile
                                         << '\n';
                                 }
                                 return kExitOk;
                               };
                             }}};

}  // namespace
}  // namespace velmoran::cli
