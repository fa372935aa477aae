#include "core/help/TopicHelp.h"

#include "core/common/Files.h"
#include "core/help/TextLines.h"

namespace velmoran {

namespace {

constexpr std::string_view kTopicMarker = ".TOPIC";

// The end of the line that holds pos (the position of its line end).
std::size_t LineEnd(std::string_view text, std::size_t pos) {
  const std::size_t end = text.find_first_of("\r\n", pos);
  return end == std::string_view::npos ? text.size() : end;
}

// The position after the line end at pos.
std::size_t AfterLineEnd(std::string_view text, std::size_t pos) {
  if (pos < text.size() && text[pos] == '\r') ++pos;
  if (pos < text.size() && text[pos] == '\n') ++pos;
  return pos;
}

// True when the marker line from pos to end names the key after an "=" and
// one more character.
bool MarkerLineMatches(std::string_view text, std::size_t pos, std::size_t end, std::string_view key) {
  for (std::size_t eq = text.find('=', pos); eq < end; eq = text.find('=', eq + 1)) {
    const std::size_t keyStart = eq + 2;
    if (keyStart + key.size() <= end && text.substr(keyStart, key.size()) == key) return true;
  }
  return false;
}

}  // namespace

std::string TopicHelpFileName(std::string_view formDeck) {
  return std::string(formDeck.substr(0, formDeck.find('.'))) + ".HLP";
}

std::optional<std::string> FindTopicText(std::string_view buffer, long topic) {
  const std::string key = std::to_string(topic);
  for (std::size_t marker = buffer.find(kTopicMarker); marker != std::string_view::npos;
       marker = buffer.find(kTopicMarker, marker + kTopicMarker.size())) {
    // Only the marker's own line may name the topic: an "=" in the text of a
    // topic is no marker.
    const std::size_t end = LineEnd(buffer, marker);
    if (!MarkerLineMatches(buffer, marker + kTopicMarker.size(), end, key)) continue;
    const std::size_t start = AfterLineEnd(buffer, end);
    const std::size_t next = buffer.find(kTopicMarker, start);
    return std::string(buffer.substr(start, next == std::string_view::npos ? std::string_view::npos : next - start));
  }
  return std::nullopt;
}

std::string ReflowTopicText(std::string_view raw) {
  const std::vector<std::string> lines = SplitAnyLineEnds(raw);
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (i > 0) {
      const bool keepBreak = line.empty() || line.front() == ' ' || lines[i - 1].empty();
      out += keepBreak ? '\n' : ' ';
    }
    out += line;
  }
  return TrimLineEnds(out);
}

TopicHelp TopicHelpFromFile(std::string_view helpFile, long topic) {
  if (!FileFound(helpFile)) return {"File " + std::string(helpFile) + " was not found.", true};
  const auto bytes = ReadFileBytes(helpFile);
  if (!bytes) return {kHelpReadError, true};
  if (topic == 0) return {kNoHelpForEntry, false};
  const auto raw = FindTopicText(*bytes, topic);
  if (!raw) return {kNoHelpForTopic, false};
  return {ReflowTopicText(*raw), false};
}

TopicHelp TopicHelpForDeck(std::string_view formDeck, long topic) {
  const std::string name = TopicHelpFileName(formDeck);
  return TopicHelpFromFile(FindPathAnyCase(name).value_or(name), topic);
}

}  // namespace velmoran
