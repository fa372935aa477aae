// deck companions
#include <ostream>

#include "cli/Verbs.h"
#include "core/shell/DeckFiles.h"

namespace velmoran::cli {
namespace {

int Companions(VerbContext& c) {
  const DeckCompanions found = FindDeckCompanions(c.args[0]);
  c.out << "base=" << found.base << '\n'
        << "lst=" << found.listing << '\n'
        << "plt=" << found.plot << '\n'
        << "tbl=" << found.table << '\n'
        << "diagram=" << found.diagram << '\n';
  for (const std::string& out : found.outputs) c.out << "out=" << out << '\n';
  return kExitOk;
}

const Registration companions{{"deck", "companions", "DECK", 1, 1, Companions}};

}  // namespace
}  // namespace velmoran::cli
