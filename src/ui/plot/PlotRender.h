#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

#include "core/plot/PlotRecord.h"

namespace velmoran {

// The frame for a picture of the given size: the window's default frame,
// stretched with the picture.
QRect FrameForSize(QSize size);

// Draws a plot into a picture file chosen by its extension: ".png", ".svg" or
// ".pdf" (any case). Returns an error text when the file cannot be made.
std::optional<QString> RenderPlotFile(const Plot& plot, const QString& path, QSize size, const QRect& frame);

}  // namespace velmoran
