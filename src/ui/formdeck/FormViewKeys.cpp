/*
 * Keyboard navigation for the form works on focus positions rather than widgets. A FocusEntry is
 * an item index plus a choice, with -1 meaning the item's own input. Neighbour steps one entry in
 * deck order, Focusable skips entries whose control cannot take the focus, and WidgetOf makes the
 * item's widgets if needed before handing one back. EntryOf maps the focused widget back to an
 * entry, so MoveFocus, Tab and the key handlers all start from it.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

#include "ui/formdeck/FormControls.h"
#include "ui/formdeck/FormView.h"

// The form's keyboard order: Up, Down, the Page keys and Tab walk the items
// in deck order, also into the controls of a long form not made yet.
namespace velmoran {

// Only numeric inputs and file lists report a help number; any other focus, or none at all, gives
// 0.
int TFormView::FocusedHelpNumber() const {
  QWidget* focus = QApplication::focusWidget();
  if (auto* input = qobject_cast<TInput*>(focus)) return input->HelpNumber();
  if (auto* list = qobject_cast<TFileInput*>(focus)) return list->HelpNumber();
  return 0;
}

// Only check-box and radio blocks have choices: a radio block with 3 choices has entries 0 to 2,
// and every other kind counts 0.
int TFormView::ChoiceCount(int item) const {
  const FormItem& formItem = deck_->items[static_cast<std::size_t>(item)];
  if (formItem.kind != ItemKind::kCheckBoxBlock && formItem.kind != ItemKind::kRadioBlock) return 0;
  return static_cast<int>(formItem.As<velmoran::Box>().choices.size());
}

// An item's own input takes the focus only for a text line with a field, a numeric or file input,
// or a placed drop-down that is not linked. A choice index at or past the block's count fails.
bool TFormView::TakesFocus(const FocusEntry& entry) const {
  const FormItem& item = deck_->items[static_cast<std::size_t>(entry.item)];
  const ItemGeometry& g = layout_.items[static_cast<std::size_t>(entry.item)];
  if (entry.choice < 0) {
    switch (item.kind) {
      case ItemKind::kTextLine:
        if (!item.As<TextLine>().hasField) return false;
        break;
      case ItemKind::kNumericInput:
      case ItemKind::kFileInput: break;
      case ItemKind::kDropDown:
        if (!g.placed || item.As<DropDownInput>().Linked()) return false;
        break;
      default: return false;
    }
  } else if (entry.choice >= ChoiceCount(entry.item)) {
    return false;
  }
  // A control in a hidden box is hidden with it; choices with their own box.
  for (int box = entry.choice < 0 ? g.parent : entry.item; box >= 0;
       box = layout_.items[static_cast<std::size_t>(box)].parent) {
    // Any enclosing box that is hidden or has no height hides the control; the walk ends when
    // parent is -1.
    const ItemGeometry& b = layout_.items[static_cast<std::size_t>(box)];
    if (!b.shown || b.control.height <= 0) return false;
  }
  return true;
}

// Forward moves through the current item's choices, then to the next item's own input. Backward
// from choice 0 gives -1, the item's input, and from an input it lands on the previous item's last
// choice. For example, from {4,-1} with item 3 a 2-choice block, it gives {3,1}; with no choices,
// 0 - 1 gives -1.
std::optional<TFormView::FocusEntry> TFormView::Neighbour(FocusEntry from, bool forward) const {
  const int items = static_cast<int>(deck_->items.size());
  if (forward) {
    if (from.choice + 1 < ChoiceCount(from.item)) return FocusEntry{from.item, from.choice + 1};
    if (from.item + 1 >= items) return std::nullopt;
    return FocusEntry{from.item + 1, -1};
  }
  if (from.choice >= 0) return FocusEntry{from.item, from.choice - 1};
  if (from.item <= 0) return std::nullopt;
  return FocusEntry{from.item - 1, ChoiceCount(from.item - 1) - 1};
}

// An entry that already takes the focus comes back unchanged. Passing either end of the deck gives
// nullopt.
std::optional<TFormView::FocusEntry> TFormView::Focusable(std::optional<FocusEntry> from, bool forward) const {
  while (from && !TakesFocus(*from)) from = Neighbour(*from, forward);
  return from;
}

// Widgets outside the canvas, such as the focused widget of another page, give no entry.
std::optional<TFormView::FocusEntry> TFormView::EntryOf(QWidget* widget) const {
  if (!widget || !canvas_ || !canvas_->isAncestorOf(widget)) return std::nullopt;
  if (auto* input = qobject_cast<TInput*>(widget)) return FocusEntry{input->Item(), -1};
  if (auto* list = qobject_cast<TFileInput*>(widget)) return FocusEntry{list->Item(), -1};
  if (auto* file = qobject_cast<TOpenFile*>(widget)) return FocusEntry{file->Item(), -1};
  if (auto* check = qobject_cast<TGCheckBox*>(widget)) return FocusEntry{check->Item(), check->Choice()};
  if (auto* radio = qobject_cast<TGRadioButton*>(widget)) return FocusEntry{radio->Item(), radio->Choice()};
  return std::nullopt;
}

// Realize comes first because in a long form the item's controls may not exist yet. The result can
// be null for an item made without a control.
QWidget* TFormView::WidgetOf(const FocusEntry& entry) {
  Realize(entry.item);
  const ItemWidgets& w = widgets_[static_cast<std::size_t>(entry.item)];
  if (entry.choice < 0) return w.control;
  return entry.choice < static_cast<int>(w.choices.size()) ? w.choices[static_cast<std::size_t>(entry.choice)]
                                                           : nullptr;
}

QWidget* TFormView::FirstControl() {
  if (!deck_ || deck_->items.empty()) return nullptr;
  const auto entry = Focusable(FocusEntry{0, -1}, true);
  return entry ? WidgetOf(*entry) : nullptr;
}

QWidget* TFormView::LastControl() {
  if (!deck_ || deck_->items.empty()) return nullptr;
  const int last = static_cast<int>(deck_->items.size()) - 1;
  // The search starts on the last item's last choice, or on its input (-1) when it has none, and
  // runs backward.
  const auto entry = Focusable(FocusEntry{last, ChoiceCount(last) - 1}, false);
  return entry ? WidgetOf(*entry) : nullptr;
}

// Without a known, focusable current entry, the focus goes to the first control instead of moving.
void TFormView::MoveFocus(bool forward, int steps) {
  if (!deck_) return;
  const auto at = EntryOf(QApplication::focusWidget());
  if (!at || !TakesFocus(*at)) {
    if (QWidget* first = FirstControl()) first->setFocus();
    return;
  }
  // A move that would pass either end stops at the last control there.
  FocusEntry target = *at;
  for (int s = 0; s < steps; ++s) {
    const auto next = Focusable(Neighbour(target, forward), forward);
    if (!next) break;
    target = *next;
  }
  if (QWidget* widget = WidgetOf(target)) {
    widget->setFocus();
    ensureWidgetVisible(widget);
  }
}

// If any link in the chain fails, Qt's own widget order decides.
bool TFormView::focusNextPrevChild(bool next) {
  // Tab in a long form follows the form's order, also into controls not made yet.
  if (lazy_ && deck_) {
    if (const auto at = EntryOf(QApplication::focusWidget()))
      if (const auto target = Focusable(Neighbour(*at, next), next))
        if (QWidget* widget = WidgetOf(*target)) {
          widget->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
          ensureWidgetVisible(widget);
          return true;
        }
  }
  return QScrollArea::focusNextPrevChild(next);
}

void TFormView::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  RealizeVisible();
}

// Home and End without Shift stay with the control, e.g. for a line edit's caret. Returning
// isAccepted lets keys that keyPressEvent passed on reach the control.
bool TFormView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Lists keep their own Up and Down while they are open.
    if (auto* list = qobject_cast<QComboBox*>(watched); list && list->view()->isVisible())
      return QScrollArea::eventFilter(watched, event);
    switch (key->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
      case Qt::Key_Home:
      case Qt::Key_End:
      case Qt::Key_F1:
        if (key->key() == Qt::Key_Home || key->key() == Qt::Key_End) {
          if (!(key->modifiers() & Qt::ShiftModifier)) break;
        }
        keyPressEvent(key);
        return key->isAccepted();
      default: break;
    }
  }
  return QScrollArea::eventFilter(watched, event);
}

void TFormView::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  // The page step is the number of lines that fit in the viewport at 1.25 line heights each. For
  // example, a viewport of 500 and a line height of 20 give 500 / 25 = 20 steps. Both the divisor
  // and the result are kept at least 1.
  const int perPage = std::max(1, viewport()->height() / std::max(1, layout_.lineHeight * 5 / 4));
  const auto focusEnd = [this](bool last) {
    if (QWidget* control = last ? LastControl() : FirstControl()) control->setFocus();
  };
  switch (event->key()) {
    case Qt::Key_Up: MoveFocus(false, 1); break;
    case Qt::Key_Down: MoveFocus(true, 1); break;
    // Ctrl with a Page key jumps straight to the first or last control.
    case Qt::Key_PageUp: ctrl ? focusEnd(false) : MoveFocus(false, perPage); break;
    case Qt::Key_PageDown: ctrl ? focusEnd(true) : MoveFocus(true, perPage); break;
    case Qt::Key_Home:
    case Qt::Key_End:
      // The return skips the accept below, leaving the event to the scroll area.
      if (!shift) return QScrollArea::keyPressEvent(event);
      focusEnd(event->key() == Qt::Key_End);
      break;
    case Qt::Key_F1: Q_EMIT HelpRequested(FocusedHelpNumber()); break;
    default: QScrollArea::keyPressEvent(event); return;
  }
  event->accept();
}

}  // namespace velmoran
