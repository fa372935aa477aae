// Creating the document windows of each kind. Kinds whose own windows do not
// exist yet show their files as text.
#include "core/shell/WindowKind.h"
#include "platform/QtText.h"
#include "ui/shell/EditForm.h"
#include "ui/shell/Services.h"
#include "ui/shell/VelmoranForm.h"
#include "ui/shell/ViewForm.h"

namespace velmoran {

TEditForm* TVELMORANFORM::LastEditor() const { return lastEditor_.data(); }

// If the file cannot be opened, the editor is deleted, an error notice is shown and nullptr is
// returned; lastEditor_ changes only on success.
TEditForm* TVELMORANFORM::OpenTextWindow(const QString& fileName) {
  auto* editor = new TEditForm(*this);
  if (!editor->Open(fileName)) {
    delete editor;
    ShowNotice(services_, "Cannot open file " + FromQ(fileName) + ".", kNoticeError, true);
    return nullptr;
  }
  lastEditor_ = editor;
  AddChild(editor);
  return editor;
}

TViewForm* TVELMORANFORM::OpenViewer(const QString& fileName, int kind, const QString& caption) {
  auto* viewer = new TViewForm(*this, kind);
  if (!viewer->Load(fileName)) {
    delete viewer;
    ShowNotice(services_, "Cannot open file " + FromQ(fileName) + ".", kNoticeError, true);
    return nullptr;
  }
  // The title is the caller's caption, not the file name; output viewers pass the bare name that
  // GetOUTFile later matches against.
  viewer->setWindowTitle(caption);
  AddChild(viewer);
  return viewer;
}

// Plot and table files both open in a plain text editor.
TChildForm* TVELMORANFORM::OpenPlotWindow(const QString& fileName) { return OpenTextWindow(fileName); }

TChildForm* TVELMORANFORM::OpenTableWindow(const QString& fileName) { return OpenTextWindow(fileName); }

}  // namespace velmoran
