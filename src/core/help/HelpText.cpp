/*
 * Decides how a help file for an index entry is shown. A file whose bytes start with "?_" goes to
 * the desktop's help viewer. One above kMaxHelpText bytes is refused with a notice. Any other file
 * is reflowed into paragraphs for the dialog.
 */
#include "core/help/HelpText.h"

#include "core/common/Files.h"
#include "core/help/TextLines.h"

namespace velmoran {

namespace {

Notice TooLargeNotice(std::uintmax_t size) {
  return Notice{
      "This file contains " + std::to_string(size) + " characters.  The maximum is 60000 characters.  Sorry...",
      kNoticeError, true};
}

}  // namespace

std::string ReflowHelpText(std::string_view bytes) {
  std::string out;
  bool lineOpen = false;  // the last output line holds text
  bool afterFullStop = false;
  for (std::string line : SplitAnyLineEnds(bytes)) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (line.empty()) {
      // An empty line after text closes that line and adds an empty one, so "a", "", "b" gives
      // "a\n\nb".
      if (lineOpen) out += '\n';
      out += '\n';
      lineOpen = false;
      continue;
    }
    if (lineOpen) {
      if (line.front() == ' ')
        out += '\n';
      else
        out += afterFullStop ? "  " : " ";
    }
    out += line;
    lineOpen = true;
    afterFullStop = line.back() == '.';
  }
  out = TrimLineEnds(out);
  if (out.size() > kMaxHelpText) out.resize(kMaxHelpText);
  return out;
}

HelpText HelpTextFromBytes(std::string_view bytes) {
  // The "?_" test comes before the size test, so a large file for the help viewer is still opened
  // there.
  if (bytes.substr(0, 2) == "?_") return {HelpTextKind::SystemHelp, {}, true, std::nullopt};
  if (bytes.size() > kMaxHelpText) return {HelpTextKind::TooLarge, {}, true, TooLargeNotice(bytes.size())};
  return {HelpTextKind::Text, ReflowHelpText(bytes), true, std::nullopt};
}

HelpText ReadHelpText(std::string_view path) {
  // A file above the limit is refused by its size, without reading it.
  const FileRead read = ReadFileChecked(path, kMaxHelpText);
  if (read) return HelpTextFromBytes(*read.bytes);
  if (read.tooLarge) {
    // For a file too large to read, only the first two characters of its first line are checked
    // for the viewer marker.
    HelpText help = HelpTextFromBytes(ReadFirstLine(path).substr(0, 2));
    if (help.Kind == HelpTextKind::SystemHelp) return help;
    return {HelpTextKind::TooLarge, {}, true, TooLargeNotice(read.size)};
  }
  // An unreadable file shows the not-available text with Available false and the reader's notice.
  return {HelpTextKind::Text, kNoHelpForSubject, false, read.notice};
}

}  // namespace velmoran
