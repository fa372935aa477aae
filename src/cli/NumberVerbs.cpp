// number choose | format | read | readinf
#include <cstdio>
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

// Reads a numeric argument; reports a usage error when it is not a number.
bool Argument(VerbContext& c, std::size_t index, double& value) {
  const auto read = ReadNumber(c.args[index]);
  if (!read) {
    c.err << "not a number: " << c.args[index] << '\n';
    return false;
  }
  value = *read;
  return true;
}

const Registration choose{{"number", "choose", "VALUE DIGITS", 2, 2, [](VerbContext& c) {
                             double value = 0, digits = 0;
                             if (!Argument(c, 0, value) || !Argument(c, 1, digits)) return kExitUsage;
                             const NumberFormat f = ChooseNumberFormat(value, static_cast<int>(digits));
                             c.out << (f.Fixed ? "fixed " : "exponent ") << f.Decimals << '\n';
                             return kExitOk;
                           }}};

const Registration format{{"number", "format", "fixed|exponent DECIMALS VALUE", 3, 3, [](VerbContext& c) {
                             if (c.args[0] != "fixed" && c.args[0] != "exponent") {
                               c.err << "the notation is fixed or exponent\n";
                               return kExitUsage;
                             }
                             double decimals = 0, value = 0;
                             if (!Argument(c, 1, decimals) || !Argument(c, 2, value)) return kExitUsage;
                             const NumberFormat f{c.args[0] == "fixed", static_cast<std::int16_t>(decimals)};
                             c.out << FormatNumber(f, value) << '\n';
                             return kExitOk;
                           }}};

int PrintRead(VerbContext& c, std::optional<double> value) {
  if (!value) {
    c.err << "not a number\n";
    return kExitError;
  }
  c.out << Digits17(*value) << '\n';
  return kExitOk;
}

const Registration read{
    {"number", "read", "TEXT", 1, 1, [](VerbContext& c) { return PrintRead(c, ReadNumber(c.args[0])); }}};

const Registration readinf{
    {"number", "readinf", "TEXT", 1, 1, [](VerbContext& c) { return PrintRead(c, ReadNumberInf(c.args[0])); }}};

}  // namespace
}  // namespace velmoran::cli
