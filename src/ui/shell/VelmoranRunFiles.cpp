// The run files of a deck and the Windows menu items that list them.
#include <QAction>
#include <QMdiArea>
#include <QMenu>

#include "core/common/Files.h"
#include "core/shell/DeckFiles.h"
#include "core/shell/WindowKind.h"
#include "platform/QtText.h"
#include "ui/shell/ChildForm.h"
#include "ui/shell/DiagramForm.h"
#include "ui/shell/EditForm.h"
#include "ui/shell/Services.h"
#include "ui/shell/VelmoranForm.h"
#include "ui/shell/ViewForm.h"

namespace velmoran {

namespace {

// Doubles each ampersand so Qt shows it literally instead of reading it as a mnemonic marker; a
// caption "A&B.OUT" becomes the menu text "A&&B.OUT".
QString MenuText(QString caption) { return caption.replace(QLatin1Char('&'), QStringLiteral("&&")); }

}  // namespace

// Sets the text and enabled state of a named run-file item; a name with no matching action is
// skipped.
void TVELMORANFORM::SetRunItem(const QString& name, const QString& caption, bool enabled) {
  if (QAction* item = Action(name)) {
    item->setText(MenuText(caption));
    item->setEnabled(enabled);
  }
}

void TVELMORANFORM::SetInputItem(const QString& deck) {
  SetRunItem(QStringLiteral("Input1"), QStringLiteral("Input ") + deck, true);
}

// Puts a kind's Windows-menu item back to its bare caption and disables it. It also drops the
// state tied to that kind: the output submenu's entries, the table window pointer, or the input
// deck name for deck and form windows. Kinds not listed here, such as plot windows, change
// nothing.
void TVELMORANFORM::ResetRunItem(int kind) {
  switch (kind) {
    case kOutputWindow:
      Menu(QStringLiteral("Output1"))->clear();
      SetRunItem(QStringLiteral("Output1"), QStringLiteral("Output"), false);
      break;
    case kDiagramWindow: SetRunItem(QStringLiteral("Diagram1"), QStringLiteral("Diagram"), false); break;
    case kTableWindow:
      tableWindow_ = nullptr;
      SetRunItem(QStringLiteral("Table1"), QStringLiteral("Table"), false);
      break;
    case kDeckWindow:
    case kFormWindow:
      SetRunItem(QStringLiteral("Input1"), QStringLiteral("Input"), false);
      state_.InputDeckName.clear();
      break;
    case kListingWindow: SetRunItem(QStringLiteral("Listing1"), QStringLiteral("Listing"), false); break;
    default: break;
  }
}

void TVELMORANFORM::DisposeSOLVIKWindows(int kind) {
  // Cleared first so the list holds only the captions of windows closed by this call, which
  // GetOUTFile reads to reopen them.
  state_.DisposedNames.clear();
  for (TChildForm* child : ChildrenOfKind(kind)) {
    state_.DisposedNames.push_back(FromQ(child->Caption()));
    child->Dispose();
    // Runs once per closed window, so the item is reset only when at least one window of the kind
    // was open.
    ResetRunItem(kind);
  }
}

void TVELMORANFORM::GetLSTFile(const QString& deck, bool show) {
  DisposeSOLVIKWindows(kListingWindow);
  const std::string name = FromQ(deck);
  // The listing is looked up beside the deck by the deck's base name; the menu item then carries
  // the listing's full path.
  const auto file = FindCompanion(DeckBase(name), ".LST");
  // An encoded form deck never offers its listing.
  if (file && ExtensionOf(name) != ".PNX") {
    if (show) OpenViewer(ToQ(*file), kListingWindow, ToQ(*file));
    SetRunItem(QStringLiteral("Listing1"), QStringLiteral("Listing ") + ToQ(*file), true);
  } else {
    SetRunItem(QStringLiteral("Listing1"), QStringLiteral("Listing"), false);
  }
}

void TVELMORANFORM::GetOUTFile(const QString& deck, bool show) {
  DisposeSOLVIKWindows(kOutputWindow);
  QMenu* output = Menu(QStringLiteral("Output1"));
  output->clear();
  const std::vector<std::string> files = FindOutputFiles(DeckBase(FromQ(deck)));
  for (const std::string& file : files) {
    const QString bare = ToQ(FileNameOf(file));
    // Each output file gets its own submenu action: the text is the escaped bare name, and the
    // data is the full path that OpenOutFile reads back.
    QAction* item = output->addAction(MenuText(bare));
    item->setObjectName(QStringLiteral("OutputFile"));
    item->setData(ToQ(file));
    connect(item, &QAction::triggered, this, [this, item] { OpenOutFile(item); });
    // Viewer captions are bare names, so a name found among the captions just disposed marks an
    // output that was open before. It is reopened even when show is false, so a rerun refreshes
    // it.
    const bool wasOpen =
        std::find(state_.DisposedNames.begin(), state_.DisposedNames.end(), FromQ(bare)) != state_.DisposedNames.end();
    if (show || wasOpen) OpenViewer(ToQ(file), kOutputWindow, bare);
  }
  // Enabled only when the deck has at least one output file.
  SetRunItem(QStringLiteral("Output1"), QStringLiteral("Output"), !files.empty());
}

void TVELMORANFORM::GetPLTFile(const QString& deck, bool show) {
  DisposeSOLVIKWindows(kPlotWindow);
  // Plot data gets no menu item; only its path is kept in state, and that is cleared when the deck
  // has none.
  if (const auto file = FindCompanion(DeckBase(FromQ(deck)), ".PLT")) {
    state_.PlotDataFile = *file;
    if (show) OpenViewer(ToQ(*file), kListingWindow, ToQ(*file));
  } else {
    state_.PlotDataFile.clear();
  }
}

void TVELMORANFORM::GetTBLFile(const QString& deck, bool show) {
  DisposeSOLVIKWindows(kTableWindow);
  if (const auto file = FindCompanion(DeckBase(FromQ(deck)), ".TBL")) {
    if (tableWindow_) tableWindow_->Dispose();
    if (show) tableWindow_ = OpenTableWindow(ToQ(*file));
    // The item is enabled whenever the table file exists, even when show is false, so Table1Click
    // can open it later.
    SetRunItem(QStringLiteral("Table1"), QStringLiteral("Table ") + ToQ(*file), true);
  } else {
    SetRunItem(QStringLiteral("Table1"), QStringLiteral("Table"), false);
  }
}

void TVELMORANFORM::GetDGMFile(const QString& deck) {
  DisposeSOLVIKWindows(kDiagramWindow);
  const std::string name = FromQ(deck);
  std::optional<std::string> file;
  // Diagrams are searched for only when the deck name has a full stop; a bitmap is preferred, and
  // a metafile is taken only when no bitmap exists.
  if (DeckNameHasFullStop(name)) {
    const std::string base = DeckBase(name);
    file = FindCompanion(base, ".BMP");
    if (!file) file = FindCompanion(base, ".WMF");
  }
  if (!file) {
    SetRunItem(QStringLiteral("Diagram1"), QStringLiteral("Diagram"), false);
    return;
  }
  auto* diagram = new TDiagramForm(*this);
  // A picture that fails to load still gets its window, which shows the unreadable-file message
  // instead.
  if (!diagram->Load(ToQ(*file))) diagram->ShowUnreadable(ToQ(*file));
  // Kept so Diagram1Click can bring this window forward instead of making another.
  diagramWindow_ = diagram;
  AddChild(diagram);
  diagram->FitToPicture();
  SetRunItem(QStringLiteral("Diagram1"), QStringLiteral("Diagram ") + ToQ(*file), true);
}

void TVELMORANFORM::OpenOutFile(QAction* item) {
  const std::string file = FromQ(item->data().toString());
  // A menu entry can outlive its file, because the list is built when the deck's files are
  // gathered; a missing file only raises a warning.
  if (!FileFound(file)) {
    ShowNotice(services_, file + " no longer exists", kNoticeWarningOkCancel, true);
    return;
  }
  const std::string folder = DirectoryOf(file);
  // A bare file name has no folder, and the working directory is then left as it is.
  if (!folder.empty()) SetWorkingDirectory(folder);
  OpenViewer(ToQ(file), kOutputWindow, ToQ(FileNameOf(file)));
  UpdateMenu();
}

void TVELMORANFORM::Input1Click() {
  const QString deck = ToQ(state_.InputDeckName);
  // A window already showing the input deck, in any of the four deck-like kinds, is activated
  // instead of opening a second copy.
  for (TChildForm* child : Children()) {
    const int kind = child->Tag();
    const bool deckWindow =
        kind == kDeckWindow || kind == kFormWindow || kind == kFormSourceWindow || kind == kTextWindow;
    if (deckWindow && child->FileName() == deck) {
      mdi_->setActiveSubWindow(child);
      UpdateMenu();
      return;
    }
  }
  // With no input deck name nothing is opened; a .PNR deck opens in the form deck window, and any
  // other extension opens as plain text.
  if (!deck.isEmpty()) {
    if (ExtensionOf(state_.InputDeckName) == ".PNR") {
      OpenFormDeckWindow(deck, false);
    } else {
      OpenTextWindow(deck);
    }
  }
  UpdateMenu();
}

void TVELMORANFORM::Listing1Click() {
  // The first listing window in creation order is brought forward; only when none is open is the
  // listing looked up again and shown.
  const QList<TChildForm*> listings = ChildrenOfKind(kListingWindow);
  if (!listings.isEmpty()) {
    mdi_->setActiveSubWindow(listings.front());
  } else if (!state_.InputDeckName.empty()) {
    GetLSTFile(ToQ(state_.InputDeckName), true);
  }
  UpdateMenu();
}

void TVELMORANFORM::Table1Click() {
  // The pointer may still name a window that is closing, so it is reused only while open;
  // otherwise the table file is looked up again and shown.
  if (tableWindow_ && !tableWindow_->IsClosing()) {
    mdi_->setActiveSubWindow(tableWindow_);
  } else if (!state_.InputDeckName.empty()) {
    GetTBLFile(ToQ(state_.InputDeckName), true);
  }
  UpdateMenu();
}

void TVELMORANFORM::Diagram1Click() {
  // The diagram window is reused only while it is not closing; otherwise GetDGMFile makes a new
  // one.
  if (diagramWindow_ && !diagramWindow_->IsClosing()) {
    mdi_->setActiveSubWindow(diagramWindow_);
  } else if (!state_.InputDeckName.empty()) {
    GetDGMFile(ToQ(state_.InputDeckName));
  }
  UpdateMenu();
}

}  // namespace velmoran
