// Form-deck windows in the main window: opening, editing, units.
#include <QAction>

#include "core/common/Files.h"
#include "core/common/TextUtils.h"
#include "core/shell/FileKinds.h"
#include "core/shell/WindowKind.h"
#include "platform/QtText.h"
#include "ui/formdeck/PANORAForm.h"
#include "ui/shell/Services.h"
#include "ui/shell/VelmoranForm.h"

namespace velmoran {

// The scratch copy is written before the window exists, and the write's result is ignored. In
// source mode a failed LoadSource deletes the window before AddChild and returns nullptr, so
// ReadaFile leaves the current file unchanged.
TChildForm* TVELMORANFORM::OpenFormDeckWindow(const QString& fileName, bool sourceMode) {
  const std::string name = FromQ(fileName);
  // A scratch copy of the deck, as the Source switch keeps one.
  if (const auto bytes = ReadFileBytes(name)) (void)SaveFileAtomically(ScratchDeckPath(), *bytes);
  auto* window = new TPANORAForm(*this);
  window->SetFileName(fileName);
  window->SetTabs(sourceMode, sourceMode);
  if (sourceMode && !window->LoadSource()) {
    delete window;
    ShowNotice(services_, "Cannot open file " + name + ".", kNoticeError, true);
    return nullptr;
  }
  // formDeckWindow_ is the window that EditPANORAfile1Click clears after loading and that
  // Calculate1Click updates.
  formDeckWindow_ = window;
  AddChild(window);
  window->ReadDeck(fileName);
  UpdateMenu();
  return window;
}

// Form and form-source windows are closed before the chosen file is checked, so a file that is
// neither .PNR nor marked still closes them and then returns silently.
void TVELMORANFORM::EditPANORAfile1Click() {
  FileDialogRequest request;
  request.title = QStringLiteral("Edit PANORA file");
  request.filters = DialogFilters("PANORA files|*.PNR|Encoded PANORA files|*.PNX|All files|*.*");
  request.defaultSuffix = QStringLiteral(".PNR");
  request.mustExist = true;
  const auto answer = services_.OpenFileName(request);
  if (!answer) return;
  for (int kind : {kFormWindow, kFormSourceWindow}) {
    for (TChildForm* child : ChildrenOfKind(kind))
      if (!child->close()) return;
  }
  const std::string name = FromQ(answer->fileName);
  if (ExtensionOf(name) != ".PNR" && !HasFormDeckMarker(name)) return;
  // Each of the three kinds is confirmed and disposed in turn. A refusal at any kind stops the
  // edit, leaving the kinds already disposed gone.
  for (int kind : {kFormWindow, kFormSourceWindow, kDeckWindow}) {
    if (!ConfirmModified({kind})) return;
    DisposeSOLVIKWindows(kind);
  }
  ReadaFile(answer->fileName, true);
  // The freshly read source is marked unmodified. qobject_cast skips this when formDeckWindow_ is
  // null or not a form-deck window.
  if (auto* window = qobject_cast<TPANORAForm*>(formDeckWindow_.data())) window->ClearModify();
  UpdateMenu();
}

// The old units are read before being overwritten, so every form converts from old to new. For
// example, 1 to 2 checks Secondary Units. A missing action (full face) is skipped.
void TVELMORANFORM::SetUnits(int units) {
  const int old = state_.settings.General.Units;
  state_.settings.General.Units = units;
  for (TChildForm* child : Children()) {
    if (auto* form = qobject_cast<TPANORAForm*>(child)) {
      form->ConvertUnits(old, units);
      form->update();
    }
  }
  if (QAction* primary = Action(QStringLiteral("SIUnits"))) primary->setChecked(units == 1);
  if (QAction* secondary = Action(QStringLiteral("EngUnits"))) secondary->setChecked(units == 2);
}

void TVELMORANFORM::SIUnitsClick() { SetUnits(1); }

void TVELMORANFORM::EngUnitsClick() { SetUnits(2); }

}  // namespace velmoran
