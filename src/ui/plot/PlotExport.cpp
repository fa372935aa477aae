/*
 * Exports a plot window either as a picture or as its curves in CSV. For a picture the user types
 * a size, ParsePictureSize checks it, and ScaleFrame stretches the window's frame to that size.
 * RenderPlotFile then draws the plot into the file.
 */
#include "ui/plot/PlotExport.h"

#include <QRegularExpression>

#include "core/plot/PlotModify.h"
#include "ui/plot/PlotCanvas.h"
#include "ui/plot/PlotForm.h"
#include "ui/plot/PlotRender.h"
#include "ui/shell/Services.h"

namespace velmoran {
namespace {

// The order matches ExportFilters, so a filter index maps straight to one of these values.
enum ExportFilter { kPng, kSvg, kPdf, kCsv };

}  // namespace

std::optional<QSize> ParsePictureSize(const QString& text) {
  // Limiting each number to five digits keeps it well within int.
  static const QRegularExpression pattern(QStringLiteral(R"(^\s*(\d{1,5})\s*[xX*]\s*(\d{1,5})\s*$)"));
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch()) return std::nullopt;
  const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
  // Zero in either dimension, as in "0x200", is refused.
  if (size.width() < 1 || size.height() < 1) return std::nullopt;
  return size;
}

QRect ScaleFrame(const QRect& frame, QSize from, QSize to) {
  // Equal sizes or an empty source size return the frame unchanged, which also avoids dividing by
  // zero.
  if (from == to || from.width() < 1 || from.height() < 1) return frame;
  const double sx = static_cast<double>(to.width()) / from.width();
  const double sy = static_cast<double>(to.height()) / from.height();
  // Example: frame (100, 20)-(400, 225) scaled from 500x340 to 1000x680 becomes (200, 40)-(800,
  // 450).
  return QRect(QPoint(qRound(frame.left() * sx), qRound(frame.top() * sy)),
               QPoint(qRound(frame.right() * sx), qRound(frame.bottom() * sy)));
}

QStringList TPlotForm::ExportFilters() const {
  return {QStringLiteral("PNG picture (*.png)"), QStringLiteral("SVG picture (*.svg)"),
          QStringLiteral("PDF document (*.pdf)"), QStringLiteral("Curves as CSV (*.csv)")};
}

bool TPlotForm::ExportTo(const QString& fileName, int filterIndex) {
  if (filterIndex == kCsv) {
    if (auto notice = WritePlotCsv(fileName.toStdString(), PlotData())) {
      ShowNotice(services_, *notice);
      return false;
    }
    return true;
  }
  // A negative index or one past PDF fails without a notice.
  if (filterIndex < kPng || filterIndex > kPdf) return false;
  // The current canvas size is both the suggested answer and the base that ScaleFrame scales from.
  const QSize shown = canvas_->size();
  const auto answer =
      services_.InputText(QStringLiteral("Save as picture"), QStringLiteral("Picture size in pixels (width x height):"),
                          QStringLiteral("%1x%2").arg(shown.width()).arg(shown.height()));
  if (!answer) return false;
  const auto size = ParsePictureSize(*answer);
  if (!size) {
    ShowNotice(services_, "The picture size \"" + answer->toStdString() + "\" is not a width x height in pixels.",
               kNoticeError, true);
    return false;
  }
  if (auto error = RenderPlotFile(PlotData(), fileName, *size, ScaleFrame(canvas_->Frame(), shown, *size))) {
    ShowNotice(services_, error->toStdString(), kNoticeError, true);
    return false;
  }
  return true;
}

}  // namespace velmoran
