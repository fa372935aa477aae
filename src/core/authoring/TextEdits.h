#pragma once

// The edits of the simple-text, picture, group and background dialogs.

#include <optional>
#include <string>

#include "core/authoring/SourceLines.h"

namespace velmoran::authoring {

// The level-1 text attributes in force at a line.
struct TextState {
  std::string font = "Arial";
  std::string size = "10";
  std::string style = "NONE";
  std::string colour = "Black";
  std::string align = "Left";

  bool operator==(const TextState&) const = default;
};

// Scans lines 0 to caretLine (upper-cased) for the level-1 directives.
TextState ScanTextState(const SourceLines& lines, int caretLine);

// Inserts, before the caret line, the directives whose setting differs from
// the current state (font and size, style, colour, alignment) and the text
// line "*|*" + text.
void WriteSimpleText(SourceLines& lines, int caretLine, const TextState& current, const TextState& chosen,
                     const std::string& text);

// Inserts "*|<PICTURE> file justification" before the caret line; an empty
// justification is "Left".
void WritePicture(SourceLines& lines, int caretLine, const std::string& file, const std::string& justification);

// The name a picture directive can give a file: the form reads the name only
// to its first blank. A name with a blank becomes the name relative to the
// deck's folder when the picture lies there or below it and that name has
// none; otherwise there is no name the form can read.
std::optional<std::string> PictureFileName(const std::string& file, const std::string& deckFolder);

// Encloses lines firstLine to lastLine (0-based) in a group: "*|[name | descriptor"
// before the first, "*|]" after the last.
void WriteGroup(SourceLines& lines, int firstLine, int lastLine, const std::string& name,
                const std::string& descriptor);

// The form's background directive: its line index and colour text, or
// nothing when the Source has none.
struct Background {
  int line = -1;
  std::string colour = "WHITE";
};
Background FindBackground(const SourceLines& lines);

// "RGB(r,g,b)"
std::string RgbText(int red, int green, int blue);

// Replaces the background line, or inserts one as the second line.
void WriteBackground(SourceLines& lines, const Background& found, const std::string& colour);

}  // namespace velmoran::authoring
