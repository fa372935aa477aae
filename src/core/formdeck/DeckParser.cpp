/*
 * Builds the form model from a form deck's lines in one pass. ParseFormDeck runs a Parser whose
 * NextLine cuts each line to kMaxDeckLine, decodes it when the options say so, reports progress
 * and strips the hidden marker. Handle then routes "*|" directives by their leading characters,
 * while each other non-empty line is kept as the bound line that the next input directive edits.
 * Handlers add items through AddItem and share the open section, the current style and per-deck
 * caches of data files and bitmaps. A failure sets stopped and ends the walk; otherwise
 * SetInitialStates links block names to boxes and sets the first check and radio states.
 */
#include "core/formdeck/DeckParser.h"
#include "core/common/Messages.h"

#include <array>
#include <map>
#include <unordered_map>

#include "core/common/Files.h"
#include "core/common/TextUtils.h"
#include "core/formdeck/BitmapSize.h"
#include "core/formdeck/DataFileReader.h"
#include "core/formdeck/DirectiveFields.h"
#include "core/formdeck/FormStates.h"

namespace velmoran {
namespace {

// A line starting with this belongs to a hidden item; NextLine strips it so every handler sees the
// same text either way.
constexpr std::string_view kHiddenMarker = "*|#";
// Passed to TrimSpaces as the length limit for the two unit texts of a numeric input.
constexpr std::size_t kMaxUnitText = 25;
// A FONT size above this is quietly ignored, while a SIZE above it fails the parse.
constexpr int kMaxFontSize = 500;

// A level directive: its keyword, the index of its digit and of its argument,
// and the highest digit allowed (the lowest is 1, or 0 for tab stops).
struct LevelKeyword {
  std::string_view keyword;
  // Fixed offsets into the line: in "*|<FONT2>ARIAL" the keyword fills indexes 0 to 6, the digit
  // is at 7, ">" at 8 and the argument starts at 9.
  std::size_t digitAt;
  std::size_t argumentAt;
  // Only TAB has '0' here, because tab stop 0 exists; the highest digit is fixed at '3' in
  // LevelDirective.
  char lowest;
};

enum class Level { kFont, kTab, kAlign, kSize, kStyle, kColor };

// Handle searches the upper-cased line for each keyword in this order and takes the first one
// found anywhere in it, not only at its start.
constexpr std::array<std::pair<Level, LevelKeyword>, 6> kLevelKeywords{{
    {Level::kFont, {"*|<FONT", 7, 9, '1'}},
    {Level::kTab, {"*|<TAB", 6, 8, '0'}},
    {Level::kAlign, {"*|<ALIGN", 8, 10, '1'}},
    {Level::kSize, {"*|<SIZE", 7, 9, '1'}},
    {Level::kStyle, {"*|<STYLE", 8, 10, '1'}},
    {Level::kColor, {"*|<COLOR", 8, 10, '1'}},
}};

// The fields of a directive's text split at "|": the first count fields, and
// then, when there is more, everything after the count-th "|" as one field.
std::vector<std::string_view> SplitFields(std::string_view text, std::size_t count) {
  // SplitFields("a|b|c|d", 2) gives "a", "b", "c|d"; the result always holds at least one field,
  // so fields[0] exists for every caller.
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (fields.size() < count) {
    const std::size_t bar = text.find('|', start);
    // With too few bars the rest is the last field and fewer than count+1 fields come back;
    // callers tell a missing field by the size.
    if (bar == std::string_view::npos) {
      fields.push_back(text.substr(start));
      return fields;
    }
    fields.push_back(text.substr(start, bar - start));
    start = bar + 1;
  }
  fields.push_back(text.substr(start));
  return fields;
}

// Holds references to the caller's lines, file access, options and deck, so it must not outlive
// them; each instance parses one deck.
class Parser {
 public:
  Parser(const std::vector<std::string>& lines, const DeckFileAccess& files, const DeckReadOptions& options,
         FormDeck& deck)
      : lines_(lines), files_(files), options_(options), deck_(deck) {}

  void Run() {
    // Only a capacity hint; items may be far more or fewer than a quarter of the lines.
    deck_.items.reserve(lines_.size() / 4);
    std::string line;
    bool hidden = false;
    while (!deck_.stopped && NextLine(line, hidden)) Handle(line, hidden);
    // A stopped parse returns here, so a failed deck never gets its initial check and radio
    // states.
    if (deck_.stopped) return;
    if (openSection_ >= 0) {
      Fail("This file is missing a group close command.");
      return;
    }
    // Runs only after every line is read, because a block may name a section that is written below
    // it.
    SetInitialStates();
  }

 private:
  // Reads, cuts, decodes and counts the next line and removes a hidden marker.
  bool NextLine(std::string& line, bool& hidden) {
    if (next_ >= lines_.size()) return false;
    const std::string& raw = lines_[next_++];
    // The cut is made before decoding, so the decoder never sees more than kMaxDeckLine
    // characters.
    line.assign(raw, 0, std::min(raw.size(), kMaxDeckLine));
    if (options_.encoded) line = DecodeLine(line, options_.key);
    // next_ is already advanced, so linesRead is the 1-based number of the line just read; comment
    // and block lines count too.
    deck_.linesRead = static_cast<int>(next_);
    if (options_.progress) options_.progress(deck_.linesRead);
    // The marker test comes after decoding, so in an encoded deck it is looked for in the plain
    // text.
    hidden = StartsWith(line, kHiddenMarker);
    if (hidden) line.erase(0, kHiddenMarker.size());
    return true;
  }

  // The 1-based number of the line NextLine returned last, used in messages and item positions.
  int LineNumber() const { return static_cast<int>(next_); }

  // Every failure goes through here; setting stopped ends Run's loop, and ReadBlock returns right
  // after calling it.
  void Fail(std::string text, bool setCode = true) {
    deck_.notices.push_back(Notice{std::move(text), kNoticeError, true});
    deck_.stopped = true;
    if (setCode) deck_.errorCode = kParseErrorCode;
  }

  void InputError(std::string_view directive) {
    // The message shows the bound line and the directive, each on its own line.
    Fail("****Input Error****\r" + boundText_ + "\r" + std::string(directive));
  }

  void Handle(const std::string& line, bool hidden) {
    // Plain lines are data, and the last non-empty one stays bound for the next input directive
    // even when directives or blank lines come between.
    if (!StartsWith(line, "*|")) {
      if (!line.empty()) {
        boundText_ = line;
        boundNumber_ = LineNumber();
      }
      return;
    }
    // These tests use find, so "*|{", "*|(" or "*|[" anywhere in the line wins over every later
    // test.
    if (const std::size_t at = line.find("*|{"); at != std::string::npos) return ReadBlock(line, at, hidden, false);
    if (const std::size_t at = line.find("*|("); at != std::string::npos) return ReadBlock(line, at, hidden, true);
    if (const std::size_t at = line.find("*|["); at != std::string::npos) return OpenSection(line, at, hidden);
    // A close is also taken when "*|]" starts at index 3, after any three leading characters, in
    // lines of at least six.
    if (StartsWith(line, "*|]") || (line.size() >= 6 && line.compare(3, 3, "*|]") == 0)) return CloseSection();
    const std::string upper = UpperText(line);
    // Inputs always hold "|"; a drop-down whose description begins with a
    // level keyword ("Size class") is not a level directive.
    if (line.find('|', 2) == std::string::npos) {
      for (const auto& [level, keyword] : kLevelKeywords) {
        if (upper.find(keyword.keyword) != std::string::npos) return LevelDirective(line, level, keyword);
      }
    }
    if (StartsWith(upper, "*|<APPLINK")) return PictureDirective(line, hidden, true);
    if (StartsWith(upper, "*|<PICTURE>")) return PictureDirective(line, hidden, false);
    // A "*" right after "*|" marks a text line; this is tested after the picture keywords and
    // before the form commands.
    if (line.size() > 2 && line[2] == '*') return TextLineDirective(line, hidden);
    // The command text skips "*|", so the tests below match at index 2 of the upper-cased line.
    const std::string_view command(upper.c_str() + 2, upper.size() - 2);
    if (StartsWith(command, "<BACKGROUND>")) return Background(line);
    if (StartsWith(command, "<BEFORE>")) return RunCommand(line, true);
    if (StartsWith(command, "<AFTER>")) return RunCommand(line, false);
    // A line holding "*|" and only spaces adds nothing.
    if (TrimSpaces(std::string_view(line).substr(2)).empty()) return;
    // The third character picks the input kind: "?" is a file input, "<" a drop-down not caught
    // above, and anything else numeric.
    switch (line[2]) {
      case '?': return FileInputDirective(line, hidden);
      case '<': return DropDownDirective(line, hidden);
      default: return NumericDirective(line, hidden);
    }
  }

  // A new item with what every kind shares; placed marks that it shows
  // something in its section's box.
  FormItem& AddItem(ItemKind kind, const std::string& line, bool hidden, bool input, bool placed) {
    // A style is appended only when style_ differs from the last one kept, so items read under
    // unchanged settings share one index; styles must already hold an entry, since back() is read.
    if (deck_.styles.back() != style_) deck_.styles.push_back(style_);
    FormItem item;
    item.kind = kind;
    item.directiveLine = LineNumber();
    // An input records the line just above its directive; other items record the directive's own
    // line.
    item.line = input ? LineNumber() - 1 : LineNumber();
    item.directive = line;
    item.hidden = hidden;
    item.section = openSection_;
    item.style = static_cast<int>(deck_.styles.size() - 1);
    if (input) item.bound = ReadBoundLine(boundText_, boundNumber_);
    // Only placed items inside a section count, so CloseSection can mark a section with nothing to
    // show as empty.
    if (placed && openSection_ >= 0) sectionPlaced_ = true;
    deck_.items.push_back(std::move(item));
    // The reference is valid only until the next item is pushed.
    return deck_.items.back();
  }

  // ---- level directives and form settings

  void LevelDirective(const std::string& line, Level level, const LevelKeyword& keyword) {
    // A line too short to hold the digit reads '\0', which is below every lowest value and fails.
    const char digit = line.size() > keyword.digitAt ? line[keyword.digitAt] : '\0';
    const char highest = '3';
    // For example "*|<STYLE4>" fails because '4' is above '3', and "*|<FONT0>" fails because '0'
    // is below '1'.
    if (digit < keyword.lowest || digit > highest) return Fail("***Input Error***   " + line);
    const std::string_view raw =
        line.size() > keyword.argumentAt ? std::string_view(line).substr(keyword.argumentAt) : std::string_view();
    // Keyword arguments are compared upper-cased; the raw text is kept for the tab length.
    const std::string argument = UpperText(TrimSpaces(raw, std::string::npos));
    if (level == Level::kTab) {
      const std::optional<int> length = ReadTabLength(raw);
      if (!length) return Fail("***Input Error***   " + line);
      const int stop = digit - '0';
      // A negative length is stored as 0 for stop 0 and kept as given for stops 1 to 3.
      style_.tabs[static_cast<std::size_t>(stop)] = stop == 0 && *length < 0 ? 0 : *length;
      return;
    }
    // Digits '1' to '3' select levels 0 to 2.
    TextLevel& text = style_.levels[static_cast<std::size_t>(digit - '1')];
    switch (level) {
      case Level::kFont: {
        const FontItems items = ReadFontItems(argument);
        if (items.name) text.fontName = *items.name;
        if (items.size && *items.size <= kMaxFontSize) text.size = *items.size;
        if (items.colour) text.colour = *items.colour;
        return;
      }
      case Level::kAlign: text.align = ReadAlignWord(argument); return;
      case Level::kSize: {
        const std::optional<int> size = ReadInteger(argument);
        if (!size || *size < 1 || *size > kMaxFontSize) return Fail("***Input Error***   " + line);
        text.size = *size;
        return;
      }
      case Level::kStyle: text.style = ReadStyleWords(argument); return;
      case Level::kColor: {
        const std::optional<Colour> colour = ReadColour(argument);
        // An unknown colour stops the parse but leaves errorCode unset.
        if (!colour) return Fail("***Unrecognized color***   " + line, false);
        text.colour = *colour;
        return;
      }
      case Level::kTab: return;
    }
  }

  void Background(const std::string& line) {
    // Index 14 is the length of "*|<BACKGROUND>".
    const std::string_view argument = line.size() > 14 ? std::string_view(line).substr(14) : std::string_view();
    const std::optional<Colour> colour = ReadColour(argument);
    // Unlike a COLOR level, a bad background colour only adds a notice and the parse goes on.
    if (!colour) {
      deck_.notices.push_back(Notice{"***Unrecognized color***   " + line, kNoticeError, true});
      return;
    }
    deck_.background = *colour;
  }

  void RunCommand(const std::string& line, bool before) {
    // Handle matched "<BEFORE>" or "<AFTER>" at index 2, so ">" is found here.
    const std::size_t close = line.find('>');
    const std::string command = TrimSpaces(std::string_view(line).substr(close + 1), std::string::npos);
    bool formCommand = true;
    if (openSection_ >= 0) {
      Box& box = deck_.items[static_cast<std::size_t>(openSection_)].As<Box>();
      // A section keeps its command only when the command is longer than four characters.
      if (command.size() > 4) (before ? box.beforeRun : box.afterRun) = command;
      // A hidden section's command must not run until the section is shown.
      formCommand = box.visible;
    }
    // A later directive overwrites an earlier one, so the form keeps the last command read outside
    // hidden sections.
    if (formCommand) (before ? deck_.beforeRun : deck_.afterRun) = command;
  }

  // ---- sections and blocks

  void OpenSection(const std::string& line, std::size_t at, bool hidden) {
    if (openSection_ >= 0) return Fail("Line " + std::to_string(LineNumber()) + ".  Groups cannot be nested.");
    // The fields are name, caption and everything after the second bar, which is read as a colour.
    const std::vector<std::string_view> fields = SplitFields(std::string_view(line).substr(at + 3), 2);
    FormItem& item = AddItem(ItemKind::kSection, line, hidden, false, false);
    Box box;
    box.name = TrimSpaces(fields[0]);
    if (fields.size() > 1) box.caption = std::string(fields[1]);
    if (fields.size() > 2) {
      std::string colour = TrimSpaces(fields[2], std::string::npos);
      // The "BACKGROUND=" prefix, 11 characters, may be written in any case or left out.
      if (StartsWith(UpperText(colour), "BACKGROUND=")) colour.erase(0, 11);
      box.colour = ReadColour(colour);  // an unknown colour is ignored
    }
    // readVisible keeps the state as read from the marker; SetInitialStates compares names against
    // it.
    box.readVisible = box.visible = !hidden;
    item.data = std::move(box);
    // Set after AddItem, so the section item itself records section -1.
    openSection_ = static_cast<int>(deck_.items.size() - 1);
    sectionPlaced_ = false;
  }

  void CloseSection() {
    if (openSection_ < 0)
      return Fail("Line " + std::to_string(LineNumber()) + ".  Group close command encountered with no open group.");
    // Empty means no placed item was added between the open and this close.
    deck_.items[static_cast<std::size_t>(openSection_)].As<Box>().empty = !sectionPlaced_;
    openSection_ = -1;
  }

  void ReadBlock(const std::string& line, std::size_t at, bool hidden, bool radio) {
    // With count 1 the first bar splits the name from the caption, and later bars stay in the
    // caption.
    const std::vector<std::string_view> fields = SplitFields(std::string_view(line).substr(at + 3), 1);
    // The block is reached by index afterwards, since the reference from AddItem is only used
    // inside the braces.
    const std::size_t index = deck_.items.size();
    {
      FormItem& item = AddItem(radio ? ItemKind::kRadioBlock : ItemKind::kCheckBoxBlock, line, hidden, false, true);
      Box box;
      box.name = TrimSpaces(fields[0]);
      if (fields.size() > 1) box.caption = std::string(fields[1]);
      box.readVisible = box.visible = !hidden;
      item.data = std::move(box);
    }
    const char closing = radio ? ')' : '}';
    std::string itemLine;
    bool itemHidden = false;
    // Block lines are read here and never reach Handle, so they neither update the bound line nor
    // act as directives.
    while (NextLine(itemLine, itemHidden)) {
      // The marker is removed here too: a block inside a hidden section is
      // written with it on every line.
      if (StartsWith(itemLine, "**") || itemLine.empty()) continue;
      const int number = LineNumber();
      if (!StartsWith(itemLine, "*|"))
        return Fail("Error in line " + std::to_string(number) + ".  Checkbox command expected.");
      const char third = itemLine.size() > 2 ? itemLine[2] : '\0';
      // Only the matching close ends the block: ")" for radio buttons, "}" for check boxes.
      if (third == closing) return;
      if (third == '[' || third == '{' || third == '(')
        return Fail("Error in line " + std::to_string(number) + ".  Groups cannot be nested.");
      const std::size_t bar = itemLine.find('|', 2);
      // A line without a bar adds no choice.
      if (bar == std::string::npos) continue;
      Choice choice;
      choice.caption = itemLine.substr(2, bar - 2);
      std::size_t start = bar + 1;
      // "*|Show|A|_B" gives caption "Show", name A shown and name B hidden; the loop ends when
      // start passes the line's end.
      while (start <= itemLine.size()) {
        const std::size_t end = std::min(itemLine.find('|', start), itemLine.size());
        std::string name = TrimSpaces(std::string_view(itemLine).substr(start, end - start));
        const bool show = !StartsWith(name, "_");
        if (!show) name.erase(0, 1);
        // The box index stays -1 until SetInitialStates resolves the name.
        if (!name.empty()) choice.names.push_back(BoxName{std::move(name), show, -1});
        start = end + 1;
      }
      deck_.items[index].As<Box>().choices.push_back(std::move(choice));
    }
    // Reached when the lines end before the close character.
    Fail("This file is missing a block close command.");
  }

  // Resolves every name of every block item and sets the first states.
  void SetInitialStates() {
    // Names match in any case; with duplicate names emplace keeps the first item.
    std::unordered_map<std::string, int> boxes;
    for (std::size_t i = 0; i < deck_.items.size(); ++i) {
      if (deck_.items[i].IsBox()) boxes.emplace(UpperText(deck_.items[i].As<Box>().name), static_cast<int>(i));
    }
    for (FormItem& item : deck_.items) {
      if (item.kind != ItemKind::kCheckBoxBlock && item.kind != ItemKind::kRadioBlock) continue;
      for (Choice& choice : item.As<Box>().choices) {
        for (BoxName& name : choice.names) {
          const auto found = boxes.find(UpperText(name.name));
          // The first unknown name stops the parse, and the names after it keep box -1.
          if (found == boxes.end()) return Fail("Group " + name.name + " is not defined.");
          name.box = found->second;
        }
      }
    }
    // A check box starts clicked when its first name's read visibility equals its show flag: "A"
    // with A shown, or "_B" with B hidden.
    for (std::size_t i = 0; i < deck_.items.size(); ++i) {
      FormItem& item = deck_.items[i];
      if (item.kind == ItemKind::kCheckBoxBlock) {
        for (std::size_t c = 0; c < item.As<Box>().choices.size(); ++c) {
          const Choice& choice = item.As<Box>().choices[c];
          if (choice.names.empty()) continue;
          const BoxName& first = choice.names.front();
          const bool readVisible = deck_.items[static_cast<std::size_t>(first.box)].As<Box>().readVisible;
          if (readVisible == first.show) ClickCheckBox(deck_, static_cast<int>(i), static_cast<int>(c), true);
        }
      } else if (item.kind == ItemKind::kRadioBlock) {
        // The first choice naming a shown box that was read visible is selected; later matches are
        // skipped, and with no match nothing is selected.
        const std::vector<Choice>& choices = item.As<Box>().choices;
        for (std::size_t c = 0; c < choices.size(); ++c) {
          bool selected = false;
          for (const BoxName& name : choices[c].names) {
            if (name.show && deck_.items[static_cast<std::size_t>(name.box)].As<Box>().readVisible) selected = true;
          }
          if (selected) {
            ClickRadioButton(deck_, static_cast<int>(i), static_cast<int>(c));
            break;
          }
        }
      }
    }
  }

  // ---- text lines and pictures

  void TextLineDirective(const std::string& line, bool hidden) {
    // Index 3 skips "*|*"; the fields are caption, field text and help number.
    const std::vector<std::string_view> fields = SplitFields(std::string_view(line).substr(3), 2);
    TextLine text;
    text.caption = std::string(fields[0]);
    int help = 0;
    if (fields.size() > 1) {
      text.hasField = true;
      text.fieldText = std::string(fields[1]);
      // The field may grow to twice its written text, so "abc" allows 6 characters.
      text.fieldMaxLength = static_cast<int>(2 * text.fieldText.size());
    }
    // A blank help field keeps help number 0; any other text must be an integer.
    if (fields.size() > 2 && !TrimSpaces(fields[2]).empty()) {
      const std::optional<int> number = ReadInteger(fields[2]);
      if (!number) return InputError(line);
      help = *number;
      text.helpField = std::string(fields[2]);
    }
    FormItem& item = AddItem(ItemKind::kTextLine, line, hidden, false, true);
    item.helpNumber = help;
    item.data = std::move(text);
  }

  void PictureDirective(const std::string& line, bool hidden, bool appLink) {
    Picture picture;
    std::string argument;
    if (appLink) {
      // Index 10 follows "*|<APPLINK", so "*|<APPLINK3>" gives kind 3; any character outside 1 to
      // 4 gives 1.
      const char kind = line.size() > 10 ? line[10] : '\0';
      picture.linkKind = kind >= '1' && kind <= '4' ? kind - '0' : 1;
      argument = TrimSpaces(
          std::string_view(line).substr(line.find('>') == std::string::npos ? line.size() : line.find('>') + 1),
          std::string::npos);
    } else {
      // Index 11 is the length of "*|<PICTURE>".
      argument = TrimSpaces(std::string_view(line).substr(11), std::string::npos);
    }
    const std::optional<PictureArgument> read = ReadPictureArgument(argument);
    if (!read) return Fail("Missing quote character in " + argument);
    picture.isText = read->isText;
    if (read->isText) {
      picture.text = read->textOrFile;
    } else {
      picture.file = read->textOrFile;
      // A directive without a name would give a notice with a gap for it.
      if (TrimSpaces(picture.file, std::string::npos).empty())
        return Fail("Line " + std::to_string(LineNumber()) + ".  The picture directive names no figure file.");
      const std::optional<std::string> path = files_.Find(picture.file);
      if (!path) return Fail("Figure file " + picture.file + " was not found");
      const std::optional<PixelSize> size = BitmapSizeOf(*path);
      if (!size) return Fail("Figure file " + picture.file + " is not a bitmap file");
      picture.path = *path;
      picture.width = size->width;
      picture.height = size->height;
    }
    const PictureOptions options = ReadPictureOptions(read->options, appLink);
    picture.align = options.align;
    picture.target = options.target;
    FormItem& item = AddItem(appLink ? ItemKind::kAppLinkPicture : ItemKind::kPicture, line, hidden, false, true);
    item.data = std::move(picture);
  }

  std::optional<PixelSize> BitmapSizeOf(const std::string& path) {
    // Failures are cached too, so each path is read at most once per deck.
    if (const auto cached = bitmaps_.find(path); cached != bitmaps_.end()) return cached->second;
    const std::optional<std::string> bytes = files_.Read(path);
    std::optional<PixelSize> size = bytes ? ReadBitmapSize(*bytes) : std::nullopt;
    bitmaps_.emplace(path, size);
    return size;
  }

  // ---- inputs

  void NumericDirective(const std::string& line, bool hidden) {
    // Index 2 skips "*|"; the fields are description, two units, offset, factor, minimum, maximum
    // and help, with anything after the eighth bar read as a link.
    const std::vector<std::string_view> fields = SplitFields(std::string_view(line).substr(2), 8);
    const BoundLine bound = ReadBoundLine(boundText_, boundNumber_);
    // The bound line must have the name=value shape whose value this input edits.
    if (fields.size() < 8 || bound.shape != BoundLine::Shape::kNameValue) return InputError(line);
    const std::optional<double> offset = ReadNumber(fields[3]);
    const std::optional<double> factor = ReadNumber(fields[4]);
    const std::optional<double> minimum = ReadNumberInf(fields[5]);
    const std::optional<double> maximum = ReadNumberInf(fields[6]);
    const std::optional<int> help = ReadInteger(fields[7]);
    if (!offset || !factor || !minimum || !maximum || !help) return InputError(line);
    NumericInput input;
    input.description = std::string(fields[0]);
    input.units = {TrimSpaces(fields[1], kMaxUnitText), TrimSpaces(fields[2], kMaxUnitText)};
    input.offset = *offset;
    input.factor = *factor;
    input.minimum = *minimum;
    input.maximum = *maximum;
    input.minimumText = TrimSpaces(fields[5]);
    input.maximumText = TrimSpaces(fields[6]);
    // The format and field width both come from the maximum as written; a maximum of "1000.00"
    // gives a width of 7.
    input.format = FormatFromMaximum(fields[6]);
    input.fieldWidth = static_cast<int>(input.maximumText.size());
    input.valueText = bound.value;
    // The value text is kept even when it does not read as a number.
    input.value = ReadNumberInf(bound.value);
    if (fields.size() > 8) input.link = ReadAppLinkField(fields[8]);
    FormItem& item = AddItem(ItemKind::kNumericInput, line, hidden, true, true);
    item.helpNumber = *help;
    item.data = std::move(input);
  }

  void DropDownDirective(const std::string& line, bool hidden) {
    // Index 3 skips "*|<"; the fields are description, data file, display column, value column,
    // help, then an optional link.
    const std::vector<std::string_view> fields = SplitFields(std::string_view(line).substr(3), 5);
    const BoundLine bound = ReadBoundLine(boundText_, boundNumber_);
    if (fields.size() < 5 || bound.shape == BoundLine::Shape::kNone) return InputError(line);
    const std::optional<int> display = ReadInteger(fields[2]);
    const std::optional<int> value = ReadInteger(fields[3]);
    const std::optional<int> help = ReadInteger(fields[4]);
    if (!display || !value || !help) return InputError(line);
    std::string dataName = TrimSpaces(fields[1]);
    // The authoring dialogs write the name in double quotes.
    if (dataName.size() >= 2 && dataName.front() == '"' && dataName.back() == '"')
      dataName = dataName.substr(1, dataName.size() - 2);
    const int dataFile = DataFileIndex(dataName);
    // DataFileIndex has already failed, so no item is added.
    if (dataFile < 0) return;
    DropDownInput input;
    input.description = std::string(fields[0]);
    input.dataFile = dataFile;
    input.displayColumn = *display;
    input.valueColumn = *value;
    // With an ASSIGN bound line the file name is the value looked up.
    input.deckValue = bound.shape == BoundLine::Shape::kAssign ? bound.file : bound.value;
    input.selected = SelectedEntry(deck_.dataFiles[static_cast<std::size_t>(dataFile)], *value, input.deckValue);
    if (fields.size() > 5) input.link = ReadAppLinkField(fields[5]);
    // A linked drop-down does not count as placed in its section.
    FormItem& item = AddItem(ItemKind::kDropDown, line, hidden, true, !input.Linked());
    item.helpNumber = *help;
    item.data = std::move(input);
  }

  // The entry whose value column holds the value: written alike, else alike
  // in any case, else the same number.
  static int SelectedEntry(const DataFile& file, int column, const std::string& value) {
    const int count = static_cast<int>(file.entries.size());
    for (int i = 0; i < count; ++i) {
      if (file.Field(i, column) == value) return i;
    }
    for (int i = 0; i < count; ++i) {
      if (SameTextUpper(file.Field(i, column), value)) return i;
    }
    // The last search compares numbers, so the value "2" matches a field "2.0".
    const std::optional<double> number = ReadNumberInf(value);
    if (!number) return -1;
    for (int i = 0; i < count; ++i) {
      if (ReadNumberInf(file.Field(i, column)) == number) return i;
    }
    return -1;
  }

  // Reads a data file once per deck; -1 after reporting a failure.
  int DataFileIndex(const std::string& name) {
    // The name is looked up before the cache, which is keyed by found path, so two names for one
    // file share an entry that keeps the first name.
    const std::optional<std::string> path = files_.Find(name);
    if (!path) {
      Fail(name + " was not found");
      return -1;
    }
    if (const auto known = dataFiles_.find(*path); known != dataFiles_.end()) return known->second;
    const std::optional<std::string> bytes = files_.Read(*path);
    if (!bytes) {
      // A read failure gives the same message as a file that was not found.
      Fail(name + " was not found");
      return -1;
    }
    auto entries = ReadDataFileEntries(*bytes);
    if (!entries) {
      Fail(name + " does not begin with the number of its entries.");
      return -1;
    }
    deck_.dataFiles.push_back(DataFile{name, std::move(*entries)});
    const int index = static_cast<int>(deck_.dataFiles.size() - 1);
    dataFiles_.emplace(*path, index);
    return index;
  }

  void FileInputDirective(const std::string& line, bool hidden) {
    // The fields are description and option; anything after the second bar is ignored.
    const std::vector<std::string_view> fields = SplitFields(std::string_view(line).substr(3), 2);
    const BoundLine bound = ReadBoundLine(boundText_, boundNumber_);
    // The value is written back as an ASSIGN line, so nothing else may stand above.
    if (fields.size() < 2 || bound.shape != BoundLine::Shape::kAssign) return InputError(line);
    const std::optional<int> option = ReadInteger(fields[1]);
    if (!option) return InputError(line);
    FileInput input;
    input.description = std::string(fields[0]);
    input.file = bound.file;
    input.quoted = bound.quoted;
    input.unit = bound.unit;
    input.option = *option;
    FormItem& item = AddItem(ItemKind::kFileInput, line, hidden, true, true);
    item.data = std::move(input);
  }

  const std::vector<std::string>& lines_;
  const DeckFileAccess& files_;
  const DeckReadOptions& options_;
  FormDeck& deck_;
  // Index of the next line to read, which is also the 1-based number of the line last read.
  std::size_t next_ = 0;
  FormStyle style_;
  // The last non-empty plain line and its number, which input directives edit.
  std::string boundText_;
  int boundNumber_ = 0;
  // Index of the open section item, or -1 when none is open.
  int openSection_ = -1;
  bool sectionPlaced_ = false;
  // Found path to data file index, and found path to bitmap size, including failed reads.
  std::map<std::string, int> dataFiles_;
  std::map<std::string, std::optional<PixelSize>> bitmaps_;
};

}  // namespace

FormDeck ParseFormDeck(const std::vector<std::string>& lines, const DeckFileAccess& files,
                       const DeckReadOptions& options) {
  FormDeck deck;
  // The Parser writes into deck in place, so a stopped parse still returns the items built so far.
  Parser(lines, files, options, deck).Run();
  return deck;
}

FormDeck ReadFormDeck(std::string_view fileName, const DeckFileAccess& files, std::int32_t key,
                      const std::function<void(int)>& progress) {
  // A name that cannot be found or read gives a stopped deck with a cannot-open notice and no
  // errorCode.
  const std::optional<std::string> path = files.Find(fileName);
  const std::optional<std::string> bytes = path ? files.Read(*path) : std::nullopt;
  if (!bytes) {
    FormDeck deck;
    deck.fileName = std::string(fileName);
    deck.stopped = true;
    deck.notices.push_back(CannotOpenFileNotice(fileName));
    return deck;
  }
  DeckReadOptions options;
  // Decoding is chosen from the file name alone, not from the contents.
  options.encoded = IsEncodedDeckName(fileName);
  options.key = key;
  options.progress = progress;
  FormDeck deck = ParseFormDeck(SplitLines(*bytes), files, options);
  // The file name is set after parsing, so the parser never sees it.
  deck.fileName = std::string(fileName);
  return deck;
}

}  // namespace velmoran
