// The Edit menu: each command goes to the active window, which acts as its
// kind asks (a kind without the command ignores it).
#include "ui/shell/ChildForm.h"
#include "ui/shell/VelmoranForm.h"

namespace velmoran {

void TVELMORANFORM::Undo1Click() {
  // The active window's editor, not whichever editor was created last.
  if (TChildForm* child = ActiveChild()) child->EditUndo();
}

void TVELMORANFORM::Cut1Click() {
  if (TChildForm* child = ActiveChild()) child->EditCut();
  UpdateMenu();
}

void TVELMORANFORM::Copy1Click() {
  if (TChildForm* child = ActiveChild()) child->EditCopy();
}

void TVELMORANFORM::Paste1Click() {
  if (TChildForm* child = ActiveChild()) child->EditPaste();
  UpdateMenu();
}

void TVELMORANFORM::Find1Click() {
  state_.FindMode = true;
  state_.ReplaceMode = false;
  if (TChildForm* child = ActiveChild()) child->ShowFind();
  UpdateMenu();
}

void TVELMORANFORM::Replace1Click() {
  state_.FindMode = false;
  state_.ReplaceMode = true;
  if (TChildForm* child = ActiveChild()) child->ShowReplace();
  UpdateMenu();
}

void TVELMORANFORM::SearchAgain1Click() {
  if (TChildForm* child = ActiveChild()) child->SearchAgain(state_.ReplaceMode);
  UpdateMenu();
}

}  // namespace velmoran
