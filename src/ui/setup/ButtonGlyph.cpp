/*
 * Builds a button icon from a picture file. A picture twice as wide as it is high is split into a
 * normal image on the left and a disabled image on the right.
 */
#include "ui/setup/ButtonGlyph.h"

#include <QPixmap>

namespace velmoran {

QIcon ButtonGlyph(const QString& path) {
  const QPixmap picture(path);
  if (picture.isNull()) return {};
  // A 32 x 16 picture is split into two 16 x 16 halves; any other shape, such as 16 x 16, is used
  // whole for every state.
  if (picture.width() != 2 * picture.height()) return QIcon(picture);
  const int half = picture.width() / 2;
  QIcon icon;
  icon.addPixmap(picture.copy(0, 0, half, picture.height()), QIcon::Normal);
  icon.addPixmap(picture.copy(half, 0, half, picture.height()), QIcon::Disabled);
  return icon;
}

}  // namespace velmoran
