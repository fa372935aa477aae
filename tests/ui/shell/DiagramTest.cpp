#include <QDir>
#include <QFile>
#include <QImage>
#include <QScrollArea>
#include <QtEndian>
#include <QtTest>
#include <functional>
#include <string_view>
#include <vector>

#include "ShellFixture.h"
#ifdef VELMORAN_HAVE_LIBUEMF
extern "C" {
#include <uemf.h>
}
#endif
#include "ui/diagram/DiagramPicture.h"
#include "ui/shell/DiagramForm.h"

using namespace velmoran;
using velmoran::testing::Shell;

namespace {

// SHAPES.WMF, 200 x 100 units at 96 per inch, written with libuemf's writer:
// a rectangle (120,20)-(180,80) filled blue with a black outline, a red
// line 3 units wide from (10,50) to (100,50), and "Pump" in green at (10,70).
QString Fixture(const char* name) { return QStringLiteral(VELMORAN_FIXTURES "/diagram/") + QLatin1String(name); }

QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kGreen = qRgb(0, 255, 0);

#ifdef VELMORAN_HAVE_LIBUEMF
// Writes an enhanced metafile with libuemf's writer: a reference device of
// 96 pixels per inch, a frame of the given size in pixels, the records the
// caller adds, and the end record.
const U_RECTL kNoBounds{0, 0, -1, -1};

class EmfWriter {
 public:
  EmfWriter(QString path, int width, int height) : path_(std::move(path)) {
    emf_start(path_.toLocal8Bit().constData(), 1 << 16, 1 << 14, &track_);
    emf_htable_create(64, 64, &handles_);
    const U_RECTL bounds = rectl_set(pointl_set(0, 0), pointl_set(width - 1, height - 1));
    // 96 pixels per inch: a pixel is 2540/96 hundredths of a millimetre.
    const U_RECTL frame =
        rectl_set(pointl_set(0, 0), pointl_set(qRound(width * 2540.0 / 96), qRound(height * 2540.0 / 96)));
    Add(U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr, sizel_set(960, 960), sizel_set(254, 254), 0));
  }
  ~EmfWriter() {
    emf_htable_free(&handles_);
    emf_free(&track_);
  }
  void Add(char* record) {
    QVERIFY(record && emf_append(reinterpret_cast<U_ENHMETARECORD*>(record), track_, U_REC_FREE) == 0);
  }
  void Select(std::uint32_t object) { Add(selectobject_set(object, handles_)); }
  std::uint32_t Pen(std::uint32_t style, int width, U_COLORREF colour) {
    std::uint32_t handle = 0;
    Add(createpen_set(&handle, handles_, logpen_set(style, point_set(width, width), colour)));
    return handle;
  }
  std::uint32_t Brush(U_COLORREF colour) {
    std::uint32_t handle = 0;
    Add(createbrushindirect_set(&handle, handles_, logbrush_set(U_BS_SOLID, colour, 0)));
    return handle;
  }
  void Mapping(std::uint32_t mode, U_SIZEL window, U_SIZEL viewport) {
    Add(U_EMRSETMAPMODE_set(mode));
    Add(U_EMRSETWINDOWEXTEX_set(window));
    Add(U_EMRSETVIEWPORTEXTEX_set(viewport));
  }
  void Rectangle(int left, int top, int right, int bottom) {
    Add(U_EMRRECTANGLE_set(rectl_set(pointl_set(left, top), pointl_set(right, bottom))));
  }
  // "text" at (x, y), hanging from its top, in a font `height` units high.
  void Text(int x, int y, const char* text, int height, U_COLORREF colour) {
    uint16_t* face = U_Utf8ToUtf16le("Liberation Sans", 0, nullptr);
    const U_LOGFONT font = logfont_set(-height, 0, 0, 0, U_FW_NORMAL, 0, 0, 0, U_ANSI_CHARSET, U_OUT_DEFAULT_PRECIS,
                                       U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY, U_DEFAULT_PITCH | U_FF_DONTCARE, face);
    free(face);
    std::uint32_t handle = 0;
    Add(extcreatefontindirectw_set(&handle, handles_, reinterpret_cast<const char*>(&font), nullptr));
    Select(handle);
    Add(U_EMRSETTEXTCOLOR_set(colour));
    Add(U_EMRSETBKMODE_set(U_TRANSPARENT));
    Add(U_EMRSETTEXTALIGN_set(U_TA_TOP | U_TA_LEFT));
    size_t length = 0;
    uint16_t* wide = U_Utf8ToUtf16le(text, 0, &length);
    uint32_t* advances = dx_set(-height, U_FW_NORMAL, static_cast<uint32_t>(length));
    char* emrtext =
        emrtext_set(pointl_set(x, y), static_cast<U_NUM_STR>(length), 2, wide, U_ETO_NONE, kNoBounds, advances);
    Add(U_EMREXTTEXTOUTW_set(kNoBounds, U_GM_COMPATIBLE, 1.0f, 1.0f, reinterpret_cast<PU_EMRTEXT>(emrtext)));
    free(emrtext);
    free(advances);
    free(wide);
  }
  // A 2 x 2 bitmap, red and green over blue and white, stretched onto a square.
  void Bitmap(int x, int y, int side) {
    const unsigned char rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    char* pixels = nullptr;
    uint32_t size = 0;
    PU_RGBQUAD table = nullptr;
    int colours = 0;
    QVERIFY(RGBA_to_DIB(&pixels, &size, &table, &colours, reinterpret_cast<const char*>(rgba), 2, 2, 8, U_BCBM_COLOR32,
                        U_CT_NO, U_ROW_ORDER_INVERT) == 0);
    const U_BITMAPINFOHEADER header = bitmapinfoheader_set(2, 2, 1, U_BCBM_COLOR32, U_BI_RGB, size, 2835, 2835, 0, 0);
    PU_BITMAPINFO info = bitmapinfo_set(header, nullptr);
    Add(U_EMRSTRETCHDIBITS_set(kNoBounds, pointl_set(x, y), pointl_set(side, side), pointl_set(0, 0), pointl_set(2, 2),
                               U_DIB_RGB_COLORS, U_SRCCOPY, info, size, pixels));
    free(info);
    free(pixels);
  }
  bool Finish() {
    Add(U_EMREOF_set(0, nullptr, track_));
    return emf_finish(track_, handles_) == 0;
  }

 private:
  QString path_;
  EMFTRACK* track_ = nullptr;
  EMFHANDLES* handles_ = nullptr;
};

// SHAPES.EMF, 300 x 100 pixels drawn in logical units ten times smaller:
// a red line 3 pixels wide from (10,50) to (100,50); a rectangle
// (120,20)-(180,80) filled blue with a black outline; a green triangle
// without outline at (200,80) (280,80) (240,20) drawn between SaveDC and
// RestoreDC, after which a line from (200,90) to (280,90) is red again;
// "Pump" in green hanging from (10,70); the 2 x 2 bitmap on (105,5)-(115,15).
void WriteShapes(const QString& path) {
  EmfWriter emf(path, 300, 100);
  emf.Mapping(U_MM_ANISOTROPIC, sizel_set(3000, 1000), sizel_set(300, 100));
  emf.Select(emf.Pen(U_PS_SOLID, 30, colorref3_set(255, 0, 0)));
  emf.Add(U_EMRMOVETOEX_set(pointl_set(100, 500)));
  emf.Add(U_EMRLINETO_set(pointl_set(1000, 500)));
  emf.Select(emf.Brush(colorref3_set(0, 0, 255)));
  emf.Add(U_EMRSAVEDC_set());
  emf.Select(U_BLACK_PEN);
  emf.Rectangle(1200, 200, 1800, 800);
  emf.Select(U_NULL_PEN);
  emf.Select(emf.Brush(colorref3_set(0, 255, 0)));
  const U_POINT16 triangle[] = {point16_set(2000, 800), point16_set(2800, 800), point16_set(2400, 200)};
  emf.Add(U_EMRPOLYGON16_set(kNoBounds, 3, triangle));
  emf.Add(U_EMRRESTOREDC_set(-1));
  emf.Add(U_EMRMOVETOEX_set(pointl_set(2000, 900)));
  emf.Add(U_EMRLINETO_set(pointl_set(2800, 900)));
  emf.Text(100, 700, "Pump", 200, colorref3_set(0, 255, 0));
  emf.Bitmap(1050, 50, 100);
  QVERIFY(emf.Finish());
}
#endif

// The shapes both metafile fixtures start with: a red line from x 10 to
// 100 at y 50 (white from lineEndWhite on) and a blue rectangle outlined in black.
void CheckLineAndRectangle(const QImage& image, int lineEndWhite) {
  // The line: red along its length and across its width, white beside it.
  for (int x = 15; x <= 95; x += 10) QCOMPARE(image.pixel(x, 50), kRed);
  QCOMPARE(image.pixel(55, 49), kRed);
  QCOMPARE(image.pixel(55, 51), kRed);
  QCOMPARE(image.pixel(55, 45), kWhite);
  QCOMPARE(image.pixel(lineEndWhite, 50), kWhite);
  // The rectangle: filled inside, outlined, nothing outside.
  for (int y = 25; y <= 75; y += 10) QCOMPARE(image.pixel(150, y), kBlue);
  QCOMPARE(image.pixel(120, 50), kBlack);
  QCOMPARE(image.pixel(150, 20), kBlack);
  QCOMPARE(image.pixel(150, 10), kWhite);
  QCOMPARE(image.pixel(190, 50), kWhite);
}

// Green text pixels in a band of rows, left of x 60.
int GreenTextPixels(const QImage& image, int top, int bottom) {
  int green = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = 8; x < 60; ++x) green += qGreen(image.pixel(x, y)) > 60 && qRed(image.pixel(x, y)) < 60 ? 1 : 0;
  return green;
}

}  // namespace

class DiagramTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void aWindowsMetafileIsDrawn() {
    QString error;
    const QImage image = RenderWindowsMetafile(Bytes(Fixture("SHAPES.WMF")), &error);
    QVERIFY2(!image.isNull(), qPrintable(error));
    QCOMPARE(image.size(), QSize(200, 100));
    CheckLineAndRectangle(image, 105);
    if (QTest::currentTestFailed()) return;
    // The text hangs below its point (top alignment): green there, none above.
    QVERIFY(GreenTextPixels(image, 70, 95) > 10);
    QCOMPARE(GreenTextPixels(image, 55, 69), 0);
  }

#ifdef VELMORAN_HAVE_LIBUEMF
  void anEnhancedMetafileIsDrawn() {
    QTemporaryDir dir;
    const QString path = dir.filePath("SHAPES.EMF");
    WriteShapes(path);
    const DiagramPicture picture = ReadDiagramPicture(path);
    QVERIFY2(picture.ok(), qPrintable(picture.error));
    const QImage& image = picture.image;
    QCOMPARE(image.size(), QSize(300, 100));
    CheckLineAndRectangle(image, 103);
    if (QTest::currentTestFailed()) return;
    // The triangle: filled without an outline, white beyond its slopes.
    QCOMPARE(image.pixel(240, 75), kGreen);
    QCOMPARE(image.pixel(240, 30), kGreen);
    QCOMPARE(image.pixel(201, 79), kGreen);
    QCOMPARE(image.pixel(215, 30), kWhite);
    QCOMPARE(image.pixel(265, 30), kWhite);
    // Restoring the saved state brought the red pen back.
    QCOMPARE(image.pixel(240, 90), kRed);
    // The bitmap: its top row red and green, its bottom row blue and white.
    QCOMPARE(image.pixel(107, 7), kRed);
    QCOMPARE(image.pixel(113, 7), kGreen);
    QCOMPARE(image.pixel(107, 13), kBlue);
    QCOMPARE(image.pixel(113, 13), kWhite);
    // The text hangs below its point: green there, none above.
    QVERIFY(GreenTextPixels(image, 70, 95) > 10);
    QCOMPARE(GreenTextPixels(image, 55, 69), 0);
  }

  // One square, (20,20)-(60,60) on a 100 x 100 picture, reached through each
  // way of mapping logical units onto the picture.
  void everyMappingPlacesTheSameSquare() {
    struct Case {
      const char* name;
      std::function<void(EmfWriter&)> map;
      U_RECTL square;
    };
    const double perPixel = 25.4 / 96 * 100;  // hundredths of a millimetre
    const int a = qRound(20 * perPixel), b = qRound(60 * perPixel);
    const std::vector<Case> cases = {
        {"device units",
         [](EmfWriter&){},
         { 20,
           20,
           60,
           60 }},
        {"anisotropic",
         [](EmfWriter& e) { e.Mapping(U_MM_ANISOTROPIC, sizel_set(1000, 500), sizel_set(100, 100)); },
         { 200,
           100,
           600,
           300 }},
        {"window origin",
         [](EmfWriter& e) {
           e.Mapping(U_MM_ANISOTROPIC, sizel_set(1000, 1000), sizel_set(100, 100));
           e.Add(U_EMRSETWINDOWORGEX_set(pointl_set(100, -100)));
         },
         { 300,
           100,
           700,
           500 }},
        {"viewport origin",
         [](EmfWriter& e) { e.Add(U_EMRSETVIEWPORTORGEX_set(pointl_set(10, 10))); },
         { 10,
           10,
           50,
           50 }},
        {"isotropic keeps the shape",
         [](EmfWriter& e) { e.Mapping(U_MM_ISOTROPIC, sizel_set(1000, 2000), sizel_set(100, 100)); },
         { 400,
           400,
           1200,
           1200 }},
        {"hundredths of a millimetre, upward",
         [](EmfWriter& e) { e.Add(U_EMRSETMAPMODE_set(U_MM_HIMETRIC)); },
         { a,
           -a,
           b,
           -b }},
        {"world transform",
         [](EmfWriter& e) { e.Add(U_EMRSETWORLDTRANSFORM_set(xform_set(2, 0, 0, 2, 10, 10))); },
         { 5,
           5,
           25,
           25 }},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
      const QString path = dir.filePath(QString::fromLatin1(c.name) + ".emf");
      {
        EmfWriter emf(path, 100, 100);
        c.map(emf);
        emf.Select(U_NULL_PEN);
        emf.Select(emf.Brush(colorref3_set(0, 0, 255)));
        emf.Add(U_EMRRECTANGLE_set(c.square));
        QVERIFY(emf.Finish());
      }
      QString error;
      const QImage image = RenderEnhancedMetafile(Bytes(path), &error);
      QVERIFY2(!image.isNull(), qPrintable(error));
      for (const QPoint inside : {QPoint(22, 22), QPoint(58, 58), QPoint(22, 58)})
        QVERIFY2(image.pixel(inside) == kBlue, c.name);
      for (const QPoint outside : {QPoint(17, 17), QPoint(63, 63), QPoint(63, 22), QPoint(22, 63)})
        QVERIFY2(image.pixel(outside) == kWhite, c.name);
    }
  }

  // A clip kept until the state is restored, paths filled, a pie slice, a
  // bitmap blended.
  void clipsPathsAndArcsOfAnEnhancedMetafile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("CLIP.EMF");
    {
      EmfWriter emf(path, 100, 100);
      const auto rect = [](int l, int t, int r, int b) { return rectl_set(pointl_set(l, t), pointl_set(r, b)); };
      emf.Select(U_NULL_PEN);
      emf.Select(emf.Brush(colorref3_set(0, 0, 255)));
      emf.Add(U_EMRSAVEDC_set());
      emf.Add(U_EMRINTERSECTCLIPRECT_set(rect(0, 0, 50, 100)));
      emf.Rectangle(10, 10, 90, 30);
      emf.Add(U_EMRRESTOREDC_set(-1));
      emf.Rectangle(10, 40, 90, 50);
      emf.Add(U_EMRBEGINPATH_set());
      emf.Add(U_EMRMOVETOEX_set(pointl_set(10, 60)));
      emf.Add(U_EMRLINETO_set(pointl_set(40, 60)));
      emf.Add(U_EMRLINETO_set(pointl_set(40, 90)));
      emf.Add(U_EMRCLOSEFIGURE_set());
      emf.Add(U_EMRENDPATH_set());
      emf.Add(U_EMRFILLPATH_set(kNoBounds));
      // From three o'clock counter-clockwise to twelve: the upper right quarter.
      emf.Add(U_EMRPIE_set(rect(50, 55, 90, 95), pointl_set(90, 75), pointl_set(70, 55)));
      QVERIFY(emf.Finish());
    }
    QString error;
    const QImage image = RenderEnhancedMetafile(Bytes(path), &error);
    QVERIFY2(!image.isNull(), qPrintable(error));
    QCOMPARE(image.pixel(30, 20), kBlue);
    QCOMPARE(image.pixel(70, 20), kWhite);  // clipped away
    QCOMPARE(image.pixel(70, 45), kBlue);   // the clip ended with the restored state
    QCOMPARE(image.pixel(35, 65), kBlue);
    QCOMPARE(image.pixel(15, 85), kWhite);  // beyond the path's diagonal
    QCOMPARE(image.pixel(80, 65), kBlue);
    QCOMPARE(image.pixel(60, 65), kWhite);
    QCOMPARE(image.pixel(80, 85), kWhite);
    QCOMPARE(image.pixel(60, 85), kWhite);

    // A bitmap blended by its pixels' alpha: an opaque red pixel and a clear
    // one over blue.
    const QString blend = dir.filePath("BLEND.EMF");
    {
      EmfWriter emf(blend, 40, 20);
      emf.Select(U_NULL_PEN);
      emf.Select(emf.Brush(colorref3_set(0, 0, 255)));
      emf.Rectangle(0, 0, 40, 20);
      const unsigned char rgba[] = {255, 0, 0, 255, 0, 0, 0, 0};
      char* pixels = nullptr;
      uint32_t size = 0;
      PU_RGBQUAD table = nullptr;
      int colours = 0;
      QVERIFY(RGBA_to_DIB(&pixels, &size, &table, &colours, reinterpret_cast<const char*>(rgba), 2, 1, 8,
                          U_BCBM_COLOR32, U_CT_NO, U_ROW_ORDER_INVERT) == 0);
      PU_BITMAPINFO info =
          bitmapinfo_set(bitmapinfoheader_set(2, 1, 1, U_BCBM_COLOR32, U_BI_RGB, size, 2835, 2835, 0, 0), nullptr);
      const U_BLEND byPixel{0, 0, 255, U_AC_SRC_ALPHA};
      emf.Add(U_EMRALPHABLEND_set(kNoBounds, pointl_set(0, 0), pointl_set(40, 20), pointl_set(0, 0), pointl_set(2, 1),
                                  xform_set(1, 0, 0, 1, 0, 0), colorref3_set(0, 0, 0), U_DIB_RGB_COLORS, byPixel, info,
                                  size, pixels));
      free(info);
      free(pixels);
      QVERIFY(emf.Finish());
    }
    const QImage blended = RenderEnhancedMetafile(Bytes(blend), &error);
    QVERIFY2(!blended.isNull(), qPrintable(error));
    QCOMPARE(blended.pixel(10, 10), kRed);
    QCOMPARE(blended.pixel(30, 10), kBlue);

    // Points each with their kind, the last closing the figure: a filled
    // triangle when made into a path.
    const QString drawn = dir.filePath("POLYDRAW.EMF");
    {
      EmfWriter emf(drawn, 40, 40);
      emf.Select(U_NULL_PEN);
      emf.Select(emf.Brush(colorref3_set(0, 0, 255)));
      const U_POINT16 corners[] = {point16_set(5, 5), point16_set(35, 5), point16_set(35, 35)};
      const uint8_t kinds[] = {U_PT_MOVETO, U_PT_LINETO, U_PT_LINETO | U_PT_CLOSEFIGURE};
      emf.Add(U_EMRBEGINPATH_set());
      emf.Add(U_EMRPOLYDRAW16_set(kNoBounds, 3, corners, kinds));
      emf.Add(U_EMRENDPATH_set());
      emf.Add(U_EMRFILLPATH_set(kNoBounds));
      QVERIFY(emf.Finish());
    }
    const QImage triangle = RenderEnhancedMetafile(Bytes(drawn), &error);
    QVERIFY2(!triangle.isNull(), qPrintable(error));
    QCOMPARE(triangle.pixel(30, 10), kBlue);
    QCOMPARE(triangle.pixel(10, 30), kWhite);
  }

  void damagedEnhancedMetafilesAreRefusedSafely() {
    QTemporaryDir dir;
    WriteShapes(dir.filePath("SHAPES.EMF"));
    const QByteArray emf = Bytes(dir.filePath("SHAPES.EMF"));
    const auto headerSize = [&emf] { return qFromLittleEndian<quint32>(emf.constData() + 4); };
    QString error;
    // Cut short: in the middle of a record, at a record's end, in the header.
    for (const qsizetype size : {emf.size() / 2, static_cast<qsizetype>(headerSize()), qsizetype(60)}) {
      error.clear();
      QVERIFY(RenderEnhancedMetafile(emf.left(size), &error).isNull());
      QVERIFY2(error.contains("enhanced metafile"), qPrintable(error));
    }
    // A record after the header claiming no length, or more than the file.
    for (const quint32 length : {0u, 4u, 6u, 0x7FFFFFF0u}) {
      QByteArray bad = emf;
      qToLittleEndian<quint32>(length, bad.data() + headerSize() + 4);
      QVERIFY(RenderEnhancedMetafile(bad, &error).isNull());
    }
    // A polygon whose point count wraps in 32 bits is passed over; the rest
    // of the picture is drawn.
    QByteArray polygon(28 + 4, '\0');
    qToLittleEndian<quint32>(U_EMR_POLYGON16, polygon.data());
    qToLittleEndian<quint32>(static_cast<quint32>(polygon.size()), polygon.data() + 4);
    qToLittleEndian<quint32>(0x80000001u, polygon.data() + 24);
    QByteArray wrapped = emf;
    wrapped.insert(headerSize(), polygon);
    const QImage drawn = RenderEnhancedMetafile(wrapped, &error);
    QVERIFY2(!drawn.isNull(), qPrintable(error));
    QCOMPARE(drawn.pixel(150, 50), kBlue);

    // Drawn only in EMF+ records (in comments), with nothing for this player:
    // refused with that reason rather than shown blank; with a drawing record
    // as well, drawn.
    for (const bool withRectangle : {false, true}) {
      const QString path = dir.filePath(QLatin1String(withRectangle ? "PLUSRECT.EMF" : "PLUS.EMF"));
      {
        EmfWriter plus(path, 50, 50);
        const char record[] = "EMF+\x01\x40\x01\x00";  // the start of an EMF+ header record
        plus.Add(U_EMRCOMMENT_set(8, record));
        if (withRectangle) plus.Rectangle(10, 10, 40, 40);
        QVERIFY(plus.Finish());
      }
      error.clear();
      const QImage image = RenderEnhancedMetafile(Bytes(path), &error);
      QCOMPARE(image.isNull(), !withRectangle);
      QCOMPARE(error.contains("EMF+"), !withRectangle);
    }

    // In the diagram window: a notice naming the file, and no window.
    Shell shell;
    auto& f = shell.folder;
    f.WriteBytes("cut.wmf", emf.left(emf.size() / 2));
    f.WriteBytes("cut.dck", "X\r\n");
    shell.main->Find<FileCommands>()->ReadaFile(f.File("cut.dck"), false);
    Shell::Settle();
    QVERIFY(shell.main->Windows().OfKind(kDiagramWindow).isEmpty());
    QVERIFY(shell.services.LastNoticeText().contains(f.File("cut.wmf")));
  }

  void aDecksEnhancedMetafileOpensInTheDiagramWindow() {
    Shell shell;
    auto& f = shell.folder;
    WriteShapes(f.File("pump.wmf"));
    f.WriteBytes("pump.dck", "X\r\n");
    shell.main->Find<FileCommands>()->ReadaFile(f.File("pump.dck"), false);
    Shell::Settle();
    const QList<TChildForm*> diagrams = shell.main->Windows().OfKind(kDiagramWindow);
    QCOMPARE(diagrams.size(), 1);
    auto* diagram = qobject_cast<TDiagramForm*>(diagrams.front());
    QCOMPARE(diagram->Picture().size(), QSize(300, 100));
    QCOMPARE(diagram->Picture().pixel(150, 50), kBlue);
  }
#else
  void enhancedMetafilesNeedLibuemf() {
    QByteArray emf(88, '\0');
    emf[0] = 1;
    emf.replace(40, 4, QByteArray(" EMF"));
    QString error;
    QVERIFY(RenderEnhancedMetafile(emf, &error).isNull());
    QVERIFY(error.contains("cannot be shown"));
    QSKIP("built without libuemf: enhanced metafiles are refused with a notice, not drawn");
  }
#endif

  void metafileFuzzSeedsAndFindingsPlayWithoutHarm() {
    // What the metafile fuzz program keeps, replayed in the normal test run.
    int seeds = 0;
    for (const char* kind : {"corpus", "findings"}) {
      const QDir folder(QStringLiteral(VELMORAN_FUZZ_DIR "/") + QLatin1String(kind) + QStringLiteral("/metafile"));
      for (const QFileInfo& file : folder.entryInfoList(QDir::Files)) {
        QString error;
        (void)RenderWindowsMetafile(Bytes(file.filePath()), &error);
        (void)RenderEnhancedMetafile(Bytes(file.filePath()), &error);
        seeds += kind == std::string_view("corpus") ? 1 : 0;
      }
    }
    QVERIFY(seeds > 0);
  }

  void damagedAndForeignFilesAreRefused() {
    QTemporaryDir dir;
    const QByteArray wmf = Bytes(Fixture("SHAPES.WMF"));
    QString error;
    // Cut in the middle of its records: refused or drawn in part, never a crash.
    (void)RenderWindowsMetafile(wmf.left(wmf.size() / 2), &error);
    QVERIFY(RenderWindowsMetafile(wmf.left(30), &error).isNull());
    QVERIFY(!error.isEmpty());
    QVERIFY(RenderWindowsMetafile(QByteArray("not a picture at all, just some text"), &error).isNull());

    const auto write = [&dir](const char* name, const QByteArray& bytes) {
      QFile file(dir.filePath(QLatin1String(name)));
      file.open(QIODevice::WriteOnly);
      file.write(bytes);
      return file.fileName();
    };
    QByteArray emf(64, '\0');
    emf[0] = 1;
    emf.replace(40, 4, QByteArray(" EMF"));
    const DiagramPicture enhanced = ReadDiagramPicture(write("E.WMF", emf));
    QVERIFY(!enhanced.ok());
    QVERIFY(enhanced.error.contains("enhanced"));
    QVERIFY(!ReadDiagramPicture(write("T.BMP", "text")).ok());
    QVERIFY(!ReadDiagramPicture(dir.filePath("none.bmp")).ok());
  }

  void bitmapsAndSvgAreReadByContent() {
    QTemporaryDir dir;
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // A PNG under a .BMP name is still shown.
    QVERIFY(picture.save(dir.filePath("P.BMP"), "PNG"));
    QVERIFY(picture.save(dir.filePath("J.JPG"), "JPEG"));
    QFile svg(dir.filePath("S.SVG"));
    QVERIFY(svg.open(QIODevice::WriteOnly));
    svg.write(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\">"
        "<rect x=\"0\" y=\"0\" width=\"40\" height=\"30\" fill=\"#00ff00\"/></svg>");
    svg.close();
    const DiagramPicture png = ReadDiagramPicture(dir.filePath("P.BMP"));
    QVERIFY(png.ok());
    QCOMPARE(png.image.pixel(5, 5), kRed);
    QCOMPARE(ReadDiagramPicture(dir.filePath("J.JPG")).image.size(), QSize(30, 20));
    const DiagramPicture drawing = ReadDiagramPicture(dir.filePath("S.SVG"));
    QVERIFY2(drawing.ok(), qPrintable(drawing.error));
    QCOMPARE(drawing.image.size(), QSize(40, 30));
    QCOMPARE(drawing.image.pixel(20, 15), qRgb(0, 255, 0));
  }

  void aDecksMetafileOpensInTheDiagramWindow() {
    Shell shell;
    auto& f = shell.folder;
    QFile::copy(Fixture("SHAPES.WMF"), f.File("pump.wmf"));
    f.WriteBytes("pump.dck", "X\r\n");
    shell.main->Find<FileCommands>()->ReadaFile(f.File("pump.dck"), false);
    Shell::Settle();
    const QList<TChildForm*> diagrams = shell.main->Windows().OfKind(kDiagramWindow);
    QCOMPARE(diagrams.size(), 1);
    auto* diagram = qobject_cast<TDiagramForm*>(diagrams.front());
    QCOMPARE(diagram->Picture().size(), QSize(200, 100));
    QVERIFY(diagram->findChild<QScrollArea*>("ScrollBox"));
    // The client area is two pixels larger than the picture.
    QCOMPARE(diagram->widget()->size(), QSize(202, 102));

    // Save as writes the picture: its own bytes in its own format, else converted.
    QVERIFY(diagram->SaveAsTo(f.File("copy.WMF")));
    QCOMPARE(Bytes(f.File("copy.WMF")), Bytes(Fixture("SHAPES.WMF")));
    QVERIFY(diagram->SaveAsTo(f.File("copy.png")));
    QCOMPARE(QImage(f.File("copy.png")).pixel(150, 50), kBlue);
    QVERIFY(!diagram->SaveAsTo(f.File("copy.xyz")));
    QVERIFY(shell.services.LastNoticeText().contains(".xyz"));
    QVERIFY(!QFile::exists(f.File("copy.xyz")));

    // The Diagram command brings the window back to the front.
    f.WriteBytes("other.txt", "text\r\n");
    shell.main->Find<FileCommands>()->ReadaFile(f.File("other.txt"), false);
    shell.Command("Diagram1");
    QCOMPARE(shell.Active(), diagram);
  }

  void aPictureThatCannotBeReadGivesANotice() {
    Shell shell;
    auto& f = shell.folder;
    f.WriteBytes("bad.bmp", "this is no bitmap");
    f.WriteBytes("bad.dck", "X\r\n");
    shell.main->Find<FileCommands>()->ReadaFile(f.File("bad.dck"), false);
    Shell::Settle();
    QVERIFY(shell.main->Windows().OfKind(kDiagramWindow).isEmpty());
    QVERIFY(shell.services.LastNoticeText().contains(f.File("bad.bmp")));
  }
};

QTEST_MAIN(DiagramTest)
#include "DiagramTest.moc"
