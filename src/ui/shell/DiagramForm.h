#pragma once

#include <QImage>

#include "ui/shell/ChildForm.h"

class QLabel;

namespace velmoran {

// A diagram picture beside a deck (kind 8000).
class TDiagramForm : public TChildForm {
  Q_OBJECT

 public:
  explicit TDiagramForm(TVELMORANFORM& main);

  // Loads a picture; false when it cannot be read as one.
  bool Load(const QString& fileName);
  // Sizes the window to the picture once it is shown in the MDI area.
  void FitToPicture();
  // Names a picture that cannot be shown (a format this platform cannot draw).
  void ShowUnreadable(const QString& fileName);
  // Writes the picture under another name, in the format its extension names.
  bool SaveAs(const QString& fileName);
  const QImage& Picture() const { return picture_; }
  void EditCopy() override;

 private:
  QLabel* image_;
  QImage picture_;
};

}  // namespace velmoran
