#pragma once

#include <QIcon>
#include <QString>

namespace velmoran {

// A speed button's face from a bitmap: one glyph image, or two when the
// bitmap is twice as wide as it is high (the right half is the disabled
// image). A null icon when the file cannot be read as a picture.
QIcon ButtonGlyph(const QString& path);

}  // namespace velmoran
