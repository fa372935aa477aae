// Draws the records of an enhanced metafile onto a QPainter. The library
// checks and hands over the records (EmfRecords); this file keeps the device
// context a metafile assumes: its objects, its mapping, its current position,
// its path and its clip.
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

#include "ui/diagram/DiagramPicture.h"
#include "ui/diagram/EmfRecords.h"

extern "C" {
#include <uemf.h>
}

namespace velmoran {
namespace {

// SaveDC beyond this depth keeps no state.
constexpr std::size_t kMaxSavedStates = 1024;
// Objects at index 0 or at this index and above are not stored.
constexpr std::uint32_t kMaxObjects = 65536;
// Pattern bitmaps larger than this on a side are scaled down to it.
constexpr int kMaxPatternSide = 32;
// Text beyond these is no diagram's label: it is cut, or drawn smaller.
constexpr std::uint32_t kMaxTextChars = 8192;
// 8000 / 4 = 2000 pixels, the tallest a font is drawn.
constexpr double kMaxFontPixels = kMaxMetafileSide / 4.0;
constexpr double kMaxPenWidth = 32767;  // in logical units; the most a QPen takes
// The stock objects whose colour the device sets; drawn as the defaults.
constexpr std::uint32_t kDcBrush = 0x80000012, kDcPen = 0x80000013;

QColor Colour(const U_COLORREF& c) { return QColor(c.Red, c.Green, c.Blue); }

bool Finite(double v) { return std::isfinite(v); }

// Pixels per millimetre of the reference device, 96 per inch when unknown.
double PixelsPerMillimetre(std::int32_t pixels, std::int32_t millimetres) {
  // 1920 pixels over 508 mm give about 3.78; a zero or negative field gives 96 / 25.4, also about
  // 3.78.
  if (pixels > 0 && millimetres > 0) return static_cast<double>(pixels) / millimetres;
  return 96.0 / 25.4;
}

// A pen as the metafile describes it; the QPen is made when drawing, as a
// cosmetic pen stays one pixel wide whatever the mapping.
struct Pen {
  // Draws no outline at all.
  bool none = false;
  // Drawn one pixel wide whatever the mapping.
  bool cosmetic = true;
  double width = 0;  // logical units
  QColor colour = Qt::black;
  Qt::PenStyle style = Qt::SolidLine;
  Qt::PenCapStyle cap = Qt::RoundCap;
  Qt::PenJoinStyle join = Qt::RoundJoin;
  // A user dash pattern in pen widths; when empty, style is used.
  QList<qreal> dashes;
};

struct Brush {
  // A new brush paints white until a record says otherwise.
  QBrush brush = QBrush(Qt::white);
  // Hatched brushes get the background colour under their lines in opaque mode (see Draw).
  bool hatched = false;
};

struct Font {
  QString face = QStringLiteral("Arial");
  double height = 0;      // logical units; negative for the character height, 0 for the default
  double escapement = 0;  // degrees, counter-clockwise
  int weight = 400;
  bool italic = false, underline = false, strikeOut = false;
};

struct Object {
  // Only the member that kind names carries meaning.
  enum class Kind { Pen, Brush, Font } kind = Kind::Pen;
  Pen pen;
  Brush brush;
  Font font;
};

// Everything SaveDC keeps.
struct State {
  Pen pen;
  Brush brush;
  Font font;
  QColor textColour = Qt::black;
  QColor backColour = Qt::white;
  bool opaque = true;
  Qt::FillRule fillRule = Qt::OddEvenFill;
  // Flags for the text's anchor and whether it starts at the current position.
  std::uint32_t textAlign = 0;
  // Arcs run clockwise when set, counter-clockwise otherwise, before any mirroring is accounted
  // for.
  bool clockwise = false;
  double miterLimit = 10;
  // Starts in text mode: one logical unit per reference-device pixel.
  std::uint32_t mapMode = U_MM_TEXT;
  QPointF windowOrigin, viewportOrigin;
  // Extents start at 1 by 1, so the page scale is 1 until records set them.
  QSizeF windowExtent{1, 1}, viewportExtent{1, 1};
  QTransform world;
  // The current position, in logical units.
  QPointF position;
  // No value means no clip at all.
  std::optional<QPainterPath> clip;  // in image pixels
};

Pen StockPen(std::uint32_t index) {
  Pen pen;
  // Only the null and white pens differ; every other stock pen is a black cosmetic pen.
  if (index == U_NULL_PEN) pen.none = true;
  if (index == U_WHITE_PEN) pen.colour = Qt::white;
  return pen;
}

Brush StockBrush(std::uint32_t index) {
  static const QColor shades[] = {Qt::white, QColor(192, 192, 192), QColor(128, 128, 128), QColor(64, 64, 64),
                                  Qt::black};
  // The stock flag is stripped; indexes 0 to 4 are shades from white to black.
  const std::uint32_t n = index & ~U_STOCK_OBJECT;
  if (n < 5) return {QBrush(shades[n]), false};
  // The null brush paints nothing.
  if (index == U_NULL_BRUSH) return {QBrush(Qt::NoBrush), false};
  return {};  // the colour brush of the device: white
}

QSizeF DevicePixelsPerMillimetre(const EmfHeader& header) {
  return {PixelsPerMillimetre(header.devicePixels[0], header.deviceMillimetres[0]),
          PixelsPerMillimetre(header.devicePixels[1], header.deviceMillimetres[1])};
}

// The picture's frame in reference-device pixels; its bounds when the frame
// is empty.
QRectF Frame(const EmfHeader& header) {
  // The frame is in hundredths of a millimetre: a right edge of 10000 (100 mm) at 3.78 pixels per
  // mm lies at 378 pixels.
  const QSizeF perMm = DevicePixelsPerMillimetre(header);
  const QRectF frame = QRectF(QPointF(header.frame[0] * perMm.width(), header.frame[1] * perMm.height()) / 100,
                              QPointF(header.frame[2] * perMm.width(), header.frame[3] * perMm.height()) / 100)
                           .normalized();
  // Less than one pixel on either axis counts as empty.
  if (frame.width() >= 1 && frame.height() >= 1) return frame;
  // The bounds include their last pixel, hence the +1 on the far corner.
  return QRectF(QPointF(header.bounds[0], header.bounds[1]), QPointF(header.bounds[2] + 1.0, header.bounds[3] + 1.0))
      .normalized();
}

QString Utf16(const EmfRecord& r, std::size_t offset, std::uint32_t units) {
  // units counts 16-bit code units; callers check the record holds them before calling.
  QString text(static_cast<qsizetype>(units), Qt::Uninitialized);
  std::memcpy(text.data(), r.bytes.data() + offset, static_cast<std::size_t>(units) * 2);
  return text;
}

// The bitmap of a record: its header and colours at offBmi, its pixels at
// offBits. Qt's reader decodes it once the file header it lacks is put back.
QImage DibImage(const EmfRecord& r, std::uint32_t usage, std::uint32_t offBmi, std::uint32_t cbBmi,
                std::uint32_t offBits, std::uint32_t cbBits) {
  // Only bitmaps of RGB colours are read; any other usage, or any offset and size outside the
  // record, gives a null image.
  if (usage != U_DIB_RGB_COLORS || cbBmi < 12 || !r.Holds(offBmi, cbBmi) || !r.Holds(offBits, cbBits)) return {};
  const QByteArray bits(r.bytes.data() + offBits, static_cast<qsizetype>(cbBits));
  if (cbBmi >= 20) {
    const std::uint32_t compression = r.Read<std::uint32_t>(offBmi + 16);
    // With JPEG or PNG compression the pixel bytes are a whole file that Qt decodes by itself.
    if (compression == U_BI_JPEG || compression == U_BI_PNG) return QImage::fromData(bits);
  }
  QByteArray file(14, '\0');
  file[0] = 'B';
  file[1] = 'M';
  // The file size is clamped to what the 32-bit field holds.
  qToLittleEndian<quint32>(static_cast<quint32>(std::min<std::uint64_t>(14ULL + cbBmi + cbBits, 0xFFFFFFFFu)),
                           file.data() + 2);
  // The pixels start right after the file header, info header and colours.
  qToLittleEndian<quint32>(14 + cbBmi, file.data() + 10);
  file.append(r.bytes.data() + offBmi, static_cast<qsizetype>(cbBmi));
  file.append(bits);
  return QImage::fromData(file, "BMP");
}

// A bitmap of 32-bit pixels whose fourth byte is their (premultiplied) alpha,
// which Qt's reader would drop.
QImage AlphaDibImage(const EmfRecord& r, std::uint32_t offBmi, std::uint32_t cbBmi, std::uint32_t offBits,
                     std::uint32_t cbBits) {
  // The whole info header must be in the record before its fields are read.
  if (cbBmi < sizeof(U_BITMAPINFOHEADER) || !r.Holds(offBmi, sizeof(U_BITMAPINFOHEADER)) || !r.Holds(offBits, cbBits)) {
    return {};
  }
  const auto h = r.Read<U_BITMAPINFOHEADER>(offBmi);
  // Only 32-bit uncompressed bitmaps with a positive width and a non-zero height are read here;
  // others return null and the caller decodes them another way.
  if (h.biBitCount != 32 || h.biCompression != U_BI_RGB || h.biWidth <= 0 || h.biHeight == 0) return {};
  const std::uint64_t width = static_cast<std::uint64_t>(h.biWidth);
  const std::uint64_t rows = static_cast<std::uint64_t>(std::abs(static_cast<std::int64_t>(h.biHeight)));
  // Checks that rows times width times 4 fit in cbBits without multiplying: with 400 bytes and
  // width 10, at most 10 rows pass.
  if (width > cbBits / 4 || rows > cbBits / 4 / width) return {};
  QImage image(static_cast<int>(width), static_cast<int>(rows), QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return {};
  for (std::uint64_t y = 0; y < rows; ++y) {
    const std::uint64_t from = h.biHeight > 0 ? rows - 1 - y : y;  // bottom-up unless the height is negative
    // The row's bytes are copied unchanged into the image's scan line.
    std::memcpy(image.scanLine(static_cast<int>(y)), r.bytes.data() + offBits + from * width * 4, width * 4);
  }
  return image;
}

// Holds a metafile's device context while its records are played in order: Play changes state_ or
// draws through Draw, Bitmap or the text and clip helpers, each using the Full transform of the
// moment.
class Player {
 public:
  // `shrink` makes a picture larger than any screen smaller.
  Player(QPainter& painter, const EmfHeader& header, double shrink) : painter_(painter) {
    pxPerMm_ = DevicePixelsPerMillimetre(header);
    // The image is the frame at 96 pixels per inch; a reference device of that
    // resolution maps one to one, so that its pixels stay whole.
    const QRectF frame = Frame(header);
    // Reference pixels to image pixels: the frame's corner moves to 0, then 96 / 25.4 over the
    // reference pixels per mm, times shrink. 3.78 pixels per mm give 1; about 11.81 give about
    // 0.32.
    device_ = QTransform::fromTranslate(-frame.left(), -frame.top()) *
              QTransform::fromScale(shrink * 96 / 25.4 / pxPerMm_.width(), shrink * 96 / 25.4 / pxPerMm_.height());
  }

  void Play(const EmfRecord& r);
  // Whether the picture is drawn only in EMF+ records, which are passed over.
  bool OnlyEmfPlus() const { return emfPlus_ && !drew_; }

 private:
  // Logical units to image pixels: the world transform, then the page's
  // window-to-viewport mapping, then the reference device onto the image.
  QTransform Page() const {
    const State& s = state_;
    double sx = 1, sy = 1;
    const double inch = 25.4;
    switch (s.mapMode) {
      // Millimetres per logical unit for the fixed modes: 0.1 for LOMETRIC, 25.4 / 1440 for TWIPS.
      case U_MM_LOMETRIC: sx = 0.1; break;
      case U_MM_HIMETRIC: sx = 0.01; break;
      case U_MM_LOENGLISH: sx = inch / 100; break;
      case U_MM_HIENGLISH: sx = inch / 1000; break;
      case U_MM_TWIPS: sx = inch / 1440; break;
      default: break;
    }
    // In these modes y grows upward, so sy is negated; HIMETRIC at 3.78 pixels per mm gives sx =
    // 0.0378 and sy = -0.0378.
    if (s.mapMode >= U_MM_LOMETRIC && s.mapMode <= U_MM_TWIPS) {
      sy = -sx * pxPerMm_.height();
      sx *= pxPerMm_.width();
    } else if (s.mapMode == U_MM_ISOTROPIC || s.mapMode == U_MM_ANISOTROPIC) {
      // A zero window extent leaves that axis at 1 rather than dividing by zero.
      if (s.windowExtent.width() != 0) sx = s.viewportExtent.width() / s.windowExtent.width();
      if (s.windowExtent.height() != 0) sy = s.viewportExtent.height() / s.windowExtent.height();
      // Isotropic mode takes the smaller magnitude and keeps each sign: 2 and -3 become 2 and -2.
      if (s.mapMode == U_MM_ISOTROPIC) {
        const double m = std::min(std::fabs(sx), std::fabs(sy));
        sx = std::copysign(m, sx);
        sy = std::copysign(m, sy);
      }
    }
    // A logical point loses the window origin, is scaled, then gains the viewport origin.
    return QTransform::fromTranslate(-s.windowOrigin.x(), -s.windowOrigin.y()) * QTransform::fromScale(sx, sy) *
           QTransform::fromTranslate(s.viewportOrigin.x(), s.viewportOrigin.y());
  }
  // QTransform multiplies left to right in the order applied: world first, then page, then the
  // image.
  QTransform Full() const { return state_.world * Page() * device_; }
  // A negative determinant means the mapping mirrors, which reverses the direction arcs turn.
  bool FlipsY() const { return Full().determinant() < 0; }

  QPen MakePen() const {
    const Pen& p = state_.pen;
    if (p.none) return Qt::NoPen;
    QPen pen(p.colour);
    pen.setCapStyle(p.cap);
    pen.setJoinStyle(p.join);
    pen.setMiterLimit(state_.miterLimit);
    const QTransform t = Full();
    // The square root of the determinant's magnitude is the mean linear scale: a scale of 2 on
    // both axes gives 2.
    const double scale = std::sqrt(std::fabs(t.determinant()));
    // Cosmetic pens and pens under one pixel after mapping are drawn one pixel wide.
    if (p.cosmetic || p.width * scale < 1.0) {
      pen.setWidth(0);
      pen.setCosmetic(true);
    } else {
      // A logical width, which the painter's Full transform scales; capped at 32767.
      pen.setWidthF(std::min(p.width, kMaxPenWidth));
    }
    // A user dash pattern takes the place of the style.
    if (!p.dashes.isEmpty()) {
      pen.setDashPattern(p.dashes);
    } else {
      pen.setStyle(p.style);
    }
    return pen;
  }

  // The brush; a bitmap pattern keeps to the image's pixels whatever the
  // mapping, as hatches do by themselves.
  QBrush FillBrush() const {
    QBrush brush = state_.brush.brush;
    // The painter applies Full, so the inverse keeps the texture's pixels whole on the image.
    if (brush.style() == Qt::TexturePattern) brush.setTransform(Full().inverted());
    return brush;
  }

  void Draw(QPainterPath path, bool fill, bool stroke) {
    // Set even when nothing is visible, so OnlyEmfPlus knows the records drew.
    drew_ = true;
    path.setFillRule(state_.fillRule);
    painter_.setTransform(Full());
    if (fill && state_.brush.brush.style() != Qt::NoBrush) {
      // An opaque hatch first fills the shape with the background colour, so the hatch's gaps are
      // not left showing what lay below.
      if (state_.brush.hatched && state_.opaque) painter_.fillPath(path, state_.backColour);
      painter_.fillPath(path, FillBrush());
    }
    // A null pen skips the outline.
    if (stroke && !state_.pen.none) painter_.strokePath(path, MakePen());
  }

  // A closed shape: filled and outlined, or added to the path being built.
  void Shape(const QPainterPath& shape) {
    // Between BEGINPATH and its end, shapes only build path_; nothing is drawn.
    if (inPath_) {
      path_.addPath(shape);
      return;
    }
    Draw(shape, true, true);
  }
  // An open figure: outlined, or added to the path being built.
  void Figure(const QPainterPath& figure) {
    if (inPath_) {
      path_.addPath(figure);
      return;
    }
    Draw(figure, false, true);
  }
  // A figure starting at the current position; it becomes the last point.
  void FromPosition(const QPainterPath& continued) {
    if (inPath_) {
      // A move to the current position starts path_ there when it is empty or sits elsewhere, so
      // connectPath joins from the right point.
      if (path_.elementCount() == 0 || path_.currentPosition() != state_.position) path_.moveTo(state_.position);
      path_.connectPath(continued);
    } else {
      // Outside a path, the figure is drawn from the current position at once.
      QPainterPath figure(state_.position);
      figure.connectPath(continued);
      Draw(figure, false, true);
    }
    // The figure's last point becomes the current position; an empty figure leaves it.
    if (continued.elementCount() > 0) state_.position = continued.currentPosition();
  }

  template <class Point>
  std::optional<QPolygonF> Points(const EmfRecord& r, std::size_t offset, std::uint64_t count) const {
    // count times the point size is computed in 64 bits, so a huge count fails the check rather
    // than wrapping.
    if (!r.Holds(offset, count * sizeof(Point))) return std::nullopt;
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(count));
    for (std::uint64_t i = 0; i < count; ++i) {
      const auto p = r.Read<Point>(offset + i * sizeof(Point));
      polygon << QPointF(p.x, p.y);
    }
    return polygon;
  }

  template <class Point>
  void PolyRecord(const EmfRecord& r, std::size_t countOffset) {
    const std::uint32_t count = r.Read<std::uint32_t>(countOffset);
    const auto points = Points<Point>(r, countOffset + 4, count);
    // A record whose points are not all in it, or that has none, is not drawn.
    if (!points || points->isEmpty()) return;
    const QPolygonF& pts = *points;
    switch (r.type) {
      case U_EMR_POLYGON:
      case U_EMR_POLYGON16: {
        QPainterPath shape;
        shape.addPolygon(pts);
        shape.closeSubpath();
        Shape(shape);
        break;
      }
      case U_EMR_POLYLINE:
      case U_EMR_POLYLINE16: {
        QPainterPath figure;
        figure.addPolygon(pts);
        Figure(figure);
        break;
      }
      case U_EMR_POLYLINETO:
      case U_EMR_POLYLINETO16: {
        QPainterPath continued(state_.position);
        for (const QPointF& p : pts) continued.lineTo(p);
        FromPosition(continued);
        break;
      }
      case U_EMR_POLYBEZIER:
      case U_EMR_POLYBEZIER16: {
        QPainterPath figure(pts[0]);
        // After the first point, each three make one curve; leftovers are dropped: 7 points make
        // two curves, 6 make one and lose two.
        for (qsizetype i = 1; i + 2 < pts.size(); i += 3) figure.cubicTo(pts[i], pts[i + 1], pts[i + 2]);
        Figure(figure);
        break;
      }
      case U_EMR_POLYBEZIERTO:
      case U_EMR_POLYBEZIERTO16: {
        QPainterPath continued(state_.position);
        // From the current position, each three points make a curve: 3 points give one.
        for (qsizetype i = 0; i + 2 < pts.size(); i += 3) continued.cubicTo(pts[i], pts[i + 1], pts[i + 2]);
        FromPosition(continued);
        break;
      }
      default: break;
    }
  }

  // Points each with its own kind: move, line, the last of three Bezier
  // points, any of them closing the figure.
  template <class Point>
  void PolyDraw(const EmfRecord& r) {
    // The count field; the points follow it, then one type byte per point.
    const std::size_t countAt = offsetof(U_EMRPOLYDRAW, cptl);
    const std::uint32_t count = r.Read<std::uint32_t>(countAt);
    const auto points = Points<Point>(r, countAt + 4, count);
    const std::uint64_t typesAt = countAt + 4 + static_cast<std::uint64_t>(count) * sizeof(Point);
    // Both the points and the type bytes must lie within the record.
    if (!points || !r.Holds(typesAt, count)) return;
    const QPolygonF& p = *points;
    QPainterPath continued(state_.position);
    for (std::uint32_t i = 0; i < count; ++i) {
      // The close flag is taken off to read the point's kind, and checked after it is used.
      switch (r.Read<std::uint8_t>(typesAt + i) & ~U_PT_CLOSEFIGURE) {
        case U_PT_MOVETO: continued.moveTo(p[i]); break;
        case U_PT_LINETO: continued.lineTo(p[i]); break;
        case U_PT_BEZIERTO:
          // A curve needing points past the end stops the record, and nothing of it is drawn.
          if (i + 2 >= count) return;
          continued.cubicTo(p[i], p[i + 1], p[i + 2]);
          // The curve used two more points; the close flag is then read from its third.
          i += 2;
          break;
        default: return;  // no such kind: the record is not drawn
      }
      if (r.Read<std::uint8_t>(typesAt + i) & U_PT_CLOSEFIGURE) continued.closeSubpath();
    }
    FromPosition(continued);
  }

  template <class Point>
  void PolyPolyRecord(const EmfRecord& r, bool closed) {
    // type, size, bounds, then the number of figures and of points
    const std::uint32_t figures = r.Read<std::uint32_t>(24);
    const std::uint32_t total = r.Read<std::uint32_t>(28);
    const std::size_t countsAt = 32;
    // The points follow the array of per-figure counts.
    const std::uint64_t pointsAt = countsAt + 4ULL * figures;
    if (!r.Holds(countsAt, 4ULL * figures)) return;
    const auto points = Points<Point>(r, pointsAt, total);
    if (!points) return;
    QPainterPath path;
    std::uint64_t used = 0;
    for (std::uint32_t i = 0; i < figures; ++i) {
      const std::uint32_t n = r.Read<std::uint32_t>(countsAt + 4ULL * i);
      // A count larger than the points left ends the loop; earlier figures still draw: 10 points
      // with counts 4 and 8 draw only the first.
      if (n > total - used) break;
      path.addPolygon(points->mid(static_cast<qsizetype>(used), static_cast<qsizetype>(n)));
      if (closed) path.closeSubpath();
      used += n;
    }
    // Polygons are filled and outlined as shapes, polylines only outlined.
    closed ? Shape(path) : Figure(path);
  }

  // normalized() so a box given with swapped corners still spans positive sizes.
  QRectF Box(const U_RECTL& r) const { return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)).normalized(); }

  // Arcs run from the start to the end point as seen from the centre, counter-
  // clockwise on the device unless the direction was set otherwise.
  std::pair<double, double> ArcAngles(const QRectF& box, QPointF start, QPointF end) const {
    const QPointF c = box.center();
    // Radii below 1e-9 are raised to it, so a flat box divides by no zero.
    const double rx = std::max(box.width() / 2, 1e-9), ry = std::max(box.height() / 2, 1e-9);
    // Angles are taken after scaling by the radii, so a point anywhere on a ray gives that ray's
    // angle on the ellipse; y is negated for the downward axis.
    const auto angle = [&](QPointF p) { return std::atan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx) * 180 / M_PI; };
    const double a0 = angle(start);
    double sweep = angle(end) - a0;
    while (sweep <= 0) sweep += 360;
    // Clockwise on an unmirrored mapping, or counter-clockwise on a mirrored one, turns the sweep
    // the other way: 270 becomes -90.
    if (state_.clockwise != FlipsY()) sweep -= 360;
    // Equal start and end points draw the whole ellipse in the chosen direction.
    if (sweep == 0) sweep = state_.clockwise != FlipsY() ? -360 : 360;
    return {a0, sweep};
  }

  void ArcRecord(const EmfRecord& r) {
    const auto& a = r.As<U_EMRARC>();
    const QRectF box = Box(a.rclBox);
    const auto [start, sweep] = ArcAngles(box, QPointF(a.ptlStart.x, a.ptlStart.y), QPointF(a.ptlEnd.x, a.ptlEnd.y));
    QPainterPath path;
    switch (r.type) {
      case U_EMR_PIE:
        // A pie runs from the centre along the arc and closes back to it.
        path.moveTo(box.center());
        path.arcTo(box, start, sweep);
        path.closeSubpath();
        Shape(path);
        break;
      case U_EMR_CHORD:
        // A chord starts on the arc, follows it and closes with a straight line.
        path.arcMoveTo(box, start);
        path.arcTo(box, start, sweep);
        path.closeSubpath();
        Shape(path);
        break;
      case U_EMR_ARCTO: {
        QPainterPath continued(state_.position);
        // The probe finds the arc's start point, so a line joins it from the current position.
        QPainterPath probe;
        probe.arcMoveTo(box, start);
        continued.lineTo(probe.currentPosition());
        continued.arcTo(box, start, sweep);
        FromPosition(continued);
        break;
      }
      default:
        // A plain arc is an open figure and leaves the current position where it was.
        path.arcMoveTo(box, start);
        path.arcTo(box, start, sweep);
        Figure(path);
        break;
    }
  }

  void SetFont(const EmfRecord& r) {
    const auto& f = r.As<U_EMREXTCREATEFONTINDIRECTW>();
    const U_LOGFONT& lf = f.elfw.elfLogFont;
    Object object;
    object.kind = Object::Kind::Font;
    Font& font = object.font;
    int length = 0;
    while (length < U_LF_FACESIZE && lf.lfFaceName[length] != 0) ++length;
    if (length > 0) font.face = QString::fromUtf16(reinterpret_cast<const char16_t*>(lf.lfFaceName), length);
    font.height = lf.lfHeight;
    // The escapement is in tenths of a degree: 900 gives 90.
    font.escapement = lf.lfEscapement / 10.0;
    font.weight = lf.lfWeight;
    font.italic = lf.lfItalic != 0;
    font.underline = lf.lfUnderline != 0;
    font.strikeOut = lf.lfStrikeOut != 0;
    // Stored under the record's object index for a later SELECTOBJECT.
    Store(f.ihFont, std::move(object));
  }

  // The font in image pixels; the height maps as a vertical distance.
  QFont QtFont() const {
    const Font& f = state_.font;
    QFont font(f.face);
    const QTransform t = Full();
    // The length of the mapped vertical unit: with a scale of 0.5, a height of -40 gives 20
    // pixels.
    const double scale = std::hypot(t.m21(), t.m22());
    double pixels = std::fabs(f.height) * scale;
    // A zero or non-finite height gives 12 pixels.
    if (f.height == 0 || !Finite(pixels)) pixels = 12;
    pixels = std::clamp(pixels, 1.0, kMaxFontPixels);
    font.setPixelSize(qRound(pixels));
    // A positive height is that of the whole cell, leading included.
    if (f.height > 0) {
      const double cell = QFontMetricsF(font).height();
      // The size is lowered so the whole cell equals the height asked for: 20 pixels with a
      // 24-pixel cell give 20 * 20 / 24, about 16.67, then 17.
      if (cell > 0) font.setPixelSize(qRound(std::clamp(pixels * pixels / cell, 1.0, kMaxFontPixels)));
    }
    font.setWeight(f.weight >= 600 ? QFont::Bold : QFont::Normal);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    return font;
  }

  void TextRecord(const EmfRecord& r, bool wide) {
    const auto& t = r.As<U_EMREXTTEXTOUTW>();
    const U_EMRTEXT& e = t.emrtext;
    const std::size_t textAt = offsetof(U_EMREXTTEXTOUTW, emrtext);
    // Bytes per character: two for wide text, one for 8-bit text.
    const std::uint64_t unit = wide ? 2 : 1;
    const std::uint32_t count = std::min(e.nChars, kMaxTextChars);
    // The characters must lie within the record, or nothing is drawn.
    if (!r.Holds(e.offString, count * unit)) return;
    const QString text = wide ? Utf16(r, e.offString, count)
                              : QString::fromLatin1(r.bytes.data() + e.offString, static_cast<qsizetype>(count));
    const bool hasRect = !(e.fOptions & U_ETO_NO_RECT);
    // The spacing offset sits after the text header and, when present, after its rectangle.
    const std::size_t dxAt = textAt + sizeof(U_EMRTEXT) + (hasRect ? sizeof(U_RECTL) : 0);
    // Text is placed with points mapped by hand, so glyphs stay upright and their size comes only
    // from the font.
    painter_.setTransform(QTransform());
    const QTransform full = Full();
    // An opaque rectangle is filled with the background colour even when there is no text.
    if (hasRect && (e.fOptions & U_ETO_OPAQUE) && r.Holds(textAt + sizeof(U_EMRTEXT), sizeof(U_RECTL))) {
      const U_RECTL rect = r.Read<U_RECTL>(textAt + sizeof(U_EMRTEXT));
      painter_.fillRect(full.mapRect(Box(rect)), state_.backColour);
      drew_ = true;
    }
    if (text.isEmpty()) return;
    drew_ = true;
    // Spacing of each character, in logical units, when it is given.
    std::vector<double> advances;
    if (r.Holds(dxAt, 4)) {
      const std::uint32_t offDx = r.Read<std::uint32_t>(dxAt);
      // With U_ETO_PDY each entry is an x and y pair; only the x values are read.
      const std::uint64_t stride = (e.fOptions & U_ETO_PDY) ? 8 : 4;
      // An offset of zero, or spacing not all in the record, leaves the font's own advances.
      if (offDx != 0 && r.Holds(offDx, stride * count)) {
        advances.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) advances.push_back(r.Read<std::int32_t>(offDx + stride * i));
      }
    }
    const bool fromPosition = state_.textAlign & U_TA_UPDATECP;
    const QPointF reference = fromPosition ? state_.position : QPointF(e.ptlReference.x, e.ptlReference.y);
    const QFont font = QtFont();
    const QFontMetricsF metrics(font);
    // The mapped length of one logical unit along x, which turns the spacing into pixels.
    const double xScale = std::hypot(full.m11(), full.m12());
    double width = metrics.horizontalAdvance(text);
    if (!advances.empty()) {
      double logical = 0;
      for (double a : advances) logical += a;
      // With spacing given, the text's width is their sum in pixels, not the font's measure.
      width = logical * xScale;
    }
    double dx = 0, dy = 0;
    // The horizontal part of the alignment: right moves back by the width, centre by half; left
    // stays.
    switch (state_.textAlign & U_TA_CENTER) {
      case U_TA_RIGHT: dx = -width; break;
      case U_TA_CENTER: dx = -width / 2; break;
      default: break;
    }
    // The vertical part: base line stays, bottom moves up by the descent, top (the default) down
    // by the ascent.
    switch (state_.textAlign & U_TA_BASELINE) {
      case U_TA_BASEBIT:
      case U_TA_BASELINE: break;
      case U_TA_BOTTOM: dy = -metrics.descent(); break;
      default: dy = metrics.ascent(); break;
    }
    painter_.save();
    painter_.translate(full.map(reference));
    // The escapement is counter-clockwise; QPainter rotates clockwise on a y-down image, hence the
    // minus.
    painter_.rotate(-state_.font.escapement);
    painter_.translate(dx, dy);
    painter_.setFont(font);
    if (state_.opaque) {
      // The background box covers one line from its top, as wide as the text.
      painter_.fillRect(QRectF(0, -metrics.ascent(), width, metrics.height()), state_.backColour);
    }
    painter_.setPen(state_.textColour);
    if (advances.empty()) {
      painter_.drawText(QPointF(0, 0), text);
    } else {
      // Each character where the spacing puts it; a pair of surrogates is
      // one character with the spacing of both.
      double x = 0;
      for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        painter_.drawText(QPointF(x, 0), text.mid(i, pair ? 2 : 1));
        // The next character starts after this one's spacing in pixels; a surrogate pair adds both
        // its entries.
        x += advances[static_cast<std::size_t>(i)] * xScale;
        if (pair) x += advances[static_cast<std::size_t>(++i)] * xScale;
      }
    }
    painter_.restore();
    if (fromPosition) {
      // The current position moves on by the text's width in logical units.
      const double logicalWidth = xScale > 0 ? width / xScale : 0;
      state_.position = reference + QPointF(logicalWidth, 0);
    }
  }

  // A bitmap drawn from its source rectangle into a destination one; the
  // rectangle of a bottom-up bitmap counts from its lowest row.
  void Bitmap(const QImage& image, QRectF target, QRectF source, bool bottomUp) {
    // Set even for an image that failed to decode, so the picture counts as drawn.
    drew_ = true;
    if (image.isNull() || target.isEmpty()) return;
    // For bottom-up bitmaps the source is counted from the lowest row: height 100, y 10, height 20
    // gives a top of 70.
    if (bottomUp) source.moveTop(image.height() - source.bottom());
    // An empty source rectangle means the whole image.
    if (source.isEmpty()) source = QRectF(image.rect());
    painter_.setTransform(Full());
    painter_.drawImage(target, image, source);
  }

  bool BottomUp(const EmfRecord& r, std::uint32_t offBmi, std::uint32_t cbBmi) const {
    // A positive height in the info header marks rows stored bottom-up.
    return cbBmi >= 12 && r.Holds(offBmi, 12) && r.Read<std::int32_t>(offBmi + 8) > 0;
  }

  void StretchDibits(const EmfRecord& r) {
    const auto& s = r.As<U_EMRSTRETCHDIBITS>();
    const QImage image = DibImage(r, s.iUsageSrc, s.offBmiSrc, s.cbBmiSrc, s.offBitsSrc, s.cbBitsSrc);
    Bitmap(image, QRectF(s.Dest.x, s.Dest.y, s.cDest.x, s.cDest.y).normalized(),
           QRectF(s.Src.x, s.Src.y, s.cSrc.x, s.cSrc.y), BottomUp(r, s.offBmiSrc, s.cbBmiSrc));
  }

  // BitBlt and StretchBlt: a bitmap, or without one a fill with the brush.
  template <class Blt>
  void Blit(const EmfRecord& r, QSizeF sourceSize) {
    const auto& b = r.As<Blt>();
    const QRectF target = QRectF(b.Dest.x, b.Dest.y, b.cDest.x, b.cDest.y).normalized();
    drew_ = true;
    // With no bitmap, the operation fills the target: black and white for their own codes, the
    // current brush for any other.
    if (b.cbBmiSrc == 0) {
      painter_.setTransform(Full());
      switch (b.dwRop) {
        case U_BLACKNESS: painter_.fillRect(target, Qt::black); break;
        case U_WHITENESS: painter_.fillRect(target, Qt::white); break;
        default: painter_.fillRect(target, FillBrush()); break;
      }
      return;
    }
    // The source is a device's bitmap, counted from its top whatever the
    // order of the rows in the record.
    const QImage image = DibImage(r, b.iUsageSrc, b.offBmiSrc, b.cbBmiSrc, b.offBitsSrc, b.cbBitsSrc);
    Bitmap(image, target, QRectF(QPointF(b.Src.x, b.Src.y), sourceSize), false);
  }

  // A bitmap blended over the picture: by its pixels' alpha, and by one
  // alpha for the whole.
  void AlphaBlend(const EmfRecord& r) {
    const auto& a = r.As<U_EMRALPHABLEND>();
    QImage image;
    // Source alpha tries the alpha reader first; when it gives nothing, the plain reader is used.
    if (a.Blend.Op & U_AC_SRC_ALPHA) image = AlphaDibImage(r, a.offBmiSrc, a.cbBmiSrc, a.offBitsSrc, a.cbBitsSrc);
    if (image.isNull()) image = DibImage(r, a.iUsageSrc, a.offBmiSrc, a.cbBmiSrc, a.offBitsSrc, a.cbBitsSrc);
    painter_.save();
    // One opacity for the whole bitmap: 255 is opaque, 128 about half.
    painter_.setOpacity(a.Blend.Global / 255.0);
    Bitmap(image, QRectF(a.Dest.x, a.Dest.y, a.cDest.x, a.cDest.y).normalized(),
           QRectF(a.Src.x, a.Src.y, a.cSrc.x, a.cSrc.y), false);
    // Restores the painter's opacity so later records draw opaque.
    painter_.restore();
  }

  // Pixels set at their own size, from a source counted like StretchDIBits'.
  void SetDibitsToDevice(const EmfRecord& r) {
    const auto& s = r.As<U_EMRSETDIBITSTODEVICE>();
    const QImage image = DibImage(r, s.iUsageSrc, s.offBmiSrc, s.cbBmiSrc, s.offBitsSrc, s.cbBitsSrc);
    // Drawn at the source's size, with no stretching.
    Bitmap(image, QRectF(s.Dest.x, s.Dest.y, s.cSrc.x, s.cSrc.y).normalized(),
           QRectF(s.Src.x, s.Src.y, s.cSrc.x, s.cSrc.y), BottomUp(r, s.offBmiSrc, s.cbBmiSrc));
  }

  void Store(std::uint32_t index, Object object) {
    // Index 0 and any index from kMaxObjects up are ignored; an index already in use is replaced.
    if (index == 0 || index >= kMaxObjects) return;
    objects_[index] = std::move(object);
  }

  void Select(std::uint32_t index) {
    // Stock indexes are sorted by range into brushes, pens and fonts; anything else stock changes
    // nothing.
    if (index & U_STOCK_OBJECT) {
      if (index <= U_BLACK_BRUSH || index == U_NULL_BRUSH || index == kDcBrush) {
        state_.brush = StockBrush(index);
      } else if (index <= U_NULL_PEN || index == kDcPen) {
        state_.pen = StockPen(index);
      } else if (index >= U_OEM_FIXED_FONT && index <= U_DEFAULT_GUI_FONT && index != U_DEFAULT_PALETTE) {
        state_.font = Font();
      }
      return;
    }
    const auto found = objects_.find(index);
    // An unknown index leaves the state as it was.
    if (found == objects_.end()) return;
    switch (found->second.kind) {
      case Object::Kind::Pen: state_.pen = found->second.pen; break;
      case Object::Kind::Brush: state_.brush = found->second.brush; break;
      case Object::Kind::Font: state_.font = found->second.font; break;
    }
  }

  void CreatePen(std::uint32_t index, std::uint32_t style, double width, const QColor& colour, bool geometric,
                 QList<qreal> dashes) {
    Object object;
    object.kind = Object::Kind::Pen;
    Pen& pen = object.pen;
    pen.colour = colour;
    pen.width = width;
    // Only geometric pens wider than one unit scale with the mapping; all others stay one pixel
    // wide.
    pen.cosmetic = !geometric || width <= 1;
    switch (style & U_PS_STYLE_MASK) {
      case U_PS_NULL: pen.none = true; break;
      case U_PS_DASH: pen.style = Qt::DashLine; break;
      case U_PS_DOT:
      // Alternate pens draw dotted, like PS_DOT.
      case U_PS_ALTERNATE: pen.style = Qt::DotLine; break;
      case U_PS_DASHDOT: pen.style = Qt::DashDotLine; break;
      case U_PS_DASHDOTDOT: pen.style = Qt::DashDotDotLine; break;
      case U_PS_USERSTYLE: pen.dashes = std::move(dashes); break;
      default: break;
    }
    switch (style & U_PS_ENDCAP_MASK) {
      case U_PS_ENDCAP_SQUARE: pen.cap = Qt::SquareCap; break;
      case U_PS_ENDCAP_FLAT: pen.cap = Qt::FlatCap; break;
      default: break;
    }
    switch (style & U_PS_JOIN_MASK) {
      case U_PS_JOIN_BEVEL: pen.join = Qt::BevelJoin; break;
      case U_PS_JOIN_MITER: pen.join = Qt::MiterJoin; break;
      default: break;
    }
    Store(index, std::move(object));
  }

  Brush BrushOf(std::uint32_t style, const QColor& colour, std::uint32_t hatch) const {
    static constexpr Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                 Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    switch (style) {
      case U_BS_NULL: return {QBrush(Qt::NoBrush), false};
      case U_BS_HATCHED:
        // Hatch numbers 0 to 5 make hatches; others paint solid and are not marked hatched.
        if (hatch < 6) return {QBrush(colour, hatches[hatch]), true};
        return {QBrush(colour), false};
      default: return {QBrush(colour), false};
    }
  }

  void PatternBrush(const EmfRecord& r) {
    const auto& b = r.As<U_EMRCREATEDIBPATTERNBRUSHPT>();
    QImage image = DibImage(r, b.iUsage, b.offBmi, b.cbBmi, b.offBits, b.cbBits);
    Object object;
    object.kind = Object::Kind::Brush;
    if (image.isNull()) {
      // A pattern bitmap that cannot be decoded paints gray.
      object.brush = {QBrush(Qt::gray), false};
    } else {
      if (image.width() > kMaxPatternSide || image.height() > kMaxPatternSide) {
        // Scaled within 32 by 32 keeping its shape: 64 by 16 becomes 32 by 8.
        image = image.scaled(kMaxPatternSide, kMaxPatternSide, Qt::KeepAspectRatio);
      }
      object.brush = {QBrush(image), false};
    }
    Store(b.ihBrush, std::move(object));
  }

  void CombineClip(const QPainterPath& area, std::uint32_t mode) {
    std::optional<QPainterPath>& clip = state_.clip;
    QPainterPath whole;
    whole.addRect(QRectF(
        QPointF(0, 0), painter_.device() ? QSizeF(painter_.device()->width(), painter_.device()->height()) : QSizeF()));
    // With no clip, the whole image is the region combined with.
    const QPainterPath current = clip ? *clip : whole;
    switch (mode) {
      case U_RGN_AND: clip = current.intersected(area); break;
      case U_RGN_OR: clip = current.united(area); break;
      // Exclusive or: the union less the overlap.
      case U_RGN_XOR: clip = current.united(area).subtracted(current.intersected(area)); break;
      case U_RGN_DIFF: clip = current.subtracted(area); break;
      case U_RGN_COPY: clip = area; break;
      // An unknown mode leaves the clip unchanged and applies nothing.
      default: return;
    }
    ApplyClip();
  }

  void ApplyClip() {
    // Clip paths are in image pixels, so the painter's transform is cleared first.
    painter_.setTransform(QTransform());
    if (state_.clip) {
      painter_.setClipPath(*state_.clip);
    } else {
      painter_.setClipping(false);
    }
  }

  void ClipRegion(const EmfRecord& r) {
    const auto& c = r.As<U_EMREXTSELECTCLIPRGN>();
    // No region data with COPY removes the clip; any other mode does nothing.
    if (c.cbRgnData == 0) {
      if (c.iMode == U_RGN_COPY) {
        state_.clip.reset();
        ApplyClip();
      }
      return;
    }
    const std::size_t at = offsetof(U_EMREXTSELECTCLIPRGN, RgnData);
    if (!r.Holds(at, c.cbRgnData) || c.cbRgnData < sizeof(U_RGNDATAHEADER)) return;
    const auto header = r.Read<U_RGNDATAHEADER>(at);
    const std::uint64_t rects = header.nCount;
    // The rectangle count must fit in the data after its header.
    if (rects * sizeof(U_RECTL) > c.cbRgnData - sizeof(U_RGNDATAHEADER)) return;
    // Region rectangles are in device units.
    QPainterPath area;
    for (std::uint64_t i = 0; i < rects; ++i) {
      const auto rect = r.Read<U_RECTL>(at + sizeof(U_RGNDATAHEADER) + i * sizeof(U_RECTL));
      // Region rectangles are in reference-device pixels, so only device_ maps them.
      area.addPolygon(device_.map(QRectF(QPointF(rect.left, rect.top), QPointF(rect.right, rect.bottom)).normalized()));
      area.closeSubpath();
    }
    // simplified() merges the overlapping rectangles into one outline.
    CombineClip(area.simplified(), c.iMode);
  }

  void SaveState() {
    // Past kMaxSavedStates, further saves keep nothing.
    if (saved_.size() < kMaxSavedStates) saved_.push_back(state_);
  }

  void RestoreState(std::int32_t relative) {
    // Negative: so many levels back; positive: that level counted from the first.
    std::size_t keep;
    if (relative < 0) {
      const std::uint64_t back = static_cast<std::uint64_t>(-static_cast<std::int64_t>(relative));
      if (back > saved_.size()) return;
      // Three saved states and -1 give keep = 2: the last saved state is restored and removed.
      keep = saved_.size() - static_cast<std::size_t>(back);
    } else {
      if (relative == 0 || static_cast<std::size_t>(relative) > saved_.size()) return;
      // A positive 1 restores the first saved state and empties the stack.
      keep = static_cast<std::size_t>(relative) - 1;
    }
    state_ = saved_[keep];
    saved_.resize(keep);
    // The restored state may carry another clip, which the painter must take on.
    ApplyClip();
  }

  QPainter& painter_;
  QSizeF pxPerMm_;
  QTransform device_;
  State state_;
  std::vector<State> saved_;
  std::unordered_map<std::uint32_t, Object> objects_;
  // True between BEGINPATH and the record that ends, draws, clips with or drops the path.
  bool inPath_ = false;
  QPainterPath path_;
  bool drew_ = false, emfPlus_ = false;
};

void Player::Play(const EmfRecord& r) {
  // Many single-value records share SETMAPMODE's layout, so its iMode field reads their value.
  const auto mode = [&r] { return r.As<U_EMRSETMAPMODE>().iMode; };
  const auto point = [](const U_POINTL& p) { return QPointF(p.x, p.y); };
  switch (r.type) {
    case U_EMR_SETMAPMODE: state_.mapMode = mode(); break;
    case U_EMR_SETWINDOWEXTEX: {
      const auto& e = r.As<U_EMRSETWINDOWEXTEX>().szlExtent;
      // A zero extent is ignored and the previous one kept.
      if (e.cx != 0 && e.cy != 0) state_.windowExtent = QSizeF(e.cx, e.cy);
      break;
    }
    case U_EMR_SETVIEWPORTEXTEX: {
      const auto& e = r.As<U_EMRSETVIEWPORTEXTEX>().szlExtent;
      if (e.cx != 0 && e.cy != 0) state_.viewportExtent = QSizeF(e.cx, e.cy);
      break;
    }
    case U_EMR_SETWINDOWORGEX: state_.windowOrigin = point(r.As<U_EMRSETWINDOWORGEX>().ptlOrigin); break;
    case U_EMR_SETVIEWPORTORGEX: state_.viewportOrigin = point(r.As<U_EMRSETVIEWPORTORGEX>().ptlOrigin); break;
    case U_EMR_SCALEVIEWPORTEXTEX:
    case U_EMR_SCALEWINDOWEXTEX: {
      const auto& s = r.As<U_EMRSCALEVIEWPORTEXTEX>();
      // Any zero numerator or denominator leaves the extent unchanged.
      if (s.xNum == 0 || s.xDenom == 0 || s.yNum == 0 || s.yDenom == 0) break;
      QSizeF& extent = r.type == U_EMR_SCALEVIEWPORTEXTEX ? state_.viewportExtent : state_.windowExtent;
      // An extent of 100 scaled by 3 / 2 becomes 150.
      extent = QSizeF(extent.width() * s.xNum / s.xDenom, extent.height() * s.yNum / s.yDenom);
      break;
    }
    case U_EMR_SETWORLDTRANSFORM:
    case U_EMR_MODIFYWORLDTRANSFORM: {
      const U_XFORM& x = r.type == U_EMR_SETWORLDTRANSFORM ? r.As<U_EMRSETWORLDTRANSFORM>().xform
                                                           : r.As<U_EMRMODIFYWORLDTRANSFORM>().xform;
      const QTransform t(x.eM11, x.eM12, x.eM21, x.eM22, x.eDx, x.eDy);
      // A transform with any non-finite entry is ignored.
      if (!Finite(x.eM11) || !Finite(x.eM12) || !Finite(x.eM21) || !Finite(x.eM22) || !Finite(x.eDx) || !Finite(x.eDy))
        break;
      // SETWORLDTRANSFORM takes the code's value 4, which replaces the world transform.
      const std::uint32_t how = r.type == U_EMR_SETWORLDTRANSFORM ? 4 : r.As<U_EMRMODIFYWORLDTRANSFORM>().iMode;
      switch (how) {
        case U_MWT_IDENTITY: state_.world = QTransform(); break;
        // Left-multiplied, t applies before the current world transform.
        case U_MWT_LEFTMULTIPLY: state_.world = t * state_.world; break;
        case U_MWT_RIGHTMULTIPLY: state_.world = state_.world * t; break;
        case 4: state_.world = t; break;
        default: break;
      }
      break;
    }
    case U_EMR_SAVEDC: SaveState(); break;
    case U_EMR_RESTOREDC: RestoreState(r.As<U_EMRRESTOREDC>().iRelative); break;
    case U_EMR_SETBKMODE: state_.opaque = mode() == U_OPAQUE; break;
    case U_EMR_SETPOLYFILLMODE: state_.fillRule = mode() == U_WINDING ? Qt::WindingFill : Qt::OddEvenFill; break;
    case U_EMR_SETTEXTALIGN: state_.textAlign = mode(); break;
    case U_EMR_SETARCDIRECTION: state_.clockwise = mode() == U_AD_CLOCKWISE; break;
    // The miter limit is kept between 1 and 100.
    case U_EMR_SETMITERLIMIT: state_.miterLimit = std::clamp<double>(mode(), 1, 100); break;
    case U_EMR_SETTEXTCOLOR: state_.textColour = Colour(r.As<U_EMRSETTEXTCOLOR>().crColor); break;
    case U_EMR_SETBKCOLOR: state_.backColour = Colour(r.As<U_EMRSETBKCOLOR>().crColor); break;

    case U_EMR_CREATEPEN: {
      const auto& p = r.As<U_EMRCREATEPEN>();
      // Only the x part of the width counts, taken as positive.
      CreatePen(p.ihPen, p.lopn.lopnStyle, std::abs(static_cast<double>(p.lopn.lopnWidth.x)), Colour(p.lopn.lopnColor),
                true, {});
      break;
    }
    case U_EMR_EXTCREATEPEN: {
      const auto& p = r.As<U_EMREXTCREATEPEN>();
      const U_EXTLOGPEN& e = p.elp;
      QList<qreal> dashes;
      const std::size_t entriesAt = offsetof(U_EMREXTCREATEPEN, elp) + offsetof(U_EXTLOGPEN, elpStyleEntry);
      // At most 16 dash entries are read.
      const std::uint32_t entries = std::min<std::uint32_t>(e.elpNumEntries, 16);
      const double width = std::max(1.0, static_cast<double>(e.elpWidth));
      if (r.Holds(entriesAt, 4ULL * entries)) {
        for (std::uint32_t i = 0; i < entries; ++i) {
          // Entries become pen widths, as QPen's dash pattern expects: width 5 with entries 15 and
          // 5 gives 3 and 1; each is at least 0.001.
          dashes << std::max(1e-3, r.Read<std::uint32_t>(entriesAt + 4ULL * i) / width);
        }
        // An odd count repeats its last entry so dashes and gaps pair up.
        if (dashes.size() % 2 == 1) dashes << dashes.back();
      }
      const bool geometric = (e.elpPenStyle & U_PS_TYPE_MASK) == U_PS_GEOMETRIC;
      // A pen with a null brush style draws nothing.
      CreatePen(p.ihPen, e.elpBrushStyle == U_BS_NULL ? U_PS_NULL : e.elpPenStyle, e.elpWidth, Colour(e.elpColor),
                geometric, dashes);
      break;
    }
    case U_EMR_CREATEBRUSHINDIRECT: {
      const auto& b = r.As<U_EMRCREATEBRUSHINDIRECT>();
      Object object;
      object.kind = Object::Kind::Brush;
      object.brush = BrushOf(b.lb.lbStyle, Colour(b.lb.lbColor), b.lb.lbHatch);
      Store(b.ihBrush, std::move(object));
      break;
    }
    case U_EMR_CREATEDIBPATTERNBRUSHPT: PatternBrush(r); break;
    case U_EMR_EXTCREATEFONTINDIRECTW: SetFont(r); break;
    case U_EMR_SELECTOBJECT: Select(r.As<U_EMRSELECTOBJECT>().ihObject); break;
    // Deleting an object keeps any copy already selected into state_.
    case U_EMR_DELETEOBJECT: objects_.erase(r.As<U_EMRDELETEOBJECT>().ihObject); break;

    case U_EMR_MOVETOEX:
      state_.position = point(r.As<U_EMRMOVETOEX>().ptl);
      // Inside a path a move starts a new figure.
      if (inPath_) path_.moveTo(state_.position);
      break;
    case U_EMR_LINETO: {
      QPainterPath continued(state_.position);
      continued.lineTo(point(r.As<U_EMRLINETO>().ptl));
      FromPosition(continued);
      break;
    }
    case U_EMR_POLYGON:
    case U_EMR_POLYLINE:
    case U_EMR_POLYLINETO:
    case U_EMR_POLYBEZIER:
    case U_EMR_POLYBEZIERTO: PolyRecord<U_POINTL>(r, offsetof(U_EMRPOLYLINE, cptl)); break;
    case U_EMR_POLYGON16:
    case U_EMR_POLYLINE16:
    case U_EMR_POLYLINETO16:
    case U_EMR_POLYBEZIER16:
    case U_EMR_POLYBEZIERTO16: PolyRecord<U_POINT16>(r, offsetof(U_EMRPOLYLINE16, cpts)); break;
    case U_EMR_POLYDRAW: PolyDraw<U_POINTL>(r); break;
    case U_EMR_POLYDRAW16: PolyDraw<U_POINT16>(r); break;
    case U_EMR_POLYPOLYGON: PolyPolyRecord<U_POINTL>(r, true); break;
    case U_EMR_POLYPOLYLINE: PolyPolyRecord<U_POINTL>(r, false); break;
    case U_EMR_POLYPOLYGON16: PolyPolyRecord<U_POINT16>(r, true); break;
    case U_EMR_POLYPOLYLINE16: PolyPolyRecord<U_POINT16>(r, false); break;
    case U_EMR_RECTANGLE: {
      QPainterPath shape;
      shape.addRect(Box(r.As<U_EMRRECTANGLE>().rclBox));
      Shape(shape);
      break;
    }
    case U_EMR_ELLIPSE: {
      QPainterPath shape;
      shape.addEllipse(Box(r.As<U_EMRELLIPSE>().rclBox));
      Shape(shape);
      break;
    }
    case U_EMR_ROUNDRECT: {
      const auto& rr = r.As<U_EMRROUNDRECT>();
      QPainterPath shape;
      shape.addRoundedRect(Box(rr.rclBox), std::abs(rr.szlCorner.cx / 2.0), std::abs(rr.szlCorner.cy / 2.0));
      Shape(shape);
      break;
    }
    case U_EMR_ARC:
    case U_EMR_ARCTO:
    case U_EMR_PIE:
    case U_EMR_CHORD: ArcRecord(r); break;
    case U_EMR_ANGLEARC: {
      const auto& a = r.As<U_EMRANGLEARC>();
      if (!Finite(a.eStartAngle) || !Finite(a.eSweepAngle)) break;
      const double radius = a.nRadius;
      const QRectF box(a.ptlCenter.x - radius, a.ptlCenter.y - radius, 2 * radius, 2 * radius);
      // On a mirrored mapping the angles turn the other way.
      const double flip = FlipsY() ? -1 : 1;
      QPainterPath probe;
      probe.arcMoveTo(box, flip * a.eStartAngle);
      QPainterPath continued(state_.position);
      continued.lineTo(probe.currentPosition());
      // The sweep is held within ten turns either way.
      continued.arcTo(box, flip * a.eStartAngle, flip * std::clamp<double>(a.eSweepAngle, -3600, 3600));
      FromPosition(continued);
      break;
    }
    case U_EMR_SETPIXELV: {
      const auto& p = r.As<U_EMRSETPIXELV>();
      // The pixel's point is mapped by hand and one image pixel filled at its floor.
      painter_.setTransform(QTransform());
      const QPointF at = Full().map(point(p.ptlPixel));
      painter_.fillRect(QRectF(std::floor(at.x()), std::floor(at.y()), 1, 1), Colour(p.crColor));
      break;
    }

    case U_EMR_BEGINPATH:
      inPath_ = true;
      // A new path drops any figures left from before.
      path_ = QPainterPath();
      break;
    // The path is kept for a later fill, stroke or clip.
    case U_EMR_ENDPATH: inPath_ = false; break;
    case U_EMR_ABORTPATH:
      inPath_ = false;
      path_ = QPainterPath();
      break;
    case U_EMR_CLOSEFIGURE:
      if (inPath_) path_.closeSubpath();
      break;
    case U_EMR_FILLPATH:
    case U_EMR_STROKEPATH:
    case U_EMR_STROKEANDFILLPATH:
      inPath_ = false;
      // Fill for FILLPATH, stroke for STROKEPATH, both for the third.
      Draw(path_, r.type != U_EMR_STROKEPATH, r.type != U_EMR_FILLPATH);
      path_ = QPainterPath();
      break;
    case U_EMR_SELECTCLIPPATH:
      inPath_ = false;
      // The path is in logical units; Full maps it to the image pixels clips are kept in.
      CombineClip(Full().map(path_), mode());
      path_ = QPainterPath();
      break;

    case U_EMR_INTERSECTCLIPRECT:
    case U_EMR_EXCLUDECLIPRECT: {
      const QPainterPath area = [&] {
        QPainterPath p;
        // Both records share this layout, so one read serves either.
        p.addRect(Box(r.As<U_EMRINTERSECTCLIPRECT>().rclClip));
        return Full().map(p);
      }();
      CombineClip(area, r.type == U_EMR_INTERSECTCLIPRECT ? U_RGN_AND : U_RGN_DIFF);
      break;
    }
    case U_EMR_EXTSELECTCLIPRGN: ClipRegion(r); break;

    case U_EMR_EXTTEXTOUTW: TextRecord(r, true); break;
    case U_EMR_EXTTEXTOUTA: TextRecord(r, false); break;
    case U_EMR_STRETCHDIBITS: StretchDibits(r); break;
    case U_EMR_SETDIBITSTODEVICE: SetDibitsToDevice(r); break;
    case U_EMR_ALPHABLEND: AlphaBlend(r); break;
    case U_EMR_BITBLT: {
      const auto& b = r.As<U_EMRBITBLT>();
      // BitBlt's source has the same size as its destination.
      Blit<U_EMRBITBLT>(r, QSizeF(b.cDest.x, b.cDest.y));
      break;
    }
    case U_EMR_STRETCHBLT: {
      const auto& b = r.As<U_EMRSTRETCHBLT>();
      Blit<U_EMRSTRETCHBLT>(r, QSizeF(b.cSrc.x, b.cSrc.y));
      break;
    }
    case U_EMR_COMMENT: {
      // EMF+ records travel in comments that begin with their signature.
      const std::size_t data = offsetof(U_EMRCOMMENT, Data);
      constexpr std::uint32_t kEmfPlus = 0x2B464D45;
      // Only the signature is looked at; the EMF+ records themselves are not drawn.
      if (r.Holds(data, 4) && r.As<U_EMRCOMMENT>().cbData >= 4 && r.Read<std::uint32_t>(data) == kEmfPlus)
        emfPlus_ = true;
      break;
    }
    default: break;  // records that change nothing on a fresh picture, or are not drawn
  }
}

}  // namespace

QImage RenderEnhancedMetafile(const QByteArray& bytes, QString* error) {
  const auto fail = [error](const std::string& why) {
    if (error) *error = QString::fromStdString(why);
    return QImage();
  };
  EmfRecordWalk walk(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  // Without a header, the walk's message is given, or that these bytes are no enhanced metafile.
  if (!walk.Header()) return fail(walk.Damage().empty() ? "it is not an enhanced metafile" : walk.Damage());
  const EmfHeader& header = *walk.Header();

  // The picture's size: its frame at 96 pixels per inch.
  const QRectF frame = Frame(header);
  const QSizeF perMm = DevicePixelsPerMillimetre(header);
  // The frame's pixels over pixels per mm give millimetres, then 96 / 25.4 gives pixels: 378 at
  // 3.78 per mm gives 100 mm, about 378 pixels.
  const double width = frame.width() / perMm.width() * 96 / 25.4, height = frame.height() / perMm.height() * 96 / 25.4;
  // The negated test also rejects NaN, and a side under one pixel.
  if (!(width >= 1 && height >= 1 && Finite(width) && Finite(height))) return fail("the enhanced metafile has no size");
  MetafileCanvas canvas = BlankMetafileCanvas(width, height);
  QImage& image = canvas.image;
  const double shrink = canvas.shrink;
  bool onlyEmfPlus = false;
  {
    // In its own scope, so the painter ends before the image is returned.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    Player player(painter, header, shrink);
    while (const std::optional<EmfRecord> record = walk.Next()) player.Play(*record);
    onlyEmfPlus = player.OnlyEmfPlus();
  }
  // A walk that stopped early means damage, and the drawing is thrown away.
  if (!walk.Ended()) return fail(walk.Damage().empty() ? "the enhanced metafile is damaged" : walk.Damage());
  // A picture with only EMF+ records would come out blank, so it is refused.
  if (onlyEmfPlus) return fail("the picture is drawn in EMF+ records only, which cannot be shown");
  return image;
}

}  // namespace velmoran
