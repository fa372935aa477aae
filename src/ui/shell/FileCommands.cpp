/*
 * Carries out the File menu: New, Open, Save, Save as, Exit and the recently used files listed
 * beneath them. Install registers window makers so each file kind opens as a text editor, a viewer
 * or a diagram. ReadaFile then picks by extension which windows to refresh or create, after
 * modified windows are asked about their changes. Save and Save as work through each window's
 * SavableWindow capability, and Save as offers an ExportableWindow's formats after the save kinds.
 * The recent list is read at Install, rebuilt into the menu on each change and written back on
 * destruction.
 */
#include "ui/shell/FileCommands.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QScopedValueRollback>
#include <memory>

#include "core/common/Files.h"
#include "core/common/Messages.h"
#include "core/shell/AppState.h"
#include "core/shell/FileKinds.h"
#include "core/shell/ShellMessages.h"
#include "core/shell/Startup.h"
#include "platform/QtText.h"
#include "ui/shell/Capabilities.h"
#include "ui/shell/CommandSet.h"
#include "ui/shell/DeckWorkspace.h"
#include "ui/shell/DiagramForm.h"
#include "ui/shell/EditForm.h"
#include "ui/shell/HelpCommands.h"
#include "ui/shell/Services.h"
#include "ui/shell/ViewForm.h"
#include "ui/shell/WaitCursor.h"
#include "ui/shell/WindowRegistry.h"

namespace velmoran {

namespace {

// The export a Save as answer asks for: an export filter chosen (the name
// then takes that filter's extension in place of a save kind's), or a name
// with an export extension under any filter. Nothing for a plain save.
std::optional<FileDialogAnswer> ExportChoice(const QStringList& filters, qsizetype exportBase,
                                             const FileDialogAnswer& answer) {
  // The extension is taken from after the last "(*" up to the closing bracket. Example: "PNG
  // picture (*.png)" gives ".png".
  const auto extensionOf = [](const QString& filter) {
    const qsizetype star = filter.lastIndexOf(QLatin1String("(*"));
    return star < 0 ? QString() : filter.mid(star + 2).chopped(1);
  };
  const QFileInfo info(answer.fileName);
  const QString suffix = QLatin1Char('.') + info.suffix();
  // An export filter was chosen, so the name must end in its extension. Example: "deck.DCK" under
  // a "(*.svg)" filter drops .DCK, a save kind's extension, and becomes "deck.svg". An extension
  // that is no save kind stays, with the export extension added after it.
  if (answer.filterIndex >= exportBase && answer.filterIndex < filters.size()) {
    const QString wanted = extensionOf(filters[answer.filterIndex]);
    QString name = answer.fileName;
    if (suffix.compare(wanted, Qt::CaseInsensitive) != 0) {
      if (SaveAsRowFor(FromQ(suffix)).position > 0) name.chop(suffix.size());
      name += wanted;
    }
    // The returned index counts from the first export filter, which is how ExportTo receives it.
    return FileDialogAnswer{name, static_cast<int>(answer.filterIndex - exportBase)};
  }
  // Under a save filter, a name typed with an export extension still exports; the first export
  // filter with that extension wins.
  for (qsizetype i = exportBase; i < filters.size(); ++i) {
    if (suffix.compare(extensionOf(filters[i]), Qt::CaseInsensitive) == 0) {
      return FileDialogAnswer{answer.fileName, static_cast<int>(i - exportBase)};
    }
  }
  return std::nullopt;
}

}  // namespace

namespace {

// The extensions ReadaFile treats as decks when it sets the working directory.
bool IsDeckExtension(const std::string& extension) {
  return extension == ".DCK" || extension == ".DEK" || extension == ".PNR" || extension == ".PNX";
}

}  // namespace

FileCommands::FileCommands(ShellContext& shell) : CommandObject(shell) {}

FileCommands::~FileCommands() { SaveRecentList(); }

void FileCommands::Install(CommandSet& commands) {
  commands.Handle(CommandId::kNew1, [this] { New1Click(); });
  commands.Handle(CommandId::kOpen1, [this] { Open1Click(); });
  commands.Handle(CommandId::kSave1, [this] { Save1Click(); });
  commands.Handle(CommandId::kSaveas1, [this] { Saveas1Click(); });
  commands.Handle(CommandId::kExit1, [this] { Exit1Click(); });

  WindowRegistry& windows = Shell().Windows();
  // Decks and other text open in a TEditForm, while listings and outputs open in a TViewForm of
  // that kind.
  for (WindowKind kind : {kDeckWindow, kTextWindow})
    windows.SetMaker(kind, [this](const QString& file) { return OpenTextWindow(file); });
  for (WindowKind kind : {kListingWindow, kOutputWindow})
    windows.SetMaker(kind, [this, kind](const QString& file) { return OpenViewer(file, kind); });
  // Plots and tables show as text until their own windows arrive.
  for (WindowKind kind : {kPlotWindow, kTableWindow})
    if (!windows.HasMaker(kind)) windows.SetMaker(kind, [this](const QString& file) { return OpenTextWindow(file); });
  windows.SetMaker(kDiagramWindow, [this](const QString& file) -> TChildForm* {
    // The unique_ptr deletes the form when the picture cannot be loaded; once the form is added,
    // the pointer is released and returned.
    auto diagram = std::make_unique<TDiagramForm>(Shell().Services());
    QString why;
    if (!diagram->Load(file, &why)) {
      ShowNotice(Shell().Services(), "The picture " + FromQ(file) + " cannot be shown: " + FromQ(why) + ".",
                 kNoticeError, true);
      return nullptr;
    }
    Shell().Windows().Add(diagram.get());
    // Runs after Add so the size is compared with the area the window sits in. Without a parent it
    // would take the picture's size unconditionally.
    diagram->FitToPicture();
    return diagram.release();
  });
  LoadRecentList();
}

void FileCommands::Show(TChildForm* window) { Shell().Windows().Add(window); }

TEditForm* FileCommands::OpenTextWindow(const QString& fileName) {
  AppState& state = Shell().State();
  // The counter advances for every editor made here, even when a file name is given or the open
  // fails.
  auto* editor = new TEditForm(Shell().Services(), state.settings.General, ++state.NoNameCounter);
  // An empty name makes a new, blank window.
  if (!fileName.isEmpty() && !editor->Open(fileName)) {
    delete editor;
    ShowNotice(Shell().Services(), CannotOpenFileNotice(FromQ(fileName)));
    return nullptr;
  }
  // The window gets its Save dialog from here, and a rename by Save as makes it the input deck.
  editor->SaveWithDialog = [this](TChildForm& window) { return SaveWindowWithDialog(window); };
  connect(editor, &TEditForm::DeckRenamed, &Shell().Workspace(), &DeckWorkspace::SetInputDeck);
  Show(editor);
  return editor;
}

TChildForm* FileCommands::OpenViewer(const QString& fileName, WindowKind kind) {
  auto* viewer = new TViewForm(Shell().Services(), Shell().State().settings.General, kind);
  if (!viewer->Load(fileName)) {
    delete viewer;
    ShowNotice(Shell().Services(), CannotOpenFileNotice(FromQ(fileName)));
    return nullptr;
  }
  viewer->setWindowTitle(fileName);
  Show(viewer);
  return viewer;
}

void FileCommands::New1Click() { OpenTextWindow(QString()); }

// Skipped while Open1Click reads its file, because Open1Click has already asked the deck, form,
// form source and table windows. Only modified savable windows of the given kinds are asked, and
// one refusal stops the whole operation.
bool FileCommands::ConfirmModified(std::initializer_list<WindowKind> kinds) {
  if (closeQueriesAnswered_) return true;
  for (TChildForm* child : Shell().Windows().All()) {
    if (std::find(kinds.begin(), kinds.end(), child->Tag()) == kinds.end()) continue;
    auto* savable = CapabilityOf<SavableWindow>(child);
    if (savable && savable->IsModified() && !child->FormCloseQuery()) return false;
  }
  return true;
}

void FileCommands::Open1Click() {
  AppState& state = Shell().State();
  for (TChildForm* child : Shell().Windows().All()) {
    const WindowKind kind = child->Tag();
    if (kind == kDeckWindow || kind == kFormWindow || kind == kFormSourceWindow || kind == kTableWindow) {
      // One window refusing to close cancels the Open before any dialog appears.
      if (!child->FormCloseQuery()) return;
    }
  }
  // Output windows close without being asked.
  Shell().Windows().Dispose(kOutputWindow);

  FileDialogRequest request;
  request.title = QStringLiteral("Open");
  request.mustExist = true;
  QString pipeFilters = QLatin1String(kOpenFilters);
  QString defaultExtension = QStringLiteral("DCK");
  if (state.IndexFilePresent) {
    defaultExtension = QStringLiteral(".IDX");
    // A name starting with '*' is a pattern, not a chosen file. With an index present it becomes
    // the index pattern with its filter. Otherwise the last chosen name becomes a pattern of its
    // own extension, and OpenFilterPosition's one-based position becomes the dialog's zero-based
    // index.
    if (openDialogName_.startsWith(QLatin1Char('*'))) {
      openDialogName_ = QStringLiteral("*.IDX");
      openFilterIndex_ = 3;
    } else {
      const std::string extension = ExtensionOf(FromQ(openDialogName_));
      openDialogName_ = QStringLiteral("*") + ToQ(extension);
      openFilterIndex_ = OpenFilterPosition(extension) - 1;
    }
  }
  if (state.FormDeckOnly) {
    // In form-deck-only mode with an index, the first Open shows the index instead of a dialog.
    // Clearing ShowIndexFirst makes later Opens show the dialog.
    if (state.IndexFilePresent && state.ShowIndexFirst) {
      state.ShowIndexFirst = false;
      if (auto* help = Shell().Find<HelpCommands>()) help->ShowIndexDialog(ToQ(state.IndexFileName));
      Shell().UpdateMenu();
      return;
    }
    // Only form decks, plus the index when present, are offered, starting at the first filter.
    pipeFilters = QLatin1String(state.IndexFilePresent ? kFormOnlyOpenFiltersWithIndex : kFormOnlyOpenFilters);
    defaultExtension = state.IndexFilePresent ? QStringLiteral(".IDX") : QStringLiteral(".PNR");
    openFilterIndex_ = 0;
    if (openDialogName_.startsWith(QLatin1Char('*')))
      openDialogName_ = state.IndexFilePresent ? QStringLiteral("*.IDX") : QStringLiteral("*.PNR");
  }
  request.filters = DialogFilters(FromQ(pipeFilters));
  request.filterIndex = openFilterIndex_;
  request.fileName = openDialogName_;
  request.defaultSuffix = defaultExtension;

  const auto answer = Shell().Services().OpenFileName(request);
  if (answer) {
    // The chosen name and filter become the starting point of the next Open.
    openDialogName_ = answer->fileName;
    openFilterIndex_ = answer->filterIndex;
    // As the platform's Open dialog did, the chosen file's folder becomes the
    // working directory, where the names a deck holds are looked for.
    const std::string folder = DirectoryOf(FromQ(answer->fileName));
    if (!folder.empty()) SetWorkingDirectory(folder);
    if (ExtensionOf(FromQ(answer->fileName)) == ".IDX") {
      if (auto* help = Shell().Find<HelpCommands>()) help->ShowIndexDialog(answer->fileName);
    } else {
      // The rollback sets closeQueriesAnswered_ only for this read, so ConfirmModified does not
      // ask again about the windows asked above.
      const QScopedValueRollback answered(closeQueriesAnswered_, true);
      ReadaFile(answer->fileName, false);
    }
  }
  Shell().UpdateMenu();
}

void FileCommands::ReadaFile(const QString& fileName, bool sourceMode) {
  const std::string name = FromQ(fileName);
  AppState& state = Shell().State();
  UiServices& services = Shell().Services();
  DeckWorkspace& workspace = Shell().Workspace();
  WindowRegistry& windows = Shell().Windows();
  WaitCursor wait;
  // A file that cannot be read opens no window that could later overwrite it.
  if (!FileFound(name)) {
    ShowNotice(services, CannotOpenFileNotice(name));
    return;
  }
  // Only a file that is found enters the recent list.
  state.recentFiles.Add(name);
  FixFileNameList();

  std::string extension = ExtensionOf(name);
  // A file carrying the form deck marker is read as a form deck, whatever its extension.
  if (HasFormDeckMarker(name)) extension = ".PNR";
  // A deck's relative names (assigned files, data files) mean files beside
  // it, however it was opened: its folder becomes the working directory, as
  // the recent list and the Open dialog make it.
  if (IsDeckExtension(extension) && !DirectoryOf(name).empty()) SetWorkingDirectory(DirectoryOf(name));
  // The notice only warns; the file is still read below.
  if (state.FormDeckOnly && extension != ".PNR")
    ShowNotice(services, name + " is not a PANORA file.", kNoticeError, true);

  if (extension == ".DCK" || extension == ".DEK") {
    // Unsaved changes of the deck editors about to close are asked for first.
    if (!ConfirmModified({kDeckWindow})) return;
    // A deck closes the run windows of deck kind and refreshes the diagram, listing, outputs,
    // table and plot data for the new name before its editor opens.
    workspace.DisposeRunWindows(kDeckWindow);
    workspace.RefreshDiagram(fileName);
    workspace.RefreshListing(fileName, false);
    workspace.RefreshOutputs(fileName, false);
    workspace.RefreshTable(fileName, false);
    workspace.RefreshPlotData(fileName, false);
    if (!OpenTextWindow(fileName)) return;
    // The input deck changes only when the editor actually opened.
    workspace.SetInputDeck(fileName);
  } else if (extension == ".PNR" || extension == ".PNX") {
    if (!ConfirmModified({kFormWindow})) return;
    workspace.DisposeRunWindows(kFormWindow);
    workspace.RefreshDiagram(fileName);
    workspace.RefreshPlotData(fileName, false);
    workspace.RefreshListing(fileName, false);
    workspace.RefreshOutputs(fileName, false);
    workspace.RefreshTable(fileName, false);
    // sourceMode decides whether a form deck opens as its form or as its source.
    if (!windows.Create(sourceMode ? kFormSourceWindow : kFormWindow, fileName)) return;
    workspace.SetInputDeck(fileName);
  } else if (extension == ".VPL") {
    // Plot, picture, table, plot data and listing files each refresh or create only their own
    // window and leave the input deck unchanged.
    windows.Create(kPlotWindow, fileName);
  } else if (extension == ".BMP" || extension == ".DGM") {
    workspace.RefreshDiagram(fileName);
  } else if (extension == ".TBL") {
    workspace.RefreshTable(fileName, true);
  } else if (extension == ".PLT") {
    workspace.RefreshPlotData(fileName, true);
  } else if (extension == ".LST") {
    workspace.RefreshListing(fileName, true);
  } else {
    // Any other extension opens as plain text.
    OpenTextWindow(fileName);
  }
  FixFileNameList();
}

void FileCommands::Save1Click() {
  for (TChildForm* child : Shell().Windows().All())
    if (auto* savable = CapabilityOf<SavableWindow>(child)) savable->ShellSave();
  Shell().UpdateMenu();
}

bool FileCommands::SaveWindowWithDialog(TChildForm& window) {
  auto* savable = CapabilityOf<SavableWindow>(&window);
  if (!savable) return false;
  QString extension;
  // The kind picks the extension the dialog proposes; every other kind is saved as a deck.
  switch (window.Tag()) {
    case kFormSourceWindow: extension = QStringLiteral(".PNR"); break;
    case kPlotWindow: extension = QStringLiteral(".VPL"); break;
    default: extension = QStringLiteral(".DCK"); break;
  }
  FileDialogRequest request;
  request.title = QStringLiteral("Saving window ") + window.Caption();
  request.fileName = QStringLiteral("*") + extension;
  request.filters = DialogFilters(kSaveFilters);
  // SaveAsRow positions count from one, while the dialog's filter index counts from zero.
  request.filterIndex = SaveAsRowFor(FromQ(extension)).position - 1;
  request.defaultSuffix = extension;
  request.confirmOverwrite = true;
  const auto answer = Shell().Services().SaveFileName(request);
  if (!answer) return false;
  // The window's own save result is returned, so a failed write gives false just as a cancel does.
  return savable->SaveNamed(answer->fileName);
}

void FileCommands::Saveas1Click() {
  TChildForm* child = Shell().Windows().Active();
  auto* savable = CapabilityOf<SavableWindow>(child);
  // PrepareSaveAs can refuse, which ends Save as before any dialog.
  if (!savable || !savable->PrepareSaveAs()) return;
  const QString preset = savable->SaveAsPreset();
  // The window's own name is proposed when it has one; otherwise the name from the last Save as
  // stays.
  if (!preset.isEmpty()) saveDialogName_ = preset;
  // The table row of the name's extension sets the filter, the default
  // extension and, for a window that can show it, the kind.
  const SaveAsRow row = SaveAsRowFor(ExtensionOf(FromQ(saveDialogName_)));
  const auto kind = static_cast<WindowKind>(row.kind);
  // The kind changes only when the row names one and the window accepts it. A TDiagramForm, for
  // example, accepts only the diagram kind.
  if (kind != kNoWindow && savable->AcceptsKind(kind)) child->SetTag(kind);

  FileDialogRequest request;
  request.title = QStringLiteral("Save as");
  request.fileName = saveDialogName_;
  request.filters = DialogFilters(kSaveFilters);
  // An extension the table does not know, at position 0, falls back to a fixed filter.
  request.filterIndex = row.position > 0 ? row.position - 1 : 9;
  request.defaultSuffix = ToQ(row.defaultExtension);
  request.confirmOverwrite = true;
  // A window that writes other formats offers them after the save kinds.
  auto* exportable = CapabilityOf<ExportableWindow>(child);
  // exportBase is the count of save filters, so every filter from there on is an export.
  const qsizetype exportBase = request.filters.size();
  if (exportable) request.filters += exportable->ExportFilters();
  const auto answer = Shell().Services().SaveFileName(request);
  if (answer) {
    // An export leaves saveDialogName_ as it was and never calls SaveAsTo.
    const auto exported = exportable ? ExportChoice(request.filters, exportBase, *answer) : std::nullopt;
    if (exported) {
      exportable->ExportTo(exported->fileName, exported->filterIndex);
    } else {
      saveDialogName_ = answer->fileName;
      savable->SaveAsTo(answer->fileName);
    }
  }
  Shell().UpdateMenu();
}

void FileCommands::Exit1Click() { Shell().Frame().close(); }

void FileCommands::LoadRecentList() {
  AppState& state = Shell().State();
  // The file name is matched in any case; without such a file the list stays as it is.
  if (const auto path = FindFileAnyCase(state.ProgramDir, kRecentFileName)) {
    state.recentFiles.Load(*path);
    FixFileNameList();
  }
}

void FileCommands::SaveRecentList() {
  const AppState& state = Shell().State();
  if (!state.recentListOn) return;
  SetWorkingDirectory(state.ProgramDir);
  // An existing list file is rewritten under its own spelling; otherwise a new one is made in the
  // program folder.
  const std::string path =
      FindFileAnyCase(state.ProgramDir, kRecentFileName).value_or(JoinPath(state.ProgramDir, kRecentFileName));
  // A list that cannot be written is not worth a message at exit; the
  // previous list stays intact.
  (void)SaveFileAtomically(path, state.recentFiles.Serialize());
}

void FileCommands::FixFileNameList() {
  QMenu* file = Shell().Commands().Menu(QStringLiteral("File1"));
  for (QAction* item : recentItems_) {
    file->removeAction(item);
    // deleteLater is needed rather than delete, because OpenFileItem calls this from the triggered
    // signal of one of these very actions.
    item->deleteLater();
  }
  recentItems_.clear();
  const std::vector<RecentMenuEntry> entries = Shell().State().recentFiles.MenuEntries();
  // An empty list leaves no separator behind.
  if (entries.empty()) return;
  QAction* separator = file->addSeparator();
  separator->setObjectName(QStringLiteral("RecentSeparator"));
  recentItems_ << separator;
  for (const RecentMenuEntry& entry : entries) {
    QString caption = ToQ(entry.caption);
    // A single '&' would mark a keyboard shortcut in Qt menu text, so doubling it shows it as
    // written.
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* item = file->addAction(caption);
    item->setObjectName(QStringLiteral("RecentFile%1").arg(entry.tag));
    // The tag is what OpenFileItem later passes to At and RemoveAt.
    item->setData(entry.tag);
    connect(item, &QAction::triggered, this, [this, item] { OpenFileItem(item); });
    recentItems_ << item;
  }
  Shell().UpdateMenu();
}

void FileCommands::OpenFileItem(QAction* item) {
  AppState& state = Shell().State();
  const auto name = state.recentFiles.At(item->data().toInt());
  // A tag the list no longer holds does nothing.
  if (!name) return;
  if (FileFound(*name)) {
    const std::string folder = DirectoryOf(*name);
    if (!folder.empty()) SetWorkingDirectory(folder);
    // Unlike Open1Click, nothing here asks windows first or sets closeQueriesAnswered_, so
    // ReadaFile's own ConfirmModified does the asking.
    ReadaFile(ToQ(*name), false);
    Shell().UpdateMenu();
  } else {
    ShowNotice(Shell().Services(), NoLongerExistsText(*name), kNoticeWarningOkCancel, true);
    // The missing file leaves the list and the menu, whichever button was pressed.
    state.recentFiles.RemoveAt(item->data().toInt());
    FixFileNameList();
  }
}

}  // namespace velmoran
