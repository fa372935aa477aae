#include "Model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace velmoran::engine {
namespace {

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6G", value);
  return text;
}

}  // namespace

Model::Model(const Deck& deck, Messages& messages) : messages_(messages) {
  CheckNames(deck);
  EvaluateConstants(deck);
  EvaluateRange(deck);
  CompileEquations(deck);
}

void Model::CheckNames(const Deck& deck) {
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
    double value = std::nan("");
    Expression expression;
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
    if (name != names_.end() && name->second.constant && name->second.index == i) {
      symbols.AddConstant(d.name, value);
      constants_.push_back({d.name, value});
    }
  }
}

void Model::EvaluateRange(const Deck& deck) {
  if (!deck.simulation) {
    messages_.Error(0, "the deck has no SIMULATION line");
    return;
  }
  const SimulationLine& s = *deck.simulation;
  SymbolTable symbols;
  for (const ConstantValue& c : constants_) symbols.AddConstant(c.name, c.value);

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
  if (!(span < static_cast<double>(kMaxRows))) {
    messages_.Error(s.line, "SIMULATION gives more than " + std::to_string(kMaxRows) + " time steps");
    return;
  }
  range.rows = static_cast<long>(std::floor(span + 1e-9)) + 1;
  if (range.rows > kMaxRows) {
    messages_.Error(s.line, "SIMULATION gives more than " + std::to_string(kMaxRows) + " time steps");
    return;
  }
  range_ = range;
  step_ = range.step;
}

void Model::CompileEquations(const Deck& deck) {
  values_.assign(deck.equations.size(), 0.0);
  SymbolTable symbols;
  for (const ConstantValue& c : constants_) symbols.AddConstant(c.name, c.value);
  symbols.AddVariable("TIME", &time_);
  for (std::size_t i = 0; i < deck.equations.size(); ++i) symbols.AddVariable(deck.equations[i].name, &values_[i]);
  // The run's step, unless the deck names a STEP of its own.
  symbols.AddVariable("STEP", &step_);
  for (std::size_t i = 0; i < deck.equations.size(); ++i) {
    const Definition& d = deck.equations[i];
    Expression expression;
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

int Model::Step(double time) {
  time_ = time;
  for (std::size_t i = 0; i < equations_.size(); ++i) {
    values_[i] = equations_[i].Evaluate();
    if (!std::isfinite(values_[i])) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace velmoran::engine
