#include <QDir>
#include <QFile>
#include <QImage>
#include <QScrollArea>
#include <QtTest>
#include <string_view>

#include "ShellFixture.h"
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

}  // namespace

class DiagramTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void aWindowsMetafileIsDrawn() {
    QString error;
    const QImage image = RenderWindowsMetafile(Bytes(Fixture("SHAPES.WMF")), &error);
    QVERIFY2(!image.isNull(), qPrintable(error));
    QCOMPARE(image.size(), QSize(200, 100));
    // The line: red along its length and across its width, white beside it.
    for (int x = 15; x <= 95; x += 10) QCOMPARE(image.pixel(x, 50), kRed);
    QCOMPARE(image.pixel(55, 49), kRed);
    QCOMPARE(image.pixel(55, 51), kRed);
    QCOMPARE(image.pixel(55, 45), kWhite);
    QCOMPARE(image.pixel(105, 50), kWhite);
    // The rectangle: filled inside, outlined, nothing outside.
    for (int y = 25; y <= 75; y += 10) QCOMPARE(image.pixel(150, y), kBlue);
    QCOMPARE(image.pixel(120, 50), kBlack);
    QCOMPARE(image.pixel(150, 20), kBlack);
    QCOMPARE(image.pixel(150, 10), kWhite);
    QCOMPARE(image.pixel(190, 50), kWhite);
    // The text hangs below its point (top alignment): green there, none above.
    const auto greenIn = [&image](int top, int bottom) {
      int green = 0;
      for (int y = top; y < bottom; ++y)
        for (int x = 8; x < 60; ++x) green += qGreen(image.pixel(x, y)) > 60 && qRed(image.pixel(x, y)) < 60 ? 1 : 0;
      return green;
    };
    QVERIFY(greenIn(70, 95) > 10);
    QCOMPARE(greenIn(55, 69), 0);
  }

  void metafileFuzzSeedsAndFindingsPlayWithoutHarm() {
    // What the metafile fuzz program keeps, replayed in the normal test run.
    int seeds = 0;
    for (const char* kind : {"corpus", "findings"}) {
      const QDir folder(QStringLiteral(VELMORAN_FUZZ_DIR "/") + QLatin1String(kind) + QStringLiteral("/metafile"));
      for (const QFileInfo& file : folder.entryInfoList(QDir::Files)) {
        QString error;
        (void)RenderWindowsMetafile(Bytes(file.filePath()), &error);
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
