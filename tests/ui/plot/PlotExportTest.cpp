/*
 * Tests exporting a plot window: first the ParsePictureSize and ScaleFrame helpers, then the
 * window's Save As command driven through the shell with scripted file and size answers. After the
 * plot's own format, the filter list offers PNG, SVG, PDF and CSV. The chosen filter fixes the
 * extension, and pictures ask for a size. CSV writes each curve's x and y columns side by side. A
 * bad size gives a notice and no file, and the plot format still writes a file that reads back as
 * a plot.
 */
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include "ShellFixture.h"
#include "core/plot/PlotFile.h"
#include "ui/plot/PlotCanvas.h"
#include "ui/plot/PlotCommands.h"
#include "ui/plot/PlotExport.h"
#include "ui/plot/PlotForm.h"

using namespace velmoran;
using velmoran::testing::Shell;

namespace {

// Both curves carry units, so the CSV headers read "TIME [h]" and "Tamb [C]". Curve k has y values
// k*10 plus -2, 1.5, 4.3 and 0 at x 0..3, which for Troom gives 8, 11.5, 14.3 and 10.
Plot TwoCurves() {
  Plot plot;
  plot.caption = "Plot 1: from HOUSE.PLT";
  PlotRecord& r = plot.record;
  r.xLabel = "TIME h";
  r.yLabel = "T C";
  r.xMin = 0, r.xMax = 3, r.yMin = -5, r.yMax = 25;
  r.xGrid = r.yGrid = 1;
  r.legend = 1;
  const char* names[] = {"Tamb", "Troom"};
  for (int k = 0; k < 2; ++k) {
    SeriesRecord& s = r.series[static_cast<std::size_t>(k)];
    s.number = k + 1;
    s.xName = "TIME";
    s.xUnits = "h";
    s.yName = names[k];
    s.yUnits = "C";
    s.pointCount = 4;
    s.symbol = k + 1;
    s.colour = k + 1;
    plot.values.push_back({{0, 1, 2, 3}, {k * 10.0 - 2, k * 10.0 + 1.5, k * 10.0 + 4.3, k * 10.0}});
  }
  r.seriesCount = 2;
  return plot;
}

// Returns an empty array when the file cannot be opened, so a missing file fails the comparison
// instead of stopping the test.
QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class PlotExportTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void pictureSizes() {
    // The separators x, X and *, with surrounding spaces, are accepted.
    QCOMPARE(ParsePictureSize("800x600"), std::optional<QSize>(QSize(800, 600)));
    QCOMPARE(ParsePictureSize(" 640 X 480 "), std::optional<QSize>(QSize(640, 480)));
    QCOMPARE(ParsePictureSize("1024*768"), std::optional<QSize>(QSize(1024, 768)));
    // Empty or missing parts, zero, negative or non-numeric sizes, and the overlong 123456 are all
    // rejected.
    for (const char* bad : {"", "800", "0x600", "800x", "-5x5", "axb", "123456x5"}) {
      QVERIFY2(!ParsePictureSize(QString::fromLatin1(bad)), bad);
    }
    // The frame scales with the size ratio: going from 500x340 to 1000x680 doubles each corner, so
    // (100,20) becomes (200,40) and (400,225) becomes (800,450).
    QCOMPARE(ScaleFrame(QRect(QPoint(100, 20), QPoint(400, 225)), QSize(500, 340), QSize(1000, 680)),
             QRect(QPoint(200, 40), QPoint(800, 450)));
  }

  void saveAsOffersPicturesAndCsv() {
    Shell shell;
    QTemporaryDir dir;
    const QString vpl = dir.filePath("HOUSE.VPL");
    QVERIFY(!WritePlotFile(vpl.toStdString(), TwoCurves()));
    auto* form = qobject_cast<TPlotForm*>(shell.main->Find<PlotCommands>()->OpenPlotWindow(vpl));
    QVERIFY(form);
    shell.main->Windows().Activate(form);
    QCOMPARE(shell.Active(), form);

    // No answer is queued, so the file request ends unanswered and only its recorded filters are
    // read.
    shell.Command("Saveas1");  // cancelled: only the offer is looked at
    const QStringList filters = shell.services.fileRequests.back().filters;
    const qsizetype png = filters.indexOf("PNG picture (*.png)");
    // An index above 0 means at least one filter, the plot's own format, comes before PNG.
    QVERIFY(png > 0);
    QCOMPARE(filters.mid(png), QStringList({"PNG picture (*.png)", "SVG picture (*.svg)", "PDF document (*.pdf)",
                                            "Curves as CSV (*.csv)"}));

    // The PNG filter under the plot's own name: the name takes the picture's
    // extension. At the window's own size the picture is the window's painting.
    const QSize shown = form->Canvas().size();
    shell.services.fileAnswers.push_back(FileDialogAnswer{dir.filePath("picture.VPL"), int(png)});
    shell.services.inputAnswers.push_back(QStringLiteral("%1x%2").arg(shown.width()).arg(shown.height()));
    shell.Command("Saveas1");
    QVERIFY(QFile::exists(dir.filePath("picture.png")));
    QVERIFY(!QFile::exists(dir.filePath("picture.VPL")));
    const QImage exported(dir.filePath("picture.png"));
    QCOMPARE(exported.size(), shown);
    const QImage screen = form->Canvas().grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Only the pixels strictly inside the frame, inset by one pixel, are compared.
    const QRect frame = form->Canvas().Frame().adjusted(1, 1, -1, -1);
    int differ = 0;
    for (int y = frame.top(); y <= frame.bottom(); ++y)
      for (int x = frame.left(); x <= frame.right(); ++x) differ += screen.pixel(x, y) != exported.pixel(x, y);
    QCOMPARE(differ, 0);

    // SVG at a chosen size, PDF, and the curves as CSV chosen by the name alone.
    shell.services.fileAnswers.push_back(FileDialogAnswer{dir.filePath("picture"), int(png + 1)});
    shell.services.inputAnswers.push_back(QStringLiteral("800x600"));
    shell.Command("Saveas1");
    const QByteArray svg = Bytes(dir.filePath("picture.svg"));
    QVERIFY(svg.contains("<svg"));
    // The viewBox carries the requested 800x600.
    QVERIFY(svg.contains("viewBox=\"0 0 800 600\""));
    shell.services.fileAnswers.push_back(FileDialogAnswer{dir.filePath("picture.pdf"), int(png + 2)});
    shell.services.inputAnswers.push_back(QStringLiteral("500x340"));
    shell.Command("Saveas1");
    QVERIFY(Bytes(dir.filePath("picture.pdf")).startsWith("%PDF-"));
    shell.services.fileAnswers.push_back(FileDialogAnswer{dir.filePath("curves.CSV"), 4});
    shell.Command("Saveas1");
    // Each row ends in CR LF and holds one x,y pair per curve, with values written in their
    // shortest form, for example 1.5 and 0.
    QCOMPARE(Bytes(dir.filePath("curves.CSV")), QByteArray("TIME [h],Tamb [C],TIME [h],Troom [C]\r\n"
                                                           "0,-2,0,8\r\n1,1.5,1,11.5\r\n2,4.3,2,14.3\r\n3,0,3,10\r\n"));
    QVERIFY(shell.services.notices.empty());

    // A size that is no size: a notice and no file.
    shell.services.fileAnswers.push_back(FileDialogAnswer{dir.filePath("bad.png"), int(png)});
    shell.services.inputAnswers.push_back(QStringLiteral("big"));
    shell.Command("Saveas1");
    QVERIFY(!QFile::exists(dir.filePath("bad.png")));
    // The notice quotes the refused text.
    QVERIFY(shell.services.LastNoticeText().contains("big"));

    // The plot's own format still saves the plot.
    shell.services.fileAnswers.push_back(FileDialogAnswer{dir.filePath("again.VPL"), 4});
    shell.Command("Saveas1");
    // ReadPlotFile's result holds the plot only when the file parses.
    QVERIFY(ReadPlotFile(dir.filePath("again.VPL").toStdString()).plot.has_value());
  }
};

QTEST_MAIN(PlotExportTest)
#include "PlotExportTest.moc"
