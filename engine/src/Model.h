#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Deck.h"
#include "Expression.h"
#include "Messages.h"
#include "Units.h"

namespace velmoran::engine {

// More rows than this is taken as a fault in the SIMULATION line, not a run.
inline constexpr long kMaxRows = 1000000;

struct ConstantValue {
  std::string name;
  double value = 0;
};

struct TimeRange {
  double start = 0;
  double stop = 0;
  double step = 0;
  long rows = 0;  // start to stop inclusive
};

// The deck made ready to run: names checked, constants and the SIMULATION
// line evaluated, equations compiled. Every fault found goes to messages.
class Model {
 public:
  Model(const Deck& deck, Messages& messages);
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;

  const std::vector<ConstantValue>& Constants() const { return constants_; }
  // The table's columns after TIME: the equations, then each run unit's
  // outputs as U<unit>_<output>.
  const std::vector<std::string>& EquationNames() const { return equationNames_; }
  const std::optional<TimeRange>& Range() const { return range_; }

  // Sets TIME and evaluates the equations and units in deck order. Each
  // reads the values array, so one defined later (or itself) still holds the
  // value from the previous step. Returns the index of the first column whose
  // value is not finite, or -1.
  int Step(double time);
  const std::vector<double>& Values() const { return values_; }
  int EquationLine(int index) const { return equationLines_[static_cast<std::size_t>(index)]; }

 private:
  struct Name {
    bool constant;
    std::size_t index;  // in the deck's block
    int line;
  };

  void CheckNames(const Deck& deck);
  void EvaluateConstants(const Deck& deck);
  void EvaluateRange(const Deck& deck);
  void CompileEquations(const Deck& deck);
  // Constants and the equations that do not change in time, by value: what
  // the SIMULATION line and unit parameters may use.
  SymbolTable StaticSymbols(const Deck& deck) const;
  void PlanUnits(const Deck& deck);
  // Everything an equation or a unit input may name while the run goes.
  SymbolTable RunSymbols(const Deck& deck);
  void CompileUnits(const Deck& deck);
  // A constant that failed is already reported; what uses it stays quiet.
  bool UsesFailedConstant(const Expression& expression) const;
  std::string Explain(const ExpressionError& error, const std::string& context, std::size_t constantIndex) const;

  Messages& messages_;
  std::map<std::string, Name> names_;
  std::set<std::string> failedConstants_;
  std::vector<ConstantValue> constants_;
  std::optional<TimeRange> range_;
  std::vector<std::string> equationNames_;
  std::vector<int> equationLines_;
  std::vector<Expression> equations_;
  std::vector<double> values_;  // sized once: the parsers hold addresses into it

  // A unit input: another column's value, a fixed number or an expression.
  struct UnitInput {
    const double* source = nullptr;
    double fixed = 0;
    std::unique_ptr<Expression> expression;
  };
  struct RunUnit {
    const UnitStatement* statement;
    std::size_t firstColumn;  // of its outputs in values_
    std::unique_ptr<UnitModel> model;
    std::vector<UnitInput> inputs;
  };
  std::vector<RunUnit> units_;
  // Equations (index >= 0) and units (-1 - index) in deck order.
  std::vector<int> order_;
  long steps_ = 0;
  double lastTime_ = 0;
  double time_ = 0;
  double step_ = 0;
};

}  // namespace velmoran::engine
