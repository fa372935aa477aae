#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Deck.h"
#include "Messages.h"

namespace velmoran::engine {

// The unit types this engine knows, each a small physical model with a
// state carried from step to step. Outputs are numbered from 1.
//   1 heated room:     MODE UA CAPACITY TSTART [TSET]; inputs TOUT, QHEAT or QMAX;
//                      outputs room temperature, heating power, heat loss
//   2 first-order sensor: TAU GAIN OFFSET; input VALUE; one derivative (the
//                      first reading); output the reading
//   3 daily profile:   one value per period of the day; input SCALE; output
//                      SCALE times the value of the current period
class UnitModel {
 public:
  virtual ~UnitModel() = default;
  virtual int Outputs() const = 0;
  // Moves the state on to `time` with the inputs of this step; `first`
  // starts it. `step` is the time since the previous call.
  virtual void Advance(double time, double step, bool first, const std::vector<double>& inputs,
                       std::vector<double>& outputs) = 0;
};

// The number of outputs of a known type, 0 for an unknown one.
int TypeOutputs(int type);

// A unit's model from its evaluated parameters and derivatives; nothing (after
// messages at the unit's line) when they do not fit the type.
std::unique_ptr<UnitModel> MakeUnitModel(const UnitStatement& unit, const std::vector<double>& parameters,
                                         const std::vector<double>& derivatives, Messages& messages);

}  // namespace velmoran::engine
