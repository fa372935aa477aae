#include "core/help/TopicHelp.h"

#include "core/common/DeckBase.h"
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
// one more character. Only the line is searched. The number must end there:
// topic 1 is not the start of topic 12.
bool MarkerLineMatches(std::string_view text, std::size_t pos, std::size_t end, std::string_view key) {
  const std::string_view line = text.substr(0, end);
  for (std::size_t eq = line.find('=', pos); eq != std::string_view::npos; eq = line.find('=', eq + 1)) {
    const std::size_t keyStart = eq + 2;
    const std::size_t keyEnd = keyStart + key.size();
    if (keyEnd > end || line.substr(keyStart, key.size()) != key) continue;
    if (keyEnd == end || line[keyEnd] < '0' || line[keyEnd] > '9') return true;
  }
  return false;
}

}  // namespace

std::string TopicHelpFileName(std::string_view formDeck) { return DeckBase(formDeck) + ".HLP"; }

std::optional<std::string> FindTopicText(std::string_view buffer, long topic) {
  const std::string key = std::to_string(topic);
  // Each line is looked at once: a later marker on a line that did not match
  // sees only part of what the first one saw, so the search goes on after
  // the line's end. That keeps a file of many markers linear.
  for (std::size_t marker = buffer.find(kTopicMarker); marker != std::string_view::npos;
       marker = buffer.find(kTopicMarker, LineEnd(buffer, marker))) {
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
  if (!FileFound(helpFile)) return {"File " + std::string(helpFile) + " was not found.", true, {}};
  const FileRead read = ReadFileChecked(helpFile);
  if (!read) return {kHelpReadError, true, read.notice.text};
  const std::optional<std::string>& bytes = read.bytes;
  if (topic == 0) return {kNoHelpForEntry, false, {}};
  const auto raw = FindTopicText(*bytes, topic);
  if (!raw) return {kNoHelpForTopic, false, {}};
  return {ReflowTopicText(*raw), false, {}};
}

TopicHelp TopicHelpForDeck(std::string_view formDeck, long topic) {
  const std::string name = TopicHelpFileName(formDeck);
  return TopicHelpFromFile(FindPathAnyCase(name).value_or(name), topic);
}

}  // namespace velmoran
