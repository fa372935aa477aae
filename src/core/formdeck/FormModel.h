#pragma once

// The form model: what the parse pass builds from a form deck, in deck order.
// It carries every value, text and setting the form's controls, the layout and
// the deck writer need; it holds no widgets and no pixel positions (those come
// from LayoutForm, FormLayout.h).
//
// Walking a form: for (const FormItem& item : deck.items), switch on item.kind
// and read the kind's data with item.As<T>() (the table below). Items inside a
// section name it in item.section; the fonts and tab stops in force when the
// item was read are deck.styles[item.style]. After a complete parse the check
// boxes and radio buttons hold their first states and the sections and blocks
// their visibility (FormStates.h changes both later); every name a block item
// uses is resolved to its box's item index.
//
//   kind                      data              line matched by the writer
//   0 kTextLine               TextLine          the directive's own line
//   1 kNumericInput           NumericInput      the line above the directive
//   2 kDropDown               DropDownInput     the line above the directive
//   3 kFileInput              FileInput         the line above the directive
//   4 kPicture                Picture           the directive's own line
//   5 kSection                Box               the directive's own line
//   6 kCheckBoxBlock          Box (choices)     the directive's own line
//   7 kRadioBlock             Box (choices)     the directive's own line
//   8 kAppLinkPicture         Picture           the directive's own line

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/common/Notice.h"
#include "core/common/NumberFormat.h"

namespace velmoran {

// The error code of a failed parse (0 when the parse succeeded).
inline constexpr int kParseErrorCode = 100;

// A tab stop below 0 is "not set"; -999 is the value before any TAB directive.
inline constexpr int kTabNotSet = -999;
inline constexpr int kTabDefault = -1;

struct Colour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  bool operator==(const Colour&) const = default;
};

enum class TextAlign { kLeft, kRight, kCenter };

struct FontStyle {
  bool bold = false;
  bool italic = false;
  bool underline = false;

  bool operator==(const FontStyle&) const = default;
};

// One of the three text levels: 1 text lines and box captions, 2 descriptions,
// inputs, lists, check boxes and radio buttons, 3 unit texts.
struct TextLevel {
  std::string fontName = "Arial";  // as written in a FONT directive: upper case
  int size = 10;
  FontStyle style;
  Colour colour;
  TextAlign align = TextAlign::kLeft;

  bool operator==(const TextLevel&) const = default;
};

// The fonts and tab stops in force at some point of the deck.
struct FormStyle {
  std::array<TextLevel, 3> levels = DefaultLevels();  // levels[0] is level 1
  std::array<int, 4> tabs{0, kTabNotSet, kTabNotSet, kTabNotSet};

  const TextLevel& Level(int level) const { return levels[static_cast<std::size_t>(level - 1)]; }
  static std::array<TextLevel, 3> DefaultLevels();

  bool operator==(const FormStyle&) const = default;
};

// The deck line a value directive edits.
struct BoundLine {
  enum class Shape { kNone, kNameValue, kAssign };

  Shape shape = Shape::kNone;
  std::string text;  // the deck line as read (hidden marker removed)
  int number = 0;    // its line number (0: no deck line read yet)
  // kNameValue: the text before the first "=" exactly as it stands (blanks
  // included), and the text after it with blanks trimmed.
  std::string name;
  std::string value;
  // kAssign: the file (without its quotes), whether it was quoted, the unit.
  std::string file;
  bool quoted = false;
  int unit = 0;
};

// The application-link field of an input: a button beside the unit text.
struct AppLink {
  int kind = 0;        // 1 to 4; 0 for any other kind character (then bitmap names the face)
  std::string bitmap;  // the button face named in the field, or ""
  std::string target;  // what the button starts; shown as its hint
};

struct TextLine {
  std::string caption;
  bool hasField = false;
  std::string fieldText;
  std::string helpField;   // the help-number field after a second "|", as written ("" for none)
  int fieldMaxLength = 0;  // twice the text read; 0 means no limit
};

struct NumericInput {
  std::string description;
  std::array<std::string, 2> units;  // primary (SI) and secondary unit text
  double offset = 0;                 // secondary = (primary + offset) * factor
  double factor = 1;
  double minimum = 0;  // in primary units
  double maximum = 0;
  std::string minimumText;  // the fields as written
  std::string maximumText;
  NumberFormat format;          // display format, from the maximum field
  int fieldWidth = 0;           // characters of the maximum field
  std::string valueText;        // the bound line's value as written
  std::optional<double> value;  // in primary units; nothing when valueText is no number
  // The text was typed since the value was read; an input nobody typed into
  // is written back with its exact value, not the rounded text it shows.
  bool typed = false;
  std::optional<AppLink> link;
};

// One data file of drop-down inputs; shared by every input naming it.
struct DataFile {
  std::string name;                               // as written in the directive
  std::vector<std::vector<std::string>> entries;  // fields of each entry, trimmed

  // The text of a 1-based column of an entry; "" when either is out of range.
  const std::string& Field(int entry, int column) const;
};

struct DropDownInput {
  std::string description;
  int dataFile = -1;      // index into FormDeck::dataFiles
  int displayColumn = 0;  // below 1: a linked input, showing nothing (Linked())
  int valueColumn = 0;
  std::string deckValue;  // the bound value (the file of an ASSIGN line)
  int selected = -1;      // the entry whose value column holds deckValue, or -1
  std::optional<AppLink> link;

  bool Linked() const { return displayColumn < 1; }
};

struct FileInput {
  std::string description;
  std::string file;  // from the bound ASSIGN line, without quotes
  bool quoted = false;
  int unit = 0;
  int option = 0;  // the integer after the description
};

struct Picture {
  bool isText = false;
  std::string text;  // isText: the quoted text drawn as the picture
  std::string file;  // otherwise: the bitmap file as written
  std::string path;  // and where it was found
  int width = 0;     // bitmap size in pixels (text pictures: 0, sized by the layout)
  int height = 0;
  TextAlign align = TextAlign::kCenter;
  int linkKind = 0;    // 0 plain picture, 1 to 4 application link
  std::string target;  // link target, shown as the hint
};

// A section name an item switches; show is false for names written with "_".
struct BoxName {
  std::string name;  // without the "_"
  bool show = true;
  int box = -1;  // the section or block item it names (set when the whole deck is read)
};

// A check box or radio button of a block.
struct Choice {
  std::string caption;
  std::vector<BoxName> names;
  bool checked = false;  // check box checked, or radio button selected
};

// A section or a check-box or radio-button block: a captioned box.
struct Box {
  std::string name;  // compared upper-cased
  std::string caption;
  std::optional<Colour> colour;  // own box colour; else the form's
  bool readVisible = true;       // false when the open line carried the hidden marker
  // Shown now (changed by ShowBox). The deck writer marks every line of a box
  // that is not visible, so that the engine skips them.
  bool visible = true;
  // A section in which nothing was placed: it takes no room on the form but
  // keeps its visibility, so its deck lines are written as they were read.
  bool empty = false;
  std::string beforeRun;  // section commands longer than 4 characters
  std::string afterRun;
  std::vector<Choice> choices;  // blocks: their check boxes or radio buttons
};

enum class ItemKind : int {
  kTextLine = 0,
  kNumericInput = 1,
  kDropDown = 2,
  kFileInput = 3,
  kPicture = 4,
  kSection = 5,
  kCheckBoxBlock = 6,
  kRadioBlock = 7,
  kAppLinkPicture = 8,
};

struct FormItem {
  ItemKind kind = ItemKind::kTextLine;
  // The line the deck writer matches (see the table above). For an input it
  // is the line right above the directive; when that is not the bound line
  // (an empty line or another directive stands between), bound.number differs
  // and writing the value onto `line` would replace the wrong line.
  int line = 0;
  int directiveLine = 0;  // the directive's own line
  std::string directive;  // the directive line as read (hidden marker removed)
  BoundLine bound;        // the deck line remembered when the directive was read
  bool hidden = false;    // the directive line carried the hidden marker
  int section = -1;       // index of the section item it lies in, or -1
  int style = 0;          // index into FormDeck::styles
  int helpNumber = 0;     // F1 help topic of inputs and text fields (0: none)
  std::variant<TextLine, NumericInput, DropDownInput, FileInput, Picture, Box> data;

  template <class T>
  T& As() {
    return std::get<T>(data);
  }
  template <class T>
  const T& As() const {
    return std::get<T>(data);
  }
  bool IsBox() const { return std::holds_alternative<Box>(data); }
  bool IsInput() const {
    return kind == ItemKind::kNumericInput || kind == ItemKind::kDropDown || kind == ItemKind::kFileInput;
  }
  // The text that names the item: caption, description, picture file or text,
  // or box name.
  const std::string& MainText() const;
};

// The whole form built from one deck.
struct FormDeck {
  std::string fileName;
  std::vector<FormItem> items;
  std::vector<FormStyle> styles{FormStyle{}};  // snapshots; styles.back() is the last in force
  std::vector<DataFile> dataFiles;
  std::optional<Colour> background;  // the form's colour; nothing: the toolkit's
  std::string beforeRun;             // commands run around a calculation
  std::string afterRun;
  int linesRead = 0;
  int errorCode = 0;            // 0, or kParseErrorCode after a failed parse
  bool stopped = false;         // a failure ended the parse early
  std::vector<Notice> notices;  // every message, in the order it arose

  // The index of the section or block item of that name (any case), or -1.
  int FindBox(std::string_view name) const;
};

}  // namespace velmoran
