/*
 * Works out pixel geometry for every form item from font metrics. Builder walks the items in deck
 * order and places each one either at the running form y or inside its parent box, which grows to
 * hold it. After the walk it closes the open section, widens boxes, right-aligns untabbed inputs
 * on wide screens, and closes up behind hidden boxes. An item inside a box has rectangles relative
 * to that box's control rectangle, and Absolute adds the parents' origins. SetBoxShown and
 * ShiftAfter later move the following items and resize the parents when a box is shown or hidden.
 */
#include "core/formdeck/FormLayout.h"

#include <algorithm>

namespace velmoran {
namespace {

// 52 letters; AverageCharWidth divides their width by 52.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kBoxStartHeight = 24;  // room for the caption
// Added to a box's height when it closes, below its last control.
constexpr int kBoxCloseGrowth = 5;
constexpr int kBoxMargin = 20;        // a box is this much wider than its controls
constexpr int kControlPadding = 6;    // edit boxes, lists and check boxes around their text
constexpr int kIndicatorWidth = 20;   // the box or circle of a check box or radio button
constexpr int kListButtonWidth = 20;  // the drop-down's arrow
constexpr int kButtonGap = 10;        // between a unit text and its link button
constexpr int kPictureMargin = 5;
// A screen no wider than this gets a maximized window with no right alignment. Content wider than
// kWideContent sets the client width.
constexpr int kNarrowScreen = 640;
constexpr int kWideContent = 100;

// The choice rectangles are not moved: they are relative to their box.
void Move(ItemGeometry& g, int dy) {
  for (Rect* r : {&g.description, &g.control, &g.unit, &g.button}) r->y += dy;
}

class Builder {
 public:
  Builder(const FormDeck& deck, const FontMetrics& metrics, const LayoutOptions& options, FormLayout& layout)
      : deck_(deck), metrics_(metrics), options_(options), layout_(layout) {}

  // The metrics come from the window font: the column is the width of "8", the page is 80 columns,
  // and an input is 10 average characters wide. An open section is closed before placing the first
  // item that does not belong to it. A section becomes open only after its own box is placed.
  void Run() {
    const FontSpec window = WindowFont();
    layout_.columnWidth = metrics_.Width(window, "8");
    layout_.lineHeight = TextHeight(metrics_, window) + 2;
    layout_.averageCharWidth = AverageCharWidth(metrics_, window);
    layout_.inputWidth = 10 * layout_.averageCharWidth;
    layout_.pageWidth = 80 * layout_.columnWidth;
    layout_.items.resize(deck_.items.size());
    y_ = 10;
    for (std::size_t i = 0; i < deck_.items.size(); ++i) {
      const FormItem& item = deck_.items[i];
      if (openSection_ >= 0 && item.section != openSection_) CloseSection();
      Place(static_cast<int>(i));
      if (openSection_ >= 0 && layout_.items[i].placed) placedInSection_ = true;
      if (item.kind == ItemKind::kSection) openSection_ = static_cast<int>(i);
    }
    if (openSection_ >= 0) CloseSection();
    // Widening runs after every item has counted toward widestContent, and before right alignment
    // and hiding, which read the widened geometry.
    WidenBoxes();
    if (options_.screenWidth > kNarrowScreen) {
      if (layout_.widestContent > kWideContent)
        layout_.clientWidth = layout_.widestContent + 2 * layout_.columnWidth + 40;
      AlignRight();
    } else {
      layout_.maximized = true;
    }
    HideHiddenBoxes();
  }

 private:
  // at() throws on a style index outside deck.styles.
  const FormStyle& StyleOf(const FormItem& item) const { return deck_.styles.at(static_cast<std::size_t>(item.style)); }
  FontSpec Font(const FormItem& item, int level) const { return FontOf(StyleOf(item).Level(level)); }
  int EditHeight(const FormItem& item) const { return TextHeight(metrics_, Font(item, 2)) + kControlPadding; }

  // The absolute left edge of a parent (0 for the form).
  int ParentLeft(int parent) const {
    // The absolute x of the parent box's control rectangle.
    return parent < 0 ? 0 : layout_.Absolute(parent, layout_.items[static_cast<std::size_t>(parent)].control).x;
  }

  // widestContent is the largest absolute right edge counted so far. A negative value means
  // nothing has been counted yet, which PlaceBox and WidenBoxes test.
  void CountWidest(int item, const Rect& rect) {
    layout_.widestContent = std::max(layout_.widestContent, layout_.Absolute(item, rect).Right());
  }

  // The top of a new item in its parent.
  int Top(int parent) const { return parent < 0 ? y_ : layout_.items[static_cast<std::size_t>(parent)].control.height; }

  // Accounts for an item's room: the form's y moves on, or its box grows.
  void Advance(int item, int parent, int top, int room) {
    // Inside a box, the box grows by room and widens to the item's right edge plus kBoxMargin. The
    // form y then moves below the box plus half a line. A box at y 100 with height 24, after an
    // item with room 20, has height 44 and y_ becomes 144 + lineHeight/2.
    if (parent < 0) {
      y_ = top + room;
      return;
    }
    ItemGeometry& box = layout_.items[static_cast<std::size_t>(parent)];
    box.control.height += room;
    const ItemGeometry& g = layout_.items[static_cast<std::size_t>(item)];
    int right = 0;
    for (const Rect* r : {&g.description, &g.control, &g.unit, &g.button}) right = std::max(right, r->Right());
    box.control.width = std::max(box.control.width, right + kBoxMargin);
    CountWidest(parent, box.control);
    y_ = box.control.y + box.control.height + layout_.lineHeight / 2;
  }

  void Place(int index) {
    const FormItem& item = deck_.items[static_cast<std::size_t>(index)];
    ItemGeometry& g = layout_.items[static_cast<std::size_t>(index)];
    // An item with a section index is laid out relative to that section's box.
    g.parent = item.section;
    switch (item.kind) {
      case ItemKind::kTextLine: return PlaceTextLine(index);
      case ItemKind::kNumericInput:
      case ItemKind::kDropDown:
      case ItemKind::kFileInput: return PlaceInput(index);
      case ItemKind::kPicture:
      case ItemKind::kAppLinkPicture: return PlacePicture(index);
      case ItemKind::kSection:
      case ItemKind::kCheckBoxBlock:
      case ItemKind::kRadioBlock: return PlaceBox(index);
    }
  }

  // Two columns plus the TAB0 stop of the item's style.
  int StartX(const FormItem& item) const { return 2 * layout_.columnWidth + StyleOf(item).tabs[0]; }

  // The caption is clipped to the page room after the start. A field is at least inputWidth wide
  // and is centred vertically on the text line.
  void PlaceTextLine(int index) {
    const FormItem& item = deck_.items[static_cast<std::size_t>(index)];
    const TextLine& text = item.As<TextLine>();
    ItemGeometry& g = layout_.items[static_cast<std::size_t>(index)];
    g.placed = true;
    const FontSpec font = Font(item, 1);
    const int top = Top(g.parent);
    const int start = StartX(item);
    const int room = std::max(layout_.pageWidth - start, 0);
    const int height = TextHeight(metrics_, font);
    const int captionWidth = std::min(TextWidth(metrics_, font, text.caption), room);
    const int tab1 = StyleOf(item).tabs[1];
    int fieldWidth = 0;
    if (text.hasField) {
      fieldWidth = std::max(TextWidth(metrics_, Font(item, 2), text.fieldText), layout_.inputWidth);
      g.control = {0, top + (height - EditHeight(item)) / 2, fieldWidth, EditHeight(item)};
    }
    // A field at TAB1 does not move the caption; one that follows the caption does.
    const int together = captionWidth + (text.hasField && tab1 < 0 ? fieldWidth : 0);
    const TextAlign align = StyleOf(item).Level(1).align;
    int x = start;
    if (align == TextAlign::kRight) {
      // Right alignment ends the caption, plus any following field, at the page width, whatever
      // the start.
      x = layout_.pageWidth - together;
    } else if (align == TextAlign::kCenter) {
      x = start + (room - together) / 2;
    }
    x = std::max(x, 0);
    // A centred caption without a field spans the whole room and is marked centred, so AlignRight
    // can later stretch it over the widest content.
    if (align == TextAlign::kCenter && !text.hasField) {
      g.description = {start, top, room, height};
      g.descriptionAlign = TextAlign::kCenter;
    } else {
      g.description = {x, top, captionWidth, height};
    }
    if (text.hasField) g.control.x = tab1 >= 0 ? tab1 : g.description.Right();
    // On the form a line takes 5/4 of its text height, so 16 becomes 20. In a box it takes the
    // taller of the text and the field.
    Advance(index, g.parent, top,
            g.parent < 0 ? 5 * height / 4 : std::max(height, text.hasField ? g.control.height : 0));
  }

  void PlaceInput(int index) {
    const FormItem& item = deck_.items[static_cast<std::size_t>(index)];
    ItemGeometry& g = layout_.items[static_cast<std::size_t>(index)];
    // A linked drop-down gets no geometry and stays unplaced, so it is neither drawn nor moved by
    // AlignRight.
    if (item.kind == ItemKind::kDropDown && item.As<DropDownInput>().Linked()) return;
    g.placed = true;
    const FontSpec font = Font(item, 2);
    const std::string& description = item.MainText();
    const int top = Top(g.parent);
    const int start = StartX(item);
    const int height = TextHeight(metrics_, font);
    const int edit = EditHeight(item);
    g.description = {start, top, TextWidth(metrics_, font, description), height};
    const int tab2 = StyleOf(item).tabs[2];
    const int length = static_cast<int>(description.size());
    const int average = AverageCharWidth(metrics_, font);
    const int editTop = top + (height - edit) / 2;
    int linkLeft = 0;
    if (item.kind == ItemKind::kNumericInput) {
      const NumericInput& input = item.As<NumericInput>();
      // Without TAB2 the edit box starts one average character past the description's characters.
      // Other inputs start two characters past it.
      const int x = tab2 >= 0 ? tab2 : start + (length + 1) * average;
      g.control = {x, editTop, layout_.inputWidth, edit};
      const FontSpec unitFont = Font(item, 3);
      const int unitHeight = TextHeight(metrics_, unitFont);
      // The unit text shown is the secondary one when the layout uses secondary units.
      const std::string& unit = input.units[options_.secondaryUnits ? 1 : 0];
      g.unit = {g.control.Right() + layout_.averageCharWidth, top + (height - unitHeight) / 2,
                TextWidth(metrics_, unitFont, unit), unitHeight};
      linkLeft = g.unit.Right();
      // The link button is a square as tall as the edit box, kButtonGap past the unit text.
      if (input.link) g.button = {linkLeft + kButtonGap, editTop, edit, edit};
    } else {
      const int x = tab2 >= 0 ? tab2 : start + (length + 2) * average;
      int width = 0;
      if (item.kind == ItemKind::kDropDown) {
        const DropDownInput& input = item.As<DropDownInput>();
        const DataFile& data = deck_.dataFiles.at(static_cast<std::size_t>(input.dataFile));
        for (int e = 0; e < static_cast<int>(data.entries.size()); ++e)
          width = std::max(width, TextWidth(metrics_, font, data.Field(e, input.displayColumn)));
        width += kListButtonWidth;
        g.control = {x, editTop, width, edit};
        if (input.link) g.button = {g.control.Right() + kButtonGap, editTop, edit, edit};
      } else {
        const FileInput& input = item.As<FileInput>();
        // A file input is at least two input widths wide, or its file text plus the arrow when
        // that is wider.
        width = std::max(2 * layout_.inputWidth, TextWidth(metrics_, font, input.file) + kListButtonWidth);
        g.control = {x, editTop, width, edit};
      }
      CountWidest(index, g.control);
    }
    Advance(index, g.parent, top, 5 * height / 4);
  }

  // A text picture is measured in the italic window font plus a margin. An image uses its own
  // size. Centring adds two columns, like the text start, and x is kept at 0 or more.
  void PlacePicture(int index) {
    const FormItem& item = deck_.items[static_cast<std::size_t>(index)];
    const Picture& picture = item.As<Picture>();
    ItemGeometry& g = layout_.items[static_cast<std::size_t>(index)];
    g.placed = true;
    int width = picture.width;
    int height = picture.height;
    if (picture.isText) {
      FontSpec font = WindowFont();
      font.italic = true;
      width = TextWidth(metrics_, font, picture.text);
      height = TextHeight(metrics_, font) + kPictureMargin;
    }
    int x = 0;
    switch (picture.align) {
      case TextAlign::kLeft: x = kPictureMargin; break;
      case TextAlign::kRight: x = layout_.pageWidth - width - kPictureMargin; break;
      case TextAlign::kCenter: x = (layout_.pageWidth - width) / 2 + 2 * layout_.columnWidth; break;
    }
    const int top = Top(g.parent);
    g.control = {std::max(x, 0), top, width, height};
    CountWidest(index, g.control);
    Advance(index, g.parent, top, g.parent < 0 ? height + layout_.lineHeight / 2 : height);
  }

  void PlaceBox(int index) {
    const FormItem& item = deck_.items[static_cast<std::size_t>(index)];
    const Box& box = item.As<Box>();
    ItemGeometry& g = layout_.items[static_cast<std::size_t>(index)];
    g.placed = true;
    const int top = Top(g.parent);
    const int x = 2 * layout_.columnWidth;
    const int left = ParentLeft(g.parent) + x;
    // A box spans from its absolute left to the widest content counted so far, or 80 columns when
    // nothing has been counted. WidenBoxes may widen it later.
    const int width = layout_.widestContent >= 0 ? std::max(layout_.widestContent - left, 0) : 80 * layout_.columnWidth;
    g.control = {x, top, width, kBoxStartHeight};
    CountWidest(index, g.control);
    // A section stops at its caption height. Its items grow it through Advance, and CloseSection
    // adds the closing growth.
    if (item.kind == ItemKind::kSection) {
      y_ = top + g.control.height + layout_.lineHeight / 2;
      return;  // its items follow; CloseSection finishes it
    }
    const FontSpec font = Font(item, 2);
    const int edit = EditHeight(item);
    // Choices stack at edit-box height from the box's current height. Each is its caption width
    // plus the indicator, and the box widens to fit each one with its margin.
    for (const Choice& choice : box.choices) {
      const Rect rect{StartX(item), g.control.height, TextWidth(metrics_, font, choice.caption) + kIndicatorWidth,
                      edit};
      g.choices.push_back(rect);
      g.control.height += edit;
      g.control.width = std::max(g.control.width, rect.Right() + kBoxMargin);
    }
    g.control.height += kBoxCloseGrowth;
    CountWidest(index, g.control);
    const int height = g.control.height;
    if (g.parent < 0) {
      y_ = top + height + layout_.lineHeight / 2;
    } else {
      Advance(index, g.parent, top, height);
    }
  }

  // An empty section gets zero height, and y returns to its top so the next item takes its place.
  // SetBoxShown then moves nothing for it.
  void CloseSection() {
    ItemGeometry& g = layout_.items[static_cast<std::size_t>(openSection_)];
    if (!placedInSection_) {
      g.control.height = 0;  // an empty section takes no room
      y_ = g.control.y;
    } else {
      g.control.height += kBoxCloseGrowth;
      y_ = g.control.y + g.control.height + layout_.lineHeight / 2;
    }
    openSection_ = -1;
    placedInSection_ = false;
  }

  bool Hidden(std::size_t i) const { return deck_.items[i].IsBox() && !deck_.items[i].As<Box>().visible; }

  // Closes up behind every hidden box in one pass; the same as hiding them
  // one after the other with SetBoxShown.
  void HideHiddenBoxes() {
    std::vector<ItemGeometry>& items = layout_.items;
    std::vector<int> shrunk(items.size(), 0);  // how much a box lost to hidden boxes inside it
    int parent = -1;
    int shift = 0;
    for (std::size_t j = 0; j < items.size(); ++j) {  // inside boxes (their items follow each other)
      const int p = items[j].parent;
      if (p < 0) continue;
      // A new parent starts its own shift from zero.
      if (p != parent) parent = p, shift = 0;
      Move(items[j], shift);
      if (!Hidden(j)) continue;
      items[j].shown = false;
      shift -= items[j].control.height;
      items[static_cast<std::size_t>(p)].control.height -= items[j].control.height;
      shrunk[static_cast<std::size_t>(p)] -= items[j].control.height;
    }
    shift = 0;
    for (std::size_t j = 0; j < items.size(); ++j) {  // on the form
      if (items[j].parent >= 0) continue;
      Move(items[j], shift);
      shift += shrunk[j];
      if (!Hidden(j)) continue;
      items[j].shown = false;
      shift -= items[j].control.height;
    }
  }

  // Boxes are never made narrower. A top-level box reaches the widest content. A block in a
  // section keeps equal margins on both sides of the section.
  void WidenBoxes() {
    if (layout_.widestContent < 0) return;
    for (std::size_t i = 0; i < layout_.items.size(); ++i) {
      ItemGeometry& g = layout_.items[i];
      if (!deck_.items[i].IsBox()) continue;
      int width = layout_.widestContent - ParentLeft(g.parent) - g.control.x;
      if (g.parent >= 0) {  // a block in a section keeps the section's margin on the right
        width = layout_.items[static_cast<std::size_t>(g.parent)].control.width - 2 * g.control.x;
      }
      g.control.width = std::max(g.control.width, width);
    }
  }

  // Numeric inputs put their unit texts in one column, ending two columns before the widest
  // content, and their edit boxes one column to the left of it. With widest 600, column 8, a
  // widest unit of 40 and an input 80 wide: unitX is 544 and inputX is 456. Other inputs end at
  // widest − 3·column − unitWidth + 1. An input that would overlap its description stays where it
  // is.
  void AlignRight() {
    const int widest = layout_.widestContent;
    const int column = layout_.columnWidth;
    int unitWidth = 0;  // U: the widest unit text among the inputs to move
    for (std::size_t i = 0; i < deck_.items.size(); ++i) {
      if (Moves(i) && deck_.items[i].kind == ItemKind::kNumericInput)
        unitWidth = std::max(unitWidth, layout_.items[i].unit.width);
    }
    for (std::size_t i = 0; i < deck_.items.size(); ++i) {
      const FormItem& item = deck_.items[i];
      ItemGeometry& g = layout_.items[i];
      const int parentLeft = ParentLeft(g.parent);
      if (item.kind == ItemKind::kTextLine && g.descriptionAlign == TextAlign::kCenter) {
        // Centred over the content the window is made wide enough to show.
        const int width = widest - 1 - (parentLeft + g.description.x);
        if (width > 0) g.description.width = width;
        continue;
      }
      if (!Moves(i)) continue;
      // An input never moves over its own description.
      const int descriptionRight = parentLeft + g.description.Right();
      if (item.kind == ItemKind::kNumericInput) {
        const int unitX = widest - 2 * column - unitWidth;
        const int inputX = unitX - column - g.control.width;
        if (inputX < descriptionRight) continue;
        const int shift = unitX - (parentLeft + g.unit.x);
        // inputX is absolute, and the control's x is relative to its parent. The unit text and
        // button move by the same shift so they keep their gaps.
        g.control.x = inputX - parentLeft;
        g.unit.x += shift;
        g.button.x += shift;
      } else {
        const int inputX = widest - 3 * column - unitWidth + 1 - g.control.width;
        if (inputX < descriptionRight) continue;
        const int shift = inputX - (parentLeft + g.control.x);
        g.control.x += shift;
        g.button.x += shift;
      }
    }
  }

  // True for a placed input whose tab stops were never set by a TAB2 directive.
  bool Moves(std::size_t i) const {
    const FormItem& item = deck_.items[i];
    return item.IsInput() && layout_.items[i].placed && StyleOf(item).tabs[2] == kTabNotSet;
  }

  const FormDeck& deck_;
  const FontMetrics& metrics_;
  const LayoutOptions& options_;
  FormLayout& layout_;
  // The top, in form coordinates, of the next item placed on the form.
  int y_ = 10;
  // The index of the section whose items are being placed, or -1.
  int openSection_ = -1;
  bool placedInSection_ = false;
};

// Later siblings of the item move by dy and its parent box grows by dy. Items nested in a moved
// sibling follow it, being relative. The shift goes up to the parent's siblings only while the
// parent is shown; a hidden parent still keeps its new height for when it is shown.
void ShiftAfter(FormLayout& layout, int item, int dy) {
  const int parent = layout.items[static_cast<std::size_t>(item)].parent;
  for (std::size_t j = static_cast<std::size_t>(item) + 1; j < layout.items.size(); ++j) {
    if (layout.items[j].parent == parent) Move(layout.items[j], dy);
  }
  if (parent < 0) return;
  ItemGeometry& box = layout.items[static_cast<std::size_t>(parent)];
  box.control.height += dy;
  if (box.shown) ShiftAfter(layout, parent, dy);
}

}  // namespace

FontSpec FontOf(const TextLevel& level) {
  return FontSpec{level.fontName, level.size, level.style.bold, level.style.italic, level.style.underline};
}

FontSpec WindowFont() { return FontSpec{}; }

// Integer division: the average of the 52 letter widths, rounded down.
int AverageCharWidth(const FontMetrics& metrics, const FontSpec& font) { return metrics.Width(font, kAlphabet) / 52; }

// Measured on "ghT" so that both ascender and descender are included.
int TextHeight(const FontMetrics& metrics, const FontSpec& font) { return metrics.Height(font, "ghT"); }

// Two trailing blanks pad every measured text.
int TextWidth(const FontMetrics& metrics, const FontSpec& font, std::string_view text) {
  std::string padded(text);
  padded += "  ";
  return metrics.Width(font, padded);
}

// Adds the control origin of every box on the parent chain.
Rect FormLayout::Absolute(int item, const Rect& rect) const {
  Rect out = rect;
  for (int parent = items[static_cast<std::size_t>(item)].parent; parent >= 0;
       parent = items[static_cast<std::size_t>(parent)].parent) {
    out.x += items[static_cast<std::size_t>(parent)].control.x;
    out.y += items[static_cast<std::size_t>(parent)].control.y;
  }
  return out;
}

// Only shown, placed top-level items count, because nested items lie inside their boxes.
// Rectangles with zero height, such as an absent unit or button, are skipped.
int FormLayout::ContentHeight() const {
  int bottom = 0;
  for (const ItemGeometry& g : items) {
    if (g.parent >= 0 || !g.placed || !g.shown) continue;
    for (const Rect* r : {&g.description, &g.control, &g.unit, &g.button}) {
      if (r->height > 0) bottom = std::max(bottom, r->Bottom());
    }
  }
  return bottom;
}

FormLayout LayoutForm(const FormDeck& deck, const FontMetrics& metrics, const LayoutOptions& options) {
  FormLayout layout;
  Builder(deck, metrics, options, layout).Run();
  return layout;
}

// Returns false for an index out of range or a state that does not change. A box is shifted by its
// own control height, and a box of zero height only changes its flag.
bool SetBoxShown(FormLayout& layout, int item, bool shown) {
  if (item < 0 || static_cast<std::size_t>(item) >= layout.items.size()) return false;
  ItemGeometry& g = layout.items[static_cast<std::size_t>(item)];
  if (g.shown == shown) return false;
  g.shown = shown;
  const int height = g.control.height;
  if (height != 0) ShiftAfter(layout, item, shown ? height : -height);
  return true;
}

void ApplyBoxChanges(FormLayout& layout, const std::vector<BoxChange>& changes) {
  // Changes are applied in order, and invalid or unchanged entries are passed over.
  for (const BoxChange& change : changes) SetBoxShown(layout, change.item, change.shown);
}

}  // namespace velmoran
