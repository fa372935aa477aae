/*
 * Turns a diagram file into a QImage. ReadDiagramPicture checks the file, reads its bytes and
 * picks a reader by their content: the Windows-metafile player, the enhanced-metafile renderer, or
 * Qt's image readers. For Windows metafiles, RenderWindowsMetafile lowers the header's
 * largest-record field, starts libwmf's lite player with the callbacks from InstallDevice, scans
 * the records for their bounds, then plays them into a white canvas from BlankMetafileCanvas. Each
 * drawing callback finds the shared Device through api->device_data, maps device coordinates to
 * pixels and paints with one QPainter. During the scan the painter is null, so the callbacks draw
 * nothing.
 */
#include "ui/diagram/DiagramPicture.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>
#include <algorithm>
#include <cmath>

extern "C" {
#include <libwmf/api.h>
#include <libwmf/defs.h>
#include <libwmf/ipa.h>
#include <libwmf/macro.h>
}

namespace velmoran {
namespace {

// Pictures beyond these are refused before anything large is allocated.
constexpr qint64 kMaxPictureFileSize = 256LL * 1024 * 1024;

// The state of one play: the painter and the map from the player's device
// coordinates to the image's pixels.
struct Device {
  // Null during wmf_scan and set only around wmf_play; Ready uses it to tell the bounds pass from
  // the drawing pass.
  QPainter* painter = nullptr;
  QSize size;
  wmfD_Rect scanned{};  // what the drawing covers, when the frame is unknown
  // Set by the first drawing call of the play, so the box and scales are worked out once per play.
  bool mapped = false;
  // The rectangle in the player's device coordinates that is stretched over the whole image.
  wmfD_Rect box{};
  // Image pixels per device unit on each axis, derived in MapFrom.
  double sx = 1, sy = 1;

  // The picture's frame is the metafile's window, which the player maps from
  // its origin onward; it is known once the records before the first drawing
  // have set it.
  void MapFrom(const wmfDC* dc) {
    // Once mapped, later calls keep the first box, so window changes after the first drawing do
    // not move the picture.
    if (mapped) return;
    mapped = true;
    // The window's extent in device units: its size in logical units times the device size of one
    // logical unit; either may be negative.
    const double w = dc->Window.width * dc->pixel_width, h = dc->Window.height * dc->pixel_height;
    // A zero, infinite or NaN extent cannot frame the picture, so the bounds found by the scan are
    // used instead.
    if (std::fabs(w) > 0 && std::fabs(h) > 0 && std::isfinite(w) && std::isfinite(h)) {
      // The min and max keep the box ordered for a negative extent: w = -200 gives TL.x = -200 and
      // BR.x = 0.
      box.TL = {static_cast<float>(std::min(0.0, w)), static_cast<float>(std::min(0.0, h))};
      box.BR = {static_cast<float>(std::max(0.0, w)), static_cast<float>(std::max(0.0, h))};
    } else {
      box = scanned;
    }
    // The 1e-9 floor stops a zero-width box from dividing by zero; an 800-pixel image over a
    // 400-unit box gives sx = 2.
    sx = size.width() / std::max(1e-9, static_cast<double>(box.BR.x - box.TL.x));
    sy = size.height() / std::max(1e-9, static_cast<double>(box.BR.y - box.TL.y));
  }
  // Shifts by the box's corner, then scales: with TL.x = 100 and sx = 2, device x 150 lands at
  // pixel 100.
  QPointF Map(wmfD_Coord c) const { return {(c.x - box.TL.x) * sx, (c.y - box.TL.y) * sy}; }
  // normalized() so a rectangle given with swapped corners still has a positive width and height.
  QRectF Map(wmfD_Coord tl, wmfD_Coord br) const { return QRectF(Map(tl), Map(br)).normalized(); }
};

// The device of a drawing call, ready to map; nullptr while only scanning.
Device* Ready(wmfAPI* api, const wmfDC* dc) {
  auto* d = static_cast<Device*>(api->device_data);
  // In the scan pass there is no painter, so every drawing callback returns here and the player
  // only gathers bounds.
  if (!d || !d->painter) return nullptr;
  // The first drawing call of the play fixes the mapping; later calls find it already set.
  d->MapFrom(dc);
  return d;
}

QColor Colour(const wmfRGB* rgb) { return QColor(rgb->r, rgb->g, rgb->b); }

QPen PenOf(const Device& d, wmfDC* dc) {
  wmfPen* pen = WMF_DC_PEN(dc);
  const unsigned style = WMF_PEN_STYLE(pen);
  // A null pen draws no outline at all.
  if (style == PS_NULL) return Qt::NoPen;
  QPen result(Colour(WMF_PEN_COLOR(pen)));
  // A pen of width 0 or 1 is one device pixel wide whatever the mapping.
  const double width = WMF_PEN_WIDTH(pen) * d.sx;
  // The one-pixel floor also covers thin pens shrunk by a small sx, so no outline disappears.
  result.setWidthF(width < 1.0 ? 1.0 : width);
  // Any style other than the four listed draws a solid line.
  switch (style) {
    case PS_DASH: result.setStyle(Qt::DashLine); break;
    case PS_DOT: result.setStyle(Qt::DotLine); break;
    case PS_DASHDOT: result.setStyle(Qt::DashDotLine); break;
    case PS_DASHDOTDOT: result.setStyle(Qt::DashDotDotLine); break;
    default: result.setStyle(Qt::SolidLine); break;
  }
  // Caps and joins fall back to round unless the pen names one of the two others.
  switch (WMF_PEN_ENDCAP(pen)) {
    case PS_ENDCAP_SQUARE: result.setCapStyle(Qt::SquareCap); break;
    case PS_ENDCAP_FLAT: result.setCapStyle(Qt::FlatCap); break;
    default: result.setCapStyle(Qt::RoundCap); break;
  }
  switch (WMF_PEN_JOIN(pen)) {
    case PS_JOIN_BEVEL: result.setJoinStyle(Qt::BevelJoin); break;
    case PS_JOIN_MITER: result.setJoinStyle(Qt::MiterJoin); break;
    default: result.setJoinStyle(Qt::RoundJoin); break;
  }
  return result;
}

QBrush BrushOf(wmfDC* dc) {
  wmfBrush* brush = WMF_DC_BRUSH(dc);
  const QColor colour = Colour(WMF_BRUSH_COLOR(brush));
  switch (WMF_BRUSH_STYLE(brush)) {
    case BS_NULL: return Qt::NoBrush;
    case BS_HATCHED: {
      // Indexed by the metafile's hatch number, in this order.
      static constexpr Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                   Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
      const unsigned hatch = WMF_BRUSH_HATCH(brush);
      // A hatch number of 6 or more has no pattern here and paints solid in the brush colour.
      return QBrush(colour, hatch < 6 ? hatches[hatch] : Qt::SolidPattern);
    }
    case BS_DIBPATTERN:
    case BS_PATTERN: {
      const wmfBMP* bmp = WMF_BRUSH_BITMAP(brush);
      // bmp->data is the QImage that BmpRead made; when the bitmap could not be decoded the brush
      // paints its plain colour.
      if (bmp->data) return QBrush(*static_cast<const QImage*>(bmp->data));
      return QBrush(colour);
    }
    default: return QBrush(colour);
  }
}

// Winding when the DC says so, even-odd for every other value.
Qt::FillRule FillRuleOf(wmfDC* dc) { return WMF_DC_POLYFILL(dc) == WINDING ? Qt::WindingFill : Qt::OddEvenFill; }

void Prepare(Device& d, wmfDC* dc, bool fill) {
  // Each drawing callback sets pen and brush from the current DC right before it paints, since
  // records between calls can select other objects.
  d.painter->setPen(PenOf(d, dc));
  // Open figures get no brush, so lines and arcs are never filled.
  d.painter->setBrush(fill ? BrushOf(dc) : QBrush(Qt::NoBrush));
}

// These empty callbacks fill the table's slots for operations this device does not perform.
void DeviceNothing(wmfAPI*) {}
void FloodNothing(wmfAPI*, wmfFlood_t*) {}
void UserDataNothing(wmfAPI*, wmfUserData_t*) {}

void DrawPixel(wmfAPI* api, wmfDrawPixel_t* p) {
  Device* device = Ready(api, p->dc);
  if (!device) return;
  Device& d = *device;
  const QPointF at = d.Map(p->pt);
  // At least one pixel on each side, so a point smaller than a pixel after mapping still shows.
  d.painter->fillRect(QRectF(at, QSizeF(std::max(1.0, p->pixel_width * d.sx), std::max(1.0, p->pixel_height * d.sy))),
                      Colour(&p->color));
}

// Arcs run counter-clockwise from the start to the end point, both given
// relative to the centre of the bounding box.
enum class ArcKind { Arc, Pie, Chord };
void DrawArcOf(wmfAPI* api, wmfDrawArc_t* a, ArcKind kind) {
  Device* device = Ready(api, a->dc);
  if (!device) return;
  Device& d = *device;
  const QRectF box = d.Map(a->TL, a->BR);
  // Degrees counter-clockwise from three o'clock; y is negated because device y grows downward. A
  // start of (10, 0) gives 0, one of (0, -10) gives 90.
  const double start = std::atan2(-a->start.y * d.sy, a->start.x * d.sx) * 180.0 / M_PI;
  const double end = std::atan2(-a->end.y * d.sy, a->end.x * d.sx) * 180.0 / M_PI;
  double span = end - start;
  while (span <= 0) span += 360.0;
  // QPainter takes sixteenths of a degree: 90 degrees becomes 1440.
  const int qtStart = qRound(start * 16), qtSpan = qRound(span * 16);
  // Only the plain arc is left unfilled; pie and chord use the brush.
  Prepare(d, a->dc, kind != ArcKind::Arc);
  switch (kind) {
    case ArcKind::Arc: d.painter->drawArc(box, qtStart, qtSpan); break;
    case ArcKind::Pie: d.painter->drawPie(box, qtStart, qtSpan); break;
    case ArcKind::Chord: d.painter->drawChord(box, qtStart, qtSpan); break;
  }
}
void DrawArc(wmfAPI* api, wmfDrawArc_t* a) { DrawArcOf(api, a, ArcKind::Arc); }
void DrawPie(wmfAPI* api, wmfDrawArc_t* a) { DrawArcOf(api, a, ArcKind::Pie); }
void DrawChord(wmfAPI* api, wmfDrawArc_t* a) { DrawArcOf(api, a, ArcKind::Chord); }

void DrawEllipse(wmfAPI* api, wmfDrawArc_t* a) {
  Device* device = Ready(api, a->dc);
  if (!device) return;
  Device& d = *device;
  Prepare(d, a->dc, true);
  d.painter->drawEllipse(d.Map(a->TL, a->BR));
}

void DrawLine(wmfAPI* api, wmfDrawLine_t* l) {
  Device* device = Ready(api, l->dc);
  if (!device) return;
  Device& d = *device;
  Prepare(d, l->dc, false);
  d.painter->drawLine(d.Map(l->from), d.Map(l->to));
}

QPolygonF PolygonOf(const Device& d, const wmfD_Coord* points, unsigned count) {
  QPolygonF polygon;
  polygon.reserve(static_cast<qsizetype>(count));
  // Every point goes through the same mapping as the other shapes.
  for (unsigned i = 0; i < count; ++i) polygon << d.Map(points[i]);
  return polygon;
}

void PolyLine(wmfAPI* api, wmfPolyLine_t* p) {
  Device* device = Ready(api, p->dc);
  // Fewer than two points make no line, so the record is passed over.
  if (!device || p->count < 2) return;
  Device& d = *device;
  Prepare(d, p->dc, false);
  d.painter->drawPolyline(PolygonOf(d, p->pt, p->count));
}

void DrawPolygon(wmfAPI* api, wmfPolyLine_t* p) {
  Device* device = Ready(api, p->dc);
  // Polygons of fewer than two points are skipped like polylines.
  if (!device || p->count < 2) return;
  Device& d = *device;
  Prepare(d, p->dc, true);
  d.painter->drawPolygon(PolygonOf(d, p->pt, p->count), FillRuleOf(p->dc));
}

void DrawPolyPolygon(wmfAPI* api, wmfPolyPoly_t* p) {
  Device* device = Ready(api, p->dc);
  if (!device) return;
  Device& d = *device;
  QPainterPath path;
  path.setFillRule(FillRuleOf(p->dc));
  for (unsigned i = 0; i < p->npoly; ++i) {
    // Null or too-short polygons are passed over; the others still draw.
    if (!p->pt[i] || p->count[i] < 2) continue;
    path.addPolygon(PolygonOf(d, p->pt[i], p->count[i]));
    // All polygons go into one closed-subpath path, so the fill rule can leave holes where they
    // overlap.
    path.closeSubpath();
  }
  Prepare(d, p->dc, true);
  d.painter->drawPath(path);
}

void DrawRectangle(wmfAPI* api, wmfDrawRectangle_t* r) {
  Device* device = Ready(api, r->dc);
  if (!device) return;
  Device& d = *device;
  Prepare(d, r->dc, true);
  const QRectF box = d.Map(r->TL, r->BR);
  // A corner size gives rounded corners with radii of half the corner ellipse in pixels: width 20
  // with sx = 2 gives a radius of 20.
  if (r->width > 0 || r->height > 0) {
    d.painter->drawRoundedRect(box, r->width * d.sx / 2, r->height * d.sy / 2);
  } else {
    d.painter->drawRect(box);
  }
}

// Pattern fills of a rectangle (PatBlt): black, white, or the current brush.
void RopDraw(wmfAPI* api, wmfROP_Draw_t* r) {
  Device* device = Ready(api, r->dc);
  if (!device) return;
  Device& d = *device;
  const QRectF box = d.Map(r->TL, r->BR);
  // Only the three listed raster operations are told apart; any other code fills the box with the
  // current brush.
  switch (r->ROP) {
    case 0x00000042: d.painter->fillRect(box, Qt::black); break;
    case 0x00FF0062: d.painter->fillRect(box, Qt::white); break;
    case 0x00550009: break;  // inverting the destination has no meaning on a fresh picture
    default: d.painter->fillRect(box, BrushOf(r->dc)); break;
  }
}

// A device-independent bitmap as the player hands it over: a BMP file
// without its 14-byte file header, which is put back for Qt's reader.
void BmpRead(wmfAPI*, wmfBMP_Read_t* r) {
  // Cleared first so that, on every early return, BmpDraw and BmpFree find no image.
  r->bmp.data = nullptr;
  // 40 bytes is the least accepted, enough for the fields read below.
  if (!r->buffer || r->length < 40) return;
  const auto* b = r->buffer;
  const quint32 headerSize = qFromLittleEndian<quint32>(b);
  // The header's own size must lie between 12 and the buffer's length, or the bitmap is not
  // decoded.
  if (headerSize < 12 || headerSize > static_cast<quint32>(r->length)) return;
  quint32 colours = 0;
  quint32 masks = 0;
  if (headerSize >= 40) {
    const quint16 bits = qFromLittleEndian<quint16>(b + 14);
    const quint32 compression = qFromLittleEndian<quint32>(b + 16);
    colours = qFromLittleEndian<quint32>(b + 32);
    // A colour count of 0 with 8 or fewer bits means a full table: 8 bits gives 256 entries.
    if (colours == 0 && bits <= 8) colours = 1u << bits;
    // With a 40-byte header and compression 3, three 4-byte masks (12 bytes) lie between header
    // and colours.
    if (headerSize == 40 && compression == 3) masks = 12;
    // A table claimed larger than 256 entries refuses the bitmap.
    if (colours > 256) return;
  } else {
    const quint16 bits = qFromLittleEndian<quint16>(b + 10);
    // 4 bits gives 16 * 3 / 4 = 12, and the later colours * 4 makes 48 bytes, the size of 16
    // three-byte entries.
    if (bits <= 8) colours = (1u << bits) * 3 / 4;  // three-byte entries in the old header
  }
  // Where the pixels start in the rebuilt file: a 40-byte header with 256 colours gives 14 + 40 +
  // 1024 = 1078.
  const quint32 offset = 14 + headerSize + masks + colours * 4;
  QByteArray file(14, '\0');
  file[0] = 'B';
  file[1] = 'M';
  // The file size field counts the 14 added bytes plus everything the player handed over.
  qToLittleEndian<quint32>(static_cast<quint32>(14 + r->length), file.data() + 2);
  qToLittleEndian<quint32>(offset, file.data() + 10);
  file.append(reinterpret_cast<const char*>(b), static_cast<qsizetype>(r->length));
  QImage image;
  // A bitmap Qt cannot decode keeps data null, and BmpDraw then draws nothing for it.
  if (!image.loadFromData(file, "BMP")) return;
  r->bmp.width = static_cast<U16>(image.width());
  r->bmp.height = static_cast<U16>(image.height());
  // The image lives on the heap, held by the player's bitmap record until BmpFree.
  r->bmp.data = new QImage(std::move(image));
}

void BmpFree(wmfAPI*, wmfBMP* bmp) {
  delete static_cast<QImage*>(bmp->data);
  // Reset after the delete, so a second free deletes nothing.
  bmp->data = nullptr;
}

void BmpDraw(wmfAPI* api, wmfBMP_Draw_t* b) {
  Device* device = Ready(api, b->dc);
  if (!device || !b->bmp.data) return;
  Device& d = *device;
  const auto& image = *static_cast<const QImage*>(b->bmp.data);
  // The crop picks the part of the bitmap to draw, in the bitmap's own pixels.
  const QRectF source(b->crop.x, b->crop.y, b->crop.w, b->crop.h);
  const QPointF at = d.Map(b->pt);
  // The target is the crop's size times the device size of one bitmap pixel, then scaled into
  // image pixels.
  const QRectF target(at, QSizeF(b->crop.w * b->pixel_width * d.sx, b->crop.h * b->pixel_height * d.sy));
  d.painter->drawImage(target, image, source);
}

QFont FontOf(const wmfFont* font, double pixelSize) {
  // The face name is read as Latin-1, with Arial when the font has none.
  QFont qfont(QString::fromLatin1(font->lfFaceName ? font->lfFaceName : "Arial"));
  qfont.setPixelSize(std::max(1, qRound(pixelSize)));
  // Weights of 600 and above draw bold; there is no finer step.
  qfont.setWeight(font->lfWeight >= 600 ? QFont::Bold : QFont::Normal);
  qfont.setItalic(font->lfItalic != 0);
  qfont.setUnderline(font->lfUnderline != 0);
  qfont.setStrikeOut(font->lfStrikeOut != 0);
  return qfont;
}

void DrawText(wmfAPI* api, wmfDrawText_t* t) {
  Device* device = Ready(api, t->dc);
  if (!device || !t->str) return;
  Device& d = *device;
  // The string is read as Latin-1, so bytes above 127 take that character set.
  const QString text = QString::fromLatin1(t->str);
  // The font height is scaled by the vertical factor only.
  const QFont font = FontOf(WMF_DC_FONT(t->dc), t->font_height * d.sy);
  const QPointF at = d.Map(t->pt);
  d.painter->save();
  d.painter->translate(at);
  // The font's angle, in radians counter-clockwise, turns into the negative degrees
  // QPainter::rotate takes on a y-down image: 0.5 rad gives about -28.6.
  d.painter->rotate(-WMF_TEXT_ANGLE(WMF_DC_FONT(t->dc)) * 180.0 / M_PI);
  d.painter->setFont(font);
  // In opaque mode a background box runs from the ascent above the base line for one line height,
  // as wide as the text.
  if (WMF_DC_OPAQUE(t->dc)) {
    const QFontMetricsF metrics(font);
    d.painter->fillRect(QRectF(0, -metrics.ascent(), metrics.horizontalAdvance(text), metrics.height()),
                        Colour(WMF_DC_BACKGROUND(t->dc)));
  }
  d.painter->setPen(Colour(WMF_DC_TEXTCOLOR(t->dc)));
  d.painter->drawText(QPointF(0, 0), text);  // the player places the base line
  d.painter->restore();
}

// Maps the i-th of the record's rectangles to image pixels.
QRectF UnitedRects(const Device& d, const wmfPolyRectangle_t* r, unsigned i) { return d.Map(r->TL[i], r->BR[i]); }

void RegionFrame(wmfAPI* api, wmfPolyRectangle_t* r) {
  Device* device = Ready(api, r->dc);
  if (!device) return;
  Device& d = *device;
  const QBrush brush = BrushOf(r->dc);
  // Frame thickness in pixels, at least one on each axis.
  const double w = std::max(1.0, r->width * d.sx), h = std::max(1.0, r->height * d.sy);
  for (unsigned i = 0; i < r->count; ++i) {
    const QRectF box = UnitedRects(d, r, i);
    // Four bars inside each rectangle: top and bottom of height h, then left and right of width w.
    d.painter->fillRect(QRectF(box.left(), box.top(), box.width(), h), brush);
    d.painter->fillRect(QRectF(box.left(), box.bottom() - h, box.width(), h), brush);
    d.painter->fillRect(QRectF(box.left(), box.top(), w, box.height()), brush);
    d.painter->fillRect(QRectF(box.right() - w, box.top(), w, box.height()), brush);
  }
}

void RegionPaint(wmfAPI* api, wmfPolyRectangle_t* r) {
  Device* device = Ready(api, r->dc);
  if (!device) return;
  Device& d = *device;
  const QBrush brush = BrushOf(r->dc);
  for (unsigned i = 0; i < r->count; ++i) d.painter->fillRect(UnitedRects(d, r, i), brush);
}

void RegionClip(wmfAPI* api, wmfPolyRectangle_t* r) {
  Device* device = Ready(api, r->dc);
  if (!device) return;
  Device& d = *device;
  // An empty list of rectangles removes the clip.
  if (r->count == 0) {
    d.painter->setClipping(false);
    return;
  }
  QPainterPath clip;
  // The clip is the union of the mapped rectangles.
  for (unsigned i = 0; i < r->count; ++i) clip.addRect(UnitedRects(d, r, i));
  d.painter->setClipPath(clip);
}

// The player measures strings to place aligned text: widths in points of a
// one-point font.
float StringWidth(wmfAPI*, wmfFont* font, char* text) {
  if (!text) return 0;
  // Measured at 100 pixels and divided by 100 to get the width for a unit size: 550 pixels at 100
  // gives 5.5.
  const QFontMetricsF metrics(FontOf(font, 100));
  return static_cast<float>(metrics.horizontalAdvance(QString::fromLatin1(text)) / 100.0);
}
// Fonts need no mapping here; FontOf picks the face when the text is drawn.
void MapFont(wmfAPI*, wmfFont*) {}

void InstallDevice(wmfAPI* api) {
  // Built once on the first call and shared by every play; the player keeps a pointer to it, which
  // a static outlives.
  static wmfFunctionReference functions = [] {
    wmfFunctionReference f{};
    f.device_open = DeviceNothing;
    f.device_close = DeviceNothing;
    f.device_begin = DeviceNothing;
    f.device_end = DeviceNothing;
    f.flood_interior = FloodNothing;
    f.flood_exterior = FloodNothing;
    f.draw_pixel = DrawPixel;
    f.draw_pie = DrawPie;
    f.draw_chord = DrawChord;
    f.draw_arc = DrawArc;
    f.draw_ellipse = DrawEllipse;
    f.draw_line = DrawLine;
    f.poly_line = PolyLine;
    f.draw_polygon = DrawPolygon;
    f.draw_polypolygon = DrawPolyPolygon;
    f.draw_rectangle = DrawRectangle;
    f.rop_draw = RopDraw;
    f.bmp_draw = BmpDraw;
    f.bmp_read = BmpRead;
    f.bmp_free = BmpFree;
    f.draw_text = DrawText;
    f.udata_init = UserDataNothing;
    f.udata_copy = UserDataNothing;
    f.udata_set = UserDataNothing;
    f.udata_free = UserDataNothing;
    f.region_frame = RegionFrame;
    f.region_paint = RegionPaint;
    f.region_clip = RegionClip;
    return f;
  }();
  api->function_reference = &functions;
}

// The player's handle, freed on every way out.
struct Player {
  // Null until wmf_lite_create succeeds, so the destructor only destroys a handle that exists.
  wmfAPI* api = nullptr;
  // api->font_data points here, so it lives as long as the player.
  wmfFontData fonts{};
  // api->device_data points here; the callbacks reach it through Ready.
  Device device;
  ~Player() {
    if (api) wmf_lite_destroy(api);
  }
};

bool LooksLikeWindowsMetafile(const QByteArray& bytes) {
  // 18 bytes is the length of the standard header read below.
  if (bytes.size() < 18) return false;
  const auto* b = reinterpret_cast<const uchar*>(bytes.constData());
  // The value the code takes as the placeable header's key counts as a Windows metafile without
  // further checks.
  if (qFromLittleEndian<quint32>(b) == 0x9AC6CDD7u) return true;  // placeable header
  const quint16 type = qFromLittleEndian<quint16>(b);
  const quint16 headerWords = qFromLittleEndian<quint16>(b + 2);
  // A standard header has type 1 or 2 and a header size of 9 words (18 bytes).
  return (type == 1 || type == 2) && headerWords == 9;
}

bool LooksLikeEnhancedMetafile(const QByteArray& bytes) {
  // 44 bytes reach the field at offset 40; the first record's type must be 1.
  if (bytes.size() < 44) return false;
  const auto* b = reinterpret_cast<const uchar*>(bytes.constData());
  return qFromLittleEndian<quint32>(b) == 1 && qFromLittleEndian<quint32>(b + 40) == 0x464D4520u;  // " EMF"
}

}  // namespace

QImage RenderWindowsMetafile(const QByteArray& bytes, QString* error) {
  // Sets the message when a place for it was given and returns the null image that marks failure.
  const auto fail = [error](const char* why) {
    if (error) *error = QString::fromLatin1(why);
    return QImage();
  };
  // Bytes that fail the check are refused before the player starts.
  if (!LooksLikeWindowsMetafile(bytes)) return fail("it is not a Windows metafile");
  // The player reads from this copy, which stays alive until it is destroyed.
  QByteArray data = bytes;
  // The player allocates the header's largest record size up front: a few
  // damaged bytes there asked for gigabytes. No record is longer than the file.
  {
    // A placeable header adds 22 bytes in front of the standard header.
    const qsizetype start =
        qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(data.constData())) == 0x9AC6CDD7u ? 22 : 0;
    if (data.size() < start + 18) return fail("the metafile is damaged");
    // The standard header's largest-record field, counted in 16-bit words, sits 12 bytes in.
    auto* maxRecord = reinterpret_cast<uchar*>(data.data()) + start + 12;
    // The most words the rest of the file can hold: a 1000-byte file without a placeable header
    // gives 500; capped to the signed 32-bit range.
    const quint32 words = static_cast<quint32>(std::min<qsizetype>((data.size() - start) / 2, 0x7FFFFFFF));
    // The field is only lowered, never raised, so a sound header passes unchanged.
    if (qFromLittleEndian<quint32>(maxRecord) > words) qToLittleEndian<quint32>(words, maxRecord);
  }
  // Declared after data and before any later early return, so the player is destroyed first and
  // its destructor runs on every path.
  Player player;
  wmfAPI_Options options{};
  options.function = InstallDevice;
  // The function option makes the player call InstallDevice; the other flags pass over non-fatal
  // errors and silence its messages.
  const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
  if (wmf_lite_create(&player.api, flags, &options) != wmf_E_None) {
    // Reset so the destructor does not destroy a handle that was never made.
    player.api = nullptr;
    return fail("the metafile player could not start");
  }
  player.fonts.map = MapFont;
  player.fonts.stringwidth = StringWidth;
  player.api->font_data = &player.fonts;
  player.api->device_data = &player.device;
  // The player reads from data, which outlives it because it is declared earlier.
  if (wmf_mem_open(player.api, reinterpret_cast<unsigned char*>(data.data()), data.size()) != wmf_E_None) {
    return fail("the metafile cannot be opened");
  }
  wmfD_Rect box{};
  // The bounds pass: the painter is still null, so callbacks only let the player collect the
  // drawing's extent into box.
  if (wmf_scan(player.api, 0, &box) != wmf_E_None) return fail("the metafile is damaged");
  unsigned int width = 0, height = 0;
  // The picture's size in pixels at 96 dots per inch; a zero side means there is nothing to size
  // an image by.
  if (wmf_display_size(player.api, &width, &height, 96, 96) != wmf_E_None || width == 0 || height == 0) {
    return fail("the metafile has no size");
  }
  const double boxWidth = box.BR.x - box.TL.x, boxHeight = box.BR.y - box.TL.y;
  // The negated comparisons also reject NaN bounds.
  if (!(boxWidth > 0) || !(boxHeight > 0)) return fail("the metafile draws nothing");
  // The canvas may be smaller than width by height; Device maps into whatever size it has.
  MetafileCanvas canvas = BlankMetafileCanvas(width, height);
  QImage& image = canvas.image;
  const QSize size = image.size();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  player.device.painter = &painter;
  player.device.size = size;
  // MapFrom falls back to these bounds when the window gives no usable frame.
  player.device.scanned = box;
  // The drawing pass, where Ready now finds a painter.
  const wmf_error_t played = wmf_play(player.api, 0, &box);
  // The painter is ended before the image is handed back, and the pointer cleared so Device holds
  // none once the play is over.
  painter.end();
  player.device.painter = nullptr;
  // A failed play throws away whatever was drawn.
  if (played != wmf_E_None) return fail("the metafile is damaged");
  return image;
}

MetafileCanvas BlankMetafileCanvas(double width, double height) {
  MetafileCanvas canvas;
  // Only shrinks: 16000 by 4000 gives 8000 / 16000 = 0.5 and an 8000 by 2000 image; smaller
  // pictures keep 1.
  canvas.shrink = std::min(1.0, static_cast<double>(kMaxMetafileSide) / std::max(width, height));
  // Each side is at least one pixel, even for a tiny or thin picture.
  const QSize size(std::max(1, qRound(width * canvas.shrink)), std::max(1, qRound(height * canvas.shrink)));
  canvas.image = QImage(size, QImage::Format_ARGB32_Premultiplied);
  // White, so parts the metafile never paints stay white.
  canvas.image.fill(Qt::white);
  return canvas;
}

#ifndef VELMORAN_HAVE_LIBUEMF
// Built without the library that parses them.
QImage RenderEnhancedMetafile(const QByteArray&, QString* error) {
  if (error) *error = QStringLiteral("enhanced metafiles cannot be shown; save the diagram as a Windows metafile");
  return QImage();
}
#endif

DiagramPicture ReadDiagramPicture(const QString& path) {
  DiagramPicture picture;
  const QFileInfo info(path);
  // isFile is false for a directory as well as for a path that does not exist.
  if (!info.isFile()) {
    picture.error = QStringLiteral("the file was not found");
    return picture;
  }
  // Checked on the file's size before any byte is read.
  if (info.size() > kMaxPictureFileSize) {
    picture.error = QStringLiteral("the file is too large for a picture");
    return picture;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    picture.error = file.errorString();
    return picture;
  }
  const QByteArray bytes = file.readAll();
  // The reader is chosen by the bytes, whatever the extension; Windows metafiles are checked
  // first.
  if (LooksLikeWindowsMetafile(bytes)) {
    picture.image = RenderWindowsMetafile(bytes, &picture.error);
    return picture;
  }
  if (LooksLikeEnhancedMetafile(bytes)) {
    picture.image = RenderEnhancedMetafile(bytes, &picture.error);
    return picture;
  }
  // Any other bytes go to Qt's readers, which pick the format from the content.
  QBuffer buffer;
  buffer.setData(bytes);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  // On failure the image stays null, which ok() reports, with the reader's message as the error.
  if (!reader.read(&picture.image)) picture.error = reader.errorString();
  return picture;
}

}  // namespace velmoran
