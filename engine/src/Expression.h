#pragma once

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
// by the address their current value lives at.
class SymbolTable {
 public:
  void AddConstant(std::string name, double value) { constants_.push_back({std::move(name), value}); }
  void AddVariable(std::string name, double* value) { variables_.push_back({std::move(name), value}); }
  bool Contains(std::string_view name) const;

 private:
  friend class Expression;
  struct Constant {
    std::string name;
    double value;
  };
  struct Variable {
    std::string name;
    double* value;
  };
  std::vector<Constant> constants_;
  std::vector<Variable> variables_;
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

  // The symbols' variables must outlive the expression.
  std::optional<ExpressionError> Compile(std::string_view text, const SymbolTable& symbols);
  double Evaluate() const;
  // The constants, variables and functions the last compiled text names.
  const std::vector<std::string>& Names() const { return names_; }

 private:
  std::unique_ptr<mu::Parser> parser_;
  std::vector<std::string> names_;
};

}  // namespace velmoran::engine
