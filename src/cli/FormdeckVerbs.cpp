// formdeck check | encode | decode, each with an optional --key N anywhere.
#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

#include "cli/Verbs.h"
#include "core/common/Files.h"
#include "core/common/Messages.h"
#include "core/formdeck/DeckCipher.h"
#include "core/formdeck/DeckParser.h"

namespace velmoran::cli {
namespace {

// Prints one tab-separated line per item: the kind as its integer value, the line, and the main
// text. The exit is the worst code that Report returns for the deck's notices.
const VerbRegistration check{
    {"formdeck", "check", "Reads a form deck and lists its items: kind, line and text", [](CLI::App& cmd) -> VerbBody {
       auto file = std::make_shared<std::string>();
       // Starts at the default key number; AddKeyOption lets --key replace it wherever it stands
       // on the line.
       auto key = std::make_shared<std::int32_t>(kDefaultKeyNumber);
       AddKeyOption(cmd, *key);
       cmd.add_option("FILE", *file, "the form deck")->required();
       return [file, key](VerbContext& c) {
         // The program reads a deck with its folder as the working
         // directory; files the deck names are looked up there.
         const std::string& name = *file;
         // A name ReadRefusal rejects is reported before the file is even looked for.
         if (auto refused = ReadRefusal(name)) return c.Report(*refused);
         if (!FileFound(name)) return c.Report(CannotOpenFileNotice(name));
         const std::string path = AbsolutePath(name);
         const FormDeck deck = ReadFormDeck(path, DiskFileAccess(DirectoryOf(path)), *key);
         for (const FormItem& item : deck.items) {
           c.out << static_cast<int>(item.kind) << '\t' << item.line << '\t' << item.MainText() << '\n';
         }
         int exit = kExitOk;
         for (const Notice& notice : deck.notices) exit = std::max(exit, c.Report(notice));
         return exit;
       };
     }}};

// Reads IN, turns every line and writes OUT; nothing is written when a line
// cannot be turned.
VerbBody DefineConvert(CLI::App& cmd, bool encode) {
  auto in = std::make_shared<std::string>();
  auto out = std::make_shared<std::string>();
  auto key = std::make_shared<std::int32_t>(kDefaultKeyNumber);
  AddKeyOption(cmd, *key);
  cmd.add_option("IN", *in, encode ? "the plain form deck" : "the encoded form deck")->required();
  cmd.add_option("OUT", *out, "the file written")->required();
  return [in, out, key, encode](VerbContext& c) {
    const FileRead read = ReadFileChecked(*in);
    if (!read) return c.Report(read.notice);
    const std::vector<std::string> lines = SplitLines(*read.bytes);
    const EncodedLines turned = encode ? EncodeLines(lines, *key) : DecodeLines(lines, *key);
    // A line that cannot be turned stops the command here, before any save, so OUT is not touched.
    if (turned.notice) return c.Report(*turned.notice);
    // The turned lines are rejoined with CR LF; a failed save returns its text, which is reported
    // as an error.
    if (const auto error = SaveFileAtomically(*out, JoinLinesCrLf(turned.lines)))
      return c.Report(Notice{*error, kNoticeError, true});
    return kExitOk;
  };
}

const VerbRegistration encode{
    {"formdeck", "encode", "Writes a form deck encoded", [](CLI::App& cmd) { return DefineConvert(cmd, true); }}};
const VerbRegistration decode{{"formdeck", "decode", "Writes an encoded form deck as plain text",
                               [](CLI::App& cmd) { return DefineConvert(cmd, false); }}};

}  // namespace
}  // namespace velmoran::cli
