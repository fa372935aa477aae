#pragma once

// Readers for the fields of form-deck directives and of the deck lines they
// are bound to. Each reads one field's text and says when it is not valid.

#include <optional>
#include <string>
#include <string_view>

#include "core/formdeck/FormModel.h"

namespace velmoran {

// One of the 14 colour names or "RGB(r,g,b)", blanks around it allowed, any
// case; nothing when it is neither.
std::optional<Colour> ReadColour(std::string_view text);

// A decimal integer with an optional sign and blanks around it.
std::optional<int> ReadInteger(std::string_view text);

// A tab length: a number with an optional unit (CM, IN, or pixels); DEF gives
// -1. Rounded to whole pixels; nothing when there is no number.
std::optional<int> ReadTabLength(std::string_view text);

// The items of a FONT argument (already upper-cased and trimmed).
struct FontItems {
  std::optional<std::string> name;
  std::optional<int> size;
  std::optional<Colour> colour;
};
FontItems ReadFontItems(std::string_view argument);

// The STYLE words found anywhere in the upper-cased argument; NONE clears.
FontStyle ReadStyleWords(std::string_view argument);

// LEFT, RIGHT or CENTER in the upper-cased argument; left otherwise.
TextAlign ReadAlignWord(std::string_view argument);

// The display format set by a numeric input's maximum field: exponent form
// with 4 digits when it holds an "E", else fixed with the decimals it shows.
NumberFormat FormatFromMaximum(std::string_view field);

// The application-link field of an input; nothing when the field does not
// begin with APPLINK.
std::optional<AppLink> ReadAppLinkField(std::string_view field);

// The shape of a deck line: name "=" value, or ASSIGN file unit.
BoundLine ReadBoundLine(std::string_view text, int number);

// The argument of a PICTURE or APPLINK directive: a quoted text or a file
// name, then the options (in their own case).
struct PictureArgument {
  bool isText = false;
  std::string textOrFile;
  std::string options;
};
// Nothing when a quoted text has no closing quote.
std::optional<PictureArgument> ReadPictureArgument(std::string_view argument);

// The alignment and, for application links, the target from the options.
struct PictureOptions {
  TextAlign align = TextAlign::kCenter;
  std::string target;
};
PictureOptions ReadPictureOptions(std::string_view options, bool appLink);

}  // namespace velmoran
