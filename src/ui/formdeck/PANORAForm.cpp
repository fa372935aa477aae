#include "ui/formdeck/PANORAForm.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryFile>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>

#include "core/common/Files.h"
#include "core/common/Messages.h"
#include "core/common/TextFile.h"
#include "core/common/TextUtils.h"
#include "core/formdeck/DeckCipher.h"
#include "core/formdeck/DeckParser.h"
#include "core/formdeck/DeckPreview.h"
#include "core/formdeck/FormWriteItems.h"
#include "core/shell/DefaultsFile.h"
#include "core/shell/FileKinds.h"
#include "core/shell/WindowKind.h"
#include "platform/QtText.h"
#include "ui/formdeck/DeckPreviewPane.h"
#include "ui/formdeck/FormControls.h"
#include "ui/formdeck/FormView.h"
#include "ui/formdeck/SourceHighlighter.h"
#include "ui/help/HelpDlg.h"
#include "ui/print/WindowPrint.h"
#include "ui/shell/Compiling.h"
#include "ui/shell/EditorSearch.h"
#include "ui/shell/FindDialog.h"
#include "ui/shell/Services.h"
#include "ui/shell/TextEditing.h"
#include "ui/shell/WaitCursor.h"

namespace velmoran {

namespace {

constexpr int kFormTab = 0;
constexpr int kProgressFromLine = 2000;
constexpr int kSourceTab = 1;
constexpr int kDeckTab = 2;

// The focused single-line edit of a form, if any.
QLineEdit* FocusedInput(QWidget* form) {
  auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  return edit && form->isAncestorOf(edit) ? edit : nullptr;
}

}  // namespace

TPANORAForm::TPANORAForm(UiServices& services, Settings& settings, TCompiling* progress, int keyNumber)
    : TChildForm(kFormWindow),
      services_(services),
      settings_(settings),
      progress_(progress),
      key_(keyNumber),
      deck_(std::make_unique<FormDeck>()) {
  setObjectName(QStringLiteral("PANORAForm"));
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  TabControl = new QTabBar(body);
  TabControl->setObjectName(QStringLiteral("TabControl"));
  TabControl->setShape(QTabBar::RoundedSouth);
  pages_ = new QStackedWidget(body);
  form_ = new TFormView(services_, settings_, pages_);
  Editor = new QPlainTextEdit(pages_);
  Editor->setObjectName(QStringLiteral("Editor"));
  Editor->setLineWrapMode(QPlainTextEdit::NoWrap);
  ApplySettingsFont(*Editor, settings_.General);
  MakeEditorPopup(*Editor, true);
  highlighter_ = new SourceHighlighter(Editor->document(), settings_.Paths);
  preview_ = new DeckPreviewPane(pages_);
  ApplySettingsFont(*preview_->Lines, settings_.General);
  pages_->addWidget(form_);
  pages_->addWidget(Editor);
  pages_->addWidget(preview_);
  layout->addWidget(pages_, 1);
  layout->addWidget(TabControl);
  setWidget(body);

  search_ = new EditorSearch(
      *Editor, services_, [this] { Q_EMIT CommandsChanged(); }, this);
  FindDialog = search_->FindDialog;
  ReplaceDialog = search_->ReplaceDialog;

  connect(TabControl, &QTabBar::currentChanged, this, [this] {
    if (!switching_) TabControlChange();
  });
  connect(form_, &TFormView::ShowLine, this, &TPANORAForm::ShowItemLine);
  connect(form_, &TFormView::HelpRequested, this, &TPANORAForm::OpenHelp);
  connect(form_, &TFormView::LinkRequested, this, &TPANORAForm::StartLink);
  // The Deck tab follows the form; a burst of keys makes one refresh.
  auto* previewTimer = new QTimer(this);
  previewTimer->setSingleShot(true);
  previewTimer->setInterval(150);
  connect(previewTimer, &QTimer::timeout, this, &TPANORAForm::RefreshPreview);
  connect(form_, &TFormView::FormChanged, previewTimer, [this, previewTimer] {
    if (ShowsPreview()) previewTimer->start();
  });
  SetTabs(false, false);
  resize(720, 520);
}

TPANORAForm::~TPANORAForm() = default;

void TPANORAForm::SetTabs(bool withTabs, bool sourceSelected) {
  switching_ = true;
  while (TabControl->count() > 0) TabControl->removeTab(0);
  if (withTabs) {
    TabControl->addTab(QStringLiteral("PANORA"));
    TabControl->addTab(QStringLiteral("Source"));
    TabControl->addTab(QStringLiteral("Deck"));
    TabControl->setCurrentIndex(sourceSelected ? kSourceTab : kFormTab);
  }
  TabControl->setVisible(withTabs);
  switching_ = false;
  ShowFace(withTabs && sourceSelected);
}

bool TPANORAForm::ShowsTabs() const { return TabControl->count() >= 2; }

bool TPANORAForm::ShowsSource() const { return pages_->currentWidget() == Editor; }

bool TPANORAForm::ShowsPreview() const { return pages_->currentWidget() == preview_; }

void TPANORAForm::RefreshPreview() {
  // Save writes the form over the window's own deck; the marks compare with it.
  const QString name = FileName();
  const std::optional<std::vector<std::string>> own = ReadDeckLines(FromQ(name), Encoded(), key_);
  // The form was built from the Source's text when that was edited.
  const bool edited = Editor->document()->isModified();
  if (!own && !edited) {
    preview_->ShowProblem(tr("%1 cannot be read.").arg(name));
    return;
  }
  if (ErrorCode() != 0) {
    preview_->ShowProblem(tr("The form could not be built from this deck, so it writes nothing."));
    return;
  }
  const std::vector<std::string> source = edited ? SplitLines(FromEditorText(Editor->document()->toRawText())) : *own;
  preview_->Show(PreviewDeck(*deck_, source, own.value_or(std::vector<std::string>{}), SecondaryUnits()), name);
}

bool TPANORAForm::HasSelectedTab() const { return TabControl->currentIndex() >= 0; }

void TPANORAForm::ShowFace(bool source) {
  pages_->setCurrentWidget(source ? static_cast<QWidget*>(Editor) : form_);
  // The Source wants room for its lines even where the form is narrow.
  if (source && !isMaximized() && width() < 720) resize(720, height());
  SetTag(source ? kFormSourceWindow : kFormWindow);
  Q_EMIT CommandsChanged();
}

bool TPANORAForm::Encoded() const { return IsEncodedDeckName(FromQ(FileName())); }

bool TPANORAForm::SecondaryUnits() const { return settings_.General.Units == 2; }

int TPANORAForm::ErrorCode() const { return std::max(deck_->errorCode, form_->ErrorCode()); }

void TPANORAForm::ShowParseNotices() {
  for (const Notice& notice : deck_->notices) ShowNotice(services_, notice);
}

void TPANORAForm::ReadDeck(const QString& fileName) {
  std::optional<WaitCursor> wait(std::in_place);
  SetFileName(fileName);
  const std::string name = FromQ(fileName);
  // Data files and pictures named in the deck are found beside it.
  DisposeContent();  // the old controls hold on to the old form
  const DiskFileAccess files(DirectoryOf(name));
  // A long deck shows how far the reading has come, and then how far the
  // building of its controls has, which takes longer.
  TCompiling* progress = progress_;
  bool shown = false;
  const auto report = [&](int line) {
    if (!progress) return;
    if (!shown && line >= kProgressFromLine) {
      progress->ShowInFront();
      shown = true;
    }
    if (shown) progress->Update(line);
  };
  *deck_ = ReadFormDeck(name, files, key_, report);
  deck_->fileName = name;
  if (shown) progress->ShowInFront();  // the building shows its first count at once
  form_->Build(*deck_, SecondaryUnits(), report);
  if (shown) progress->hide();
  setWindowTitle(fileName);
  wait.reset();
  ShowParseNotices();

  const FormLayout& layout = form_->Layout();
  if (layout.maximized) {
    showMaximized();
  } else if (layout.clientWidth > 0) {
    // Sized once the program's window has settled: at the top left, as
    // wide as the form asks and as high as the program's window allows.
    QTimer::singleShot(0, this, [this] { FitToForm(); });
  }
}

void TPANORAForm::FitToForm() {
  const FormLayout& layout = form_->Layout();
  if (layout.clientWidth <= 0 || isMaximized() || ShowsSource()) return;
  const int frame = width() - (widget() ? widget()->width() : 0);
  const int scrollBar = form_->verticalScrollBar()->sizeHint().width();
  const QWidget* area = mdiArea() ? mdiArea()->viewport() : nullptr;
  const int height =
      area && area->height() > 100 ? area->height() : QApplication::primaryScreen()->availableSize().height() - 70;
  setGeometry(0, 0, layout.clientWidth + frame + scrollBar, height);
}

bool TPANORAForm::LoadSource() {
  const auto bytes = ReadFileBytes(FromQ(FileName()));
  if (!bytes) return false;
  std::vector<std::string> lines = SplitLines(*bytes);
  if (Encoded())
    for (std::string& line : lines) line = DecodeLine(line, key_);
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
  Editor->setPlainText(ToEditorText(text));
  Editor->document()->setModified(false);
  return true;
}

QString TPANORAForm::ScratchFile() const { return ToQ(ScratchDeckPath()); }

bool TPANORAForm::SaveEditorLines(const QString& fileName) {
  // The scratch copy only carries the text to the form; the deck's own file keeps it.
  if (fileName != ScratchFile() && !ConfirmStorableText(services_, *Editor, fileName)) return false;
  const std::string name = FromQ(fileName);
  std::vector<std::string> lines = SplitLines(FromEditorText(Editor->document()->toRawText()));
  // An encoded file stays encoded: the Source never reaches the disk readable.
  if (IsEncodedTarget(name)) {
    EncodedLines encoded = EncodeLines(lines, key_);
    if (encoded.notice) {
      ShowNotice(services_, *encoded.notice);
      return false;
    }
    lines = std::move(encoded.lines);
  }
  if (auto error = SaveFileAtomically(name, JoinLinesCrLf(lines))) {
    ShowNotice(services_, *error, kNoticeError, true);
    return false;
  }
  return true;
}

bool TPANORAForm::WriteScratchFromEditor() { return SaveEditorLines(ScratchFile()); }

void TPANORAForm::ClearModify() {
  form_->ClearModify();
  Editor->document()->setModified(false);
}

bool TPANORAForm::DCKChanged() const {
  if (form_->Changed()) return true;
  return ShowsTabs() && Editor->document()->isModified();
}

bool TPANORAForm::WriteDeck(const QString& target, bool keepSource) {
  if (ShowsTabs() && !keepSource) {
    if (!SaveEditorLines(FileName())) return false;
    // The form's own marks stay until its write has succeeded.
    Editor->document()->setModified(false);
  }
  if (!WriteDeckFrom(FileName(), Encoded(), target)) return false;
  SetFileName(target);
  ClearModify();
  return true;
}

bool TPANORAForm::WriteDeckFrom(const QString& source, bool sourceEncoded, const QString& target) {
  int badNumbers = 0;
  const WriteDeckResult result = WriteForm(
      *deck_, FormWriteRequest{FromQ(source), sourceEncoded, FromQ(target), SecondaryUnits(), key_}, &badNumbers);
  for (int i = 0; i < badNumbers; ++i) services_.Beep();
  if (!result.ok && result.notice) ShowNotice(services_, *result.notice);
  return result.ok;
}

bool TPANORAForm::Save() {
  if (Editor->document()->isModified()) {
    // Text that could not be written stays modified, so that it is not lost.
    if (!SaveEditorLines(FileName())) return false;
    DisposeContent();
    form_->ClearErrorCode();
    ReadDeck(FileName());
  }
  ClearModify();
  return true;
}

void TPANORAForm::DisposeContent() { form_->DisposeContent(); }

void TPANORAForm::TabControlChange() {
  const QString name = FileName();
  if (TabControl->currentIndex() == kSourceTab) {
    // The form's changes go into the Source. Unsaved edits of the Source are
    // the text the form was built from, so they are what the form is written
    // over; the file on disk would lose them.
    if (form_->Changed() && ErrorCode() == 0) {
      const QString scratch = ScratchFile();
      QTemporaryFile edited;
      bool fromEditor = false;
      if (Editor->document()->isModified() && edited.open()) {
        edited.write(
            QByteArray::fromStdString(JoinLinesCrLf(SplitLines(FromEditorText(Editor->document()->toRawText())))));
        edited.flush();
        fromEditor = true;
      }
      if (WriteDeckFrom(fromEditor ? edited.fileName() : name, fromEditor ? false : Encoded(), scratch)) {
        const QString own = name;
        SetFileName(scratch);
        LoadSource();
        SetFileName(own);
        setWindowTitle(own);
        QFile::remove(scratch);
        form_->ClearModify();
        // The form's changes now live in the Source text, which is unsaved.
        Editor->document()->setModified(true);
      }
    }
    highlighter_->rehighlight();
    ShowFace(true);
    Editor->verticalScrollBar()->setValue(savedFirstLine_);
    QTextCursor caret = Editor->textCursor();
    caret.setPosition(std::min(savedCaret_, static_cast<int>(Editor->document()->characterCount()) - 1));
    Editor->setTextCursor(caret);
    Editor->setFocus();
    return;
  }
  const bool fromSource = ShowsSource();
  if (fromSource) {
    form_->ClearErrorCode();
    savedFirstLine_ = Editor->verticalScrollBar()->value();
    savedCaret_ = Editor->textCursor().position();
  }
  if (fromSource && Editor->document()->isModified()) {
    // The form is built from the edited text; the deck's own folder still
    // serves its data files and pictures.
    DisposeContent();
    const std::vector<std::string> lines = SplitLines(FromEditorText(Editor->document()->toRawText()));
    const DiskFileAccess files(DirectoryOf(FromQ(name)));
    *deck_ = ParseFormDeck(lines, files, DeckReadOptions{false, key_, {}});
    deck_->fileName = FromQ(name);
    form_->Build(*deck_, SecondaryUnits());
    ShowParseNotices();
  }
  ShowFace(false);
  if (TabControl->currentIndex() == kDeckTab) {
    RefreshPreview();
    pages_->setCurrentWidget(preview_);
  }
}

void TPANORAForm::ConvertUnits(int oldUnits, int newUnits) {
  if (oldUnits == newUnits) return;
  form_->ConvertUnits(newUnits == 2);
}

bool TPANORAForm::CheckAssigns() { return form_->CheckAssigns(); }

bool TPANORAForm::CheckactiveInput() { return ShowsSource() || form_->CheckActiveInput(); }

bool TPANORAForm::FormCloseQuery() {
  if (!DCKChanged()) return true;
  switch (ShowNotice(services_, SaveChangesQuestion(FromQ(FileName())), kNoticeWarningYesNoCancel, false)) {
    case kButtonYes:
      // Edited text in the Source is saved as it stands: the form was built
      // before those edits, and its inputs' lines no longer match the text.
      if (ShowsSource() && Editor->document()->isModified()) {
        if (!SaveEditorLines(FileName())) return false;
        ClearModify();
        return true;
      }
      return CheckactiveInput() && WriteDeck(FileName(), false);
    case kButtonNo: return true;
    default: return false;
  }
}

void TPANORAForm::EditUndo() {
  if (ShowsSource()) Editor->undo();
}

void TPANORAForm::EditCut() {
  if (ShowsSource()) {
    Editor->cut();
  } else if (QLineEdit* input = FocusedInput(form_)) {
    input->cut();
  }
}

void TPANORAForm::EditCopy() {
  if (ShowsSource()) {
    Editor->copy();
  } else if (QLineEdit* input = FocusedInput(form_)) {
    input->copy();
  }
}

void TPANORAForm::EditPaste() {
  if (ShowsSource()) {
    Editor->paste();
  } else if (QLineEdit* input = FocusedInput(form_)) {
    input->paste();
  }
}

void TPANORAForm::ShowFind() {
  if (ShowsSource()) FindDialog->Open();
}

void TPANORAForm::ShowReplace() {
  if (ShowsSource()) ReplaceDialog->Open();
}

void TPANORAForm::SearchAgain(bool replaceMode) {
  if (ShowsSource()) search_->SearchAgain(replaceMode);
}

void TPANORAForm::SettingsChanged() {
  ApplySettingsFont(*Editor, settings_.General);
  highlighter_->SetLooks(settings_.Paths);
}

void TPANORAForm::UnitsChanged(int previousUnits) { ConvertUnits(previousUnits, settings_.General.Units); }

void TPANORAForm::ShellSave() {
  if (ShowsSource()) {
    if (FileName().isEmpty()) {
      if (SaveWithDialog) SaveWithDialog(*this);
      return;
    }
    if (Save()) WriteScratchFromEditor();
    return;
  }
  if (!CheckactiveInput()) return;
  // Onto its own deck: the program's input deck may name another deck,
  // opened since, which the form would overwrite.
  WriteDeck(FileName(), false);
}

bool TPANORAForm::SaveNamed(const QString& name) {
  // Saved under a new name even when the Source was not edited; the window
  // takes the name only once the file is there.
  if (!SaveEditorLines(name)) return false;
  SetFileName(name);
  setWindowTitle(name);
  Q_EMIT DeckRenamed(name);
  if (!Save()) return false;
  WriteScratchFromEditor();
  return true;
}

QString TPANORAForm::SaveAsPreset() const { return FileName(); }

bool TPANORAForm::PrepareSaveAs() { return ShowsSource() || CheckactiveInput(); }

bool TPANORAForm::AcceptsKind(WindowKind kind) const {
  // The window shows a form (2000) or its source (2100); ".PNR" keeps the Source shown.
  return kind == kFormWindow && !ShowsSource();
}

bool TPANORAForm::SaveAsTo(const QString& name) {
  if (ShowsSource()) return SaveNamed(name);
  if (!WriteDeck(name, false)) return false;
  setWindowTitle(name);
  Q_EMIT DeckRenamed(name);
  return true;
}

bool TPANORAForm::PrepareRun() {
  if (ShowsSource()) return true;
  // The focused input has not been left, so nothing has checked it yet: a
  // bad number there would be written as the deck's old value and run.
  return CheckactiveInput() && CheckAssigns();
}

bool TPANORAForm::RunNeedsSave() const { return ShowsSource() ? Editor->document()->isModified() : DCKChanged(); }

bool TPANORAForm::SaveForRun() {
  if (ShowsSource()) return Save() && WriteScratchFromEditor();
  if (!WriteDeck(FileName(), false)) return false;
  if (ShowsTabs()) {
    LoadSource();
    WriteScratchFromEditor();
  }
  return true;
}

QString TPANORAForm::BeforeRunCommand() const { return FromBytes(deck_->beforeRun); }

QString TPANORAForm::AfterRunCommand() const { return FromBytes(deck_->afterRun); }

void TPANORAForm::ShowItemLine(int item) {
  if (item < 0 || item >= static_cast<int>(deck_->items.size())) return;
  const FormItem& formItem = deck_->items[static_cast<std::size_t>(item)];
  const int line = formItem.kind == ItemKind::kTextLine ? formItem.directiveLine : formItem.line;
  // An encoded deck is handed out without its source: a right click must not
  // open it decoded.
  if (!ShowsTabs() && Encoded()) return;
  if (!ShowsTabs()) {
    SetTabs(true, false);
    LoadSource();
  }
  TabControl->setCurrentIndex(kSourceTab);
  const QTextBlock block = Editor->document()->findBlockByNumber(line - 1);
  if (!block.isValid()) return;
  QTextCursor cursor(block);
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  Editor->setTextCursor(cursor);
  Editor->centerCursor();
}

void TPANORAForm::OpenHelp(int helpNumber) {
  QString caption;
  for (const FormItem& item : deck_->items) {
    if (item.helpNumber == helpNumber && helpNumber != 0) {
      caption = FromBytes(item.MainText());
      break;
    }
  }
  ShowTopicHelp(services_, caption, FileName(), helpNumber, this);
}

void TPANORAForm::StartLink(int kind, const QString& target) {
  QString command = target;
  if (kind >= 1 && kind <= 4) {
    std::string& application = settings_.Paths.ButtonEntries[static_cast<std::size_t>(kind - 1)];
    if (!TrimSpaces(application).empty()) {
      if (!FileFound(application)) {
        const int answer = ShowNotice(
            services_,
            "Application link " + application + " was not found.  " + "Do you want to browse to locate this file?",
            kNoticeWarningYesNo, true);
        if (answer != kButtonYes) return;
        FileDialogRequest request;
        request.title = QStringLiteral("Open");
        request.fileName = ToQ(application);
        request.filters = DialogFilters("Applications (.EXE)|*.EXE|All files (*.*)|*.*");
        request.mustExist = true;
        const auto chosen = services_.OpenFileName(request);
        if (!chosen) return;
        application = FromQ(chosen->fileName);
      }
      command = ToQ(application) + QLatin1Char(' ') + target;
    }
  }
  while (command.startsWith(QLatin1Char(' '))) command.remove(0, 1);
  Q_EMIT CommandRequested(command);
}

std::shared_ptr<const PrintDocument> TPANORAForm::DocumentToPrint() const {
  if (Tag() == kFormSourceWindow) return std::make_shared<TextPrintDocument>(Tag(), Caption(), EditorLines(*Editor));
  if (Tag() != kFormWindow || !deck_ || !form_ || !form_->IsBuilt()) return nullptr;
  // The controls keep the values they show in the model, so a copy of the
  // deck prints the form as it stands now.
  const bool secondary = settings_.General.Units == 2;
  return std::make_shared<FormPrintDocument>(Caption(), std::make_shared<const FormDeck>(*deck_), form_->Layout(),
                                             secondary);
}

}  // namespace velmoran
