// The File commands of the main window: New, Open, Save, Save as, and the
// opening of a file in the window its kind asks for.
#include <QAction>
#include <QApplication>

#include "core/common/Files.h"
#include "core/common/TextUtils.h"
#include "core/shell/FileKinds.h"
#include "core/shell/WindowKind.h"
#include "platform/QtText.h"
#include "ui/shell/ChildForm.h"
#include "ui/shell/EditForm.h"
#include "ui/shell/Services.h"
#include "ui/shell/VelmoranForm.h"
#include "ui/shell/WaitCursor.h"

namespace velmoran {

// The new blank editor is remembered in lastEditor_ before AddChild places it in the MDI area.
void TVELMORANFORM::New1Click() {
  auto* editor = new TEditForm(*this);
  lastEditor_ = editor;
  AddChild(editor);
}

// Only children whose Tag is in kinds are asked, and only when modified. The first refusal returns
// false, so later windows are not asked. An empty kinds list returns true without asking anyone.
bool TVELMORANFORM::ConfirmModified(std::initializer_list<int> kinds) {
  for (TChildForm* child : Children()) {
    if (std::find(kinds.begin(), kinds.end(), child->Tag()) == kinds.end()) continue;
    if (child->IsModified() && !child->FormCloseQuery()) return false;
  }
  return true;
}

// Deck, form, form-source and table windows are asked before the dialog appears, and a single
// refusal cancels the whole Open. Output viewers are disposed without asking.
void TVELMORANFORM::Open1Click() {
  for (TChildForm* child : Children()) {
    const int kind = child->Tag();
    if (kind == kDeckWindow || kind == kFormWindow || kind == kFormSourceWindow || kind == kTableWindow) {
      if (!child->FormCloseQuery()) return;
    }
  }
  for (TChildForm* viewer : ChildrenOfKind(kOutputWindow)) viewer->Dispose();

  FileDialogRequest request;
  request.title = QStringLiteral("Open");
  request.mustExist = true;
  QString pipeFilters = QLatin1String(kOpenFilters);
  QString defaultExtension = QStringLiteral("DCK");
  // With an index file present, a wildcard name becomes *.IDX at filter index 3. A real name is
  // reduced to its extension: for example, a remembered name ending in .DCK becomes "*.DCK", and
  // the filter index becomes that extension's 1-based position in the open filters minus 1.
  if (state_.IndexFilePresent) {
    defaultExtension = QStringLiteral(".IDX");
    if (openDialogName_.startsWith(QLatin1Char('*'))) {
      openDialogName_ = QStringLiteral("*.IDX");
      openFilterIndex_ = 3;
    } else {
      const std::string extension = ExtensionOf(FromQ(openDialogName_));
      openDialogName_ = QStringLiteral("*") + ToQ(extension);
      openFilterIndex_ = OpenFilterPosition(extension) - 1;
    }
  }
  // In the form-only face, the first Open with an index present shows the index dialog instead of
  // the file dialog. ShowIndexFirst is cleared, so this happens only once.
  if (state_.FormDeckOnly) {
    if (state_.IndexFilePresent && state_.ShowIndexFirst) {
      state_.ShowIndexFirst = false;
      ShowIndexDialog(ToQ(state_.IndexFileName));
      UpdateMenu();
      return;
    }
    pipeFilters = QLatin1String(state_.IndexFilePresent ? kFormOnlyOpenFiltersWithIndex : kFormOnlyOpenFilters);
    defaultExtension = state_.IndexFilePresent ? QStringLiteral(".IDX") : QStringLiteral(".PNR");
    openFilterIndex_ = 0;
    if (openDialogName_.startsWith(QLatin1Char('*')))
      openDialogName_ = state_.IndexFilePresent ? QStringLiteral("*.IDX") : QStringLiteral("*.PNR");
  }
  request.filters = DialogFilters(FromQ(pipeFilters));
  request.filterIndex = openFilterIndex_;
  request.fileName = openDialogName_;
  request.defaultSuffix = defaultExtension;

  // A cancelled dialog leaves the remembered name and filter unchanged, but the menu is still
  // updated.
  const auto answer = services_.OpenFileName(request);
  if (answer) {
    openDialogName_ = answer->fileName;
    openFilterIndex_ = answer->filterIndex;
    // As the platform's Open dialog did, the chosen file's folder becomes the
    // working directory, where the names a deck holds are looked for.
    const std::string folder = DirectoryOf(FromQ(answer->fileName));
    if (!folder.empty()) SetWorkingDirectory(folder);
    if (ExtensionOf(FromQ(answer->fileName)) == ".IDX") {
      ShowIndexDialog(answer->fileName);
    } else {
      ReadaFile(answer->fileName, false);
    }
  }
  UpdateMenu();
}

void TVELMORANFORM::ReadaFile(const QString& fileName, bool sourceMode) {
  const std::string name = FromQ(fileName);
  WaitCursor wait;
  // A file that cannot be read opens no window that could later overwrite it.
  if (!FileFound(name)) {
    ShowNotice(services_, "Cannot open file " + name + ".", kNoticeError, true);
    return;
  }
  // The name goes into the recent list before the dispatch below, so it stays listed even when its
  // window later fails to open.
  state_.recentFiles.Add(name);
  FixFileNameList();

  std::string extension = ExtensionOf(name);
  // A file carrying the form-deck marker is handled as .PNR, whatever its extension.
  if (HasFormDeckMarker(name)) extension = ".PNR";
  // A deck's relative names (assigned files, data files) mean files beside
  // it, however it was opened: its folder becomes the working directory, as
  // the recent list and the Open dialog make it.
  const bool deck = extension == ".DCK" || extension == ".DEK" || extension == ".PNR" || extension == ".PNX";
  if (deck && !DirectoryOf(name).empty()) SetWorkingDirectory(DirectoryOf(name));
  // This notice does not return, so the dispatch below still runs for the file.
  if (state_.FormDeckOnly && extension != ".PNR")
    ShowNotice(services_, name + " is not a PANORA file.", kNoticeError, true);

  // The companion DGM, LST, OUT, TBL and PLT files are loaded before the deck's own window opens.
  // If that window fails, the input item and the current file names keep their old values.
  if (extension == ".DCK" || extension == ".DEK") {
    // Unsaved changes of the deck editors about to close are asked for first.
    if (!ConfirmModified({kDeckWindow})) return;
    DisposeSOLVIKWindows(kDeckWindow);
    GetDGMFile(fileName);
    GetLSTFile(fileName, false);
    GetOUTFile(fileName, false);
    GetTBLFile(fileName, false);
    GetPLTFile(fileName, false);
    if (!OpenTextWindow(fileName)) return;
    SetInputItem(fileName);
    state_.CurrentFile = state_.InputDeckName = name;
  } else if (extension == ".PNR" || extension == ".PNX") {
    if (!ConfirmModified({kFormWindow})) return;
    DisposeSOLVIKWindows(kFormWindow);
    GetDGMFile(fileName);
    GetPLTFile(fileName, false);
    GetLSTFile(fileName, false);
    GetOUTFile(fileName, false);
    GetTBLFile(fileName, false);
    if (!OpenFormDeckWindow(fileName, sourceMode)) return;
    SetInputItem(fileName);
    state_.CurrentFile = state_.InputDeckName = name;
  } else if (extension == ".VPL") {
    OpenPlotWindow(fileName);
  } else if (extension == ".BMP" || extension == ".DGM") {
    GetDGMFile(fileName);
  } else if (extension == ".TBL") {
    GetTBLFile(fileName, true);
  } else if (extension == ".PLT") {
    GetPLTFile(fileName, true);
  } else if (extension == ".LST") {
    GetLSTFile(fileName, true);
  } else {
    OpenTextWindow(fileName);
  }
  FixFileNameList();
}

// Save goes to every child, not only the active one. Each window's ShellSave decides whether it
// has anything to save.
void TVELMORANFORM::Save1Click() {
  for (TChildForm* child : Children()) child->ShellSave();
  UpdateMenu();
}

// The suggested extension follows the window kind: form source gives .PNR, plot gives .VPL, and
// every other kind gives .DCK. Returns false when the dialog is cancelled, otherwise whatever
// SaveNamed returns.
bool TVELMORANFORM::SaveWindowWithDialog(TChildForm* window) {
  QString extension;
  switch (window->Tag()) {
    case kFormSourceWindow: extension = QStringLiteral(".PNR"); break;
    case kPlotWindow: extension = QStringLiteral(".VPL"); break;
    default: extension = QStringLiteral(".DCK"); break;
  }
  FileDialogRequest request;
  request.title = QStringLiteral("Saving window ") + window->Caption();
  request.fileName = QStringLiteral("*") + extension;
  request.filters = DialogFilters(kSaveFilters);
  request.filterIndex = SaveAsRowFor(FromQ(extension)).position - 1;
  request.defaultSuffix = extension;
  request.confirmOverwrite = true;
  const auto answer = services_.SaveFileName(request);
  if (!answer) return false;
  return window->SaveNamed(answer->fileName);
}

// PrepareSaveAs can refuse the command. A non-empty preset from the window replaces the remembered
// name.
void TVELMORANFORM::Saveas1Click() {
  TChildForm* child = ActiveChild();
  if (!child || !child->PrepareSaveAs()) return;
  const QString preset = child->SaveAsPreset();
  if (!preset.isEmpty()) saveDialogName_ = preset;
  // The table row of the name's extension sets the filter, the default
  // extension and, for a window that can show it, the kind.
  const SaveAsRow row = SaveAsRowFor(ExtensionOf(FromQ(saveDialogName_)));
  // A row kind of 0, or a kind the window does not accept, leaves the window's tag as it is.
  if (row.kind != 0 && child->AcceptsKind(row.kind)) child->SetTag(row.kind);

  FileDialogRequest request;
  request.title = QStringLiteral("Save as");
  request.fileName = saveDialogName_;
  request.filters = DialogFilters(kSaveFilters);
  // An extension missing from the table has position 0 and falls back to filter index 9.
  request.filterIndex = row.position > 0 ? row.position - 1 : 9;
  request.defaultSuffix = ToQ(row.defaultExtension);
  request.confirmOverwrite = true;
  const auto answer = services_.SaveFileName(request);
  // Only a confirmed name is remembered for the next Save as.
  if (answer) {
    saveDialogName_ = answer->fileName;
    child->SaveAsTo(answer->fileName);
  }
  UpdateMenu();
}

}  // namespace velmoran
