/*
 * Edits one file assignment of a deck through a form. The Source lines are copied once at
 * construction, and AssignEntries lists the assignments. Each one is added to the combo in the
 * same order, so a combo index is also an index into entries_. Choosing an entry reads its fields
 * into the widgets; the three radio buttons pick the link kind, and LinkClick hides the rows that
 * kind does not use. OK builds the fields back and writes them into a copy of the lines, then
 * replaces the Source only when RefuseLongLine finds no overlong line.
 */
#include "ui/authoring/AssignDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/common/TextUtils.h"
#include "platform/QtText.h"
#include "ui/authoring/FileInputDlg.h"
#include "ui/help/DisplayFileDlg.h"
#include "ui/shell/Services.h"

namespace velmoran {

namespace {

QSpinBox* MakeSpin(QWidget* parent, const char* name) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(QString::fromLatin1(name));
  // QSpinBox clamps any value set into this range, including numbers read from the deck.
  spin->setRange(0, 99999);
  return spin;
}

}  // namespace

TAssignDlg::TAssignDlg(UiServices& services, QPlainTextEdit& source, QWidget* parent)
    : QDialog(parent), services_(services), source_(source) {
  setObjectName(QStringLiteral("AssignDlg"));
  setWindowTitle(QStringLiteral("File Assignment"));
  lines_ = source_.Lines();
  entries_ = authoring::AssignEntries(lines_);

  FileRefBox = new QComboBox(this);
  FileRefBox->setObjectName(QStringLiteral("FileRefBox"));
  for (const authoring::AssignEntry& entry : entries_) FileRefBox->addItem(ToQ(entry.unit), entry.reference);
  FileReference = new QRadioButton(QStringLiteral("Linked to a PANORA File Reference"), this);
  FileReference->setObjectName(QStringLiteral("FileReference"));
  OpenFile = new QRadioButton(QStringLiteral("Linked to a PANORA Open File Dialog"), this);
  OpenFile->setObjectName(QStringLiteral("OpenFile"));
  NotLinked = new QRadioButton(QStringLiteral("Not linked to a PANORA statement"), this);
  NotLinked->setObjectName(QStringLiteral("NotLinked"));
  Description = new QLineEdit(this);
  Description->setObjectName(QStringLiteral("Description"));
  HelpSpin = MakeSpin(this, "HelpSpin");
  FileNameEdit = new QLineEdit(this);
  FileNameEdit->setObjectName(QStringLiteral("FileNameEdit"));
  DisplaySpin = MakeSpin(this, "DisplaySpin");
  FileSpin = MakeSpin(this, "FileSpin");
  BrowseBtn = new QPushButton(QStringLiteral("Browse"), this);
  BrowseBtn->setObjectName(QStringLiteral("BrowseBtn"));
  ShowFileBtn = new QPushButton(QStringLiteral("Show File"), this);
  ShowFileBtn->setObjectName(QStringLiteral("ShowFileBtn"));
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

  auto* links = new QGroupBox(this);
  auto* linkLayout = new QVBoxLayout(links);
  linkLayout->addWidget(FileReference);
  linkLayout->addWidget(OpenFile);
  linkLayout->addWidget(NotLinked);

  auto* grid = new QGridLayout;
  int row = 0;
  // Adds a caption and its field on the next grid row; when a group is given, both go into it so
  // LinkClick can show or hide the row as a whole.
  auto addRow = [&](const QString& caption, QWidget* field, std::vector<QWidget*>* group) {
    auto* label = new QLabel(caption, this);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    ++row;
    if (group) {
      group->push_back(label);
      group->push_back(field);
    }
  };
  // Rows given no group, such as this one and File Name, are never hidden.
  addRow(QStringLiteral("File Reference No"), FileRefBox, nullptr);
  addRow(QStringLiteral("Descriptive Name"), Description, &referenceRows_);
  addRow(QStringLiteral("Help No"), HelpSpin, &referenceRows_);
  auto* file = new QWidget(this);
  auto* fileLayout = new QHBoxLayout(file);
  fileLayout->setContentsMargins(0, 0, 0, 0);
  fileLayout->addWidget(FileNameEdit, 1);
  fileLayout->addWidget(BrowseBtn);
  fileLayout->addWidget(ShowFileBtn);
  addRow(QStringLiteral("File Name"), file, nullptr);
  addRow(QStringLiteral("Column Displayed"), DisplaySpin, &columnRows_);
  addRow(QStringLiteral("Column with Filename"), FileSpin, &columnRows_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(links);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  resize(480, sizeHint().height());

  connect(FileRefBox, &QComboBox::currentIndexChanged, this, [this] { FileRefBoxChange(); });
  // toggled fires for the button turned off as well as the one turned on; the check makes
  // LinkClick run once per change.
  for (QRadioButton* button : {FileReference, OpenFile, NotLinked})
    connect(button, &QRadioButton::toggled, this, [this](bool on) {
      if (on) LinkClick();
    });
  connect(BrowseBtn, &QPushButton::clicked, this, &TAssignDlg::BrowseBtnClick);
  connect(ShowFileBtn, &QPushButton::clicked, this, &TAssignDlg::ShowFileBtnClick);
  connect(OKBtn, &QPushButton::clicked, this, &TAssignDlg::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  // No button is checked before this, so checking NotLinked fires toggled and LinkClick hides the
  // description, help and column rows; Link() thus has a defined answer even when the deck has no
  // assignments.
  NotLinked->setChecked(true);
  // The first addItem already made index 0 current, before the connection above existed, so
  // setCurrentIndex(0) emits nothing and the fields are filled by the explicit call.
  if (FileRefBox->count() > 0) {
    FileRefBox->setCurrentIndex(0);
    FileRefBoxChange();
  }
}

authoring::AssignLink TAssignDlg::Link() const {
  if (FileReference->isChecked()) return authoring::AssignLink::kFileReference;
  if (OpenFile->isChecked()) return authoring::AssignLink::kOpenFile;
  return authoring::AssignLink::kNotLinked;
}

void TAssignDlg::FileRefBoxChange() {
  const int index = FileRefBox->currentIndex();
  // Index -1 comes from an empty combo; nothing is read then.
  if (index < 0 || index >= static_cast<int>(entries_.size())) return;
  const authoring::AssignFields fields = authoring::ReadAssignFields(lines_, entries_[static_cast<std::size_t>(index)]);
  // Kept in the deck's own form; OK passes it with the edited text to DeckFileName.
  readFile_ = fields.fileName;
  FileNameEdit->setText(ShownFileName(fields.fileName));
  Description->setText(FromBytes(fields.description));
  HelpSpin->setValue(fields.help);
  DisplaySpin->setValue(fields.displayColumn);
  FileSpin->setValue(fields.fileColumn);
  // Checking a button that is already checked emits no toggled signal, so LinkClick is called
  // below in every case to keep the rows right.
  switch (fields.link) {
    case authoring::AssignLink::kFileReference: FileReference->setChecked(true); break;
    case authoring::AssignLink::kOpenFile: OpenFile->setChecked(true); break;
    case authoring::AssignLink::kNotLinked: NotLinked->setChecked(true); break;
  }
  LinkClick();
}

void TAssignDlg::LinkClick() {
  const authoring::AssignLink link = Link();
  // Description and help are shown for both linked kinds, the two columns only for a file
  // reference: with OpenFile checked, for example, the column rows are hidden.
  for (QWidget* widget : referenceRows_) widget->setVisible(link != authoring::AssignLink::kNotLinked);
  for (QWidget* widget : columnRows_) widget->setVisible(link == authoring::AssignLink::kFileReference);
}

void TAssignDlg::BrowseBtnClick() {
  FileDialogRequest request;
  request.title = QStringLiteral("Open");
  request.filters = BrowseFilters(kDataFileFilter);
  if (const auto answer = services_.OpenFileName(request)) FileNameEdit->setText(answer->fileName);
}

void TAssignDlg::ShowFileBtnClick() { ShowFileDialog(services_, FileNameEdit->text(), this); }

void TAssignDlg::OKBtnClick() {
  const int index = FileRefBox->currentIndex();
  if (index >= 0 && index < static_cast<int>(entries_.size())) {
    // The braces fill AssignFields in member order: file name, link, description, help, displayed
    // column, file-name column.
    const authoring::AssignFields fields{DeckFileName(FileNameEdit->text(), readFile_),
                                         Link(),
                                         ToBytes(Description->text()),
                                         HelpSpin->value(),
                                         DisplaySpin->value(),
                                         FileSpin->value()};
    // Written into a copy so that when the line check refuses it, lines_ and the Source stay as
    // they were and the dialog remains open.
    authoring::SourceLines written = lines_;
    authoring::WriteAssign(written, entries_[static_cast<std::size_t>(index)], fields);
    // RefuseLongLine yields the offending line, empty when there is none. A line beginning with
    // ASSIGN, in any letter case, sends focus to the file name; any other sends it to the
    // description.
    if (const std::string tooLong = RefuseLongLine(services_, lines_, written); !tooLong.empty()) {
      if (StartsWith(UpperText(tooLong), "ASSIGN"))
        FileNameEdit->setFocus();
      else
        Description->setFocus();
      return;
    }
    // lines_ now matches the Source, whose editor text is replaced next.
    lines_ = std::move(written);
    source_.Replace(lines_);
  }
  // Reached with nothing written when no entry is selected.
  accept();
}

}  // namespace velmoran
