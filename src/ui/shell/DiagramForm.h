#pragma once

#include <QByteArray>
#include <QImage>

#include "ui/shell/Capabilities.h"
#include "ui/shell/ChildForm.h"

class QLabel;

namespace velmoran {

class UiServices;

// A diagram picture beside a deck (kind 8000): a bitmap, an SVG drawing or a
// Windows metafile, in a scroll box. Save as writes the picture.
class TDiagramForm : public TChildForm, public EditableWindow, public SavableWindow {
  Q_OBJECT

 public:
  explicit TDiagramForm(UiServices& services);

  // Reads a picture; false with the reason in `error` when it cannot be shown.
  bool Load(const QString& fileName, QString* error = nullptr);
  // Sizes the window to the picture once it is shown in the MDI area.
  void FitToPicture();
  const QImage& Picture() const { return picture_; }
  void EditCopy() override;
  bool HasEditor() const override { return false; }

  // SavableWindow: a picture is never changed here; Save as writes a copy,
  // byte for byte in its own format, else converted by the name's extension.
  bool IsModified() const override { return false; }
  void ShellSave() override {}
  bool SaveNamed(const QString& name) override { return SaveAsTo(name); }
  bool SaveAsTo(const QString& name) override;
  QString SaveAsPreset() const override { return FileName(); }
  bool AcceptsKind(WindowKind kind) const override { return kind == kDiagramWindow; }

 private:
  UiServices& services_;
  QLabel* image_;
  QImage picture_;
  QByteArray source_;  // the file's bytes, written again by a Save as in the same format
};

}  // namespace velmoran
