#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmoran {

// What the topic help shows when there is nothing to show.
inline constexpr const char* kNoHelpForEntry = "Help is not available for this entry.";
inline constexpr const char* kNoHelpForTopic = "Help is not available for this topic";
inline constexpr const char* kHelpReadError = "IO error";

// The topic help file of a form deck: its name up to the first full stop,
// followed by ".HLP".
std::string TopicHelpFileName(std::string_view formDeck);

// The raw text of a topic: after the line of the first ".TOPIC" marker whose
// "=", one character and the topic number (compared as a prefix, so topic 1
// also matches a marker of topic 12) agree, up to the next marker.
std::optional<std::string> FindTopicText(std::string_view buffer, long topic);

// Lines of a topic flow into paragraphs: a line that is empty, begins with a
// blank or follows an empty line starts on a new line; other lines join the
// previous one with one blank. Lines may end with CR LF, LF or CR.
std::string ReflowTopicText(std::string_view raw);

// What the topic help dialog shows.
struct TopicHelp {
  std::string Text;
  bool FileError = false;  // the help file is missing or unreadable
  std::string Cause;       // why an unreadable file was not read
};

// The topic of a help file given by name.
TopicHelp TopicHelpFromFile(std::string_view helpFile, long topic);

// The topic of a form deck's help file, matched in any letter case.
TopicHelp TopicHelpForDeck(std::string_view formDeck, long topic);

}  // namespace velmoran
