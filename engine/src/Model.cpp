/*
 * Turns a read deck into the state a run steps through. The constructor runs its stages in a fixed
 * order, each using what the earlier ones built: names are indexed, constants evaluated, the
 * SIMULATION range worked out from constants and constant-only equations, and a column of values_
 * given to each equation and to each output of a unit that runs. Equations are then compiled
 * against symbols that point into values_, time_ and step_, unit values and inputs are resolved,
 * and an order of work by deck line is built. Step walks that order once per time, so each item
 * sees what earlier items wrote in the same step.
 */
#include "Model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Text.h"

namespace velmoran::engine {
namespace {

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6G", value);
  return text;
}

}  // namespace

// The order matters: values_ is sized in PlanUnits before any symbol takes an address in it, and
// it must not be resized afterwards.
Model::Model(const Deck& deck, Messages& messages) : messages_(messages) {
  CheckNames(deck);
  EvaluateConstants(deck);
  EvaluateRange(deck);
  PlanUnits(deck);
  CompileEquations(deck);
  CompileUnits(deck);
}

void Model::CheckNames(const Deck& deck) {
  // Reserved names are refused before they are indexed. The first definition of a name keeps its
  // entry, and constants are checked before equations, so a name defined as both stays a constant
  // and the equation is reported as defined twice.
  auto check = [this](const Definition& d, bool constant, std::size_t index) {
    if (IsReservedName(d.name)) {
      messages_.Error(d.line, d.name + " is a reserved name");
      return;
    }
    const auto [it, added] = names_.emplace(d.name, Name{constant, index, d.line});
    if (!added)
      messages_.Error(d.line, d.name + " is defined twice (first on line " + std::to_string(it->second.line) + ")");
  };
  for (std::size_t i = 0; i < deck.constants.size(); ++i) check(deck.constants[i], true, i);
  for (std::size_t i = 0; i < deck.equations.size(); ++i) check(deck.equations[i], false, i);
}

// Says why a name is unknown where the deck defines it somewhere else.
std::string Model::Explain(const ExpressionError& error, const std::string& context, std::size_t constantIndex) const {
  std::string text = context + ": " + error.message;
  if (error.kind != ExpressionError::Kind::kUnknownName) return text;
  if (error.name == "TIME" || error.name == "STEP") return text + " (known in equations only)";
  const auto it = names_.find(error.name);
  if (it == names_.end()) return text;
  if (!it->second.constant) return text + " (an equation; only equations may use equations)";
  // constantIndex is the constant's own index, so constant 3 naming constant 5, or itself, gets
  // this hint; other callers pass deck.constants.size(), which no index reaches.
  if (it->second.index >= constantIndex) return text + " (a constant may use only constants defined before it)";
  return text;
}

bool Model::UsesFailedConstant(const Expression& expression) const {
  return std::any_of(expression.Names().begin(), expression.Names().end(),
                     [this](const std::string& n) { return failedConstants_.count(n) > 0; });
}

void Model::EvaluateConstants(const Deck& deck) {
  SymbolTable symbols;
  for (std::size_t i = 0; i < deck.constants.size(); ++i) {
    const Definition& d = deck.constants[i];
    // A failed constant keeps NaN.
    double value = std::nan("");
    Expression expression;
    // symbols holds only the constants before this one, so a later or self reference fails as an
    // unknown name.
    if (auto error = expression.Compile(d.expression, symbols)) {
      messages_.Error(d.line, Explain(*error, "constant " + d.name, i));
      failedConstants_.insert(d.name);
    } else if (UsesFailedConstant(expression)) {
      failedConstants_.insert(d.name);  // its fault is already reported where it starts
    } else {
      value = expression.Evaluate();
      if (!std::isfinite(value)) {
        messages_.Error(d.line, "constant " + d.name + " is not a finite number");
        failedConstants_.insert(d.name);
      }
    }
    // Known even when it failed, so later uses do not pile up more errors.
    const auto name = names_.find(d.name);
    // Only the definition CheckNames indexed is added, so a reserved name or a second definition
    // adds nothing and cannot shadow the first.
    if (name != names_.end() && name->second.constant && name->second.index == i) {
      symbols.AddConstant(d.name, value);
      constants_.push_back({d.name, value});
    }
  }
}

SymbolTable Model::StaticSymbols(const Deck& deck) const {
  SymbolTable symbols;
  for (const ConstantValue& c : constants_) symbols.AddConstant(c.name, c.value);
  // An equation of constants and earlier such equations has one value for
  // the whole run; anything naming TIME or a changing value is left out.
  for (std::size_t i = 0; i < deck.equations.size(); ++i) {
    const Definition& d = deck.equations[i];
    const auto name = names_.find(d.name);
    // Skips names that are reserved, taken by a constant, or defined by an earlier equation.
    if (name == names_.end() || name->second.constant || name->second.index != i) continue;
    Expression expression;
    // A compile error makes this true, so an equation naming TIME, a unit output, or any equation
    // left out is dropped silently; with K = 2, A = K*3 adds A = 6 while B = TIME is left out.
    if (expression.Compile(d.expression, symbols) || UsesFailedConstant(expression)) continue;
    const double value = expression.Evaluate();
    if (std::isfinite(value)) symbols.AddConstant(d.name, value);
  }
  return symbols;
}

void Model::EvaluateRange(const Deck& deck) {
  if (!deck.simulation) {
    messages_.Error(0, "the deck has no SIMULATION line");
    return;
  }
  const SimulationLine& s = *deck.simulation;
  const SymbolTable symbols = StaticSymbols(deck);

  TimeRange range;
  bool good = true;
  const struct {
    const std::string& text;
    double& value;
    const char* what;
  } parts[] = {{s.start, range.start, "start"}, {s.stop, range.stop, "stop"}, {s.step, range.step, "step"}};
  for (const auto& part : parts) {
    Expression expression;
    if (auto error = expression.Compile(part.text, symbols)) {
      messages_.Error(s.line, Explain(*error, std::string("SIMULATION ") + part.what, deck.constants.size()));
      good = false;
      continue;
    }
    if (UsesFailedConstant(expression)) {
      good = false;  // reported with the constant
      continue;
    }
    part.value = expression.Evaluate();
    if (!std::isfinite(part.value)) {
      messages_.Error(s.line, std::string("SIMULATION ") + part.what + " is not a finite number");
      good = false;
    }
  }
  if (!good) return;
  if (range.step <= 0) {
    messages_.Error(s.line, "SIMULATION step must be greater than 0, not " + Number(range.step));
    return;
  }
  if (range.stop < range.start) {
    messages_.Error(s.line, "SIMULATION stop " + Number(range.stop) + " is before start " + Number(range.start));
    return;
  }
  // The small allowance keeps a stop reached by a sum of steps, such as
  // 0 to 1 by 0.1, from losing its last row to rounding.
  const double span = (range.stop - range.start) / range.step;
  // Written as a negation so an infinite span also fails, and checked before the cast to long.
  if (!(span < static_cast<double>(kMaxRows))) {
    messages_.Error(s.line, "SIMULATION gives more than " + std::to_string(kMaxRows) + " time steps");
    return;
  }
  // For 0 to 1 by 0.1 the span may come out as 9.999999999999998; adding 1e-9 floors it to 10,
  // giving 11 rows.
  range.rows = static_cast<long>(std::floor(span + 1e-9)) + 1;
  // A span within 1e-9 below kMaxRows floors to kMaxRows and would give one row more than allowed.
  if (range.rows > kMaxRows) {
    messages_.Error(s.line, "SIMULATION gives more than " + std::to_string(kMaxRows) + " time steps");
    return;
  }
  range_ = range;
  step_ = range.step;
}

// Lays out the values: the equations first, then the outputs of every unit
// whose type this engine runs.
void Model::PlanUnits(const Deck& deck) {
  // Equation i owns values_[i] and unit outputs follow; with two equations and a three-output
  // unit, the unit takes columns 2, 3 and 4.
  std::size_t columns = deck.equations.size();
  for (const UnitStatement& unit : deck.units) {
    const int outputs = TypeOutputs(unit.type);
    if (outputs == 0) {
      messages_.Note(unit.line, "UNIT " + unit.statement + " ignored by this engine");
      continue;
    }
    // RunUnit keeps a pointer into deck.units, so the deck must outlive the model and its units
    // must not move.
    units_.push_back(RunUnit{&unit, columns, nullptr, {}});
    columns += static_cast<std::size_t>(outputs);
  }
  // Sized once here; symbols and unit inputs later hold addresses into it.
  values_.assign(columns, 0.0);
}

// The additions are ordered because the first definition of a name stays: constants, TIME,
// equations, unit outputs named U<number>_<output>, then STEP, so a name already taken keeps its
// earlier meaning.
SymbolTable Model::RunSymbols(const Deck& deck) {
  SymbolTable symbols;
  for (const ConstantValue& c : constants_) symbols.AddConstant(c.name, c.value);
  symbols.AddVariable("TIME", &time_);
  for (std::size_t i = 0; i < deck.equations.size(); ++i) {
    const Definition& d = deck.equations[i];
    if (!symbols.Contains(d.name)) symbols.AddVariable(d.name, &values_[i]);
  }
  for (const RunUnit& unit : units_) {
    for (int o = 0; o < TypeOutputs(unit.statement->type); ++o) {
      const std::string name = "U" + std::to_string(unit.statement->number) + "_" + std::to_string(o + 1);
      if (!symbols.Contains(name)) symbols.AddVariable(name, &values_[unit.firstColumn + static_cast<std::size_t>(o)]);
    }
  }
  // A deck may define STEP itself (a form's time step); else it is the run's.
  if (!symbols.Contains("STEP")) symbols.AddVariable("STEP", &step_);
  return symbols;
}

void Model::CompileEquations(const Deck& deck) {
  const SymbolTable symbols = RunSymbols(deck);
  for (std::size_t i = 0; i < deck.equations.size(); ++i) {
    const Definition& d = deck.equations[i];
    Expression expression;
    // A failed expression is still stored, so equations_, equationNames_ and values_ stay aligned
    // by index; it has no parser and evaluates to NaN, so Step stops at it.
    if (auto error = expression.Compile(d.expression, symbols)) {
      messages_.Error(d.line, Explain(*error, "equation " + d.name, deck.constants.size()));
    }
    equations_.push_back(std::move(expression));
    equationNames_.push_back(d.name);
    equationLines_.push_back(d.line);
  }
  // Compiling evaluated each expression once; the run starts from zeros.
  std::fill(values_.begin(), values_.end(), 0.0);
}

namespace {

// "u,o": output o of unit u; u of 0 or below is no connection.
std::optional<std::pair<int, int>> Connection(const std::string& text) {
  // A text without a comma is not a link and is compiled as an expression instead. A leading minus
  // is cut off before parsing and put back, so "-2,1" gives unit -2, which counts as no
  // connection.
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) return std::nullopt;
  const bool negative = !text.empty() && text[0] == '-';
  const std::optional<int> unit =
      ParseCount(std::string_view(text).substr(negative ? 1 : 0, comma - (negative ? 1 : 0)));
  const std::optional<int> output = ParseCount(std::string_view(text).substr(comma + 1));
  if (!unit || !output) return std::nullopt;
  return std::make_pair(negative ? -*unit : *unit, *output);
}

}  // namespace

void Model::CompileUnits(const Deck& deck) {
  const SymbolTable fixed = StaticSymbols(deck);
  const SymbolTable running = RunSymbols(deck);
  // Parameters, derivatives and initial values may use numbers, constants and static equations
  // only; a fault already raised for a constant is not reported again.
  auto value = [&](const std::string& text, int line, const std::string& what) -> std::optional<double> {
    Expression expression;
    if (auto error = expression.Compile(text, fixed)) {
      messages_.Error(line, what + ": " + error->message + " (a number or a constant)");
      return std::nullopt;
    }
    if (UsesFailedConstant(expression)) return std::nullopt;
    const double result = expression.Evaluate();
    if (!std::isfinite(result)) messages_.Error(line, what + " is not a finite number");
    return std::isfinite(result) ? std::optional<double>(result) : std::nullopt;
  };

  for (RunUnit& unit : units_) {
    const UnitStatement& u = *unit.statement;
    const std::string name = "unit " + std::to_string(u.number);
    bool good = true;
    std::vector<double> parameters;
    for (std::size_t i = 0; i < u.parameters.size(); ++i) {
      const auto v = value(u.parameters[i], u.valueLines[i], name + " parameter " + std::to_string(i + 1));
      good = good && v.has_value();
      // A failed value leaves 0 in its place so positions stay aligned, while good stops the unit
      // model from being made.
      parameters.push_back(v.value_or(0));
    }
    std::vector<double> derivatives;
    for (std::size_t i = 0; i < u.derivatives.size(); ++i) {
      const auto v = value(u.derivatives[i], u.line, name + " derivative " + std::to_string(i + 1));
      good = good && v.has_value();
      derivatives.push_back(v.value_or(0));
    }
    for (std::size_t i = 0; i < u.connections.size(); ++i) {
      const std::string what = name + " input " + std::to_string(i + 1);
      UnitInput input;
      if (const auto link = Connection(u.connections[i])) {
        if (link->first <= 0) {
          // An unlinked input takes its initial value, or 0 when the deck gives fewer initials
          // than inputs.
          const auto v = i < u.initials.size() ? value(u.initials[i], u.line, what + " initial value") : 0.0;
          good = good && v.has_value();
          input.fixed = v.value_or(0);
        } else {
          const RunUnit* from = nullptr;
          // With no break, the last unit with that number wins; units this engine ignores are not
          // in units_, so a link to them is refused.
          for (const RunUnit& other : units_)
            if (other.statement->number == link->first) from = &other;
          if (!from || link->second < 1 || link->second > TypeOutputs(from->statement->type)) {
            messages_.Error(u.line, what + ": unit " + std::to_string(link->first) + " has no output " +
                                        std::to_string(link->second) + " that this engine runs");
            good = false;
          } else {
            // Read at every step: a source unit earlier in the order gives this step's value, a
            // later one the previous step's, and every column starts at 0.
            input.source = &values_[from->firstColumn + static_cast<std::size_t>(link->second - 1)];
          }
        }
      } else {
        input.expression = std::make_unique<Expression>();
        if (auto error = input.expression->Compile(u.connections[i], running)) {
          messages_.Error(u.line, what + ": " + error->message);
          good = false;
        }
      }
      unit.inputs.push_back(std::move(input));
    }
    // A unit with any failed value gets no model; Step skips it and its outputs stay 0.
    if (good) unit.model = MakeUnitModel(u, parameters, derivatives, messages_);
    for (int o = 0; o < TypeOutputs(u.type); ++o)
      equationNames_.push_back("U" + std::to_string(u.number) + "_" + std::to_string(o + 1));
    for (int o = 0; o < TypeOutputs(u.type); ++o) equationLines_.push_back(u.line);
  }

  // Equations and units run in the order the deck gives them.
  std::vector<std::pair<int, int>> lines;
  // Equation i is keyed i and unit i is keyed -1 - i, so unit 0 is -1 and unit 2 is -3. Pairs
  // compare by line and then by key, so on a shared line units come before equations.
  for (std::size_t i = 0; i < equations_.size(); ++i) lines.emplace_back(equationLines_[i], static_cast<int>(i));
  for (std::size_t i = 0; i < units_.size(); ++i)
    lines.emplace_back(units_[i].statement->line, -1 - static_cast<int>(i));
  std::stable_sort(lines.begin(), lines.end());
  for (const auto& [line, item] : lines) order_.push_back(item);
}

int Model::Step(double time) {
  // elapsed is 0 on the first call and the gap since the previous call after that.
  const bool first = steps_++ == 0;
  const double elapsed = first ? 0.0 : time - lastTime_;
  time_ = time;
  lastTime_ = time;
  std::vector<double> inputs;
  std::vector<double> outputs;
  // Returns -1 when every value is finite, else the column of the first value that is not, which
  // also indexes equationNames_ and equationLines_.
  for (int item : order_) {
    if (item >= 0) {
      const auto i = static_cast<std::size_t>(item);
      values_[i] = equations_[i].Evaluate();
      if (!std::isfinite(values_[i])) return item;
      continue;
    }
    RunUnit& unit = units_[static_cast<std::size_t>(-1 - item)];
    if (!unit.model) continue;
    inputs.clear();
    for (const UnitInput& input : unit.inputs)
      inputs.push_back(input.source ? *input.source : input.expression ? input.expression->Evaluate() : input.fixed);
    unit.model->Advance(time, elapsed, first, inputs, outputs);
    for (std::size_t o = 0; o < outputs.size(); ++o) {
      values_[unit.firstColumn + o] = outputs[o];
      if (!std::isfinite(outputs[o])) return static_cast<int>(unit.firstColumn + o);
    }
  }
  return -1;
}

}  // namespace velmoran::engine
