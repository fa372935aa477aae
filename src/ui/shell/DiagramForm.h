#pragma once

#include <QImage>

#include "ui/shell/Capabilities.h"
#include "ui/shell/ChildForm.h"

class QLabel;

namespace velmoran {

// A diagram picture beside a deck (kind 8000).
class TDiagramForm : public TChildForm, public EditableWindow, public PrintableWindow {
  Q_OBJECT

 public:
  TDiagramForm();

  // Loads a picture; false when it cannot be read as one.
  bool Load(const QString& fileName);
  // Sizes the window to the picture once it is shown in the MDI area.
  void FitToPicture();
  // Names a picture that cannot be shown (a format this platform cannot draw).
  void ShowUnreadable(const QString& fileName);
  const QImage& Picture() const { return picture_; }
  void EditCopy() override;
  // The picture, stretched from screen to printer resolution.
  std::shared_ptr<const PrintDocument> DocumentToPrint() const override;

 private:
  QLabel* image_;
  QImage picture_;
};

}  // namespace velmoran
