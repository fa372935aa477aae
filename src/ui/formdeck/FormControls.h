#pragma once

// The controls of a form: each knows the form item it shows.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace velmoran {

// Help-lookup tags of the inputs.
inline constexpr int kInputHelpTag = 21;
inline constexpr int kDropDownHelpTag = 22;

// A description, caption or unit text. A right click asks to see the item's
// line in the Source.
class TDescriptor : public QLabel {
  Q_OBJECT

 public:
  TDescriptor(int item, const QString& text, QWidget* parent);
  int Item() const { return item_; }

 Q_SIGNALS:
  void RightClicked(int item);

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int item_;
};

// A numeric input or a text-line field. Numeric inputs check their text when
// they lose the focus.
class TInput : public QLineEdit {
  Q_OBJECT

 public:
  TInput(int item, bool numeric, int helpNumber, QWidget* parent);
  int Item() const { return item_; }
  bool IsNumeric() const { return numeric_; }
  int HelpNumber() const { return helpNumber_; }

 Q_SIGNALS:
  // Asked when the focus leaves; the view checks the value and, on a bad
  // value, sets the focus back.
  void FocusLeft(TInput* input);

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  int item_;
  bool numeric_;
  int helpNumber_;
};

// A drop-down input fed from a data file.
class TFileInput : public QComboBox {
  Q_OBJECT

 public:
  TFileInput(int item, int helpNumber, QWidget* parent);
  int Item() const { return item_; }
  int HelpNumber() const { return helpNumber_; }
  // The selection recorded when the form was last written or read.
  int SavedIndex = -1;

  void showPopup() override;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  int item_;
  int helpNumber_;
  // A font or palette set before the list first opens reaches its popup
  // when it opens: restyling it at once would build every form's popups.
  bool popupShown_ = false;
  bool restylePopup_ = false;
};

// A file input: a press anywhere in the field opens a file dialog.
class TOpenFile : public QLineEdit {
  Q_OBJECT

 public:
  TOpenFile(int item, QWidget* parent);
  int Item() const { return item_; }
  bool Changed = false;

 Q_SIGNALS:
  void ShowOpenFileDlg(TOpenFile* field);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  // Enter, Space and F4 open the dialog too, so the field serves the keyboard.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int item_;
};

// A check box of a check-box block.
class TGCheckBox : public QCheckBox {
  Q_OBJECT

 public:
  TGCheckBox(int item, int choice, const QString& caption, QWidget* parent);
  int Item() const { return item_; }
  int Choice() const { return choice_; }

 private:
  int item_;
  int choice_;
};

// A radio button of a radio-button block.
class TGRadioButton : public QRadioButton {
  Q_OBJECT

 public:
  TGRadioButton(int item, int choice, const QString& caption, QWidget* parent);
  int Item() const { return item_; }
  int Choice() const { return choice_; }

 private:
  int item_;
  int choice_;
};

// The box of a section or a block.
class Tmygroupbox : public QGroupBox {
  Q_OBJECT

 public:
  Tmygroupbox(int item, const QString& caption, QWidget* parent);
  int Item() const { return item_; }

 private:
  int item_;
};

// A picture, or a picture that starts an application when clicked.
class TmyImage : public QLabel {
  Q_OBJECT

 public:
  TmyImage(int item, QWidget* parent);
  int Item() const { return item_; }

 Q_SIGNALS:
  void Clicked(int item);

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int item_;
};

// The application-link button beside an input's unit text.
class TAppButton : public QToolButton {
  Q_OBJECT

 public:
  TAppButton(int item, QWidget* parent);
  int Item() const { return item_; }

 private:
  int item_;
};

}  // namespace velmoran
