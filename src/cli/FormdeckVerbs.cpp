// formdeck check | encode | decode, each with an optional --key N anywhere.
#include <ostream>
#include <string>

#include "cli/Verbs.h"
#include "core/common/Files.h"
#include "core/formdeck/DeckCipher.h"
#include "core/formdeck/DeckParser.h"
#include "core/formdeck/DirectiveFields.h"

namespace velmoran::cli {
namespace {

// Takes "--key N" out of the arguments and makes N the key number. False
// (after a message) when N is missing or no 32-bit integer.
bool TakeKey(VerbContext& c) {
  for (std::size_t i = 0; i < c.args.size(); ++i) {
    if (c.args[i] != "--key") continue;
    const std::optional<int> key = i + 1 < c.args.size() ? ReadInteger(c.args[i + 1]) : std::nullopt;
    if (!key) {
      c.err << "--key needs a whole number\n";
      return false;
    }
    SetKeyNumber(*key);
    c.args.erase(c.args.begin() + static_cast<std::ptrdiff_t>(i), c.args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    return true;
  }
  return true;
}

bool ArgumentCount(VerbContext& c, std::size_t count, const char* usage) {
  if (c.args.size() == count) return true;
  c.err << "usage: velmoran-cli formdeck " << usage << '\n';
  return false;
}

const Registration check{{"formdeck", "check", "[--key N] FILE", 1, 3, [](VerbContext& c) {
                            if (!TakeKey(c) || !ArgumentCount(c, 1, "check [--key N] FILE")) return kExitUsage;
                            // The program reads a deck with its folder as the working
                            // directory; files the deck names are looked up there.
                            const std::string& name = c.args[0];
                            if (!FileFound(name))
                              return c.Report(Notice{"Cannot open file " + name + ".", kNoticeError, true});
                            const std::string path = AbsolutePath(name);
                            const FormDeck deck = ReadFormDeck(path, DiskFileAccess(DirectoryOf(path)));
                            for (const FormItem& item : deck.items) {
                              c.out << static_cast<int>(item.kind) << '\t' << item.line << '\t' << item.MainText()
                                    << '\n';
                            }
                            int exit = kExitOk;
                            for (const Notice& notice : deck.notices) exit = std::max(exit, c.Report(notice));
                            return exit;
                          }}};

// Reads IN, turns every line and writes OUT; nothing is written when a line
// cannot be turned.
int Convert(VerbContext& c, bool encode) {
  const char* usage = encode ? "encode [--key N] IN OUT" : "decode [--key N] IN OUT";
  if (!TakeKey(c) || !ArgumentCount(c, 2, usage)) return kExitUsage;
  const std::optional<std::vector<std::string>> lines = ReadTextLines(c.args[0]);
  if (!lines) return c.Report(Notice{"Cannot open file " + c.args[0] + ".", kNoticeError, true});
  std::vector<std::string> out;
  if (encode) {
    EncodedLines encoded = EncodeLines(*lines, KeyNumber());
    if (encoded.notice) return c.Report(*encoded.notice);
    out = std::move(encoded.lines);
  } else {
    out.reserve(lines->size());
    for (const std::string& line : *lines) out.push_back(DecodeLine(line, KeyNumber()));
  }
  if (const auto error = SaveFileAtomically(c.args[1], JoinLinesCrLf(out)))
    return c.Report(Notice{*error, kNoticeError, true});
  return kExitOk;
}

const Registration encode{
    {"formdeck", "encode", "[--key N] IN OUT", 2, 4, [](VerbContext& c) { return Convert(c, true); }}};
const Registration decode{
    {"formdeck", "decode", "[--key N] IN OUT", 2, 4, [](VerbContext& c) { return Convert(c, false); }}};

}  // namespace
}  // namespace velmoran::cli
