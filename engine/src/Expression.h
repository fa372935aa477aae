#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mu {
class Parser;
}

namespace velmoran::engine {

// TIME and the function names: no constant or equation may take them. A deck
// may define STEP, which then stands for its own value.
bool IsReservedName(std::string_view upperName);

// What an expression may name: constants by value, equations, TIME and STEP
// by the address their current value lives at. The first definition of a
// name stays.
class SymbolTable {
 public:
  void AddConstant(std::string name, double value) { symbols_.try_emplace(std::move(name), Symbol{value, nullptr}); }
  void AddVariable(std::string name, double* value) { symbols_.try_emplace(std::move(name), Symbol{0, value}); }
  bool Contains(std::string_view name) const { return symbols_.find(name) != symbols_.end(); }

 private:
  friend class Expression;
  struct Symbol {
    double value;     // a constant's
    double* address;  // a variable's, null for a constant
  };
  std::map<std::string, Symbol, std::less<>> symbols_;
};

struct ExpressionError {
  enum class Kind { kUnknownName, kSyntax };
  Kind kind = Kind::kSyntax;
  std::string name;  // the unknown name for kUnknownName
  std::string message;
};

// One compiled expression of the deck language, case-insensitive.
class Expression {
 public:
  Expression();
  ~Expression();
  Expression(Expression&&) noexcept;
  Expression& operator=(Expression&&) noexcept;

  // The symbols' variables must outlive the expression. Only the names the
  // text uses are handed to its parser, so a deck's memory grows with its
  // size and not with the square of its number of equations.
  std::optional<ExpressionError> Compile(std::string_view text, const SymbolTable& symbols);
  double Evaluate() const;
  // The constants, variables and functions the last compiled text names.
  const std::vector<std::string>& Names() const { return names_; }

 private:
  std::unique_ptr<mu::Parser> parser_;
  std::vector<std::string> names_;
};

}  // namespace velmoran::engine
