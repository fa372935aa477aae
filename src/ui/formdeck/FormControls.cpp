/*
 * Gives each form control its object name and help tag, and turns low-level input events into
 * signals that carry the control's item index, so the view can act on the right form item. Right
 * clicks on descriptors, left clicks on pictures, focus loss on inputs and presses or keys on file
 * fields become signals. The drop-down holds back restyling its popup until the popup first opens.
 */
#include "ui/formdeck/FormControls.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace velmoran {

TDescriptor::TDescriptor(int item, const QString& text, QWidget* parent) : QLabel(text, parent), item_(item) {
  setObjectName(QStringLiteral("Descriptor"));
}

void TDescriptor::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    // The right click is consumed here; QLabel never sees it.
    Q_EMIT RightClicked(item_);
    return;
  }
  QLabel::mousePressEvent(event);
}

TInput::TInput(int item, bool numeric, int helpNumber, QWidget* parent)
    : QLineEdit(parent), item_(item), numeric_(numeric), helpNumber_(helpNumber) {
  setObjectName(numeric ? QStringLiteral("NumericInput") : QStringLiteral("TextInput"));
  setProperty("Tag", kInputHelpTag);
  // Numeric text is capped at 25 characters; text-line fields get their cap from the view when the
  // deck gives one.
  if (numeric) setMaxLength(25);
}

void TInput::focusOutEvent(QFocusEvent* event) {
  // The base handler runs first, so the field has finished losing the focus before the view, on a
  // bad value, sets the focus back.
  QLineEdit::focusOutEvent(event);
  // A popup or another window taking the focus is no leaving of the field.
  if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) Q_EMIT FocusLeft(this);
}

TFileInput::TFileInput(int item, int helpNumber, QWidget* parent)
    : QComboBox(parent), item_(item), helpNumber_(helpNumber) {
  setObjectName(QStringLiteral("DropDown"));
  setProperty("Tag", kDropDownHelpTag);
}

void TFileInput::changeEvent(QEvent* event) {
  const bool style = event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange;
  // Only font and palette changes before the first popup are held back; once the popup has been
  // shown, and for every other event, QComboBox handles them at once.
  if (style && !popupShown_) {
    restylePopup_ = true;
    // updateGeometry lets layouts pick up the size hint of the new font even though the popup
    // itself is not restyled yet.
    updateGeometry();
    QWidget::changeEvent(event);  // skips the popup, which QComboBox would build now
    return;
  }
  QComboBox::changeEvent(event);
}

void TFileInput::showPopup() {
  popupShown_ = true;
  // The held font and palette changes are replayed through QComboBox just before the popup opens;
  // the flag is cleared first, so the replay happens once per held change.
  if (restylePopup_) {
    restylePopup_ = false;
    QEvent font(QEvent::FontChange);
    QComboBox::changeEvent(&font);
    QEvent palette(QEvent::PaletteChange);
    QComboBox::changeEvent(&palette);
  }
  QComboBox::showPopup();
}

TOpenFile::TOpenFile(int item, QWidget* parent) : QLineEdit(parent), item_(item) {
  setObjectName(QStringLiteral("FileInput"));
  setReadOnly(true);
}

void TOpenFile::mousePressEvent(QMouseEvent* event) {
  // The base handler places the cursor first; the dialog request then follows a press of any mouse
  // button, not only the left.
  QLineEdit::mousePressEvent(event);
  Q_EMIT ShowOpenFileDlg(this);
}

void TOpenFile::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_F4:
      // Only unmodified keys, keypad allowed, open the dialog; e.g. Shift+Space or Ctrl+Enter fall
      // through to the line edit.
      if (event->modifiers() & ~Qt::KeypadModifier) break;
      // Accepted and not passed on to QLineEdit, so the key is spent on the dialog alone.
      event->accept();
      Q_EMIT ShowOpenFileDlg(this);
      return;
    default: break;
  }
  QLineEdit::keyPressEvent(event);
}

TGCheckBox::TGCheckBox(int item, int choice, const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent), item_(item), choice_(choice) {
  setObjectName(QStringLiteral("CheckBox"));
}

TGRadioButton::TGRadioButton(int item, int choice, const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent), item_(item), choice_(choice) {
  setObjectName(QStringLiteral("RadioButton"));
  setAutoExclusive(false);  // the view keeps one button of a block selected
}

Tmygroupbox::Tmygroupbox(int item, const QString& caption, QWidget* parent) : QGroupBox(caption, parent), item_(item) {
  setObjectName(QStringLiteral("Box"));
}

TmyImage::TmyImage(int item, QWidget* parent) : QLabel(parent), item_(item) {
  setObjectName(QStringLiteral("Picture"));
}

void TmyImage::mousePressEvent(QMouseEvent* event) {
  // Only the left button signals a click; every press still reaches QLabel.
  if (event->button() == Qt::LeftButton) Q_EMIT Clicked(item_);
  QLabel::mousePressEvent(event);
}

TAppButton::TAppButton(int item, QWidget* parent) : QToolButton(parent), item_(item) {
  setObjectName(QStringLiteral("AppButton"));
  setAutoRaise(false);
}

}  // namespace velmoran
