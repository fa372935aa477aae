/*
 * Turns a FormDeck into live Qt controls inside a scroll area and keeps the deck and the controls
 * in step. Build lays the form out, then makes every item's controls at once or, past 2000 items,
 * only those near the view, indexing items by 256-pixel bands so scrolling makes more. Each
 * control writes edits back into the deck item it was made for and emits FormChanged; check and
 * radio clicks go through the model, whose box changes re-place and show boxes again. Changed,
 * ClearModify and ConvertUnits read and reset the controls' own modified state alongside the deck.
 */
#include "ui/formdeck/FormView.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStyle>
#include <limits>

#include "core/common/Files.h"
#include "core/formdeck/FormEdits.h"
#include "core/formdeck/FormStates.h"
#include "core/formdeck/NumericValues.h"
#include "platform/QtText.h"
#include "ui/formdeck/FormControls.h"
#include "ui/formdeck/QtFontMetrics.h"
#include "ui/formdeck/SourceHighlighter.h"
#include "ui/shell/Services.h"

namespace velmoran {

namespace {

// The height of the bands a long form's items are indexed by.
constexpr int kBandHeight = 256;

QRect ToQRect(const Rect& r) { return QRect(r.x, r.y, r.width, r.height); }

QColor ToQColor(const Colour& c) { return QColor(c.red, c.green, c.blue); }

// Text is always centred vertically; any alignment other than right or centre falls back to left.
Qt::Alignment ToQAlign(TextAlign align) {
  switch (align) {
    case TextAlign::kRight: return Qt::AlignRight | Qt::AlignVCenter;
    case TextAlign::kCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

// A quoted-text picture: the text in blue italics, 5 pixels in from the left
// and top.
QPixmap TextPicture(const QString& text, const QSize& size, const QFont& base) {
  // An invalid or empty size gets a 1x1 pixmap, since a painter cannot paint on a null pixmap.
  QPixmap pixmap(size.isValid() && !size.isEmpty() ? size : QSize(1, 1));
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  QFont font = base;
  font.setItalic(true);
  painter.setFont(font);
  painter.setPen(Qt::blue);
  // The inset is taken from the left and top only; e.g. a 100x40 pixmap draws into the rect at 5,5
  // sized 95x35, reaching the right and bottom edges.
  painter.drawText(QRect(5, 5, pixmap.width() - 5, pixmap.height() - 5), Qt::AlignLeft | Qt::AlignTop, text);
  return pixmap;
}

}  // namespace

TFormView::TFormView(UiServices& services, const Settings& settings, QWidget* parent)
    : QScrollArea(parent), services_(services), settings_(settings) {
  setObjectName(QStringLiteral("ScrollBox"));
  setWidgetResizable(false);
  // Each vertical scroll makes the items that came near the view; on a form that is not lazy
  // RealizeVisible returns at once.
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TFormView::RealizeVisible);
}

void TFormView::DisposeContent() {
  if (QWidget* old = takeWidget()) {
    // The old controls go later; they must not report on a form that has
    // been replaced meanwhile.
    old->blockSignals(true);
    // Blocking the container does not reach its children, so every descendant is blocked too;
    // deleteLater leaves them alive until the event loop runs, and their lambdas still point into
    // the old deck.
    for (QObject* child : old->findChildren<QObject*>()) child->blockSignals(true);
    old->hide();
    old->deleteLater();
  }
  // Every per-item store is emptied with the content, as all of them are indexed by the old deck's
  // items.
  canvas_ = nullptr;
  widgets_.clear();
  bands_.clear();
  lazy_ = false;
  deck_ = nullptr;
  layout_ = FormLayout{};
}

void TFormView::Build(FormDeck& deck, bool secondaryUnits, const std::function<void(int line)>& progress) {
  DisposeContent();
  deck_ = &deck;
  secondary_ = secondaryUnits;
  LayoutOptions options;
  // The primary screen's width feeds the layout; with no screen the option keeps its default.
  if (const QScreen* screen = QApplication::primaryScreen()) options.screenWidth = screen->size().width();
  options.secondaryUnits = secondaryUnits;
  layout_ = LayoutForm(deck, QtFontMetrics(), options);

  canvas_ = new QWidget;
  canvas_->setObjectName(QStringLiteral("FormCanvas"));
  canvas_->setFont(ToQFont(WindowFont()));
  // The form's colour fills the whole face, also below the last item.
  QPalette palette = viewport()->palette();
  palette.setColor(QPalette::Window,
                   deck.background ? ToQColor(*deck.background) : QApplication::palette().color(QPalette::Window));
  viewport()->setPalette(palette);
  viewport()->setAutoFillBackground(true);
  // Without a deck background the canvas stays unfilled and the viewport's colour shows through
  // it.
  if (deck.background) {
    canvas_->setAutoFillBackground(true);
    canvas_->setPalette(palette);
  }
  const int items = static_cast<int>(deck.items.size());
  // One ItemWidgets per deck item at the same index, none of them realized yet.
  widgets_.assign(deck.items.size(), ItemWidgets{});
  // The numbers shown are the model's text from the start, so an input made
  // late shows what an early one would have.
  for (FormItem& item : deck.items)
    if (item.kind == ItemKind::kNumericInput) {
      NumericInput& input = item.As<NumericInput>();
      input.valueText = NumericDisplayText(input, secondary_);
    }
  // Thousands of controls take seconds to make and to get rid of: a long form
  // makes those in view, and the others as they come into view.
  constexpr int kEagerItems = 2000;
  // E.g. a form of 2000 items is made at once here; one of 2001 switches to making controls as
  // they come into view.
  lazy_ = items > kEagerItems;
  IndexBands();
  if (lazy_) {
    // Only the first screens are made here; as the canvas is not yet the scroll area's widget,
    // they are not shown one by one but appear with it at setWidget.
    RealizeVisible();
  } else {
    // Every new control posts events; handing them out now and then keeps the
    // queue short, where each new post would look through all of it.
    constexpr int kItemsPerStep = 256;
    for (int i = 0; i < items; ++i) {
      Realize(i);
      // After every 256th item, e.g. indices 255 and 511, posted events are delivered and progress
      // gets that item's deck line.
      if ((i + 1) % kItemsPerStep != 0) continue;
      QCoreApplication::sendPostedEvents();
      if (progress) progress(deck.items[static_cast<std::size_t>(i)].line);
    }
  }
  ResizeCanvas();  // the controls made so far were placed as they were made
  setWidget(canvas_);
  // A fresh build starts unchanged; the new controls' own modified flags start clear too.
  changedThroughForm_ = false;
}

bool TFormView::IsRealized(int item) const {
  // Bounds are checked, so an index outside the deck counts as not realized.
  return item >= 0 && item < static_cast<int>(widgets_.size()) && widgets_[static_cast<std::size_t>(item)].realized;
}

void TFormView::Realize(int index) {
  if (IsRealized(index)) return;
  // Marked before the parent is made, so a re-entry through the parent chain stops here instead of
  // recursing again.
  widgets_[static_cast<std::size_t>(index)].realized = true;
  const int parent = layout_.items[static_cast<std::size_t>(index)].parent;
  // The parent is made first, so ParentFor finds its control and this item's widgets go inside
  // that box.
  if (parent >= 0) Realize(parent);
  BuildItem(index);
  ApplyItemGeometry(index);
  // Controls made for a canvas already on screen must be shown one by one.
  if (widget() == canvas_) ShowItem(index);
}

void TFormView::ShowItem(int index) {
  const ItemWidgets& w = widgets_[static_cast<std::size_t>(index)];
  for (QWidget* part :
       {static_cast<QWidget*>(w.description), static_cast<QWidget*>(w.unit), static_cast<QWidget*>(w.button)})
    if (part) part->show();
  // Box controls are left to ApplyItemGeometry, which shows a box only when the layout shows it
  // and gives it height.
  if (w.control && !deck_->items[static_cast<std::size_t>(index)].IsBox()) w.control->show();
  for (QAbstractButton* choice : w.choices) choice->show();
}

void TFormView::IndexBands() {
  bands_.clear();
  // Only lazy forms are indexed; an eager form keeps no bands, and RealizeVisible then does
  // nothing.
  if (!lazy_) return;
  for (int i = 0; i < static_cast<int>(layout_.items.size()); ++i) {
    const ItemGeometry& g = layout_.items[static_cast<std::size_t>(i)];
    int top = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::min();
    auto reach = [&](const Rect& r) {
      // A rect is skipped only when both its width and its height are zero or less.
      if (r.width <= 0 && r.height <= 0) return;
      top = std::min(top, r.y);
      bottom = std::max(bottom, r.Bottom());
    };
    for (const Rect* r : {&g.description, &g.control, &g.unit, &g.button}) reach(layout_.Absolute(i, *r));
    // Choices sit in the block's own box.
    const Rect box = layout_.Absolute(i, g.control);
    for (Rect r : g.choices) {
      r.x += box.x;
      r.y += box.y;
      reach(r);
    }
    // An item with no rect is in no band and is never made by scrolling, though a child being made
    // still makes it as its parent.
    if (top > bottom) continue;
    // Negative tops and bottoms clamp to band 0; e.g. top 300 and bottom 600 put the item in bands
    // 1 and 2, as 300/256 is 1 and 600/256 is 2.
    const auto first = static_cast<std::size_t>(std::max(top, 0) / kBandHeight);
    const auto last = static_cast<std::size_t>(std::max(bottom, 0) / kBandHeight);
    if (bands_.size() <= last) bands_.resize(last + 1);
    for (std::size_t b = first; b <= last; ++b) bands_[b].push_back(i);
  }
}

void TFormView::RealizeVisible() {
  if (!lazy_ || !canvas_ || bands_.empty()) return;
  // A screen above and below as well, so a scroll of a page finds them made.
  const int page = std::max(viewport()->height(), 200);
  const int top = std::max(verticalScrollBar()->value() - page, 0);
  const int bottom = verticalScrollBar()->value() + 2 * page;
  // The last band is clamped to those that exist, so a reach past the end of the form is harmless.
  const auto last = std::min(static_cast<std::size_t>(bottom / kBandHeight), bands_.size() - 1);
  for (auto b = static_cast<std::size_t>(top / kBandHeight); b <= last; ++b)
    for (int item : bands_[b]) Realize(item);
}

QWidget* TFormView::ParentFor(int index) const {
  const int parent = layout_.items[static_cast<std::size_t>(index)].parent;
  // Items inside a box go into the box's widget, so their rects are relative to it; when the
  // parent made no control, the item falls back to the canvas.
  if (parent >= 0 && widgets_[static_cast<std::size_t>(parent)].control)
    return widgets_[static_cast<std::size_t>(parent)].control;
  return canvas_;
}

void TFormView::StyleText(QWidget* widget, const TextLevel& level) const {
  // Each change of font or palette costs the widget a round of events; a
  // form's many controls mostly have what they inherit already.
  const QFont font = ToQFont(FontOf(level));
  if (widget->font() != font) widget->setFont(font);
  const QColor colour = ToQColor(level.colour);
  QPalette palette = widget->palette();
  // The palette is left alone only when all three text roles already have the colour.
  if (palette.color(QPalette::WindowText) == colour && palette.color(QPalette::Text) == colour &&
      palette.color(QPalette::ButtonText) == colour)
    return;
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::Text, colour);
  palette.setColor(QPalette::ButtonText, colour);
  widget->setPalette(palette);
}

void TFormView::BuildItem(int index) {
  FormItem& item = deck_->items[static_cast<std::size_t>(index)];
  const ItemGeometry& geometry = layout_.items[static_cast<std::size_t>(index)];
  ItemWidgets& w = widgets_[static_cast<std::size_t>(index)];
  // item.style picks the deck style; below, level 1 styles captions and boxes, level 2 inputs,
  // descriptions and choices, level 3 unit texts.
  const FormStyle& levels = deck_->styles[static_cast<std::size_t>(item.style)];
  QWidget* parent = ParentFor(index);

  auto description = [&](const std::string& text, int level) {
    w.description = new TDescriptor(index, FromBytes(text), parent);
    StyleText(w.description, levels.Level(level));
    w.description->setAlignment(ToQAlign(geometry.descriptionAlign));
    connect(w.description, &TDescriptor::RightClicked, this, &TFormView::ShowLine);
  };
  auto linkButton = [&](const std::optional<AppLink>& link) {
    if (!link) return;
    w.button = new TAppButton(index, parent);
    w.button->setToolTip(FromBytes(link->target));
    QIcon face;
    // Kinds 1 to 4 take their face from the settings' glyph file at index kind-1; other kinds use
    // the link's own bitmap when that file is found; an empty glyph, a missing file or a null icon
    // falls back to the style's file-link icon.
    if (link->kind >= 1 && link->kind <= 4) {
      const std::string& glyph = settings_.ButtonGlyphFiles[static_cast<std::size_t>(link->kind - 1)];
      if (!glyph.empty()) face = QIcon(ToQ(glyph));
    } else if (!link->bitmap.empty() && FileFound(link->bitmap)) {
      face = QIcon(ToQ(link->bitmap));
    }
    if (face.isNull()) face = style()->standardIcon(QStyle::SP_FileLinkIcon);
    w.button->setIcon(face);
    const int kind = link->kind;
    const QString target = FromBytes(link->target);
    // The kind and the target are copied into the lambda, so a click reads nothing from the deck
    // item.
    connect(w.button, &QToolButton::clicked, this, [this, kind, target] { Q_EMIT LinkRequested(kind, target); });
  };

  switch (item.kind) {
    case ItemKind::kTextLine: {
      TextLine& text = item.As<TextLine>();
      description(text.caption, 1);
      if (text.hasField) {
        auto* field = new TInput(index, false, item.helpNumber, parent);
        StyleText(field, levels.Level(2));
        field->setText(FromBytes(text.fieldText));
        if (text.fieldMaxLength > 0) field->setMaxLength(text.fieldMaxLength);
        // A bar would split the field when the deck is read again.
        field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^|\\r\\n]*")), field));
        // The lambda holds a reference into the deck item; DisposeContent blocks the old controls'
        // signals, so it is not reached once the deck is replaced.
        connect(field, &QLineEdit::textEdited, this, [this, &text](const QString& value) {
          text.fieldText = FromQ(value);
          Q_EMIT FormChanged();
        });
        w.control = field;
      }
      break;
    }
    case ItemKind::kNumericInput: {
      NumericInput& input = item.As<NumericInput>();
      description(input.description, 2);
      auto* field = new TInput(index, true, item.helpNumber, parent);
      StyleText(field, levels.Level(2));
      field->setText(FromBytes(input.valueText));
      field->setCursorPosition(0);  // a number wider than the field shows its start
      connect(field, &QLineEdit::textEdited, this, [this, &input](const QString& value) {
        input.valueText = FromQ(value);
        // typed flags the text as the user's; ClearModify later hands the deck to
        // CommitTypedValues.
        input.typed = true;
        Q_EMIT FormChanged();
      });
      connect(field, &TInput::FocusLeft, this, &TFormView::OnFocusLeft);
      field->installEventFilter(this);
      w.control = field;
      // The unit text matches the current system: units[1] in secondary units, units[0] in
      // primary.
      w.unit = new TDescriptor(index, FromBytes(input.units[secondary_ ? 1 : 0]), parent);
      StyleText(w.unit, levels.Level(3));
      linkButton(input.link);
      break;
    }
    case ItemKind::kDropDown: {
      DropDownInput& input = item.As<DropDownInput>();
      // An unplaced or linked drop-down gets no widgets at all, so nothing of it is shown, and
      // Changed has nothing of it to count.
      if (!geometry.placed || input.Linked()) break;
      description(input.description, 2);
      auto* list = new TFileInput(index, item.helpNumber, parent);
      StyleText(list, levels.Level(2));
      const DataFile& dataFile = deck_->dataFiles[static_cast<std::size_t>(input.dataFile)];
      for (int e = 0; e < static_cast<int>(dataFile.entries.size()); ++e)
        list->addItem(FromBytes(dataFile.Field(e, input.displayColumn)));
      // The selection is set before the connect, so filling the list emits no FormChanged;
      // SavedIndex starting equal means Changed counts the list only after a different pick.
      list->setCurrentIndex(input.selected);
      list->SavedIndex = input.selected;
      connect(list, &QComboBox::currentIndexChanged, this, [this, &input](int selected) {
        input.selected = selected;
        Q_EMIT FormChanged();
      });
      list->installEventFilter(this);
      w.control = list;
      linkButton(input.link);
      break;
    }
    case ItemKind::kFileInput: {
      FileInput& input = item.As<FileInput>();
      description(input.description, 2);
      auto* field = new TOpenFile(index, parent);
      StyleText(field, levels.Level(2));
      field->setText(FromBytes(input.file));
      connect(field, &TOpenFile::ShowOpenFileDlg, this, &TFormView::OnOpenFile);
      w.control = field;
      break;
    }
    case ItemKind::kPicture:
    case ItemKind::kAppLinkPicture: {
      const Picture& picture = item.As<Picture>();
      auto* image = new TmyImage(index, parent);
      image->setScaledContents(true);
      // Text pictures are drawn at the control's own size; setScaledContents stretches file
      // pictures to that size.
      if (picture.isText) {
        image->setPixmap(
            TextPicture(FromBytes(picture.text), ToQRect(geometry.control).size(), ToQFont(FontOf(levels.Level(2)))));
      } else {
        image->setPixmap(QPixmap(ToQ(picture.path)));
      }
      if (!picture.target.empty()) image->setToolTip(FromBytes(picture.target));
      if (item.kind == ItemKind::kAppLinkPicture) {
        image->setCursor(Qt::PointingHandCursor);
        const int kind = picture.linkKind;
        const QString target = FromBytes(picture.target);
        connect(image, &TmyImage::Clicked, this, [this, kind, target] { Q_EMIT LinkRequested(kind, target); });
      }
      w.control = image;
      break;
    }
    case ItemKind::kSection:
    case ItemKind::kCheckBoxBlock:
    case ItemKind::kRadioBlock: {
      velmoran::Box& box = item.As<velmoran::Box>();
      auto* group = new Tmygroupbox(index, FromBytes(box.caption), parent);
      StyleText(group, levels.Level(1));
      // A box's own colour wins over the deck background; with neither, the group keeps the look
      // it inherits.
      if (box.colour || deck_->background) {
        group->setAutoFillBackground(true);
        QPalette palette = group->palette();
        palette.setColor(QPalette::Window, ToQColor(box.colour ? *box.colour : *deck_->background));
        group->setPalette(palette);
      }
      w.control = group;
      for (int c = 0; c < static_cast<int>(box.choices.size()); ++c) {
        const Choice& choice = box.choices[static_cast<std::size_t>(c)];
        QAbstractButton* button = nullptr;
        // Choices are children of the group box, so their rects are relative to it; each click
        // passes the item and choice index on to the model handler.
        if (item.kind == ItemKind::kCheckBoxBlock) {
          auto* check = new TGCheckBox(index, c, FromBytes(choice.caption), group);
          connect(check, &QCheckBox::clicked, this, [this, index, c](bool on) { OnCheckBox(index, c, on); });
          button = check;
        } else {
          auto* radio = new TGRadioButton(index, c, FromBytes(choice.caption), group);
          connect(radio, &QRadioButton::clicked, this, [this, index, c] { OnRadioButton(index, c); });
          button = radio;
        }
        StyleText(button, levels.Level(2));
        // setChecked emits no clicked signal, so the initial state does not reach OnCheckBox or
        // OnRadioButton.
        button->setChecked(choice.checked);
        button->installEventFilter(this);
        w.choices.push_back(button);
      }
      break;
    }
  }
}

void TFormView::ApplyItemGeometry(int index) {
  const ItemWidgets& w = widgets_[static_cast<std::size_t>(index)];
  const ItemGeometry& g = layout_.items[static_cast<std::size_t>(index)];
  if (w.description) w.description->setGeometry(ToQRect(g.description));
  if (w.control) w.control->setGeometry(ToQRect(g.control));
  if (w.unit) w.unit->setGeometry(ToQRect(g.unit));
  if (w.button) w.button->setGeometry(ToQRect(g.button));
  // Only as many choices as both lists hold get geometry.
  for (std::size_t c = 0; c < w.choices.size() && c < g.choices.size(); ++c)
    w.choices[c]->setGeometry(ToQRect(g.choices[c]));
  // A box is visible only while the layout shows it and gives it height; hiding it hides its
  // choices and nested items too, as they are its children.
  if (deck_->items[static_cast<std::size_t>(index)].IsBox() && w.control)
    w.control->setVisible(g.shown && g.control.height > 0);
}

void TFormView::ApplyGeometry() {
  for (std::size_t i = 0; i < widgets_.size(); ++i)
    if (widgets_[i].realized) ApplyItemGeometry(static_cast<int>(i));
  ResizeCanvas();
}

void TFormView::ResizeCanvas() {
  int width = 0, height = 0;
  for (const ItemGeometry& g : layout_.items) {
    if (g.parent < 0) {
      for (const Rect& r : {g.description, g.control, g.unit, g.button}) {
        // Only top-level rects with width count toward the canvas width, as nested rects lie
        // inside their boxes.
        if (r.width <= 0) continue;
        width = std::max(width, r.Right());
      }
    }
  }
  height = layout_.ContentHeight();
  const int pageWidth = std::max(layout_.pageWidth, layout_.widestContent);
  // Width is the widest of the top-level right edges, the page or widest content and the client
  // width, plus one column; height gets a margin of 20 pixels below the content.
  canvas_->resize(std::max({width, pageWidth, layout_.clientWidth}) + layout_.columnWidth, height + 20);
}

void TFormView::ApplyBoxChanges(const std::vector<BoxChange>& changes) {
  if (changes.empty()) return;
  velmoran::ApplyBoxChanges(layout_, changes);
  // The widgets of boxes follow the model's visibility; what moved into view
  // is made.
  IndexBands();
  // Geometry is applied before RealizeVisible, so items made now are placed by the new layout and
  // older ones move to it.
  ApplyGeometry();
  RealizeVisible();
}

void TFormView::OnCheckBox(int item, int choice, bool checked) {
  // The model's click may show or hide boxes; changedThroughForm_ keeps a change that no control's
  // own flag records.
  ApplyBoxChanges(ClickCheckBox(*deck_, item, choice, checked));
  changedThroughForm_ = true;
  Q_EMIT FormChanged();
}

void TFormView::OnRadioButton(int item, int choice) {
  // With auto-exclusion off, the model alone decides which choices of the block stay on.
  ApplyBoxChanges(ClickRadioButton(*deck_, item, choice));
  // The buttons show the block's choices as the click left them.
  const velmoran::Box& box = deck_->items[static_cast<std::size_t>(item)].As<velmoran::Box>();
  const ItemWidgets& w = widgets_[static_cast<std::size_t>(item)];
  for (std::size_t c = 0; c < box.choices.size() && c < w.choices.size(); ++c)
    w.choices[c]->setChecked(box.choices[c].checked);
  changedThroughForm_ = true;
  Q_EMIT FormChanged();
}

void TFormView::OnOpenFile(TOpenFile* field) {
  FileInput& input = deck_->items[static_cast<std::size_t>(field->Item())].As<FileInput>();
  // The guard puts the working directory back when this method returns.
  WorkingDirectoryGuard keep;  // the dialog may move it
  const std::string extension = ExtensionOf(input.file);
  FileDialogRequest request;
  request.title = QStringLiteral("Open");
  request.fileName = FromBytes(input.file);
  // The filter offers the current file's extension, e.g. a file ending in .DAT gives "Data
  // Files|*.DAT".
  request.filters = DialogFilters("Data Files|*" + extension + "|All Files|*.*");
  const auto answer = services_.OpenFileName(request);
  if (answer) {
    input.file = FromQ(answer->fileName);
    field->setText(answer->fileName);
  }
  // Changed is set even when the dialog is cancelled, so opening the dialog alone marks the form
  // changed.
  field->Changed = true;
  Q_EMIT FormChanged();
}

bool TFormView::CheckInput(TInput* input) {
  // Anything that is not a numeric input known to the deck passes; only numeric text is checked.
  if (!input || !input->IsNumeric() || !deck_ || input->Item() >= static_cast<int>(deck_->items.size())) return true;
  if (deck_->items[static_cast<std::size_t>(input->Item())].kind != ItemKind::kNumericInput) return true;
  const NumericInput& numeric = deck_->items[static_cast<std::size_t>(input->Item())].As<NumericInput>();
  const std::optional<std::string> problem = NumericInputProblem(numeric, FromQ(input->text()), secondary_);
  const std::string message = problem.value_or(std::string());
  if (message.empty()) return true;
  // On a problem the error code is kept, the notice shown, and the field takes the focus back with
  // its text selected for retyping.
  errorCode_ = kParseErrorCode;
  ShowNotice(services_, message, kNoticeError, true);
  input->setFocus();
  input->selectAll();
  return false;
}

void TFormView::OnFocusLeft(TInput* input) {
  // checking_ stops re-entry: the notice and setFocus move the focus, which can raise FocusLeft
  // again while the first check is still running.
  if (checking_) return;
  checking_ = true;
  CheckInput(input);
  checking_ = false;
}

bool TFormView::CheckActiveInput() {
  auto* input = qobject_cast<TInput*>(QApplication::focusWidget());
  // Only a field inside this form's canvas is checked; focus anywhere else passes.
  if (!input || !canvas_ || !canvas_->isAncestorOf(input)) return true;
  return CheckInput(input);
}

bool TFormView::CheckAssigns() {
  if (!deck_) return true;
  const std::optional<AssignCheck> check = CheckAssignedFiles(*deck_);
  if (!check) return true;
  const int answer = ShowNotice(services_, check->notice);
  // Going on needs a question notice answered Yes; a notice that asks nothing always stops.
  return check->question && answer == kButtonYes;
}

bool TFormView::Changed() const {
  if (changedThroughForm_) return true;
  for (const ItemWidgets& w : widgets_) {
    if (auto* input = qobject_cast<TInput*>(w.control); input && input->isModified()) return true;
    // A list not visible within the canvas is not counted, even when its index differs from
    // SavedIndex.
    if (auto* list = qobject_cast<TFileInput*>(w.control);
        list && list->isVisibleTo(canvas_) && list->currentIndex() != list->SavedIndex)
      return true;
    if (auto* file = qobject_cast<TOpenFile*>(w.control); file && file->Changed) return true;
  }
  return false;
}

void TFormView::ClearModify() {
  // What was typed becomes the inputs' value: later writes start from it.
  if (deck_) CommitTypedValues(*deck_, secondary_);
  for (ItemWidgets& w : widgets_) {
    if (auto* input = qobject_cast<TInput*>(w.control)) input->setModified(false);
    if (auto* list = qobject_cast<TFileInput*>(w.control)) list->SavedIndex = list->currentIndex();
    if (auto* file = qobject_cast<TOpenFile*>(w.control)) file->Changed = false;
  }
  changedThroughForm_ = false;
}

void TFormView::ConvertUnits(bool toSecondary) {
  // Nothing happens without a deck or when the form already shows the requested system.
  if (!deck_ || toSecondary == secondary_) return;
  // widgets_ has one entry per deck item, so i indexes both.
  for (std::size_t i = 0; i < widgets_.size(); ++i) {
    FormItem& item = deck_->items[i];
    if (item.kind != ItemKind::kNumericInput) continue;
    NumericInput& numeric = item.As<NumericInput>();
    auto* field = qobject_cast<TInput*>(widgets_[i].control);
    if (!field) {
      // Not made yet: nothing was typed, the model's text is what it shows.
      if (const auto text = SwitchShownUnits(numeric, numeric.valueText, secondary_, toSecondary))
        numeric.valueText = *text;
      continue;
    }
    // When SwitchShownUnits gives nothing, the field and the model keep their text.
    if (const auto text = SwitchShownUnits(numeric, FromQ(field->text()), secondary_, toSecondary)) {
      // setText clears the modified flag; it is put back, so a conversion alone neither marks nor
      // unmarks the field as edited.
      const bool modified = field->isModified();
      field->setText(ToQ(*text));
      field->setCursorPosition(0);
      field->setModified(modified);
      numeric.valueText = FromQ(field->text());
    }
    // Unit labels switch even when the value text was left unconverted.
    if (widgets_[i].unit) widgets_[i].unit->setText(FromBytes(numeric.units[toSecondary ? 1 : 0]));
  }
  secondary_ = toSecondary;
}

}  // namespace velmoran
