#include "ui/shell/DiagramForm.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>

#include "core/shell/WindowKind.h"
#include "ui/print/render/PrintDocument.h"

namespace velmoran {

TDiagramForm::TDiagramForm() : TChildForm(kDiagramWindow) {
  setObjectName(QStringLiteral("DiagramForm"));
  auto* scroll = new QScrollArea(this);
  image_ = new QLabel(scroll);
  image_->setObjectName(QStringLiteral("Image"));
  image_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(image_);
  scroll->setWidgetResizable(true);
  setWidget(scroll);
}

bool TDiagramForm::Load(const QString& fileName) {
  QImage picture(fileName);
  if (picture.isNull()) return false;
  picture_ = picture;
  image_->setPixmap(QPixmap::fromImage(picture_));
  SetFileName(fileName);
  setWindowTitle(fileName);
  return true;
}

void TDiagramForm::FitToPicture() {
  if (picture_.isNull() || !widget()) return;
  // The client area is two pixels larger than the picture when that fits.
  const QSize frame = size() - widget()->size();
  const QSize wanted = picture_.size() + QSize(2, 2) + frame;
  const QWidget* area = parentWidget();
  if (!area || (wanted.width() <= area->width() && wanted.height() <= area->height())) resize(wanted);
}

void TDiagramForm::ShowUnreadable(const QString& fileName) {
  SetFileName(fileName);
  setWindowTitle(fileName);
  image_->setText(QStringLiteral("This picture cannot be shown: ") + fileName);
  resize(480, 160);
}

void TDiagramForm::EditCopy() { QApplication::clipboard()->setImage(picture_); }

std::shared_ptr<const PrintDocument> TDiagramForm::DocumentToPrint() const {
  if (picture_.isNull()) return nullptr;
  return std::make_shared<DiagramPrintDocument>(Caption(), picture_);
}

}  // namespace velmoran
