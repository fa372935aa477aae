// The stand-in engine: SOLVIK.exe deck [/N] [/ZTX] [/NZTX]
// Writes base.LST, base.PLT and base.OUT (or the assigned table files) beside
// the deck; exit code 0, 1 after any error, 2 for a call without a deck.

#include <fstream>
#include <iostream>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Listing.h"
#include "Paths.h"
#include "Run.h"

using namespace velmoran::engine;

int main(int argc, char** argv) {
  const CommandLine command = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!command.deck) {
    std::cerr << kEngineName << "\nusage: SOLVIK.exe deck-file [/N] [/ZTX] [/NZTX]\n";
    return 2;
  }
  const std::string& deckPath = *command.deck;

  Messages messages;
  for (const std::string& extra : command.unexpected) messages.Error(0, "unexpected argument " + extra);
  const std::string base = velmoran::DeckBase(deckPath);
  if (!HasFileName(base)) messages.Error(0, "the deck name " + deckPath + " gives no base name for the run's files");
  RunResult result;
  // A deck too large for the memory ends in a listing that says so, not in a
  // signal; what the run had built is freed by then.
  try {
    if (messages.ErrorCount() == 0) result = RunDeck(deckPath, messages);
  } catch (const std::bad_alloc&) {
    result = RunResult{};
    messages.Error(0, "the deck is too large: the engine ran out of memory");
  } catch (const std::exception& e) {
    result = RunResult{};
    messages.Error(0, std::string("the deck could not be run: ") + e.what());
  }

  const std::string listingPath = base + ".LST";
  bool listed = false;
  if (!HasFileName(deckPath) || !HasFileName(base)) {
    std::cerr << "SOLVIK: " << deckPath << " gives no base name; no listing written\n";
  } else if (SameFile(listingPath, deckPath)) {
    std::cerr << "SOLVIK: the listing " << listingPath << " would replace the deck; not written\n";
  } else {
    std::ofstream listing(listingPath, std::ios::binary | std::ios::trunc);
    listing << ListingText(deckPath, result, messages);
    listing.close();
    listed = !listing.fail();
    if (!listed) std::cerr << "SOLVIK: cannot write the listing " << listingPath << '\n';
  }

  const int errors = messages.ErrorCount();
  if (errors == 0 && listed) return 0;
  if (errors > 0) {
    std::cerr << "SOLVIK: " << errors << " error(s) in " << deckPath;
    if (listed) std::cerr << ", see " << listingPath;
    std::cerr << '\n';
    for (const Message& m : messages.All()) {
      if (!m.error || listed) continue;
      std::cerr << "  " << (m.line > 0 ? "line " + std::to_string(m.line) + ": " : std::string()) << m.text << '\n';
    }
  }
  return 1;
}
