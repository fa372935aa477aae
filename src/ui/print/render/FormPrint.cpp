/*
 * Prints a laid-out form onto printer pages. FormPrinter takes the form's geometry in screen
 * pixels and the deck's item values, scales by the canvas's screen scale, shrunk further if needed
 * so the form fits between the margins, and walks top-level items in order. An item that would
 * cross the bottom limit starts a new page, which rebases the mapping from form position to paper
 * position; a box too tall for a page is split into its children recursively. After a run the
 * shared print state's y sits below the lowest item printed, so later output follows the form.
 */
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <algorithm>

#include "platform/QtText.h"
#include "ui/formdeck/QtFontMetrics.h"
#include "ui/print/render/PrintCanvas.h"
#include "ui/print/render/PrintDocument.h"

namespace velmoran {

namespace {

QColor ToQColor(const Colour& c) { return QColor(c.red, c.green, c.blue); }

Qt::Alignment ToQAlign(TextAlign align) {
  switch (align) {
    case TextAlign::kRight: return Qt::AlignRight | Qt::AlignVCenter;
    case TextAlign::kCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

// Draws a form, laid out in screen pixels, onto the pages: every item at its
// place scaled to the printer, a page break between top-level items (or
// between the items of a box too tall for one page).
class FormPrinter {
 public:
  FormPrinter(PrintCanvas& canvas, const FormDeck& deck, const FormLayout& layout, bool secondary)
      : canvas_(canvas), deck_(deck), layout_(layout), secondary_(secondary), state_(canvas.State()) {
    // Only top-level rects are compared directly; child rects are relative to their box and are
    // placed through layout_.Absolute elsewhere.
    int formWidth = std::max(layout.pageWidth, layout.widestContent);
    for (std::size_t i = 0; i < layout.items.size(); ++i) {
      if (layout.items[i].parent >= 0) continue;
      for (const Rect& r : {layout.items[i].description, layout.items[i].control, layout.items[i].unit})
        formWidth = std::max(formWidth, r.Right());
    }
    scale_ = canvas.ScreenScale();
    const int room = state_.RightEdge() - state_.LeftMargin();
    // Example: a form 1000 pixels wide at screen scale 4 needs 4000 device units; with 3000 of
    // room the scale becomes 3.0. The scale never grows past the screen scale.
    if (formWidth > 0 && formWidth * scale_ > room) scale_ = double(room) / formWidth;
    // base_ pins form position formTop_ (0 at first) to the current print position, so the form
    // starts below what is already printed.
    base_ = state_.y;
  }

  void Run() {
    PrintUnits(-1);
    // y ends at the paper position of the lowest form point printed on the last page.
    state_.y = base_ + Scaled(bottom_ - formTop_);
  }

 private:
  int Count() const { return static_cast<int>(deck_.items.size()); }
  const ItemGeometry& Geometry(int i) const { return layout_.items[static_cast<std::size_t>(i)]; }
  const FormItem& Item(int i) const { return deck_.items[static_cast<std::size_t>(i)]; }
  int Scaled(int v) const { return static_cast<int>(v * scale_); }

  // Items of hidden sections (and hidden or empty boxes) are not printed.
  bool Shown(int i) const {
    // Walks from the item up its parent chain; any hidden or zero-height box on it, the item
    // itself included if it is a box, hides the item.
    for (int j = i; j >= 0; j = Geometry(j).parent) {
      if (!Item(j).IsBox()) continue;
      if (!Geometry(j).shown || Geometry(j).control.height <= 0) return false;
    }
    if (!Geometry(i).placed) return false;
    return true;
  }

  // The vertical extent of an item on the form.
  std::pair<int, int> Extent(int i) const {
    // A rect counts when it has any width or height; with none counted the item reports {0, 0},
    // which PrintUnits skips.
    int top = 1 << 30, bottom = -(1 << 30);
    const ItemGeometry& g = Geometry(i);
    for (const Rect& r : {g.description, g.control, g.unit}) {
      if (r.width <= 0 && r.height <= 0) continue;
      const Rect a = layout_.Absolute(i, r);
      top = std::min(top, a.y);
      bottom = std::max(bottom, a.Bottom());
    }
    if (top > bottom) return {0, 0};
    return {top, bottom};
  }

  QRect Paper(int item, const Rect& r) const {
    const Rect a = layout_.Absolute(item, r);
    // Paper x runs from the left margin; paper y is base_ plus the scaled distance below formTop_.
    // Width and height stay at least one device unit.
    return QRect(state_.LeftMargin() + Scaled(a.x), base_ + Scaled(a.y - formTop_), std::max(1, Scaled(a.width)),
                 std::max(1, Scaled(a.height)));
  }

  void PrintUnits(int parent) {
    for (int i = 0; i < Count(); ++i) {
      if (Geometry(i).parent != parent || !Shown(i)) continue;
      const auto [top, bottom] = Extent(i);
      if (bottom <= top) continue;
      // Example: base_ 500, formTop_ 0, item bottom 900 at scale 2 lands at 2300; with BottomLimit
      // 2000 the item moves to a new page unless it is a box taller than pageRoom.
      const int pageRoom = state_.BottomLimit() - state_.margin;
      if (base_ + Scaled(bottom - formTop_) > state_.BottomLimit()) {
        if (Scaled(bottom - top) <= pageRoom || !Item(i).IsBox()) {
          NewPageAt(top);
        } else {
          // A box taller than a page: its caption, then its items page by page.
          if (base_ + Scaled(top - formTop_) + state_.lineHeight * 3 > state_.BottomLimit()) NewPageAt(top);
          // The caption is drawn without a frame, as the frame would span pages; the check above
          // gives it about three line heights or starts a new page at the box's top.
          DrawBoxCaption(i, false);
          PrintUnits(i);
          // The box's own bottom still counts toward bottom_ once its children are printed.
          bottom_ = std::max(bottom_, bottom);
          continue;
        }
      }
      DrawItem(i);
      bottom_ = std::max(bottom_, bottom);
    }
  }

  void NewPageAt(int formTop) {
    // After the break, form position formTop maps to the new page's y, and nothing below it has
    // been printed yet.
    canvas_.Job().BreakPage();
    base_ = state_.y;
    formTop_ = formTop;
    bottom_ = formTop;
  }

  void SetLevel(QPainter& p, const FormItem& item, int level) const {
    // The item's style index picks a style whose level gives font and colour; level 1 is used for
    // captions and text lines, 2 for descriptions and values, 3 for units.
    const TextLevel& l = deck_.styles[static_cast<std::size_t>(item.style)].Level(level);
    p.setFont(ToQFont(FontOf(l)));
    p.setPen(ToQColor(l.colour));
  }

  void Text(int i, const Rect& r, int level, const std::string& text, Qt::Alignment align) {
    if (r.width <= 0 || text.empty()) return;
    QPainter& p = canvas_.Draw();
    SetLevel(p, Item(i), level);
    p.drawText(Paper(i, r), align | Qt::TextSingleLine, FromBytes(text));
  }

  // An input's frame and the value it shows.
  void Field(int i, const Rect& r, const std::string& text) {
    if (r.width <= 0) return;
    QPainter& p = canvas_.Draw();
    const QRect box = Paper(i, r);
    p.setPen(QPen(Qt::gray, 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
    SetLevel(p, Item(i), 2);
    // The value is inset by 3 screen pixels, scaled, on each side of the frame.
    const int pad = Scaled(3);
    p.drawText(box.adjusted(pad, 0, -pad, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, FromBytes(text));
  }

  void DrawBoxCaption(int i, bool frame) {
    const Box& box = Item(i).As<Box>();
    QPainter& p = canvas_.Draw();
    const QRect rect = Paper(i, Geometry(i).control);
    SetLevel(p, Item(i), 1);
    const QFontMetrics metrics(p.font(), &canvas_.Device());
    const int captionTop = rect.top();
    // The frame starts half a text height below the box top, so the caption sits across its top
    // edge.
    const int frameTop = captionTop + metrics.height() / 2;
    if (frame) {
      p.save();
      p.setPen(QPen(Qt::gray, 0));
      p.setBrush(Qt::NoBrush);
      p.drawRect(rect.adjusted(0, frameTop - rect.top(), 0, 0));
      p.restore();
    }
    if (box.caption.empty()) return;
    const QString caption = FromBytes(box.caption);
    const QRect text(rect.left() + Scaled(8), captionTop, metrics.horizontalAdvance(caption) + Scaled(4),
                     metrics.height());
    // The white fill blanks out the frame line behind the caption.
    p.fillRect(text, Qt::white);
    p.drawText(text, Qt::AlignCenter | Qt::TextSingleLine, caption);
  }

  void DrawChoices(int i) {
    const FormItem& item = Item(i);
    const Box& box = item.As<Box>();
    const ItemGeometry& g = Geometry(i);
    const bool radio = item.kind == ItemKind::kRadioBlock;
    for (std::size_t c = 0; c < box.choices.size() && c < g.choices.size(); ++c) {
      // Choice rects lie in the block's box, which is where Absolute(i, ...) puts them.
      const Rect& r = g.choices[c];
      const Rect inBox{r.x + g.control.x, r.y + g.control.y, r.width, r.height};
      const QRect rect = Paper(i, inBox);
      QPainter& p = canvas_.Draw();
      SetLevel(p, item, 2);
      const QFontMetrics metrics(p.font(), &canvas_.Device());
      // The mark is three quarters of the font ascent, at least 4 device units: ascent 40 gives a
      // 30-unit mark, and the caption starts 45 units in.
      const int mark = std::max(4, metrics.ascent() * 3 / 4);
      const QRect markRect(rect.left(), rect.center().y() - mark / 2, mark, mark);
      p.save();
      p.setPen(QPen(Qt::black, 0));
      p.setBrush(Qt::NoBrush);
      if (radio) {
        p.drawEllipse(markRect);
        if (box.choices[c].checked) {
          p.setBrush(Qt::black);
          // A checked radio shows a filled dot inset a quarter of the mark on each side.
          p.drawEllipse(markRect.adjusted(mark / 4, mark / 4, -mark / 4, -mark / 4));
        }
      } else {
        p.drawRect(markRect);
        if (box.choices[c].checked) {
          // A checked box shows a cross from corner to corner.
          p.drawLine(markRect.topLeft(), markRect.bottomRight());
          p.drawLine(markRect.topRight(), markRect.bottomLeft());
        }
      }
      p.restore();
      p.drawText(rect.adjusted(mark + mark / 2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                 FromBytes(box.choices[c].caption));
    }
  }

  void DrawPicture(int i) {
    const FormItem& item = Item(i);
    const Picture& picture = item.As<Picture>();
    const QRect rect = Paper(i, Geometry(i).control);
    QPainter& p = canvas_.Draw();
    // A text picture prints its text in italic blue, inset 5 scaled pixels; otherwise the image is
    // loaded from its path and stretched into the rect, and a file that fails to load prints
    // nothing.
    if (picture.isText) {
      QFont font = ToQFont(FontOf(deck_.styles[static_cast<std::size_t>(item.style)].Level(2)));
      font.setItalic(true);
      p.setFont(font);
      p.setPen(Qt::blue);
      p.drawText(rect.adjusted(Scaled(5), Scaled(5), 0, 0), Qt::AlignLeft | Qt::AlignTop, FromBytes(picture.text));
      return;
    }
    const QImage image(ToQ(picture.path));
    if (!image.isNull()) p.drawImage(rect, image);
  }

  void DrawItem(int i) {
    const FormItem& item = Item(i);
    const ItemGeometry& g = Geometry(i);
    switch (item.kind) {
      case ItemKind::kTextLine: {
        const TextLine& text = item.As<TextLine>();
        Text(i, g.description, 1, text.caption, ToQAlign(g.descriptionAlign));
        if (text.hasField) Field(i, g.control, text.fieldText);
        break;
      }
      case ItemKind::kNumericInput: {
        const NumericInput& input = item.As<NumericInput>();
        Text(i, g.description, 2, input.description, ToQAlign(g.descriptionAlign));
        Field(i, g.control, input.valueText);
        // secondary_ picks the second unit label.
        Text(i, g.unit, 3, input.units[secondary_ ? 1 : 0], Qt::AlignLeft | Qt::AlignVCenter);
        break;
      }
      case ItemKind::kDropDown: {
        const DropDownInput& input = item.As<DropDownInput>();
        // A linked drop-down prints nothing at all.
        if (input.Linked()) break;
        Text(i, g.description, 2, input.description, ToQAlign(g.descriptionAlign));
        std::string shown;
        // The shown text is the selected row's display column in the item's data file; a data file
        // index out of range leaves the field empty.
        if (input.dataFile >= 0 && input.dataFile < static_cast<int>(deck_.dataFiles.size()))
          shown = deck_.dataFiles[static_cast<std::size_t>(input.dataFile)].Field(input.selected, input.displayColumn);
        Field(i, g.control, shown);
        break;
      }
      case ItemKind::kFileInput: {
        const FileInput& input = item.As<FileInput>();
        Text(i, g.description, 2, input.description, ToQAlign(g.descriptionAlign));
        Field(i, g.control, input.file);
        break;
      }
      case ItemKind::kPicture:
      case ItemKind::kAppLinkPicture: DrawPicture(i); break;
      case ItemKind::kSection: DrawBoxCaption(i, true); break;
      case ItemKind::kCheckBoxBlock:
      case ItemKind::kRadioBlock:
        DrawBoxCaption(i, true);
        DrawChoices(i);
        break;
    }
    // The items a box holds are drawn with it.
    if (item.IsBox()) {
      // Only items after the box are scanned; a nested box draws its own children through the same
      // recursion.
      for (int j = i + 1; j < Count(); ++j)
        if (Geometry(j).parent == i && Shown(j)) DrawItem(j);
    }
  }

  PrintCanvas& canvas_;
  const FormDeck& deck_;
  const FormLayout& layout_;
  bool secondary_;
  PrintState& state_;
  double scale_ = 1.0;
  int base_ = 0;     // the paper position of formTop_
  int formTop_ = 0;  // the form position at the top of the current page's part
  int bottom_ = 0;   // the lowest form position printed so far
};

}  // namespace

void FormPrintDocument::Print(PrintCanvas& canvas) const {
  // Saving and restoring the painter keeps fonts and pens set for the form from reaching later
  // documents in the job.
  canvas.Painter().save();
  FormPrinter(canvas, *deck_, layout_, secondary_).Run();
  canvas.Painter().restore();
}

}  // namespace velmoran
