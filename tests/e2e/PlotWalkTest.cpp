// A person runs the demo deck and plots its results through the real
// windows: New Plot, an overlay from a second file, moving and resizing the
// frame, Save as, closing, opening again, and a copy for another program.
// With VELMORAN_SHOTS set, screenshots of each step go to that folder.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QToolButton>
#include <QtTest>

#include "ShellFixture.h"
#include "core/plot/PlotFile.h"
#include "core/shell/WindowKind.h"
#include "ui/plot/PlotCanvas.h"
#include "ui/plot/PlotChooser.h"
#include "ui/plot/PlotForm.h"
#include "ui/plot/PlotSetup.h"

using namespace velmoran;
using velmoran::testing::Shell;

namespace {

void Shot(QWidget& widget, const QString& name) {
  const QString folder = qEnvironmentVariable("VELMORAN_SHOTS");
  if (folder.isEmpty()) return;
  QCoreApplication::processEvents();
  widget.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Clicks a list entry as a mouse would, with Ctrl adding to the selection.
void ClickItem(QListWidget* list, const QString& text, Qt::KeyboardModifiers modifiers = {}) {
  const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
  QVERIFY2(!found.isEmpty(), qPrintable(text));
  const QRect box = list->visualItemRect(found.first());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, box.center());
}

TPlotForm* ActivePlot(Shell& shell) { return qobject_cast<TPlotForm*>(shell.Active()); }

}  // namespace

class PlotWalkTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void aPersonPlotsTheDemoDecksResults() {
    Shell shell;
    shell.state.settings.Paths.EngineDir = VELMORAN_PROGRAM_DIR;
    QFile::copy(QStringLiteral(VELMORAN_PROGRAM_DIR "/demo/ROOM.DCK"), shell.folder.File("ROOM.DCK"));
    shell.main->resize(1100, 760);
    shell.main->show();
    QVERIFY(QTest::qWaitForWindowExposed(shell.main.get()));
    shell.main->Find<FileCommands>()->ReadaFile(shell.folder.File("ROOM.DCK"), false);
    QVERIFY(!shell.main->Action("NewPlot1")->isEnabled());
    QVERIFY(shell.CommandAndWait("Calculate1"));
    QVERIFY(shell.main->Action("NewPlot1")->isEnabled());

    // New Plot: TIME across, the room and outdoor temperatures up.
    shell.services.onModal = [&](QDialog& dialog) {
      auto& setup = static_cast<TPlotSetup&>(dialog);
      setup.show();
      if (!QTest::qWaitForWindowExposed(&setup)) return int{QDialog::Rejected};
      [&] {
        QCOMPARE(setup.PlotFileList->item(0)->text(), "ROOM.PLT");
        ClickItem(setup.ListBoxY, "TROOM");
        ClickItem(setup.ListBoxY, "TOUT", Qt::ControlModifier);
        setup.SpinSymbol->DownButton()->click();
        setup.LegendBox->click();
      }();
      Shot(setup, "1-plot-setup");
      setup.OKBtn->click();
      return setup.result();
    };
    shell.Command("NewPlot1");
    TPlotForm* plot = ActivePlot(shell);
    QVERIFY(plot);
    QCOMPARE(plot->Caption(), QStringLiteral("Plot %1: from ROOM.PLT").arg(TPlotSetup::LastPlotNumber()));
    QCOMPARE(plot->PlotData().SeriesCount(), 2);
    Shot(*shell.main, "2-new-plot");

    // Overlay: the heater's output from the second output file, in red.
    shell.services.onModal = [&](QDialog& dialog) {
      auto& setup = static_cast<TPlotSetup&>(dialog);
      setup.show();
      if (!QTest::qWaitForWindowExposed(&setup)) return int{QDialog::Rejected};
      [&] {
        QVERIFY(!setup.MinYV->isEnabled());
        ClickItem(setup.PlotFileList, "ROOM.OUT");
        ClickItem(setup.ListBoxY, "HEAT");
        setup.SpinColor->DownButton()->click();
        setup.SpinColor->DownButton()->click();
      }();
      Shot(setup, "3-overlay-setup");
      setup.OKBtn->click();
      return setup.result();
    };
    shell.Command("OverlayPlot1");
    QCOMPARE(plot->PlotData().SeriesCount(), 3);
    QCOMPARE(plot->PlotData().record.series[2].colour, 2);
    Shot(*shell.main, "4-overlay");

    // Moving the frame, with the rubber band on the way, then stretching it.
    TPlotCanvas& canvas = plot->Canvas();
    plot->resize(720, 480);
    QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(250, 120));
    QTest::mouseMove(&canvas, QPoint(270, 140));
    QTest::mouseMove(&canvas, QPoint(290, 160));
    Shot(*plot, "5-rubber-band");
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(290, 160));
    QCOMPARE(canvas.Frame(), QRect(QPoint(140, 60), QPoint(440, 265)));
    QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(440, 265));
    QTest::mouseMove(&canvas, QPoint(520, 330));
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(520, 330));
    QCOMPARE(canvas.Frame(), QRect(QPoint(140, 60), QPoint(520, 330)));
    Shot(*plot, "6-moved-and-resized");

    // Save as: the plot-settings file, named after the deck's plot data.
    const QString saved = shell.folder.File("ROOM.VPL");
    shell.services.fileAnswers = {FileDialogAnswer{saved, 0}};
    shell.Command("Saveas1");
    QVERIFY(QFile::exists(saved));
    QCOMPARE(plot->FileName(), saved);
    const Plot before = plot->PlotData();
    const QSize windowSize = plot->size();
    const QRect frame = canvas.Frame();
    const QImage look = canvas.grab().toImage();

    // Closing asks; No closes without saving again.
    shell.services.noticeAnswers = {kButtonNo};
    plot->close();
    Shell::Settle();
    QCOMPARE(shell.services.LastNoticeText(), saved + " has been changed.  Save it?");
    QVERIFY(shell.main->Windows().OfKind(kPlotWindow).isEmpty());

    // Opening it again from File Open shows the same plot.
    shell.services.fileAnswers = {FileDialogAnswer{saved, 5}};
    shell.Command("Open1");
    TPlotForm* again = ActivePlot(shell);
    QVERIFY(again);
    QCOMPARE(again->Caption(), saved);
    QVERIFY(again->PlotData() == before);
    again->resize(windowSize);
    again->Canvas().SetFrame(frame);
    QCoreApplication::processEvents();
    QCOMPARE(again->Canvas().grab().toImage(), look);
    Shot(*shell.main, "7-reopened");

    // Copy: another program finds a picture and an SVG drawing on the clipboard.
    QApplication::clipboard()->clear();
    shell.Command("Copy1");
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    QVERIFY(mime && mime->hasImage());
    const QImage copied = qvariant_cast<QImage>(mime->imageData());
    QCOMPARE(copied.size(), again->Canvas().size());
    QSvgRenderer svg(mime->data(QStringLiteral("image/svg+xml")));
    QVERIFY(svg.isValid());
    QImage drawn(copied.size(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    svg.render(&painter);
    painter.end();
    // The frame's outline is in both, where the window draws it.
    QCOMPARE(copied.pixel(frame.left(), frame.center().y()), qRgb(0, 0, 0));
    QVERIFY(qGray(drawn.pixel(frame.left(), frame.center().y())) < 100);  // smoothed by the SVG renderer
    const QString folder = qEnvironmentVariable("VELMORAN_SHOTS");
    if (!folder.isEmpty()) {
      copied.save(folder + QStringLiteral("/8-clipboard-image.png"));
      drawn.save(folder + QStringLiteral("/9-clipboard-svg.png"));
    }
  }
};

QTEST_MAIN(PlotWalkTest)
#include "PlotWalkTest.moc"
