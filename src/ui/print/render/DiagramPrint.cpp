#include <QPagedPaintDevice>

#include "ui/print/render/PrintCanvas.h"
#include "ui/print/render/PrintDocument.h"

namespace velmoran {

void DiagramPrintDocument::Print(PrintCanvas& canvas) const {
  if (picture_.isNull()) return;
  PrintState& state = canvas.State();
  double scale = canvas.ScreenScale();
  // A picture larger than the printable area is made smaller to fit it whole.
  const int roomWidth = state.RightEdge() - state.LeftMargin();
  const int roomHeight = state.BottomLimit() - state.margin;
  scale = std::min({scale, double(roomWidth) / picture_.width(), double(roomHeight) / picture_.height()});
  const int width = std::max(1, int(picture_.width() * scale));
  const int height = std::max(1, int(picture_.height() * scale));
  // It stands below what is already on the page, never over it.
  canvas.Job().MakeRoom(height);
  canvas.Draw().drawImage(QRect(state.LeftMargin(), state.y, width, height), picture_);
  state.y += height;
  // The page ends after the picture.
  canvas.Job().BreakPage();
}

}  // namespace velmoran
