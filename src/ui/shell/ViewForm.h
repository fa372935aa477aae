#pragma once

#include "ui/shell/Capabilities.h"
#include "ui/shell/ChildForm.h"

class QPlainTextEdit;

namespace velmoran {

class TFindDialog;
class TLargeTextView;
class UiServices;
struct GeneralSettings;

// The read-only viewer of listings (kind 3000), output files (6000) and plot
// data files shown as text.
class TViewForm : public TChildForm, public EditableWindow, public SearchableWindow, public SettingsAwareWindow {
  Q_OBJECT

 public:
  TViewForm(UiServices& services, const GeneralSettings& settings, WindowKind kind = kListingWindow);

  // Loads a file's lines; false when it cannot be read. A file above the
  // large-file size is mapped and shown by LargeViewer instead of Viewer.
  bool Load(const QString& fileName);

  bool HasEditor() const override { return false; }
  void EditCopy() override;
  void ShowFind() override;
  void SearchAgain(bool replaceMode) override;
  void SettingsChanged() override;

  void Find();

  QPlainTextEdit* Viewer;
  TLargeTextView* LargeViewer = nullptr;  // set for a large file only
  TFindDialog* FindDialog;

 private:
  UiServices& services_;
  const GeneralSettings& settings_;
};

}  // namespace velmoran
