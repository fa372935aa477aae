// deck constants | makeform
#include <QCoreApplication>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Verbs.h"
#include "core/common/Files.h"
#include "core/common/Messages.h"
#include "core/decktools/DeckConstants.h"
#include "core/decktools/FormDeckGenerator.h"
#include "core/decktools/MakeDeck.h"
#include "core/shell/DefaultsFile.h"
#include "core/shell/ShellMessages.h"
#include "platform/QtText.h"

namespace velmoran::cli {
namespace {

// The settings beside the program, when it has readable ones.
std::optional<Settings> ProgramSettings(std::string& programDir) {
  // Qt needs an application object for applicationDirPath. The static initialiser runs once and
  // makes one only when none exists yet. argc and argv are static because the object keeps
  // referring to them for its whole life.
  static int argc = 1;
  static char name[] = "velmoran-cli";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
  (void)app;
  // programDir is filled even when the settings cannot be read, since EngineFolder falls back to
  // it.
  programDir = FromQ(QCoreApplication::applicationDirPath());
  return ReadDefaultsFile(programDir).settings;
}

// The engine folder: the settings' one when it exists, else the program's.
std::string EngineFolder() {
  std::string programDir;
  const std::optional<Settings> settings = ProgramSettings(programDir);
  // A settings engine folder that is empty or does not exist falls back to the program folder.
  if (settings && !settings->Paths.EngineDir.empty() && FolderExists(settings->Paths.EngineDir))
    return settings->Paths.EngineDir;
  return programDir;
}

// One --unit with the positions chosen after it.
struct UnitChoice {
  int unit = 0;
  std::vector<int> params;
  std::vector<int> inputs;
};

// Splits a comma list into integers, each item wholly a number: "3,7" gives {3, 7}. "3x" (only 1
// of 2 characters used) or an empty item between two commas is a usage fault. Signs and ranges are
// not checked here.
std::vector<int> Positions(const std::string& text) {
  std::vector<int> out;
  std::istringstream in(text);
  for (std::string item; std::getline(in, item, ',');) {
    std::size_t used = 0;
    int value = 0;
    // stoi throws when there are no digits or the value overflows int; both set used to 0 and so
    // end in the same usage fault.
    try {
      value = std::stoi(item, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    if (used == 0 || used != item.size()) throw UsageFault("not a list of positions: " + text);
    out.push_back(value);
  }
  return out;
}

// Filled while the makeform options parse: units grows with each --unit, and later --params and
// --inputs append to its last entry.
struct MakeFormOptions {
  std::string deck;
  std::string out;
  std::string info;
  bool header = false;
  bool card = false;
  std::vector<UnitChoice> units;
};

// Returns a list of the most recent --unit, so a --params or --inputs before any --unit is a usage
// fault.
std::vector<int>& CurrentList(MakeFormOptions& o, bool inputs, const char* option) {
  if (o.units.empty()) throw UsageFault(std::string(option) + " needs a --unit before it");
  return inputs ? o.units.back().inputs : o.units.back().params;
}

// Reads the deck against the type information, marks the chosen positions of each unit, then
// writes the form deck. The exit is the worst reported notice, or an error when the deck did not
// open or nothing was written.
int MakeForm(VerbContext& c, MakeFormOptions& o) {
  const std::string engine = EngineFolder();
  const std::string info = o.info.empty() ? JoinPath(engine, "INFO") : o.info;
  decktools::MakeDeckResult read = decktools::MakeDeck(o.deck, info);
  int status = kExitOk;
  // Read notices are reported even when the deck did not open; std::max keeps the worst exit code.
  for (const Notice& notice : read.notices) status = std::max(status, c.Report(notice));
  if (!read.opened) return kExitError;

  for (const UnitChoice& choice : o.units) {
    decktools::UnitRecord* unit = nullptr;
    // When two expanded units share a number the loop keeps overwriting, so the last one is
    // chosen.
    for (decktools::UnitRecord& candidate : read.model.units)
      if (candidate.unitNumber == choice.unit) unit = &candidate;
    if (!unit) {
      c.err << "no expanded unit " << choice.unit << " in " << o.deck << '\n';
      return kExitUsage;
    }
    // Parameters are selected before inputs. The first position SelectItems hands back as refused
    // ends the command with a usage exit, before anything is written.
    for (bool inputs : {false, true}) {
      for (int refused : decktools::SelectItems(*unit, inputs, inputs ? choice.inputs : choice.params)) {
        c.err << (inputs ? "input " : "parameter ") << refused << " of unit " << choice.unit
              << " cannot become a form input\n";
        return kExitUsage;
      }
    }
  }

  decktools::GenerateOptions options;
  options.header = o.header;
  options.simulationCard = o.card;
  options.engineDir = engine;
  // The header file always comes from the engine folder, whatever --info names.
  options.headerFile = JoinPath(engine, "Header.txt");
  const decktools::WriteResult written = decktools::WriteFormDeck(read.model, options, o.out);
  for (const Notice& notice : written.notices) status = std::max(status, c.Report(notice));
  return written.written ? status : kExitError;
}

// Units come from the program's settings, or 1 when none can be read. An unreadable deck is an
// error. A deck for which ScanDeckConstants gives no list prints nothing and succeeds.
const VerbRegistration constants{
    {"deck", "constants", "Lists the named constants of a deck's CONSTANTS blocks", [](CLI::App& cmd) -> VerbBody {
       auto deck = std::make_shared<std::string>();
       cmd.add_option("DECK", *deck, "the deck file")->required();
       return [deck](VerbContext& c) {
         std::string programDir;
         const std::optional<Settings> settings = ProgramSettings(programDir);
         const int units = settings ? settings->General.Units : 1;
         // Checked first so an unreadable deck is reported as such rather than looking like a deck
         // with no constants.
         if (!ReadFileBytes(*deck)) return c.Report(CannotOpenFileNotice(*deck));
         const std::optional<DeckConstantList> list = ScanDeckConstants(*deck, units);
         if (!list) return kExitOk;
         for (const DeckConstant& k : *list)
           c.out << k.name << '\t' << k.value << '\t' << k.unitLabel << '\t' << k.description << '\t' << k.unit << '\n';
         return kExitOk;
       };
     }}};

const VerbRegistration makeform{
    {"deck", "makeform",
     "Writes the form deck of a plain deck: --unit N then --params I,J and --inputs K (1-based positions) "
     "choose the form inputs of unit N",
     [](CLI::App& cmd) -> VerbBody {
       // The options live in a shared object because both the parse callbacks and the returned
       // body use them after this lambda returns.
       auto o = std::make_shared<MakeFormOptions>();
       cmd.add_option("DECK", o->deck, "the plain deck")->required();
       cmd.add_option("--out", o->out, "the form deck to write")->required();
       cmd.add_option("--info", o->info, "the type information folder (default: the engine folder's INFO)");
       cmd.add_flag("--header", o->header, "put the engine folder's Header.txt at the top");
       cmd.add_flag("--simulation-card", o->card, "write the simulation card in place of the SIMULATION line");
       // Each --params and --inputs belongs to the --unit before it, so they
       // are taken in command-line order.
       cmd.add_option_function<int>(
              "--unit",
              [o](const int& unit) {
                // trigger_on_parse runs each callback as its option is met. That is what lets a
                // --params attach to the --unit before it; TakeAll keeps every occurrence.
                o->units.push_back(UnitChoice{unit, {}, {}});
              },
              "the number in a UNIT statement")
           ->trigger_on_parse()
           ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
       cmd.add_option_function<std::string>(
              "--params",
              [o](const std::string& list) {
                // "--unit 3 --params 1,2" appends 1 and 2 to unit 3's parameter list; a second
                // --params for the same unit adds to that list.
                for (int p : Positions(list)) CurrentList(*o, false, "--params").push_back(p);
              },
              "positions in the unit's parameter list, as I,J")
           ->trigger_on_parse()
           ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
       cmd.add_option_function<std::string>(
              "--inputs",
              [o](const std::string& list) {
                for (int p : Positions(list)) CurrentList(*o, true, "--inputs").push_back(p);
              },
              "positions in the unit's input list, as K,L")
           ->trigger_on_parse()
           ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
       return [o](VerbContext& c) { return MakeForm(c, *o); };
     }}};

}  // namespace
}  // namespace velmoran::cli
