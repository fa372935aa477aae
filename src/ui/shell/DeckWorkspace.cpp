/*
 * Tracks the current input deck and keeps the Windows menu's Input, Output, Listing, Table and
 * Diagram items in step with the deck's companion files found by FindDeckCompanions. Each Refresh
 * method first disposes the open windows of its kind through the registry, then looks the file up
 * again and sets the item's caption and enabled state. The click handlers activate an existing
 * window or fall back to a refresh that shows the file. The registry's remembered slots hold the
 * table and diagram windows.
 */
#include "ui/shell/DeckWorkspace.h"

#include <QAction>
#include <QMenu>

#include "core/common/Files.h"
#include "core/shell/DeckFiles.h"
#include "core/shell/ShellMessages.h"
#include "platform/QtText.h"
#include "ui/shell/ChildForm.h"
#include "ui/shell/CommandSet.h"
#include "ui/shell/Services.h"
#include "ui/shell/WindowRegistry.h"

namespace velmoran {

namespace {

// Doubles each ampersand so a file name such as A&B.DAT shows literally instead of marking a
// mnemonic.
QString MenuText(QString caption) { return caption.replace(QLatin1Char('&'), QStringLiteral("&&")); }

// The kinds that can show the input deck itself; Input1Click reuses any of them whose file name
// matches.
bool IsDeckKind(WindowKind kind) {
  return kind == kDeckWindow || kind == kFormWindow || kind == kFormSourceWindow || kind == kTextWindow;
}

}  // namespace

DeckWorkspace::DeckWorkspace(WindowRegistry& windows, CommandSet& commands, UiServices& services, QObject* parent)
    : QObject(parent), windows_(windows), commands_(commands), services_(services) {}

// Does nothing when this face's menus lack the named item.
void DeckWorkspace::SetItem(const QString& name, const QString& caption, bool enabled) {
  if (QAction* item = commands_.Action(name)) {
    item->setText(MenuText(caption));
    item->setEnabled(enabled);
  }
}

// The caption shows the deck as given, while inputDeck_ keeps it for later refreshes and for
// Input1Click.
void DeckWorkspace::SetInputDeck(const QString& deck) {
  inputDeck_ = FromQ(deck);
  SetItem(QStringLiteral("Input1"), QStringLiteral("Input ") + deck, true);
}

// Puts an item back to its bare caption, disabled; deck and form windows also forget the input
// deck. Kinds without an item fall to default and change nothing.
void DeckWorkspace::ResetItem(WindowKind kind) {
  switch (kind) {
    case kOutputWindow:
      commands_.Menu(QStringLiteral("Output1"))->clear();
      SetItem(QStringLiteral("Output1"), QStringLiteral("Output"), false);
      break;
    case kDiagramWindow: SetItem(QStringLiteral("Diagram1"), QStringLiteral("Diagram"), false); break;
    case kTableWindow: SetItem(QStringLiteral("Table1"), QStringLiteral("Table"), false); break;
    case kDeckWindow:
    case kFormWindow:
      SetItem(QStringLiteral("Input1"), QStringLiteral("Input"), false);
      inputDeck_.clear();
      break;
    case kListingWindow: SetItem(QStringLiteral("Listing1"), QStringLiteral("Listing"), false); break;
    default: break;
  }
}

// The registry returns the captions of the windows it closed; they are kept for RefreshOutputs,
// and the item is reset only when at least one window closed.
void DeckWorkspace::DisposeRunWindows(WindowKind kind) {
  const QStringList captions = windows_.Dispose(kind);
  disposedCaptions_ = captions;
  if (!captions.isEmpty()) ResetItem(kind);
}

void DeckWorkspace::OpenViewer(const QString& file, WindowKind kind, const QString& caption) {
  if (TChildForm* viewer = windows_.Create(kind, file)) viewer->setWindowTitle(caption);
}

void DeckWorkspace::RefreshListing(const QString& deck, bool show) {
  DisposeRunWindows(kListingWindow);
  const DeckCompanions files = FindDeckCompanions(FromQ(deck));
  // An encoded form deck never offers its listing.
  if (!files.listing.empty() && ExtensionOf(FromQ(deck)) != ".PNX") {
    const QString file = ToQ(files.listing);
    if (show) OpenViewer(file, kListingWindow, file);
    SetItem(QStringLiteral("Listing1"), QStringLiteral("Listing ") + file, true);
  } else {
    SetItem(QStringLiteral("Listing1"), QStringLiteral("Listing"), false);
  }
}

void DeckWorkspace::RefreshOutputs(const QString& deck, bool show) {
  DisposeRunWindows(kOutputWindow);
  // Copied at once because the next DisposeRunWindows call overwrites disposedCaptions_.
  const QStringList wereOpen = disposedCaptions_;
  QMenu* output = commands_.Menu(QStringLiteral("Output1"));
  // The old output entries go; each new entry shows only the bare file name and keeps the full
  // path in its data for OpenOutFile.
  output->clear();
  const std::vector<std::string> files = FindDeckCompanions(FromQ(deck)).outputs;
  for (const std::string& file : files) {
    const QString bare = ToQ(FileNameOf(file));
    QAction* item = output->addAction(MenuText(bare));
    item->setObjectName(QStringLiteral("OutputFile"));
    item->setData(ToQ(file));
    connect(item, &QAction::triggered, this, [this, item] { OpenOutFile(item); });
    // A viewer opens when asked, or when one captioned with this bare name was closed just above,
    // e.g. an open RUN.OUT comes back with the new contents.
    if (show || wereOpen.contains(bare)) OpenViewer(ToQ(file), kOutputWindow, bare);
  }
  SetItem(QStringLiteral("Output1"), QStringLiteral("Output"), !files.empty());
}

void DeckWorkspace::RefreshPlotData(const QString& deck, bool show) {
  DisposeRunWindows(kPlotWindow);
  plotDataFile_ = FindDeckCompanions(FromQ(deck)).plot;
  if (show && !plotDataFile_.empty()) OpenViewer(ToQ(plotDataFile_), kListingWindow, ToQ(plotDataFile_));
}

void DeckWorkspace::RefreshTable(const QString& deck, bool show) {
  DisposeRunWindows(kTableWindow);
  const std::string table = FindDeckCompanions(FromQ(deck)).table;
  if (table.empty()) {
    SetItem(QStringLiteral("Table1"), QStringLiteral("Table"), false);
    return;
  }
  // Any remembered table window is disposed too; a new one is created and remembered only when
  // show is set, otherwise Table1Click creates it later on demand.
  if (TChildForm* old = windows_.Remembered(kTableWindow)) old->Dispose();
  if (show) windows_.Remember(kTableWindow, windows_.Create(kTableWindow, ToQ(table)));
  SetItem(QStringLiteral("Table1"), QStringLiteral("Table ") + ToQ(table), true);
}

void DeckWorkspace::RefreshDiagram(const QString& deck) {
  DisposeRunWindows(kDiagramWindow);
  const std::string diagram = FindDeckCompanions(FromQ(deck)).diagram;
  if (diagram.empty()) {
    SetItem(QStringLiteral("Diagram1"), QStringLiteral("Diagram"), false);
    return;
  }
  // Unlike the table, the diagram is always opened and remembered when a file exists.
  windows_.Remember(kDiagramWindow, windows_.Create(kDiagramWindow, ToQ(diagram)));
  SetItem(QStringLiteral("Diagram1"), QStringLiteral("Diagram ") + ToQ(diagram), true);
}

// Table and diagram are left alone here; they refresh only through their own items.
void DeckWorkspace::ListRunFiles(const QString& deck) {
  RefreshListing(deck, false);
  RefreshOutputs(deck, false);
  RefreshPlotData(deck, false);
  Q_EMIT Changed();
}

void DeckWorkspace::OpenOutFile(QAction* item) {
  const std::string file = FromQ(item->data().toString());
  // A file removed since the menu was built gives a warning and opens nothing.
  if (!FileFound(file)) {
    ShowNotice(services_, NoLongerExistsText(file), kNoticeWarningOkCancel, true);
    return;
  }
  const std::string folder = DirectoryOf(file);
  // Moves the working directory to the file's folder before opening it; a bare file name leaves it
  // unchanged.
  if (!folder.empty()) SetWorkingDirectory(folder);
  OpenViewer(ToQ(file), kOutputWindow, ToQ(FileNameOf(file)));
  Q_EMIT Changed();
}

void DeckWorkspace::Input1Click() {
  const QString deck = ToQ(inputDeck_);
  for (TChildForm* child : windows_.All()) {
    if (IsDeckKind(child->Tag()) && child->FileName() == deck) {
      windows_.Activate(child);
      Q_EMIT Changed();
      return;
    }
  }
  // With no matching window, a .PNR deck opens as a form window and any other deck as a plain deck
  // window; an empty input deck opens nothing but Changed is still emitted.
  if (!deck.isEmpty()) windows_.Create(ExtensionOf(inputDeck_) == ".PNR" ? kFormWindow : kDeckWindow, deck);
  Q_EMIT Changed();
}

void DeckWorkspace::Listing1Click() {
  // An open listing window is activated; only when none exists, and an input deck is set, is the
  // listing looked up again and shown.
  if (!windows_.ActivateKind(kListingWindow) && !inputDeck_.empty()) RefreshListing(ToQ(inputDeck_), true);
  Q_EMIT Changed();
}

void DeckWorkspace::Table1Click() {
  // A remembered window is preferred; a fresh lookup happens only when there is none and an input
  // deck is set.
  if (TChildForm* table = windows_.Remembered(kTableWindow)) {
    windows_.Activate(table);
  } else if (!inputDeck_.empty()) {
    RefreshTable(ToQ(inputDeck_), true);
  }
  Q_EMIT Changed();
}

void DeckWorkspace::Diagram1Click() {
  if (TChildForm* diagram = windows_.Remembered(kDiagramWindow)) {
    windows_.Activate(diagram);
  } else if (!inputDeck_.empty()) {
    RefreshDiagram(ToQ(inputDeck_));
  }
  Q_EMIT Changed();
}

}  // namespace velmoran
