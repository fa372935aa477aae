// number choose | format | read | readinf
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

#include "cli/Verbs.h"
#include "core/common/NumberFormat.h"

namespace velmoran::cli {
namespace {

std::string Digits17(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

// Each factory binds options to values held by shared pointers, which the returned body captures,
// so the body still sees what parsing stored after the factory has returned.
const VerbRegistration choose{
    {"number", "choose", "Chooses the notation and decimals for a value shown with DIGITS digits",
     [](CLI::App& cmd) -> VerbBody {
       auto value = std::make_shared<double>();
       auto digits = std::make_shared<double>();
       cmd.add_option("VALUE", *value, "the value")->required()->transform(NumberText());
       cmd.add_option("DIGITS", *digits, "the significant digits")->required()->transform(NumberText());
       return [value, digits](VerbContext& c) {
         // DIGITS is parsed as a double and truncated toward zero by the cast, so 6.9 asks for 6
         // significant digits.
         const NumberFormat f = ChooseNumberFormat(*value, static_cast<int>(*digits));
         c.out << (f.Fixed ? "fixed " : "exponent ") << f.Decimals << '\n';
         return kExitOk;
       };
     }}};

const VerbRegistration format{
    {"number", "format", "Formats a value in a notation with a number of decimals", [](CLI::App& cmd) -> VerbBody {
       auto notation = std::make_shared<std::string>();
       auto decimals = std::make_shared<double>();
       auto value = std::make_shared<double>();
       cmd.add_option("NOTATION", *notation, "fixed or exponent")
           ->required()
           ->check(CLI::IsMember({"fixed", "exponent"}));
       cmd.add_option("DECIMALS", *decimals, "the decimals")->required()->transform(NumberText());
       cmd.add_option("VALUE", *value, "the value")->required()->transform(NumberText());
       return [notation, decimals, value](VerbContext& c) {
         // Only fixed and exponent pass the check above, so anything but fixed means exponent
         // here; DECIMALS is truncated toward zero into 16 bits.
         const NumberFormat f{*notation == "fixed", static_cast<std::int16_t>(*decimals)};
         c.out << FormatNumber(f, *value) << '\n';
         return kExitOk;
       };
     }}};

// Reads TEXT as the program reads a number; text that is no number is an
// error, not a usage fault.
VerbBody DefineRead(CLI::App& cmd, std::optional<double> (*read)(std::string_view)) {
  auto text = std::make_shared<std::string>();
  cmd.add_option("TEXT", *text, "the text to read")->required();
  // The reader is captured as a plain function pointer, so read and readinf share this body and
  // differ only in passing ReadNumber or ReadNumberInf.
  return [text, read](VerbContext& c) {
    const std::optional<double> value = read(*text);
    if (!value) {
      c.err << "not a number\n";
      return kExitError;
    }
    c.out << Digits17(*value) << '\n';
    return kExitOk;
  };
}

const VerbRegistration readNumber{{"number", "read", "Reads a number as the program does",
                                   [](CLI::App& cmd) { return DefineRead(cmd, ReadNumber); }}};
const VerbRegistration readInf{{"number", "readinf", "Reads a number where INF stands for 1.0E+99",
                                [](CLI::App& cmd) { return DefineRead(cmd, ReadNumberInf); }}};

}  // namespace
}  // namespace velmoran::cli
