#pragma once

// Positions and sizes of the form's controls, computed from font metrics that
// the window hands in, so that the arithmetic runs (and is tested) without a
// screen. All positions are pixels relative to the item's parent: the form's
// scroll area, or the box of the section (or, for check boxes and radio
// buttons, the block) the item lies in.

#include <string>
#include <string_view>
#include <vector>

#include "core/formdeck/FormModel.h"
#include "core/formdeck/FormStates.h"

namespace velmoran {

struct FontSpec {
  std::string name = "Arial";
  int size = 10;
  bool bold = false;
  bool italic = false;
  bool underline = false;

  bool operator==(const FontSpec&) const = default;
};

FontSpec FontOf(const TextLevel& level);

// Measures text in a font. The texts are the deck's bytes (Latin-1).
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  virtual int Width(const FontSpec& font, std::string_view text) const = 0;
  virtual int Height(const FontSpec& font, std::string_view text) const = 0;
};

// The measures every rule below is made of.
int AverageCharWidth(const FontMetrics& metrics, const FontSpec& font);                  // the alphabet's width / 52
int TextHeight(const FontMetrics& metrics, const FontSpec& font);                        // the height of "ghT"
int TextWidth(const FontMetrics& metrics, const FontSpec& font, std::string_view text);  // text + two blanks

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  int Right() const { return x + width; }
  int Bottom() const { return y + height; }
  bool operator==(const Rect&) const = default;
};

struct ItemGeometry {
  int parent = -1;                                // the item whose box holds this one; -1: the form
  bool placed = false;                            // false: the item shows nothing (a linked drop-down)
  Rect description;                               // caption of a text line, description of an input
  TextAlign descriptionAlign = TextAlign::kLeft;  // how the text sits in its rect
  Rect control;                                   // input, drop-down, file input, text field, picture, or box
  Rect unit;                                      // unit text of a numeric input
  Rect button;                                    // application-link button
  std::vector<Rect> choices;                      // check boxes or radio buttons, relative to the block's box
  bool shown = true;                              // boxes: shown or hidden
};

struct LayoutOptions {
  int screenWidth = 1024;
  bool secondaryUnits = false;  // unit texts show the second (English) unit
};

struct FormLayout {
  std::vector<ItemGeometry> items;  // one per form item, same order
  int columnWidth = 0;              // width of "8" in the window's font
  int lineHeight = 0;               // height of "ghT" + 2
  int averageCharWidth = 0;         // of the window's font
  int inputWidth = 0;               // numeric inputs: 10 average characters
  int pageWidth = 0;                // 80 column widths
  int widestContent = -1;           // right edge of the widest picture, box, list or file input
  bool maximized = false;           // narrow screen: the window opens maximized
  int clientWidth = 0;              // the window's client width; 0 leaves it as it is

  // A rect of an item moved into the form's coordinates.
  Rect Absolute(int item, const Rect& rect) const;
  // The bottom of the lowest shown top-level control.
  int ContentHeight() const;
};

// The canvas font of the window, from which the column width, line height and
// input width are measured.
FontSpec WindowFont();

// Lays the form out as read: every box shown first, then the hidden ones
// hidden (so later items close up), the window width set and, on screens
// wider than 640 pixels, the inputs that no TAB2 directive placed lined up in
// a right-hand column.
FormLayout LayoutForm(const FormDeck& deck, const FontMetrics& metrics, const LayoutOptions& options = {});

// Shows or hides a box: every later item of the same parent moves by the
// box's height, and a box holding it grows or shrinks with it. False when the
// box was already in that state.
bool SetBoxShown(FormLayout& layout, int item, bool shown);

// Follows the changes of a click (FormStates.h).
void ApplyBoxChanges(FormLayout& layout, const std::vector<BoxChange>& changes);

}  // namespace velmoran
