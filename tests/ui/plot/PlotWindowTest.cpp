/*
 * Qt Test cases for plot drawing, the plot window's save, open and close flow, mouse editing of
 * the plot frame, printing and copying to the clipboard. OneSeries builds a one-series plot on
 * unit axes, and Draw paints it with a new PlotPainter into a white image, so two drawings can be
 * compared pixel by pixel. Most drawing tests paint the same plot two ways and require identical
 * images: decimated against full, and a reused painter against a fresh one. Form tests answer
 * notices and file dialogs through ScriptedServices queues. The printing test runs pdftotext
 * through QProcess, so that tool must be on the path.
 */
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/plot/PlotCanvas.h"
#include "ui/plot/PlotForm.h"
#include "ui/plot/PlotPainter.h"
#include "ui/print/WindowPrint.h"
#include "ui/print/render/PrintRun.h"
#include "ui/shell/ScriptedServices.h"

using namespace velmoran;

namespace {

// Both axes run from 0 to 1 and pointCount is taken from x, so x and y must be the same length.
// line and colour set the series' line style and colour; colour 1 is what the tests expect to draw
// as kBlue.
Plot OneSeries(std::vector<double> x, std::vector<double> y, int line = 1, int colour = 1) {
  Plot plot;
  plot.caption = "Plot 1: from TEST.PLT";
  plot.record.xMin = 0;
  plot.record.xMax = 1;
  plot.record.yMin = 0;
  plot.record.yMax = 1;
  plot.record.seriesCount = 1;
  plot.record.series[0].lineStyle = line;
  plot.record.series[0].colour = colour;
  plot.record.series[0].yName = "Tamb";
  plot.record.series[0].pointCount = static_cast<int>(x.size());
  plot.values.push_back({std::move(x), std::move(y)});
  return plot;
}

// A new painter on each call means nothing kept from an earlier paint can affect the result. This
// makes it the reference when a reused painter is checked.
QImage Draw(const Plot& plot, PlotPaintOptions options, QSize size = DefaultPlotClientSize()) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  PlotPainter painter;
  painter.Paint(p, plot, options);
  return image;
}

// The exact pixel value the tests look for where a series with colour 1 is drawn.
const QRgb kBlue = qRgb(0, 0, 255);

}  // namespace

class PlotWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // cx and cy are the frame's midpoints, because the point 0.5 on a 0..1 axis falls there. One far
  // coordinate must give a segment that runs straight to the frame edge on its own side, and must
  // not wrap around to the other side.
  void aFarPointIsDrawnTowardTheLimitNotWrapped() {
    // From the centre straight up to a value far above the axis, and to the right far beyond it.
    const Plot up = OneSeries({0.5, 0.5}, {0.5, 1e12});
    const Plot right = OneSeries({0.5, 1e12}, {0.5, 0.5});
    PlotPaintOptions options;
    const QRect f = options.frame;
    const int cx = f.left() + (f.right() - f.left()) / 2, cy = f.bottom() + (f.top() - f.bottom()) / 2;
    // Undecimated pixels for y = 1e12 end at y = -32600, a fixed limit far above the frame, rather
    // than an overflowed value.
    QCOMPARE(SeriesPixels(up.record, up.values[0], f, false).back(), QPoint(cx, -32600));
    const QImage a = Draw(up, options);
    for (int y = f.top() + 1; y < cy; ++y) QCOMPARE(a.pixel(cx, y), kBlue);
    // Three pixels below the centre must not be blue. A wrapped coordinate would have sent the
    // line downward.
    QVERIFY(a.pixel(cx, cy + 3) != kBlue);
    const QImage b = Draw(right, options);
    for (int x = cx + 1; x < f.right(); ++x) QCOMPARE(b.pixel(x, cy), kBlue);
    QVERIFY(b.pixel(cx - 3, cy) != kBlue);
    // Nothing leaks outside the frame on screen.
    QVERIFY(a.pixel(cx, f.top() - 3) != kBlue);
  }

  // 200000 noisy points from the seeded generator (seed 7, so every run is the same) must reduce
  // to under 2000 pixel points, and the reduced drawing must match the full one exactly.
  void decimatedCurvesMatchTheFullDrawingForAOnePixelPen() {
    std::vector<double> x, y;
    QRandomGenerator random(7);
    for (int i = 0; i < 200000; ++i) {
      x.push_back(i / 200000.0);
      y.push_back(0.5 + 0.3 * std::sin(i / 5000.0) + 0.15 * (random.generateDouble() - 0.5));
    }
    const Plot plot = OneSeries(x, y);
    PlotPaintOptions full, reduced;
    full.decimate = false;
    // The last argument true asks for the decimated pixel list, which is what the default options
    // draw.
    const auto points = SeriesPixels(plot.record, plot.values[0], reduced.frame, true);
    QVERIFY(points.size() < 2000);
    QCOMPARE(Draw(plot, reduced), Draw(plot, full));
    // A curve that runs back and forth over the same columns.
    std::vector<double> zx, zy;
    // x swings back and forth with sin, so many points share columns out of order. Decimation has
    // to keep such a curve identical too.
    for (int i = 0; i < 5000; ++i) {
      zx.push_back(0.5 + 0.4 * std::sin(i * 0.37));
      zy.push_back(0.5 + 0.4 * std::cos(i * 0.11));
    }
    const Plot zigzag = OneSeries(zx, zy);
    QCOMPARE(Draw(zigzag, reduced), Draw(zigzag, full));
  }

  // A painter that keeps its curves for a frame size is painted once, then again after the frame
  // moves by (37, 51) with the same size. It must match a fresh drawing at the new place, so
  // curves kept from the old position have to be shifted.
  void curvesKeptForAFrameSizeFollowTheFrameWhenItMoves() {
    std::vector<double> x, y;
    for (int i = 0; i < 3000; ++i) {
      x.push_back(i / 3000.0);
      y.push_back(0.5 + 0.45 * std::sin(i / 40.0));
    }
    const Plot plot = OneSeries(x, y);
    PlotPainter kept;
    PlotPaintOptions options;
    QImage image(DefaultPlotClientSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter p(&image);
      kept.Paint(p, plot, options);
    }
    // translate moves the frame without changing its size, so whatever the painter kept for that
    // size is reused.
    options.frame.translate(37, 51);
    image.fill(Qt::white);
    {
      QPainter p(&image);
      kept.Paint(p, plot, options);
    }
    QCOMPARE(image, Draw(plot, options));
  }

  // A horizontal line through the centre row, drawn with line styles 2 and 3.
  void widePensDrawTheWholeCurve() {
    std::vector<double> x, y;
    for (int i = 0; i <= 1000; ++i) {
      x.push_back(i / 1000.0);
      y.push_back(0.5);
    }
    for (int line : {2, 3}) {
      PlotPaintOptions options;
      const QImage image = Draw(OneSeries(x, y, line), options);
      const QRect f = options.frame;
      const int cy = f.bottom() + (f.top() - f.bottom()) / 2;
      int blue = 0;
      for (int px = f.left() + 1; px < f.right(); ++px) blue += image.pixel(px, cy) == kBlue ? 1 : 0;
      if (line == 2) {
        // Style 2 must cover every column strictly inside the frame: f.right() - f.left() - 1
        // pixels.
        QCOMPARE(blue, f.right() - f.left() - 1);
      } else {
        // Style 3 must leave gaps: more than 100 blue pixels, but at least 50 short of the full
        // interior.
        QVERIFY(blue > 100 && blue < f.right() - f.left() - 50);  // dotted
      }
    }
  }

  // With yTicks = 50 there are 51 labels. On screen, labels closer than 11 pixels to the last one
  // drawn are skipped, while the copy target draws all of them.
  void yLabelsCloserThanElevenPixelsAreLeftOutExceptOnTheCopy() {
    Plot plot = OneSeries({0, 1}, {0, 1});
    plot.record.yTicks = 50;  // 4 pixels apart in the default frame
    PlotPainter painter;
    QImage image(DefaultPlotClientSize(), QImage::Format_RGB32);
    {
      QPainter p(&image);
      painter.Paint(p, plot, PlotPaintOptions{});
    }
    const std::vector<int> screen = painter.DrawnYLabels();
    // Some labels are left out on screen, but more than five remain.
    QVERIFY(screen.size() > 5 && screen.size() < 51);
    for (std::size_t i = 1; i < screen.size(); ++i) QVERIFY(std::abs(screen[i] - screen[i - 1]) > 10);
    {
      QPainter p(&image);
      PlotPaintOptions copy;
      copy.target = PlotTarget::Copy;
      painter.Paint(p, plot, copy);
    }
    // All yTicks + 1 = 51 labels on the copy.
    QCOMPARE(painter.DrawnYLabels().size(), std::size_t{51});
  }

  // Fourteen series with a long name and a legend. The sample lines are red and the names black,
  // so any dark pixel in the second column's sample area could only come from the first column's
  // name.
  void longLegendNamesDoNotRunIntoTheNextColumn() {
    Plot plot = OneSeries({0, 1}, {0, 1});
    plot.record.legend = 1;
    plot.record.series[0].colour = 2;  // red samples, black names
    plot.record.series[0].yName = "TTARGETMAX";
    for (int k = 1; k < 14; ++k) {
      plot.record.series[static_cast<std::size_t>(k)] = plot.record.series[0];
      plot.values.push_back(plot.values[0]);
    }
    plot.record.seriesCount = 14;
    for (PlotTarget target : {PlotTarget::Screen, PlotTarget::Printer}) {
      PlotPaintOptions options;
      options.target = target;
      const QImage image = Draw(plot, options, QSize(800, 340));
      const QRect f = options.frame;
      // The first legend row lies 10 pixels below the frame's top.
      const int cy = f.top() + 10;
      // True if any pixel within two rows of the legend row at column x is pure red.
      const auto red = [&](int x) {
        for (int y = cy - 2; y <= cy + 2; ++y) {
          if (image.pixel(x, y) == qRgb(255, 0, 0)) return true;
        }
        return false;
      };
      // The second column's line sample, then its symbol: nothing of the first column's name there.
      int start = f.right() + 20 + 10;
      while (start < image.width() && !red(start)) ++start;
      // Finding no red at all would mean the second column was never drawn.
      QVERIFY(start < image.width());
      // On screen the legend's box runs over the second column too.
      if (target == PlotTarget::Screen) QCOMPARE(image.pixel(start + 40, f.top()), qRgb(0, 0, 0));
      // An 18 by 15 pixel box from the red sample onward must hold no pixel with all three
      // channels under 100.
      for (int x = start; x < start + 18; ++x) {
        for (int y = cy - 7; y <= cy + 7; ++y) {
          const QColor c = image.pixelColor(x, y);
          QVERIFY2(!(c.red() < 100 && c.green() < 100 && c.blue() < 100),
                   qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
      }
    }
  }

  // Every label that is drawn must end more than 3 pixels before the next one begins. At least 4
  // of the 11 labels must survive.
  void xLabelsThatWouldTouchAreLeftOut() {
    // 0 to 20000 in ten steps: "8000" and "10000" would meet and read as one number.
    Plot plot = OneSeries({0, 20000}, {0, 1});
    plot.record.xMax = 20000;
    plot.record.xTicks = 10;
    plot.record.xFixed = 1;
    plot.record.xDecimals = 0;
    PlotPainter painter;
    QImage image(DefaultPlotClientSize(), QImage::Format_RGB32);
    QPainter p(&image);
    painter.Paint(p, plot, PlotPaintOptions{});
    const std::vector<QRect> boxes = painter.DrawnXLabels();
    QVERIFY(boxes.size() >= 4);
    for (std::size_t i = 1; i < boxes.size(); ++i)
      QVERIFY2(boxes[i].left() - boxes[i - 1].right() > 3, qPrintable(QString::number(i)));
  }

  // Fourteen legend entries, with entries 2 to 14 as red filled circles, drawn on the printer
  // target so no box covers them.
  void theLegendContinuesInFurtherColumns() {
    Plot plot = OneSeries({0, 1}, {0, 1});
    plot.record.legend = 1;
    for (int k = 1; k < 14; ++k) {
      plot.record.series[static_cast<std::size_t>(k)] = plot.record.series[0];
      plot.record.series[static_cast<std::size_t>(k)].symbol = 9;  // filled circle
      plot.record.series[static_cast<std::size_t>(k)].colour = 2;  // red
      plot.values.push_back(plot.values[0]);
    }
    plot.record.seriesCount = 14;
    PlotPaintOptions options;
    options.target = PlotTarget::Printer;  // no legend box over the entries
    const QImage image = Draw(plot, options, QSize(700, 340));
    const QRect f = options.frame;
    // Ten rows of 20 pixels fit beside the 205-pixel frame; the 11th entry starts a column 55 to the right.
    const QPoint first(f.right() + 20, f.top() + 10 + 20);
    const QPoint nextColumn(f.right() + 20 + 55, f.top() + 10);
    // The second entry in the first column is red.
    QCOMPARE(image.pixel(first), qRgb(255, 0, 0));
    // The 11th entry heads the second column.
    QCOMPARE(image.pixel(nextColumn), qRgb(255, 0, 0));
    // The second column holds only entries 11 to 14 in rows 0 to 3, so row 4 (80 pixels down) must
    // be empty.
    QVERIFY(image.pixel(nextColumn + QPoint(0, 20 * 4)) != qRgb(255, 0, 0));
  }

  // A plot saved and opened again must give equal data, the same title and an identical canvas
  // image.
  void savingAndOpeningGiveTheSamePlot() {
    QTemporaryDir dir;
    ScriptedServices services;
    TPlotForm form(services, OneSeries({0, 0.5, 1}, {1, 0, 1}));
    QCOMPARE(form.windowTitle(), "Plot 1: from TEST.PLT");
    // A new plot form carries tag 4000.
    QCOMPARE(form.Tag(), 4000);
    const QString path = dir.filePath("A.VPL");
    QVERIFY(form.Save(path));
    QCOMPARE(form.FileName(), path);
    std::unique_ptr<TPlotForm> opened(TPlotForm::FromFile(services, path));
    QVERIFY(opened);
    QCOMPARE(opened->PlotData(), form.PlotData());
    QCOMPARE(opened->windowTitle(), "Plot 1: from TEST.PLT");
    QCOMPARE(opened->Canvas().grab().toImage(), form.Canvas().grab().toImage());
    // Save as names the window after the file, and the file keeps that caption.
    const QString other = dir.filePath("C.VPL");
    QVERIFY(form.SaveAsTo(other));
    // After SaveAsTo, the window title becomes the full path.
    QCOMPARE(form.windowTitle(), other);
    std::unique_ptr<TPlotForm> renamed(TPlotForm::FromFile(services, other));
    QCOMPARE(renamed->windowTitle(), other);
    QVERIFY(renamed->AcceptsKind(kPlotWindow));
    QVERIFY(!renamed->AcceptsKind(kTextWindow));

    QFile damaged(dir.filePath("B.VPL"));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a plot");
    damaged.close();
    // A file that is not a plot yields null, and exactly this notice text.
    QVERIFY(TPlotForm::FromFile(services, damaged.fileName()) == nullptr);
    QCOMPARE(services.LastNoticeText(), "The file " + damaged.fileName() + " is damaged and cannot be read.");
  }

  // Each FormCloseQuery call takes its answers from the scripted queues: Cancel keeps the window,
  // No closes it, and Yes saves before closing.
  void closingAsksWhetherToSave() {
    QTemporaryDir dir;
    ScriptedServices services;
    TPlotForm form(services, OneSeries({0, 1}, {0, 1}));
    // The next notice is answered Cancel, so the close is refused.
    services.noticeAnswers = {kButtonCancel};
    QVERIFY(!form.FormCloseQuery());
    QCOMPARE(services.LastNoticeText(), "This plot has been changed.  Save it?");
    QCOMPARE(services.notices.back().kind, int{kNoticeWarningYesNoCancel});
    services.noticeAnswers = {kButtonNo};
    QVERIFY(form.FormCloseQuery());
    // Yes without a name asks for one, and saves there.
    const QString path = dir.filePath("P.VPL");
    services.noticeAnswers = {kButtonYes};
    // Yes on an unnamed plot opens a file dialog, answered here with path.
    services.fileAnswers = {FileDialogAnswer{path, 0}};
    QVERIFY(form.FormCloseQuery());
    QVERIFY(QFile::exists(path));
    services.noticeAnswers = {kButtonYes};
    QVERIFY(form.FormCloseQuery());
    // Once the plot has a file name, the question names that file instead of "This plot".
    QCOMPARE(services.LastNoticeText(), path + " has been changed.  Save it?");
    // Yes and then cancelling the file dialog keeps the window.
    TPlotForm unnamed(services, OneSeries({0, 1}, {0, 1}));
    services.noticeAnswers = {kButtonYes};
    // nullopt answers the file dialog as cancelled, so the window stays.
    services.fileAnswers = {std::nullopt};
    QVERIFY(!unnamed.FormCloseQuery());
  }

  // The default frame runs from (100, 20) to (400, 225). A drag inside it moves the frame, a drag
  // from the bottom-right handle resizes it, and a press outside does nothing.
  void theFrameMovesAndResizesWithTheMouse() {
    TPlotCanvas form(OneSeries({0, 1}, {0, 1}));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.Frame(), QRect(QPoint(100, 20), QPoint(400, 225)));
    QTest::mousePress(&form, Qt::LeftButton, {}, QPoint(200, 100));
    QCOMPARE(form.cursor().shape(), Qt::SizeAllCursor);
    QTest::mouseMove(&form, QPoint(230, 110));
    QCOMPARE(form.cursor().shape(), Qt::DragMoveCursor);
    QTest::mouseRelease(&form, Qt::LeftButton, {}, QPoint(230, 110));
    // A drag of (30, 10) moves both corners by that amount.
    QCOMPARE(form.Frame(), QRect(QPoint(130, 30), QPoint(430, 235)));
    QCOMPARE(form.cursor().shape(), Qt::CrossCursor);
    QTest::mouseMove(&form, QPoint(425, 230));  // over the resize handle
    QCOMPARE(form.cursor().shape(), Qt::SizeAllCursor);
    QTest::mouseMove(&form, QPoint(20, 300));
    QCOMPARE(form.cursor().shape(), Qt::ArrowCursor);
    QTest::mousePress(&form, Qt::LeftButton, {}, QPoint(425, 230));  // inside the resize handle
    QTest::mouseMove(&form, QPoint(470, 300));
    QTest::mouseRelease(&form, Qt::LeftButton, {}, QPoint(470, 300));
    // The bottom-right corner lands on the release point (470, 300). It is not shifted by the drag
    // offset, which would have given (475, 305).
    QCOMPARE(form.Frame(), QRect(QPoint(130, 30), QPoint(470, 300)));
    // Outside the frame nothing happens.
    QTest::mousePress(&form, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(&form, QPoint(60, 60));
    QTest::mouseRelease(&form, Qt::LeftButton, {}, QPoint(60, 60));
    QCOMPARE(form.Frame(), QRect(QPoint(130, 30), QPoint(470, 300)));
    // A double click asks for the modification dialog and the next press is ignored once.
    QSignalSpy modify(&form, &TPlotCanvas::modifyRequested);
    QTest::mouseDClick(&form, Qt::LeftButton, {}, QPoint(200, 100));
    QCOMPARE(modify.count(), 1);
    QTest::mousePress(&form, Qt::LeftButton, {}, QPoint(200, 100));
    QTest::mouseMove(&form, QPoint(210, 100));
    QTest::mouseRelease(&form, Qt::LeftButton, {}, QPoint(210, 100));
    // The press right after the double click is ignored, so the 10-pixel drag leaves the frame
    // where it was.
    QCOMPARE(form.Frame(), QRect(QPoint(130, 30), QPoint(470, 300)));
  }

  // The same plot document is printed twice in one job. Each copy must take a whole page with its
  // caption and x title.
  void aPlotWindowPrintsWholeOnAPageOfItsOwn() {
    QTemporaryDir dir;
    ScriptedServices services;
    Plot plot = OneSeries({0, 0.5, 1}, {1, 0, 1});
    plot.record.xLabel = "XTITLE";
    TPlotForm form(services, plot);
    const auto document = PrintDocumentFor(form);
    QVERIFY(document);
    QCOMPARE(document->Kind(), int{kPlotWindow});
    QCOMPARE(document->Caption(), "Plot 1: from TEST.PLT");
    const QString pdf = dir.filePath("plot.pdf");
    QPdfWriter writer(pdf);
    writer.setResolution(300);
    PrintJobOptions options;
    options.version = QStringLiteral("1.0");
    options.date = QStringLiteral("today");
    options.screenDpi = 96;
    QVERIFY(PrintDocumentsJob(writer, {document, document}, options));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(60000));
    const QString pages = QString::fromUtf8(text.readAllStandardOutput());
    // Two plots, each alone on its page with its caption and titles.
    QCOMPARE(pages.count("Plot 1: from TEST.PLT"), 2);
    QCOMPARE(pages.count("XTITLE"), 2);
    // pdftotext ends each page with a form feed, so two form feeds mean two pages.
    QCOMPARE(pages.count(QChar(u'\f')), 2);
  }

  // The copy goes to the clipboard as an image of the widget's size and as SVG data.
  void theCopyGoesToTheClipboardAsImageAndSvg() {
    TPlotCanvas form(OneSeries({0, 1}, {0, 1}));
    form.CopyToClipboard();
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    QVERIFY(mime);
    QVERIFY(mime->hasImage());
    QCOMPARE(qvariant_cast<QImage>(mime->imageData()).size(), form.size());
    QVERIFY(mime->data("image/svg+xml").contains("<svg"));
  }
};

// QTEST_MAIN supplies main with an application object. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(PlotWindowTest)
#include "PlotWindowTest.moc"
