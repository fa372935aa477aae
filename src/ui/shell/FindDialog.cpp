/*
 * Builds the find or replace dialog in code and turns its buttons into signals: Find Next emits
 * Find, and in replace mode Replace and Replace All emit Replace with false or true. The dialog
 * does no searching. The receiver reads FindText, ReplaceText and Options when a signal arrives
 * and searches the text itself. Which widgets exist is fixed by the constructor's flag: in find
 * mode the replace field and buttons are never made, so their pointers stay null and each use
 * checks them.
 */
#include "ui/shell/FindDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmoran {

// The replace flag holds for the dialog's whole life: it decides which widgets are built and
// whether the direction box is shown.
TFindDialog::TFindDialog(bool replace, QWidget* parent) : QDialog(parent), replace_(replace) {
  setObjectName(replace ? QStringLiteral("ReplaceDialog") : QStringLiteral("FindDialog"));
  setWindowTitle(replace ? QStringLiteral("Replace") : QStringLiteral("Find"));
  // Being modeless lets the user go on working in the searched window while the dialog stays up,
  // and Open brings back the same dialog each time.
  setModal(false);

  auto* fields = new QGridLayout;
  FindEdit = new QLineEdit(this);
  FindEdit->setObjectName(QStringLiteral("FindText"));
  auto* findLabel = new QLabel(QStringLiteral("Fi&nd what:"), this);
  findLabel->setBuddy(FindEdit);
  fields->addWidget(findLabel, 0, 0);
  fields->addWidget(FindEdit, 0, 1);
  // The replace row goes in grid row 1, under the find row. Without the flag ReplaceEdit stays
  // null, and ReplaceText returns an empty string.
  if (replace) {
    ReplaceEdit = new QLineEdit(this);
    ReplaceEdit->setObjectName(QStringLiteral("ReplaceText"));
    auto* replaceLabel = new QLabel(QStringLiteral("Re&place with:"), this);
    replaceLabel->setBuddy(ReplaceEdit);
    fields->addWidget(replaceLabel, 1, 0);
    fields->addWidget(ReplaceEdit, 1, 1);
  }

  WholeWord = new QCheckBox(QStringLiteral("Match &whole word only"), this);
  WholeWord->setObjectName(QStringLiteral("WholeWord"));
  MatchCase = new QCheckBox(QStringLiteral("Match &case"), this);
  MatchCase->setObjectName(QStringLiteral("MatchCase"));
  direction_ = new QGroupBox(QStringLiteral("Direction"), this);
  Up = new QRadioButton(QStringLiteral("&Up"), direction_);
  Up->setObjectName(QStringLiteral("Up"));
  Down = new QRadioButton(QStringLiteral("&Down"), direction_);
  Down->setObjectName(QStringLiteral("Down"));
  // Down starts checked, so a new dialog searches forward. Both radio buttons share the group box,
  // so checking one unchecks the other.
  Down->setChecked(true);
  auto* directionLayout = new QHBoxLayout(direction_);
  directionLayout->addWidget(Up);
  directionLayout->addWidget(Down);
  direction_->setVisible(!replace);  // replacing always goes down

  auto* options = new QHBoxLayout;
  auto* checks = new QVBoxLayout;
  checks->addWidget(WholeWord);
  checks->addWidget(MatchCase);
  options->addLayout(checks);
  options->addWidget(direction_);

  auto* left = new QVBoxLayout;
  left->addLayout(fields);
  left->addLayout(options);
  left->addStretch();

  auto* buttons = new QVBoxLayout;
  FindNext = new QPushButton(QStringLiteral("&Find Next"), this);
  FindNext->setObjectName(QStringLiteral("FindNext"));
  // As the default button, Find Next is what Enter in either field triggers.
  FindNext->setDefault(true);
  buttons->addWidget(FindNext);
  connect(FindNext, &QPushButton::clicked, this, &TFindDialog::Find);
  if (replace) {
    ReplaceButton = new QPushButton(QStringLiteral("&Replace"), this);
    ReplaceButton->setObjectName(QStringLiteral("ReplaceButton"));
    ReplaceAll = new QPushButton(QStringLiteral("Replace &All"), this);
    ReplaceAll->setObjectName(QStringLiteral("ReplaceAll"));
    buttons->addWidget(ReplaceButton);
    buttons->addWidget(ReplaceAll);
    // One signal serves both buttons: the flag tells the receiver to replace only the current hit
    // (false) or every hit (true).
    connect(ReplaceButton, &QPushButton::clicked, this, [this] { Q_EMIT Replace(false); });
    connect(ReplaceAll, &QPushButton::clicked, this, [this] { Q_EMIT Replace(true); });
  }
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("Cancel"));
  // reject hides the dialog rather than answering anything; the search is driven only by the
  // signals.
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addWidget(cancel);
  buttons->addStretch();

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(buttons);

  // The lambda runs once now, so the buttons start disabled over the empty field, and again on
  // every edit. The null checks cover find mode, where the replace buttons do not exist.
  auto enable = [this] {
    const bool any = !FindEdit->text().isEmpty();
    FindNext->setEnabled(any);
    if (ReplaceButton) ReplaceButton->setEnabled(any);
    if (ReplaceAll) ReplaceAll->setEnabled(any);
  };
  connect(FindEdit, &QLineEdit::textChanged, this, enable);
  enable();
}

QString TFindDialog::FindText() const { return FindEdit->text(); }

void TFindDialog::SetFindText(const QString& text) {
  // Setting only a different text avoids a needless textChanged and keeps the field's cursor when
  // nothing changed.
  if (FindEdit->text() != text) FindEdit->setText(text);
}

QString TFindDialog::ReplaceText() const { return ReplaceEdit ? ReplaceEdit->text() : QString(); }

SearchOptions TFindDialog::Options() const {
  SearchOptions options;
  // In replace mode the direction is reported as down whatever the hidden radio buttons hold.
  options.Down = replace_ || Down->isChecked();
  options.MatchCase = MatchCase->isChecked();
  options.WholeWord = WholeWord->isChecked();  // unchecked while hidden
  return options;
}

void TFindDialog::SetDown(bool down) { (down ? Down : Up)->setChecked(true); }

void TFindDialog::SetWholeWordVisible(bool visible) {
  WholeWord->setVisible(visible);
  // Unchecking on hide lets Options read the box without knowing whether it is shown.
  if (!visible) WholeWord->setChecked(false);
}

void TFindDialog::Open() {
  show();
  raise();
  activateWindow();
  // Selecting all of the field lets the user type a new term straight over the previous one.
  FindEdit->setFocus();
  FindEdit->selectAll();
}

}  // namespace velmoran
