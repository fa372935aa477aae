// formdeck write: a form deck filled in as a person would, written back.
#include <array>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "cli/Verbs.h"
#include "core/common/Files.h"
#include "core/common/Messages.h"
#include "core/formdeck/DeckCipher.h"
#include "core/formdeck/DeckParser.h"
#include "core/formdeck/FormEdits.h"
#include "core/formdeck/FormWriteItems.h"
#include "core/formdeck/NumericValues.h"

namespace velmoran::cli {
namespace {

// values has one slot per edit option, edits maps each registered CLI option back to its slot, and
// command is kept to read the parse order after parsing.
struct WriteArguments {
  std::string in;
  std::string out;
  int units = 1;
  std::int32_t key = kDefaultKeyNumber;
  // The values of each edit option in the order given, by option; the
  // command's parse order interleaves the options as they stood.
  struct EditValues {
    FormEdit::Kind kind = FormEdit::Kind::Value;
    std::vector<std::string> values;
  };
  // One slot per entry of the edits table in the registration; the registration loop indexes both
  // with the same i, so their sizes must agree.
  std::array<EditValues, 5> values;
  std::map<const CLI::Option*, const EditValues*> edits;
  CLI::App* command = nullptr;
};

// The edits other than --radio name what they change before an "=".
const CLI::Validator kNameEqualsText(
    [](std::string& text) { return text.find('=') == std::string::npos ? std::string("needs an =") : std::string(); },
    "");

// The edits in command-line order.
std::vector<FormEdit> EditsInOrder(WriteArguments& args) {
  // parse_order lists an option once per occurrence, so a per-option counter picks its next stored
  // value. For example, "--value a=1 --check b=1 --value c=2" yields a=1, b=1, c=2 in that order.
  std::vector<FormEdit> edits;
  std::map<const CLI::Option*, std::size_t> taken;
  for (const CLI::Option* option : args.command->parse_order()) {
    const auto found = args.edits.find(option);
    if (found == args.edits.end()) continue;
    const FormEdit::Kind kind = found->second->kind;
    const std::vector<std::string>& values = found->second->values;
    const std::size_t index = taken[option]++;
    // An occurrence with no stored value left is skipped rather than read out of range.
    if (index >= values.size()) continue;
    const std::string& value = values[index];
    if (kind == FormEdit::Kind::Radio) {
      edits.push_back(FormEdit{kind, value, ""});
    } else {
      // Split at the first "=", which the validator has already required, so "X=a=b" gives the
      // name X and the text "a=b".
      const std::size_t equals = value.find('=');
      edits.push_back(FormEdit{kind, value.substr(0, equals), value.substr(equals + 1)});
    }
  }
  return edits;
}

// Reads the deck and stops at the first notice Report turns into a non-OK exit. It then rewrites
// numbers in the typed-in unit system and applies the edits in command-line order. Last, it writes
// the form to OUT, encoded when the input's name marks an encoded deck.
int Write(WriteArguments& args, VerbContext& c) {
  const std::string& in = args.in;
  if (auto refused = ReadRefusal(in)) return c.Report(*refused);
  if (!FileFound(in)) return c.Report(CannotOpenFileNotice(in));
  const std::string path = AbsolutePath(in);
  FormDeck deck = ReadFormDeck(path, DiskFileAccess(DirectoryOf(path)), args.key);
  for (const Notice& notice : deck.notices) {
    if (c.Report(notice) != kExitOk) return kExitError;
  }
  // The option admits only 1 or 2, and 2 selects the second unit system.
  const bool secondary = args.units == 2;
  for (FormItem& item : deck.items) {
    // The numbers show in the unit system the values are typed in.
    if (item.kind == ItemKind::kNumericInput) {
      NumericInput& input = item.As<NumericInput>();
      // Only inputs that hold a value get their shown text rewritten.
      if (input.value) input.valueText = NumericDisplayText(input, secondary);
    }
  }
  for (const FormEdit& edit : EditsInOrder(args)) {
    // The first edit that cannot be applied stops the command before anything is written.
    if (auto refused = ApplyFormEdit(deck, edit, secondary)) return c.Report(*refused);
  }
  int badNumbers = 0;
  const WriteDeckResult result = WriteForm(
      deck, FormWriteRequest{path, IsEncodedDeckName(path), AbsolutePath(args.out), secondary, args.key}, &badNumbers);
  // A failed write that brings no notice of its own is still reported as an error.
  if (!result.ok) return c.Report(result.notice.value_or(Notice{"Nothing was written.", kNoticeError, true}));
  return kExitOk;
}

const VerbRegistration write{
    {"formdeck", "write", "Fills in a form deck's form and writes the deck from it, as Save does",
     [](CLI::App& cmd) -> VerbBody {
       auto args = std::make_shared<WriteArguments>();
       // Kept so that EditsInOrder can read this command's parse order once parsing is done.
       args->command = &cmd;
       AddKeyOption(cmd, args->key);
       cmd.add_option("--units", args->units, "the unit system the values are typed in")->check(CLI::IsMember({1, 2}));
       const struct {
         const char* name;
         FormEdit::Kind kind;
         const char* form;
         const char* help;
       } edits[] = {
           {"--value", FormEdit::Kind::Value, "NAME=TEXT", "types TEXT into the input of variable NAME"},
           {"--select", FormEdit::Kind::Select, "NAME=TEXT", "picks TEXT in the drop-down of NAME"},
           {"--check", FormEdit::Kind::Check, "CAPTION=0|1", "clears or ticks the check box CAPTION"},
           {"--radio", FormEdit::Kind::Radio, "CAPTION", "picks the radio button CAPTION"},
           {"--file", FormEdit::Kind::File, "UNIT=PATH", "names the file of the file input of unit UNIT"},
       };
       // Slot i takes the kind of table entry i, and allow_extra_args(false) makes each occurrence
       // take exactly one value. The map lets EditsInOrder find the slot of each parsed option.
       for (std::size_t i = 0; i < std::size(edits); ++i) {
         WriteArguments::EditValues& slot = args->values[i];
         slot.kind = edits[i].kind;
         CLI::Option* option = cmd.add_option(edits[i].name, slot.values, edits[i].help)->allow_extra_args(false);
         option->type_name(edits[i].form);
         // --radio carries only a caption, so only the other edits need an "=".
         if (slot.kind != FormEdit::Kind::Radio) option->check(kNameEqualsText);
         args->edits[option] = &slot;
       }
       cmd.add_option("IN", args->in, "the form deck read")->required();
       cmd.add_option("OUT", args->out, "the deck written")->required();
       return [args](VerbContext& c) { return Write(*args, c); };
     }}};

}  // namespace
}  // namespace velmoran::cli
