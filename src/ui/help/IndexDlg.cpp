/*
 * Lets the user pick one entry of an index file and hands that entry's file to the OpenFile
 * callback. The constructor only builds the controls, with OK and Help disabled, so LoadIndex must
 * run before the dialog is shown to fill the three headings and the list. Choosing a row resolves
 * the entry against the index file and enables OK, Help and the picture by which of its files
 * exist. OK or a double-click opens the entry through OpenSelected, and Help shows the entry's
 * help file.
 */
#include "ui/help/IndexDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/common/Files.h"
#include "platform/QtText.h"
#include "ui/help/AddHelpDlg.h"
#include "ui/shell/Services.h"

namespace velmoran {

TIndexDlg::TIndexDlg(UiServices& services, const QString& indexFile, OpenFile open, QWidget* parent)
    : QDialog(parent), services_(services), indexFile_(indexFile), open_(std::move(open)) {
  setObjectName(QStringLiteral("IndexDlg"));
  setWindowTitle(QStringLiteral("Select Project"));

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setScaledContents(true);
  Image1->setFixedSize(200, 150);
  Image1->setFrameShape(QFrame::StyledPanel);

  auto* headings = new QVBoxLayout;
  // The three heading labels are made alike in one loop through pointers to the members, so each
  // member is assigned here.
  for (QLabel** label : {&Label1, &Label2, &Label3}) {
    *label = new QLabel(this);
    (*label)->setAlignment(Qt::AlignCenter);
    headings->addWidget(*label);
  }
  Label1->setObjectName(QStringLiteral("Label1"));
  Label2->setObjectName(QStringLiteral("Label2"));
  Label3->setObjectName(QStringLiteral("Label3"));
  QFont big = Label1->font();
  big.setBold(true);
  Label1->setFont(big);

  theList = new QListWidget(this);
  theList->setObjectName(QStringLiteral("theList"));

  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  HelpBtn = new QPushButton(QStringLiteral("&Help"), this);
  HelpBtn->setObjectName(QStringLiteral("HelpBtn"));

  connect(theList, &QListWidget::currentRowChanged, this, [this] { theListClick(); });
  connect(theList, &QListWidget::itemDoubleClicked, this, [this] { theListDblClick(); });
  connect(OKBtn, &QPushButton::clicked, this, &TIndexDlg::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, &TIndexDlg::HelpBtnClick);

  auto* middle = new QHBoxLayout;
  middle->addWidget(theList, 1);
  middle->addWidget(Image1, 0, Qt::AlignTop);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(HelpBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(headings);
  layout->addLayout(middle, 1);
  layout->addLayout(buttons);
  resize(520, 360);

  // Nothing is chosen yet, so neither button may act until theListClick has checked an entry.
  OKBtn->setEnabled(false);
  HelpBtn->setEnabled(false);
}

bool TIndexDlg::LoadIndex() {
  const IndexRead read = ReadIndexFile(FromQ(indexFile_));
  if (!read.index) {
    ShowNotice(services_, *read.notice);
    return false;
  }
  Label1->setText(FromBytes(read.index->Headings[0]));
  Label2->setText(FromBytes(read.index->Headings[1]));
  Label3->setText(FromBytes(read.index->Headings[2]));
  entries_ = read.index->Entries;
  // Blocking the list's signals keeps clear and addItem from calling theListClick while entries_
  // and the list are out of step.
  const QSignalBlocker quiet(theList);
  theList->clear();
  for (const IndexEntry& entry : entries_) theList->addItem(FromBytes(entry.Text));
  // Each reload starts with no choice, so the picture and buttons are reset just as the
  // constructor leaves them.
  theList->setCurrentRow(-1);
  Image1->clear();
  OKBtn->setEnabled(false);
  HelpBtn->setEnabled(false);
  return true;
}

std::optional<ResolvedEntry> TIndexDlg::Selected() const {
  const int row = theList->currentRow();
  // The list rows and entries_ are filled in the same order, so a row is an index into entries_;
  // row -1 or one out of range gives nothing.
  if (row < 0 || row >= static_cast<int>(entries_.size())) return std::nullopt;
  return ResolveIndexEntry(FromQ(indexFile_), entries_[static_cast<std::size_t>(row)].Fields);
}

void TIndexDlg::theListClick() {
  const auto entry = Selected();
  // Help needs the entry's file as well as its help file. A picture that is missing or fails to
  // load leaves the image empty.
  const bool found = entry && entry->FileExists;
  OKBtn->setEnabled(found);
  HelpBtn->setEnabled(found && entry->HelpFileExists);
  QPixmap picture;
  if (found && entry->PictureExists) picture.load(ToQ(entry->Picture));
  if (picture.isNull())
    Image1->clear();
  else
    Image1->setPixmap(picture);
}

bool TIndexDlg::OpenSelected() {
  const auto entry = Selected();
  if (!entry) return false;
  if (!entry->FileExists) {
    ShowNotice(services_, MissingEntryFileNotice(entry->File));
    return false;
  }
  // IsBusy() is true only while the callback runs. An empty callback still counts as a successful
  // open.
  busy_ = true;
  if (open_) open_(ToQ(entry->File));
  busy_ = false;
  return true;
}

void TIndexDlg::OKBtnClick() {
  if (OpenSelected()) accept();
}

// Unlike OK, a double-click closes the dialog either way: a missing file gives its notice and then
// Rejected.
void TIndexDlg::theListDblClick() { done(OpenSelected() ? Accepted : Rejected); }

void TIndexDlg::HelpBtnClick() {
  const auto entry = Selected();
  if (!entry || !entry->HelpFileExists) return;
  // The caption is the list text of the chosen entry.
  ShowHelpText(services_, theList->currentItem()->text(), ToQ(entry->HelpFile), this);
}

}  // namespace velmoran
