#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace velmoran {

// A diagram picture made ready to show: the image, or why it could not be read.
struct DiagramPicture {
  QImage image;
  QString error;  // empty when the image is good

  bool ok() const { return !image.isNull(); }
};

// Reads a deck's diagram: BMP, PNG, JPEG and the other formats of Qt's image
// readers, SVG, and Windows metafiles (placeable or not) whatever the file's
// extension says.
DiagramPicture ReadDiagramPicture(const QString& path);

// The longest side, in pixels, a metafile is played at.
inline constexpr int kMaxMetafileSide = 8000;

// The blank image a metafile of width x height pixels plays into: white, and
// shrunk, keeping its shape, when a side would be larger than any screen;
// `shrink` is the scale that was applied (1 for none).
struct MetafileCanvas {
  QImage image;
  double shrink = 1;
};
MetafileCanvas BlankMetafileCanvas(double width, double height);

// Plays a Windows metafile's bytes into an image of its own size on white;
// a null image with `error` set when the bytes are no metafile this can play.
QImage RenderWindowsMetafile(const QByteArray& bytes, QString* error = nullptr);

// Plays an enhanced metafile's bytes into an image of its frame's size on
// white; a null image with `error` set when they are no enhanced metafile,
// are damaged or cut short, or when this build has no reader for them.
QImage RenderEnhancedMetafile(const QByteArray& bytes, QString* error = nullptr);

}  // namespace velmoran
