/*
 * Collects a title, an author, a file list and a target folder, and builds a distributable from
 * them through MakeDistributable. Each time the dialog is shown, FormActivate refills the fields
 * from the defaults stored under the program folder, and each OK writes them back before it checks
 * anything. OK then refuses blank fields and checks the request when the folder exists. It copies
 * under a wait cursor while working_ blocks a second OK and the folder dialog. The result stays in
 * result_ for LastResult, and on a notice the dialog stays open.
 */
#include "ui/package/CreateIDDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/common/Files.h"
#include "core/common/TextUtils.h"
#include "core/package/LibraryBundle.h"
#include "core/package/PackageFiles.h"
#include "core/package/PanoraIdFile.h"
#include "core/shell/AppState.h"
#include "platform/QtText.h"
#include "ui/shell/Services.h"
#include "ui/shell/WaitCursor.h"

namespace velmoran {
namespace {

// Sets the object name and hands the widget back, so each control is made, named and stored in one
// line.
template <typename W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

// Only spaces are stripped, and only at the front: "  a b" gives "a b", while a leading tab or any
// trailing blank stays.
QString WithoutLeadingBlanks(const QString& text) {
  qsizetype start = 0;
  while (start < text.size() && text[start] == QLatin1Char(' ')) ++start;
  return text.mid(start);
}

}  // namespace

TCreateIDDlg::TCreateIDDlg(UiServices& services, AppState& state, QWidget* parent)
    : QDialog(parent), services_(services), state_(state) {
  setObjectName(QStringLiteral("CreateIDDlg"));
  setWindowTitle(QStringLiteral("Create PANORA Distributable"));

  TitleEdit = Named(new QLineEdit(this), "TitleEdit");
  AuthorEdit = Named(new QLineEdit(this), "AuthorEdit");
  thelist = Named(new QPlainTextEdit(this), "thelist");
  thelist->setLineWrapMode(QPlainTextEdit::NoWrap);
  thelist->setMinimumSize(420, 140);
  BrowseBtn = Named(new QPushButton(QStringLiteral("Browse"), this), "BrowseBtn");
  EncodeCB = Named(new QCheckBox(QStringLiteral("Encode files"), this), "EncodeCB");
  // Encoded packages are not offered yet; the copying supports them.
  EncodeCB->setChecked(false);
  EncodeCB->setEnabled(false);
  CreateDistribCB = Named(new QCheckBox(QStringLiteral("Create Distributable in Directory:"), this), "CreateDistribCB");
  CreateDistribCB->setChecked(true);
  theDirEdit = Named(new QLineEdit(this), "theDirEdit");
  // The filter lets eventFilter see the edit's focus changes, which open the folder dialog.
  theDirEdit->installEventFilter(this);
  Progress = Named(new QLabel(this), "Progress");
  Progress->setTextFormat(Qt::PlainText);
  OKBtn = Named(new QPushButton(QStringLiteral("OK"), this), "OKBtn");
  OKBtn->setDefault(true);
  CancelBtn = Named(new QPushButton(QStringLiteral("Cancel"), this), "CancelBtn");
  connect(BrowseBtn, &QPushButton::clicked, this, &TCreateIDDlg::BrowseBtnClick);
  connect(OKBtn, &QPushButton::clicked, this, &TCreateIDDlg::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("Title:"), this), 0, 0);
  grid->addWidget(TitleEdit, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Author:"), this), 1, 0);
  grid->addWidget(AuthorEdit, 1, 1);
  auto* listHead = new QHBoxLayout;
  listHead->addWidget(new QLabel(QStringLiteral("Include the following files:"), this));
  listHead->addStretch();
  listHead->addWidget(BrowseBtn);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Progress, 1);
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(listHead);
  layout->addWidget(thelist, 1);
  layout->addWidget(EncodeCB);
  layout->addWidget(CreateDistribCB);
  layout->addWidget(theDirEdit);
  layout->addLayout(buttons);
}

void TCreateIDDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Runs on every show, not only the first, so a dialog shown again reloads the stored defaults.
  FormActivate();
}

bool TCreateIDDlg::eventFilter(QObject* watched, QEvent* event) {
  // Entering the directory edit by mouse or keyboard offers the folder
  // dialog; the focus coming back when a window closes does not.
  if (watched == theDirEdit && event->type() == QEvent::FocusIn && !working_) {
    switch (static_cast<QFocusEvent*>(event)->reason()) {
      case Qt::MouseFocusReason:
      case Qt::TabFocusReason:
      case Qt::BacktabFocusReason:
      case Qt::ShortcutFocusReason: theDirEditEnter(); break;
      default: break;
    }
  }
  // The focus event is never swallowed; the edit still takes focus once the folder dialog has
  // returned.
  return QDialog::eventFilter(watched, event);
}

void TCreateIDDlg::FormActivate() {
  Progress->clear();
  const auto defaults = ReadDistribDefaults(state_.ProgramDir);
  // Without stored defaults every field keeps what it already shows, the file list included.
  if (!defaults) return;
  TitleEdit->setText(ToQ(defaults->title));
  AuthorEdit->setText(ToQ(defaults->author));
  theDirEdit->setText(ToQ(defaults->directory));
  thelist->clear();
  for (const std::string& file : defaults->files) thelist->appendPlainText(ToQ(file));
}

void TCreateIDDlg::BrowseBtnClick() {
  FileDialogRequest request;
  request.title = QStringLiteral("Select PANORA files to include");
  request.filters = DialogFilters("PANORA files|*.PNR|SOLVIK files |*.DCK|All files|*.*");
  request.defaultSuffix = QStringLiteral("PNR");
  request.mustExist = true;
  request.multiple = true;
  const auto answer = services_.OpenFileName(request);
  if (!answer) return;
  // A single choice may come back in fileName alone, so fileName is used when fileNames is empty.
  const QStringList chosen = answer->fileNames.isEmpty() ? QStringList{answer->fileName} : answer->fileNames;
  for (const QString& file : chosen) thelist->appendPlainText(QDir::toNativeSeparators(file));
}

void TCreateIDDlg::theDirEditEnter() {
  const auto folder = services_.ExistingFolder(QStringLiteral("Select Directory"), theDirEdit->text());
  if (!folder) return;
  QString dir = QDir::toNativeSeparators(*folder);
  if (!dir.endsWith(QDir::separator())) dir += QDir::separator();
  theDirEdit->setText(dir);
}

QStringList TCreateIDDlg::FileLines() const {
  QStringList lines;
  // Each line loses its leading spaces and a trailing carriage return. Blank lines inside the list
  // are kept and only trailing blank ones are dropped, so "a\n\n b\n" gives "a", "" and "b".
  for (const QString& line : thelist->toPlainText().split(QLatin1Char('\n'))) {
    QString file = WithoutLeadingBlanks(line);
    if (file.endsWith(QLatin1Char('\r'))) file.chop(1);
    lines << file;
  }
  // The memo's last line break leaves no file line behind it.
  while (!lines.isEmpty() && lines.back().trimmed().isEmpty()) lines.removeLast();
  return lines;
}

// Always returns false; the callers return on their own after calling it.
bool TCreateIDDlg::Refuse(QLineEdit* edit) {
  edit->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
  services_.Beep();
  return false;
}

void TCreateIDDlg::OKBtnClick() {
  // OK is ignored while a copy is running.
  if (working_) return;
  const std::string dir = FromQ(theDirEdit->text());
  if (!TrimSpaces(dir).empty() && !FolderExists(dir)) {
    // Any answer but yes carries on with the folder still missing; only a failed creation after
    // yes stops here.
    if (ShowNotice(services_, CreateFolderQuestion(dir)) == kButtonYes && !MakeFolder(dir)) {
      ShowNotice(services_, CannotCreateFolderNotice(dir));
      return;
    }
  }

  DistribDefaults defaults{FromQ(TitleEdit->text()), FromQ(AuthorEdit->text()), dir, {}};
  const QStringList lines = FileLines();
  for (const QString& line : lines) defaults.files.push_back(FromQ(line));
  // The defaults are written before the checks below, so the values of a refused OK are still
  // offered next time. A failed write gives a notice but does not stop OK.
  if (auto notice = WriteDistribDefaults(state_.ProgramDir, defaults)) ShowNotice(services_, *notice);

  if (WithoutLeadingBlanks(TitleEdit->text()).isEmpty()) {
    Refuse(TitleEdit);
    return;
  }
  if (WithoutLeadingBlanks(AuthorEdit->text()).isEmpty()) {
    Refuse(AuthorEdit);
    return;
  }
  // Without a folder the files would land wherever the program was started.
  if (TrimSpaces(dir).empty()) {
    Refuse(theDirEdit);
    return;
  }

  DistribRequest request;
  request.targetDir = dir;
  request.files = defaults.files;
  request.encode = EncodeCB->isChecked();
  request.createDistrib = CreateDistribCB->isChecked();
  request.key = state_.KeyNumber;
  request.programFile = FromQ(QCoreApplication::applicationFilePath());
  request.programDir = state_.ProgramDir;
  request.pluginRoot = FromQ(QLibraryInfo::path(QLibraryInfo::PluginsPath));
  request.searchDirs = SystemLibraryDirs();

  // Files the package would lack, or two files wanting one name in it, are
  // said before anything is written; a missing folder is reported below.
  if (FolderExists(dir)) {
    const DistribCheck check = CheckDistributable(request);
    if (check.notice) {
      ShowNotice(services_, *check.notice);
      return;
    }
    // Answering yes goes on without the missing files; any other answer leaves the dialog as it
    // is.
    if (!check.missing.empty() && ShowNotice(services_, MissingFilesQuestion(check.missing)) != kButtonYes) return;
  }

  // working_ and the disabled buttons keep OK, Cancel and the folder dialog from acting while the
  // copy runs.
  working_ = true;
  OKBtn->setEnabled(false);
  CancelBtn->setEnabled(false);
  {
    // The wait cursor lives only for this block, so it is gone before any notice below.
    WaitCursor wait;
    result_ = MakeDistributable(request, state_.settings, [this](std::string_view file) {
      Progress->setText(QStringLiteral("Copying ") + ToQ(file));
      // Each file's name is shown as it is copied. Processing events without user input lets the
      // label repaint while clicks and keys are held back.
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
  }
  working_ = false;
  OKBtn->setEnabled(true);
  CancelBtn->setEnabled(true);
  Progress->clear();
  if (result_.notice) {
    // The dialog stays, so the folder or the list can be put right.
    ShowNotice(services_, *result_.notice);
    return;
  }
  accept();
}

}  // namespace velmoran
