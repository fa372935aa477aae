#include "Expression.h"

#include <muParser.h>

#include <array>
#include <cmath>
#include <set>

#include "Text.h"

namespace velmoran::engine {
namespace {

// One-argument wrappers, each with a single exact signature, so DefineFun gets one plain function
// pointer per name.
double Abs(double x) { return std::fabs(x); }
double Sqrt(double x) { return std::sqrt(x); }
double Exp(double x) { return std::exp(x); }
double Ln(double x) { return std::log(x); }
double Log10(double x) { return std::log10(x); }
double Sin(double x) { return std::sin(x); }
double Cos(double x) { return std::cos(x); }
double Tan(double x) { return std::tan(x); }
double Int(double x) { return std::trunc(x); }  // toward zero, as INT(-2.7) = -2
// Comparisons give 1 or 0, as GT(3, 2) = 1 and EQ(2, 3) = 0, standing in for the comparison
// operators that CheckCharacters bars.
double Gt(double a, double b) { return a > b ? 1.0 : 0.0; }
double Lt(double a, double b) { return a < b ? 1.0 : 0.0; }
double Eq(double a, double b) { return a == b ? 1.0 : 0.0; }
// Takes the argument array and its count and folds from the first, as MIN(3, 1, 2): 3, then 1,
// then it stays 1.
double Min(const double* args, int count) {
  double m = args[0];
  for (int i = 1; i < count; ++i) m = std::fmin(m, args[i]);
  return m;
}
double Max(const double* args, int count) {
  double m = args[0];
  for (int i = 1; i < count; ++i) m = std::fmax(m, args[i]);
  return m;
}

// Must name the same functions DefineFunction handles: a name listed here but not there would pass
// CheckNames and then be undefined for the parser, which reports it as a syntax error.
constexpr std::array<std::string_view, 14> kFunctions = {"ABS", "SQRT", "EXP", "LN",  "LOG", "SIN", "COS",
                                                         "TAN", "INT",  "MIN", "MAX", "GT",  "LT",  "EQ"};

bool IsFunction(std::string_view name) {
  for (std::string_view f : kFunctions) {
    if (f == name) return true;
  }
  return false;
}

// Reached only for names missing from the symbol table, which CheckNames has already shown to be
// function names; a name that matches no branch defines nothing.
void DefineFunction(mu::Parser& p, const std::string& name) {
  if (name == "ABS") p.DefineFun(name, Abs);
  if (name == "SQRT") p.DefineFun(name, Sqrt);
  if (name == "EXP") p.DefineFun(name, Exp);
  if (name == "LN") p.DefineFun(name, Ln);
  if (name == "LOG") p.DefineFun(name, Log10);
  if (name == "SIN") p.DefineFun(name, Sin);
  if (name == "COS") p.DefineFun(name, Cos);
  if (name == "TAN") p.DefineFun(name, Tan);
  if (name == "INT") p.DefineFun(name, Int);
  if (name == "MIN") p.DefineFun(name, Min);
  if (name == "MAX") p.DefineFun(name, Max);
  if (name == "GT") p.DefineFun(name, Gt);
  if (name == "LT") p.DefineFun(name, Lt);
  if (name == "EQ") p.DefineFun(name, Eq);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameChar(char c) { return (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '_'; }

// The parser knows more operators than the deck language (comparisons,
// assignment, the ternary); keeping to these characters shuts them out.
std::optional<ExpressionError> CheckCharacters(std::string_view text) {
  for (char c : text) {
    if (IsNameChar(c) || IsBlank(c)) continue;
    if (std::string_view(".+-*/^(),").find(c) != std::string_view::npos) continue;
    return ExpressionError{ExpressionError::Kind::kSyntax, {}, std::string("unexpected character '") + c + "'"};
  }
  return std::nullopt;
}

// Finds names the parser would only report as an unexpected token. This is a
// scan for names, not a parse: numbers are skipped so the E of 1.5E-3 is no name.
std::optional<ExpressionError> CheckNames(std::string_view text, const SymbolTable& symbols,
                                          std::vector<std::string>& names) {
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    // A number, as 1.5E-3: digits and dots take 1.5, then the E, its sign and the digits 3 are
    // skipped. With no digit after the E, i stays on it and the E is read as a name.
    if (IsDigit(c) || c == '.') {
      while (i < text.size() && (IsDigit(text[i]) || text[i] == '.')) ++i;
      if (i < text.size() && text[i] == 'E') {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && IsDigit(text[j])) {
          i = j;
          while (i < text.size() && IsDigit(text[i])) ++i;
        }
      }
    } else if (IsNameChar(c)) {
      const std::size_t start = i;
      while (i < text.size() && IsNameChar(text[i])) ++i;
      const std::string name(text.substr(start, i - start));
      // Every occurrence is recorded, duplicates included; Compile defines each distinct name
      // once.
      names.push_back(name);
      std::size_t next = i;
      while (next < text.size() && IsBlank(text[next])) ++next;
      // Blanks before the parenthesis are skipped, so SIN (X) still counts as a call.
      const bool called = next < text.size() && text[next] == '(';
      if (called && !IsFunction(name)) {
        return ExpressionError{ExpressionError::Kind::kSyntax, name, "unknown function " + name};
      }
      if (!called && IsFunction(name)) {
        return ExpressionError{ExpressionError::Kind::kSyntax, name, "function " + name + " needs its arguments in ()"};
      }
      if (!called && !symbols.Contains(name)) {
        return ExpressionError{ExpressionError::Kind::kUnknownName, name, "unknown name " + name};
      }
    } else {
      ++i;
    }
  }
  return std::nullopt;
}

}  // namespace

bool IsReservedName(std::string_view upperName) { return upperName == "TIME" || IsFunction(upperName); }

Expression::Expression() = default;
Expression::~Expression() = default;
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;

std::optional<ExpressionError> Expression::Compile(std::string_view text, const SymbolTable& symbols) {
  // Cleared first, so a failed compile leaves no parser, and Names holds whatever the scan
  // recorded before it stopped.
  parser_.reset();
  names_.clear();
  const std::string upper = Upper(text);
  if (auto error = CheckCharacters(upper)) return error;
  if (auto error = CheckNames(upper, symbols, names_)) return error;

  auto parser = std::make_unique<mu::Parser>();
  try {
    // Views into names_, which does not change during this loop, so they stay valid; a repeated
    // name is defined only once.
    std::set<std::string_view> defined;
    for (const std::string& name : names_) {
      if (!defined.insert(name).second) continue;
      const auto symbol = symbols.symbols_.find(name);
      if (symbol == symbols.symbols_.end()) {
        DefineFunction(*parser, name);
      } else if (symbol->second.address) {
        parser->DefineVar(name, symbol->second.address);
      } else {
        parser->DefineConst(name, symbol->second.value);
      }
    }
    parser->SetExpr(upper);
    parser->Eval();  // parses now, so syntax faults show before the run
    // muParser accepts comma-separated expressions and gives one result for each, so 1, 2 yields
    // two results and is refused here.
    if (parser->GetNumResults() != 1) {
      return ExpressionError{ExpressionError::Kind::kSyntax, {}, "a comma outside a function's arguments"};
    }
  } catch (const mu::Parser::exception_type& e) {
    return ExpressionError{ExpressionError::Kind::kSyntax, {}, "syntax error: " + e.GetMsg()};
  }
  // Kept only when every step above has succeeded.
  parser_ = std::move(parser);
  return std::nullopt;
}

double Expression::Evaluate() const {
  if (!parser_) return std::nan("");
  try {
    return parser_->Eval();
  } catch (const mu::Parser::exception_type&) {
    return std::nan("");  // the caller reports a value that is not finite
  }
}

}  // namespace velmoran::engine
