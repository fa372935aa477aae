/*
 * Writes a form deck from a parsed DeckModel. It starts with the *PANORA line and the ASSIGN
 * lines, then the optional header file as comment lines, the simulation card or the deck's own
 * SIMULATION line, and the lines kept as text. Each unit follows, then END. Selected unit items
 * are replaced by generated constant names declared in CONSTANTS blocks ahead of the unit. One
 * NameCounter spans the deck's constants and every unit, so generated names are numbered against
 * all of them. WriteFormDeck joins the lines with CR LF and saves them.
 */
#include "core/decktools/FormDeckGenerator.h"

#include "core/common/DeckBase.h"

#include "core/common/Files.h"
#include "core/common/TextUtils.h"

namespace velmoran::decktools {

namespace {

// Blanks pad on the left; longer numbers are not cut: 5 in width 3 gives "  5".
std::string RightAligned(std::size_t number, std::size_t width) {
  std::string text = std::to_string(number);
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

// Items written ten to a line.
void AddItemLines(std::vector<std::string>& out, const std::vector<std::string>& items) {
  // 23 items give lines of 10, 10 and 3 items; no items give no line.
  std::string line;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!line.empty()) line += ' ';
    line += items[i];
    if ((i + 1) % 10 == 0 || i + 1 == items.size()) {
      out.push_back(line);
      line.clear();
    }
  }
}

std::string Joined(const std::vector<std::string>& items, std::size_t from, std::size_t to) {
  std::string line;
  // The range is half-open and clipped to the list.
  for (std::size_t i = from; i < to && i < items.size(); ++i) {
    if (!line.empty()) line += ' ';
    line += items[i];
  }
  return line;
}

struct GeneratedConstant {
  std::string name;
  std::string value;
  // Points into the unit's info vectors; it is used only while that unit is being written.
  const ItemInfo* info;
};

// Nothing is written for an empty list, not even the heading.
void AddConstants(std::vector<std::string>& out, const char* heading, const std::vector<GeneratedConstant>& constants) {
  if (constants.empty()) return;
  out.emplace_back(heading);
  out.push_back("CONSTANTS" + RightAligned(constants.size(), 3));
  for (const GeneratedConstant& constant : constants) {
    out.push_back(constant.name + "=" + constant.value);
    std::string description = constant.info->description;
    // Padding to 63 characters makes the fields start in the same column; longer descriptions are
    // not cut.
    if (description.size() < 63) description.append(63 - description.size(), ' ');
    // The help number is 0 (no help): the form refuses an empty number field.
    out.push_back("*|" + description + constant.info->fields + "0");
  }
  out.emplace_back("*|*");
}

void AddUnit(std::vector<std::string>& out, const UnitRecord& unit, NameCounter& names) {
  out.emplace_back("");
  // UnitHeaderLabel reads this header form back as the label for constants.
  out.push_back("*|*     ***** " + unit.unitLine + " *****");
  out.emplace_back("*|*");
  // A unit kept as text is written as its unit line and its raw lines unchanged.
  if (unit.keptAsText) {
    out.push_back(unit.unitLine);
    out.insert(out.end(), unit.rawLines.begin(), unit.rawLines.end());
    return;
  }

  std::vector<std::string> parameters;
  std::vector<GeneratedConstant> parameterConstants;
  for (std::size_t i = 0; i < unit.parameters.size(); ++i) {
    const UnitItem& item = unit.parameters[i];
    // An item becomes a constant only when selected, selectable and described by the type
    // information; its place in the statement then holds the constant's name.
    if (item.selected && item.selectable && i < unit.parameterInfo.size()) {
      const std::string name = names.Next(unit.parameterInfo[i].name);
      parameterConstants.push_back({name, item.value, &unit.parameterInfo[i]});
      parameters.push_back(name);
    } else {
      parameters.push_back(item.value);
    }
  }
  std::vector<std::string> connections;
  std::vector<std::string> initials;
  std::vector<GeneratedConstant> inputConstants;
  for (std::size_t i = 0; i < unit.inputs.size(); ++i) {
    const UnitItem& item = unit.inputs[i];
    if (item.selected && item.selectable && i < unit.inputInfo.size()) {
      const std::string name = names.Next(unit.inputInfo[i].name);
      // A selected input's constant takes its initial value, while its connection is replaced by
      // the name; the initial values line is unchanged.
      inputConstants.push_back({name, item.initial, &unit.inputInfo[i]});
      connections.push_back(name);
    } else {
      connections.push_back(item.value);
    }
    initials.push_back(item.initial);
  }
  AddConstants(out, "*|*           PARAMETERS       ", parameterConstants);
  AddConstants(out, "*|*             INPUTS         ", inputConstants);

  out.push_back(unit.unitLine);
  if (unit.parameterCount > 0) {
    // The count written is parameterCount, not the number of items listed.
    out.push_back("PARAMETERS " + RightAligned(static_cast<std::size_t>(unit.parameterCount), 2));
    AddItemLines(out, parameters);
  }
  if (unit.inputCount > 0) {
    const std::size_t count = connections.size();
    // More than ten inputs split into two INPUTS statements: 13 inputs give "INPUTS 10" with 10
    // connections and 10 initials, then "INPUTS  3" with 3 of each.
    const std::size_t first = count > 10 ? 10 : count;
    out.push_back("INPUTS " + RightAligned(count > 10 ? 10 : static_cast<std::size_t>(unit.inputCount), 2));
    out.push_back(Joined(connections, 0, first));
    out.push_back(Joined(initials, 0, first));
    if (count > 10) {
      out.push_back("INPUTS " + RightAligned(count - 10, 2));
      out.push_back(Joined(connections, 10, count));
      out.push_back(Joined(initials, 10, count));
    }
  }
  if (unit.derivativeCount > 0) {
    out.push_back("DERIVATIVES " + RightAligned(static_cast<std::size_t>(unit.derivativeCount), 2));
    AddItemLines(out, unit.derivatives);
  }
  if (!unit.trailingLine.empty()) out.push_back(unit.trailingLine);
}

}  // namespace

std::vector<std::string> SimulationCard(std::string_view engineDir) {
  // The engine directory's Month1.dat and Length.dat paths are placed in the choice directives for
  // MONTH and LENGTH.
  const std::string month = JoinPath(engineDir, "Month1.dat");
  const std::string length = JoinPath(engineDir, "Length.dat");
  // "EQUATIONS 8" counts MONTH, DAY1, DAY, STEP, LENGTH, START, STOP and PLOTS; the SIMULATION
  // line uses START, STOP and STEP from them.
  return {
      "*|*",
      "*|*              ***** Simulation Parameters *****",
      "*|*",
      "EQUATIONS 8",
      "MONTH=0",
      "*|<Month of the simulation                   |" + month + "|1|2|0",
      "DAY1=  1.0000E+0000",
      "*|Day of Month for Simulation Start          |||0|1|1|31|0",
      "DAY=MONTH/24+DAY1",
      "STEP=  1.0000E+0000",
      "*|Timestep for Simulation                    |h|h|0|1|0.01|1.00|0",
      "LENGTH=  2.8000E+0001",
      "*|<Length of Simulation                      |" + length + "|2|1|0",
      "START=24*(DAY-1)+1",
      "STOP=START+LENGTH*24-1",
      "PLOTS=INT(((STOP-START)/168.0)+0.5)",
      "*|*",
      "SIMULATION START STOP STEP",
  };
}

std::string FormDeckName(std::string_view deckName) { return DeckBase(deckName) + ".PNR"; }

GenerateResult GenerateFormDeck(const DeckModel& model, const GenerateOptions& options) {
  GenerateResult result;
  std::vector<std::string>& out = result.lines;
  out.emplace_back("*PANORA");
  out.insert(out.end(), model.assigns.begin(), model.assigns.end());
  if (options.header) {
    // The header file is found in any letter case. A missing file gives error 2 and an unreadable
    // one error 5; the deck is still generated without a header.
    const std::optional<std::string> found = FindPathAnyCase(options.headerFile);
    const std::optional<std::vector<std::string>> header = found ? ReadTextLines(*found) : std::nullopt;
    if (header) {
      out.emplace_back("*|*");
      // Each header line becomes a comment and is cut to 255 characters.
      for (const std::string& line : *header) out.push_back(CutText("*|*" + line));
      out.emplace_back("*|*");
    } else {
      result.notices.push_back(Notice{
          "Error " + std::to_string(found ? 5 : 2) + " while reading file " + options.headerFile, kNoticeError, true});
    }
  }
  if (options.simulationCard) {
    const std::vector<std::string> card = SimulationCard(options.engineDir);
    out.insert(out.end(), card.begin(), card.end());
  } else if (!model.simulationLine.empty()) {
    out.push_back(model.simulationLine);
  }
  out.insert(out.end(), model.text.begin(), model.text.end());

  NameCounter names;
  // The deck's constant names are registered first, so a generated name repeating one is numbered:
  // with a deck constant A, a generated A becomes A2.
  for (const Constant& constant : model.constants) names.Next(constant.baseName);
  for (const UnitRecord& unit : model.units) AddUnit(out, unit, names);
  out.emplace_back("END");
  return result;
}

WriteResult WriteFormDeck(const DeckModel& model, const GenerateOptions& options, std::string_view target) {
  GenerateResult generated = GenerateFormDeck(model, options);
  WriteResult result;
  result.notices = std::move(generated.notices);
  // Header notices come first; written is set only when the save reports no error.
  if (auto error = SaveFileAtomically(target, JoinLinesCrLf(generated.lines))) {
    result.notices.push_back(Notice{*error, kNoticeError, true});
  } else {
    result.written = true;
  }
  return result;
}

}  // namespace velmoran::decktools
