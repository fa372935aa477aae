/*
 * Picks the deck name out of the engine's arguments. Switches are dropped and the remaining words
 * are joined with single blanks; once the joined text is wrapped in quotes, the quotes are
 * stripped and any later word goes to unexpected.
 */
#include "CommandLine.h"

#include "Text.h"

namespace velmoran::engine {

bool IsSwitch(std::string_view argument) {
  const std::string upper = Upper(argument);
  return upper == "/N" || upper == "/ZTX" || upper == "/NZTX";
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  std::vector<std::string> words;
  for (const std::string& argument : arguments) {
    if (!IsSwitch(argument)) words.push_back(argument);
  }
  CommandLine result;
  std::string name;
  bool closed = false;  // a quoted name has ended
  for (const std::string& word : words) {
    if (closed) {
      result.unexpected.push_back(word);
      continue;
    }
    name += (name.empty() ? "" : " ") + word;
    // A lone quote is too short to close a name. For example, the words "My and Deck.dck" join to
    // "My Deck.dck" and give My Deck.dck.
    closed = name.size() >= 2 && name.front() == '"' && name.back() == '"';
  }
  if (closed) name = name.substr(1, name.size() - 2);
  if (!name.empty()) result.deck = name;
  return result;
}

}  // namespace velmoran::engine
