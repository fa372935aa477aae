/*
 * Two dialogs for putting a picture into a deck's Source. TAddPictureDlg collects a file name and
 * a justification, and it can preview the file in a TShowFigDlg. On OK it writes a picture
 * directive at the caret line it noted when it was built. The name is first checked by
 * PictureFileName against the deck folder. The directive is then written into a copy of the Source
 * lines, which replaces the editor text in one step.
 */
#include "ui/authoring/AddPictureDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/authoring/TextEdits.h"
#include "core/common/Files.h"
#include "platform/QtText.h"
#include "ui/shell/Services.h"

namespace velmoran {

TShowFigDlg::TShowFigDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ShowFigDlg"));
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  auto* layout = new QVBoxLayout(this);
  // No margins, so the dialog is exactly the size of the picture set in LoadPicture.
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Image1);
}

// A QPixmap built from a file that is missing or holds no readable image is null, so that case
// returns false before any widget is changed.
bool TShowFigDlg::LoadPicture(const QString& fileName) {
  const QPixmap picture(fileName);
  if (picture.isNull()) return false;
  Image1->setPixmap(picture);
  Image1->setFixedSize(picture.size());
  setFixedSize(picture.size());
  setWindowTitle(fileName);
  return true;
}

TAddPictureDlg::TAddPictureDlg(UiServices& services, QPlainTextEdit& source, const QString& deckFolder, QWidget* parent)
    : QDialog(parent), services_(services), source_(source), deckFolder_(FromQ(deckFolder)) {
  setObjectName(QStringLiteral("AddPictureDlg"));
  setWindowTitle(QStringLiteral("Add Picture"));
  // OK inserts at this line as it was when the dialog opened, not wherever the caret is later.
  caretLine_ = source_.CaretLine();

  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  AlignBox = MakeCombo(this, "AlignBox", authoring::JustificationNames(), QString());
  AlignBox->setEditable(false);
  // No justification is preselected, so unless the user picks one, currentText is empty and OK
  // passes an empty justification to WritePicture.
  AlignBox->setCurrentIndex(-1);
  BrowseBtn = new QPushButton(QStringLiteral("Browse"), this);
  BrowseBtn->setObjectName(QStringLiteral("BrowseBtn"));
  ShowFileBtn = new QPushButton(QStringLiteral("Show File"), this);
  ShowFileBtn->setObjectName(QStringLiteral("ShowFileBtn"));
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

  auto* file = new QHBoxLayout;
  file->addWidget(Edit1, 1);
  file->addWidget(BrowseBtn);
  file->addWidget(ShowFileBtn);
  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("File Name"), file);
  fields->addRow(QStringLiteral("Justication"), AlignBox);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);
  resize(460, sizeHint().height());

  connect(BrowseBtn, &QPushButton::clicked, this, &TAddPictureDlg::BrowseBtnClick);
  connect(ShowFileBtn, &QPushButton::clicked, this, &TAddPictureDlg::ShowFileBtnClick);
  connect(OKBtn, &QPushButton::clicked, this, &TAddPictureDlg::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TAddPictureDlg::BrowseBtnClick() {
  FileDialogRequest request;
  request.title = QStringLiteral("Open");
  request.filters = BrowseFilters("Bitmap Files (*.bmp)|*.bmp|All Files (*.*)|*.*");
  request.mustExist = true;
  if (const auto answer = services_.OpenFileName(request)) Edit1->setText(answer->fileName);
}

void TAddPictureDlg::ShowFileBtnClick() {
  const QString name = Edit1->text();
  // When FileFound reports no such file the button does nothing; a file that exists but is no
  // picture gets the error notice below.
  if (!FileFound(FromQ(name))) return;
  // Made on the stack with this dialog as parent; it lives only for the modal run below.
  TShowFigDlg figure(this);
  if (!figure.LoadPicture(name)) {
    ShowNotice(services_, "Figure file " + FromQ(name) + " could not be read", kNoticeError, true);
    return;
  }
  services_.RunModal(figure);
}

void TAddPictureDlg::OKBtnClick() {
  // A name the form cannot read would cut the form short at this line.
  const std::string file = FromQ(Edit1->text());
  const std::optional<std::string> name = authoring::PictureFileName(file, deckFolder_);
  // With no name to write, the file name is refused: the Source is left untouched and the dialog
  // stays open with focus on the name.
  if (!name) {
    ShowNotice(services_,
               "The picture's file name must not contain blanks: " + file +
                   "\nRename the file, or keep it in the deck's folder or below it under a name without blanks.",
               kNoticeError, true);
    Edit1->setFocus();
    return;
  }
  // The edit is made on a copy of all lines and handed back whole, so the editor changes only once
  // the name check above has passed.
  authoring::SourceLines lines = source_.Lines();
  authoring::WritePicture(lines, caretLine_, *name, FromQ(AlignBox->currentText()));
  source_.Replace(lines);
  accept();
}

}  // namespace velmoran
