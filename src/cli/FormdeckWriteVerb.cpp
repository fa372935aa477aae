// formdeck write: a form deck filled in as a person would, written back.
#include <ostream>
#include <string>

#include "cli/Verbs.h"
#include "core/common/Files.h"
#include "core/formdeck/DeckCipher.h"
#include "core/formdeck/DeckParser.h"
#include "core/formdeck/DirectiveFields.h"
#include "core/formdeck/FormEdits.h"
#include "core/formdeck/FormWriteItems.h"
#include "core/formdeck/NumericValues.h"

namespace velmoran::cli {
namespace {

constexpr const char* kUsage =
    "write [--key N] [--units 1|2] [--value NAME=TEXT] [--select NAME=TEXT] [--check CAPTION=0|1] "
    "[--radio CAPTION] [--file UNIT=PATH] IN OUT";

struct WriteArguments {
  std::vector<FormEdit> edits;
  int units = 1;
  std::vector<std::string> files;
};

// Reads the options in order; false (after a message) on a bad one.
bool ReadArguments(VerbContext& c, WriteArguments& out) {
  for (std::size_t i = 0; i < c.args.size(); ++i) {
    const std::string& arg = c.args[i];
    if (arg.rfind("--", 0) != 0) {
      out.files.push_back(arg);
      continue;
    }
    if (i + 1 >= c.args.size()) {
      c.err << arg << " needs a value\n";
      return false;
    }
    const std::string value = c.args[++i];
    if (arg == "--key" || arg == "--units") {
      const std::optional<int> number = ReadInteger(value);
      if (!number || (arg == "--units" && *number != 1 && *number != 2)) {
        c.err << arg << ": " << value << " is not allowed\n";
        return false;
      }
      if (arg == "--key") SetKeyNumber(*number);
      if (arg == "--units") out.units = *number;
      continue;
    }
    FormEdit edit;
    if (arg == "--radio") {
      edit = FormEdit{FormEdit::Kind::Radio, value, ""};
    } else {
      const std::size_t equals = value.find('=');
      if (equals == std::string::npos) {
        c.err << arg << " takes NAME=TEXT\n";
        return false;
      }
      FormEdit::Kind kind = FormEdit::Kind::Value;
      if (arg == "--select") {
        kind = FormEdit::Kind::Select;
      } else if (arg == "--check") {
        kind = FormEdit::Kind::Check;
      } else if (arg == "--file") {
        kind = FormEdit::Kind::File;
      } else if (arg != "--value") {
        c.err << "unknown option " << arg << '\n';
        return false;
      }
      edit = FormEdit{kind, value.substr(0, equals), value.substr(equals + 1)};
    }
    out.edits.push_back(edit);
  }
  if (out.files.size() != 2) {
    c.err << "usage: velmoran-cli formdeck " << kUsage << '\n';
    return false;
  }
  return true;
}

int Write(VerbContext& c) {
  WriteArguments args;
  if (!ReadArguments(c, args)) return kExitUsage;
  const std::string& in = args.files[0];
  if (!FileFound(in)) return c.Report(Notice{"Cannot open file " + in + ".", kNoticeError, true});
  const std::string path = AbsolutePath(in);
  FormDeck deck = ReadFormDeck(path, DiskFileAccess(DirectoryOf(path)));
  for (const Notice& notice : deck.notices) {
    if (c.Report(notice) != kExitOk) return kExitError;
  }
  const bool secondary = args.units == 2;
  for (FormItem& item : deck.items) {
    // The numbers show in the unit system the values are typed in.
    if (item.kind == ItemKind::kNumericInput) {
      NumericInput& input = item.As<NumericInput>();
      if (input.value) input.valueText = NumericDisplayText(input, secondary);
    }
  }
  for (const FormEdit& edit : args.edits) {
    if (auto refused = ApplyFormEdit(deck, edit)) return c.Report(*refused);
  }
  int badNumbers = 0;
  const WriteDeckResult result = WriteForm(
      deck, FormWriteRequest{path, IsEncodedDeckName(path), AbsolutePath(args.files[1]), secondary, KeyNumber()},
      &badNumbers);
  if (!result.ok) return c.Report(result.notice.value_or(Notice{"Nothing was written.", kNoticeError, true}));
  return kExitOk;
}

const Registration write{{"formdeck", "write", kUsage, 2, -1, Write}};

}  // namespace
}  // namespace velmoran::cli
