/*
 * Shows one picture file in a scrolling label and writes it out again on Save as. Load decodes the
 * picture through ReadDiagramPicture and also keeps the file's raw bytes. SaveAsTo writes those
 * bytes unchanged when the new extension matches the old one, and otherwise encodes the decoded
 * image by the new extension. FitToPicture relies on the form already sitting in its parent area.
 */
#include "ui/shell/DiagramForm.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QLabel>
#include <QSaveFile>
#include <QScrollArea>

#include "core/shell/WindowKind.h"
#include "ui/diagram/DiagramPicture.h"
#include "ui/shell/Services.h"

namespace velmoran {

// The label sits in a frameless scroll area that resizes it, so a large picture scrolls and a
// small one stays at the top left.
TDiagramForm::TDiagramForm(UiServices& services) : TChildForm(kDiagramWindow), services_(services) {
  setObjectName(QStringLiteral("DiagramForm"));
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("ScrollBox"));
  image_ = new QLabel(scroll);
  image_->setObjectName(QStringLiteral("Image"));
  image_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(image_);
  scroll->setWidgetResizable(true);
  setWidget(scroll);
}

bool TDiagramForm::Load(const QString& fileName, QString* error) {
  DiagramPicture picture = ReadDiagramPicture(fileName);
  if (!picture.ok()) {
    if (error) *error = picture.error;
    return false;
  }
  QFile file(fileName);
  // A file that decodes but cannot be reopened leaves source_ empty, so a later Save as converts
  // instead of copying.
  source_ = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  picture_ = std::move(picture.image);
  image_->setPixmap(QPixmap::fromImage(picture_));
  SetFileName(fileName);
  setWindowTitle(fileName);
  return true;
}

void TDiagramForm::FitToPicture() {
  if (picture_.isNull() || !widget()) return;
  // The client area is two pixels larger than the picture when that fits.
  const QSize frame = size() - widget()->size();
  // frame is what the window adds around its widget. Example: a 300x200 picture with a 10x30 frame
  // asks for 312x232.
  const QSize wanted = picture_.size() + QSize(2, 2) + frame;
  const QWidget* area = parentWidget();
  // Without a parent the window always takes the wanted size. Inside one it keeps its size when
  // the wanted size would exceed the area in either direction.
  if (!area || (wanted.width() <= area->width() && wanted.height() <= area->height())) resize(wanted);
}

void TDiagramForm::EditCopy() { QApplication::clipboard()->setImage(picture_); }

bool TDiagramForm::SaveAsTo(const QString& name) {
  const QString from = QFileInfo(FileName()).suffix();
  const QString to = QFileInfo(name).suffix();
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves an existing file as it was.
  QSaveFile file(name);
  bool written = false;
  // The extensions compare without case, so a .png picture saved as .PNG is still copied byte for
  // byte.
  if (to.compare(from, Qt::CaseInsensitive) == 0 && !source_.isEmpty()) {
    // The same format: the file's own bytes, nothing lost to a conversion.
    written = file.open(QIODevice::WriteOnly) && file.write(source_) == source_.size() && file.commit();
  } else if (QImageWriter::supportedImageFormats().contains(to.toLower().toLatin1())) {
    // Any other extension that QImageWriter can encode converts the decoded image, losing whatever
    // the original format held beyond it.
    written =
        file.open(QIODevice::WriteOnly) && picture_.save(&file, to.toLower().toLatin1().constData()) && file.commit();
  } else {
    ShowNotice(services_,
               "The picture cannot be written as " +
                   (to.isEmpty() ? std::string("a file without extension") : "." + to.toStdString()) +
                   "; choose .BMP, .PNG or .JPG, or the picture's own extension.",
               kNoticeError, true);
    return false;
  }
  // Reached when opening, writing or committing failed; errorString names the cause.
  if (!written) {
    ShowNotice(services_, "Cannot write " + name.toStdString() + ": " + file.errorString().toStdString(), kNoticeError,
               true);
    return false;
  }
  return true;
}

}  // namespace velmoran
