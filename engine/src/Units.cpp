/*
 * Implements the three unit types as UnitModel subclasses, plus the factory that checks a unit's
 * evaluated parameters and inputs before building one. Each model keeps its state between Advance
 * calls. The call with first set starts the state; later calls relax it toward a steady value with
 * Approach over the elapsed step. TypeOutputs gives the same output counts as each class's
 * Outputs, so columns can be planned before any model exists.
 */
#include "Units.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace velmoran::engine {
namespace {

// Moves x toward a steady value with time constant tau over dt: the exact
// answer for inputs that hold still over the step, stable for any step.
double Approach(double x, double steady, double tau, double dt) { return steady + (x - steady) * std::exp(-dt / tau); }

class HeatedRoom : public UnitModel {
 public:
  HeatedRoom(int mode, double ua, double capacity, double start, double setPoint)
      : thermostat_(mode == 2), ua_(ua), capacity_(capacity), temperature_(start), setPoint_(setPoint) {}
  int Outputs() const override { return 3; }
  void Advance(double, double step, bool first, const std::vector<double>& inputs,
               std::vector<double>& outputs) override {
    const double outdoor = inputs[0];
    // The thermostat sees the room as it was at the start of the step.
    const double heat = thermostat_ ? (temperature_ < setPoint_ ? inputs[1] : 0.0) : inputs[1];
    // On the first call the room keeps TSTART, so the first row shows the start temperature.
    if (!first) {
      // W and kJ/K with time in hours: the time constant in hours.
      const double tau = capacity_ * 1000.0 / (ua_ * 3600.0);
      // Example: outdoor 0, heat 1000 W and UA 100 W/K give a steady 10. A capacity of 3600 kJ/K
      // gives tau = 3600000 / 360000 = 10 hours.
      temperature_ = Approach(temperature_, outdoor + heat / ua_, tau, step);
    }
    // The heat loss uses the temperature just reached, so it matches the first output of the same
    // row.
    outputs = {temperature_, heat, ua_ * (temperature_ - outdoor)};
  }

 private:
  bool thermostat_;
  double ua_;
  double capacity_;
  double temperature_;
  double setPoint_;
};

class Sensor : public UnitModel {
 public:
  Sensor(double tau, double gain, double offset, std::optional<double> start)
      : tau_(tau), gain_(gain), offset_(offset), start_(start) {}
  int Outputs() const override { return 1; }
  void Advance(double, double step, bool first, const std::vector<double>& inputs,
               std::vector<double>& outputs) override {
    const double target = gain_ * inputs[0] + offset_;
    // With no derivative, the first reading is the target itself, so the sensor starts settled.
    reading_ = first ? start_.value_or(target) : Approach(reading_, target, tau_, step);
    outputs = {reading_};
  }

 private:
  double tau_;
  double gain_;
  double offset_;
  std::optional<double> start_;
  double reading_ = 0;
};

class DailyProfile : public UnitModel {
 public:
  explicit DailyProfile(std::vector<double> values) : values_(std::move(values)) {}
  int Outputs() const override { return 1; }
  void Advance(double time, double, bool, const std::vector<double>& inputs, std::vector<double>& outputs) override {
    // Hour within the day, in [0, 24) for negative time too: -1 gives 23.
    const double hour = time - 24.0 * std::floor(time / 24.0);
    const auto count = static_cast<double>(values_.size());
    // Four values give six-hour periods: hour 13 gives floor(13 * 4 / 24) = 2. The min keeps the
    // index at count - 1 if rounding reaches count.
    const auto period = static_cast<std::size_t>(std::min(count - 1, std::floor(hour * count / 24.0)));
    outputs = {inputs[0] * values_[period]};
  }

 private:
  std::vector<double> values_;
};

}  // namespace

int TypeOutputs(int type) {
  switch (type) {
    case 1: return 3;
    case 2: return 1;
    case 3: return 1;
    default: return 0;
  }
}

std::unique_ptr<UnitModel> MakeUnitModel(const UnitStatement& unit, const std::vector<double>& p,
                                         const std::vector<double>& derivatives, Messages& messages) {
  const std::string name = "unit " + std::to_string(unit.number) + " (type " + std::to_string(unit.type) + ")";
  auto fault = [&](const std::string& text) {
    messages.Error(unit.line, name + ": " + text);
    // Returning nullptr lets a case report and return in one statement.
    return nullptr;
  };
  auto counts = [&](std::size_t parameters, std::size_t inputs) -> bool {
    if (p.size() != parameters) {
      fault("needs " + std::to_string(parameters) + " parameters, not " + std::to_string(p.size()));
      return false;
    }
    if (unit.connections.size() != inputs) {
      fault("needs " + std::to_string(inputs) + " inputs, not " + std::to_string(unit.connections.size()));
      return false;
    }
    return true;
  };
  switch (unit.type) {
    case 1: {
      // The mode is checked before counts because the parameter count depends on it.
      if (p.empty() || (p[0] != 1 && p[0] != 2)) return fault("parameter 1 (the mode) must be 1 or 2");
      // Mode 1 takes 4 parameters; mode 2 adds TSET for 5. Both take TOUT and one heat input.
      if (!counts(p[0] == 1 ? 4 : 5, 2)) return nullptr;
      // Written as !(x > 0) so a NaN fails too, which keeps the division by UA below finite.
      if (!(p[1] > 0) || !(p[2] > 0)) return fault("the heat loss coefficient and the capacity must be above 0");
      // Mode 1 gets a set point of 0, which it never reads because its thermostat is off.
      return std::make_unique<HeatedRoom>(static_cast<int>(p[0]), p[1], p[2], p[3], p.size() > 4 ? p[4] : 0.0);
    }
    case 2: {
      if (!counts(3, 1)) return nullptr;
      if (!(p[0] > 0)) return fault("the time constant must be above 0");
      if (derivatives.size() > 1) return fault("has one derivative at most");
      return std::make_unique<Sensor>(p[0], p[1], p[2],
                                      derivatives.empty() ? std::nullopt : std::optional<double>(derivatives[0]));
    }
    case 3: {
      if (p.empty()) return fault("needs at least one parameter");
      // The parameter part always matches, so only an input count other than 1 can fail here.
      if (!counts(p.size(), 1)) return nullptr;
      return std::make_unique<DailyProfile>(p);
    }
    // An unknown type returns nothing without a message of its own.
    default: return nullptr;
  }
}

}  // namespace velmoran::engine
