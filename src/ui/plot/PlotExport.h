#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

namespace velmoran {

// "500x340", "500 X 340", "500*340": a picture size; nothing for anything else.
std::optional<QSize> ParsePictureSize(const QString& text);

// The window's frame moved and stretched with a picture of another size, so
// the picture keeps the window's margins in proportion.
QRect ScaleFrame(const QRect& frame, QSize from, QSize to);

}  // namespace velmoran
