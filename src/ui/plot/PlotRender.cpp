/*
 * Renders a plot into PNG, SVG or PDF bytes in memory, choosing the format by the file's suffix,
 * then writes them in one step through SaveFileAtomically. An unknown suffix, a bad size or a
 * failing PNG encoder returns before anything is written. Each format is drawn by a fresh
 * PlotPainter in screen mode at scale 1 within the caller's frame, which FrameForSize can derive
 * by stretching the default frame by the picture's size over the default client size.
 */
#include "ui/plot/PlotRender.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "core/common/Files.h"
#include "ui/plot/PlotPainter.h"

namespace velmoran {
namespace {

// Scale stays 1.0 and decimation stays on; only the frame and the target are set.
PlotPaintOptions Options(const QRect& frame) {
  PlotPaintOptions options;
  options.frame = frame;
  options.target = PlotTarget::Screen;
  return options;
}

// The same safe write as every other file, so a failure says why.
std::optional<QString> Save(const QString& path, const QByteArray& bytes) {
  const auto error = SaveFileAtomically(path.toStdString(),
                                        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  // The error text from the atomic save becomes the caller's error; nullopt means the file was
  // written.
  if (error) return QString::fromStdString(*error);
  return std::nullopt;
}

}  // namespace

QRect FrameForSize(QSize size) {
  const QSize base = DefaultPlotClientSize();
  const QRect frame = DefaultPlotFrame();
  // Each axis scales separately and each corner is rounded on its own: a picture twice the default
  // width and of the same height gives sx = 2, sy = 1, so a frame left edge at 100 moves to 200
  // while the top stays put.
  const double sx = static_cast<double>(size.width()) / base.width();
  const double sy = static_cast<double>(size.height()) / base.height();
  return QRect(QPoint(qRound(frame.left() * sx), qRound(frame.top() * sy)),
               QPoint(qRound(frame.right() * sx), qRound(frame.bottom() * sy)));
}

std::optional<QString> RenderPlotFile(const Plot& plot, const QString& path, QSize size, const QRect& frame) {
  // Either side outside 1..20000 is refused before any painter or buffer is set up.
  if (size.width() < 1 || size.height() < 1 || size.width() > 20000 || size.height() > 20000) {
    return QStringLiteral("The picture size %1x%2 is not possible.").arg(size.width()).arg(size.height());
  }
  const QString suffix = QFileInfo(path).suffix().toLower();
  PlotPainter painter;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (suffix == QLatin1String("png")) {
    // RGB32 has no alpha and a new QImage's pixels are uninitialised, so the image is filled white
    // before painting.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    painter.Paint(p, plot, Options(frame));
    p.end();
    // A PNG encoder failure is reported before Save, so no file is touched.
    if (!image.save(&buffer, "PNG")) return QStringLiteral("Cannot write %1.").arg(path);
  } else if (suffix == QLatin1String("svg")) {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(QString::fromStdString(plot.caption));
    QPainter p(&svg);
    // The SVG has no background of its own; the white rectangle is painted first so curves are
    // drawn over it.
    p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    painter.Paint(p, plot, Options(frame));
    p.end();
  } else if (suffix == QLatin1String("pdf")) {
    QPdfWriter pdf(&buffer);
    // At 96 dpi a page of size * 72 / 96 points is exactly size device pixels, so the pixel frame
    // fits it: 960 pixels wide gives a 720-point page, 7.5 inches, 960 device pixels.
    pdf.setResolution(96);
    pdf.setPageSize(QPageSize(QSizeF(size) * 72.0 / 96.0, QPageSize::Point));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(QString::fromStdString(plot.caption));
    QPainter p(&pdf);
    painter.Paint(p, plot, Options(frame));
    p.end();
  } else {
    return QStringLiteral("Pictures are written as .png, .svg or .pdf: %1").arg(path);
  }
  // The buffer is closed before its bytes are saved; the PDF and SVG output is complete once their
  // painters have ended.
  buffer.close();
  return Save(path, bytes);
}

}  // namespace velmoran
