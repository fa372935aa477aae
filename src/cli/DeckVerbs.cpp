// deck companions
#include <memory>
#include <ostream>

#include "cli/Verbs.h"
#include "core/shell/DeckFiles.h"

namespace velmoran::cli {
namespace {

const VerbRegistration companions{
    {"deck", "companions", "Lists the base of a deck and the run files found beside it", [](CLI::App& cmd) -> VerbBody {
       auto deck = std::make_shared<std::string>();
       cmd.add_option("DECK", *deck, "the deck file")->required();
       return [deck](VerbContext& c) {
         const DeckCompanions found = FindDeckCompanions(*deck);
         c.out << "base=" << found.base << '\n'
               << "lst=" << found.listing << '\n'
               << "plt=" << found.plot << '\n'
               << "tbl=" << found.table << '\n'
               << "diagram=" << found.diagram << '\n';
         for (const std::string& out : found.outputs) c.out << "out=" << out << '\n';
         return kExitOk;
       };
     }}};

}  // namespace
}  // namespace velmoran::cli
