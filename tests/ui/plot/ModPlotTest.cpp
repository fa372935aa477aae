/*
 * Tests the plot-modifying dialog TModPlot against a TPlotForm built from a fixed three-curve
 * plot. Opening the dialog shows the plot's axes and the chosen curve's look. OK writes the edits
 * back into the form's plot, and a refused value stops storing at that box. Delete removes the
 * chosen curve. The shell-based tests drive the dialog through the scripted modal hook to check
 * that deleting the last curve closes the window and that a double click in the canvas opens the
 * dialog once. ScriptedServices records notices and beeps instead of showing them, so the
 * assertions read those counts.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "ShellFixture.h"
#include "core/plot/PlotFile.h"
#include "core/plot/PlotMaking.h"
#include "ui/plot/ModPlot.h"
#include "ui/plot/PlotCanvas.h"
#include "ui/plot/PlotChooser.h"
#include "ui/plot/PlotCommands.h"
#include "ui/plot/PlotForm.h"

using namespace velmoran;

namespace {

// Builds the series Tamb, Troom and Tsurf against TIME on a 0..24 by -5..25 frame. Series k gets
// symbol k, colour k+1 and y values k, 10+k, 20+k at x 0, 12, 24, so each index shows distinct
// widget values; series 2, for example, shows colour 3 and symbol 2.
Plot ThreeCurves() {
  Plot plot;
  plot.caption = "Plot 2: from HOUSE.PLT";
  PlotRecord& r = plot.record;
  r.xLabel = "TIME h";
  r.yLabel = "Tamb C";
  // The comma operator sets all four bounds in one statement.
  r.xMin = 0, r.xMax = 24, r.yMin = -5, r.yMax = 25;
  // Zero decimals on x and one on y are why the dialog shows "24" for the x maximum and "-5.0" for
  // the y minimum.
  r.xDecimals = 0;
  r.yDecimals = 1;
  const char* names[] = {"Tamb", "Troom", "Tsurf"};
  for (int k = 0; k < 3; ++k) {
    SeriesRecord& s = r.series[static_cast<std::size_t>(k)];
    s.number = k + 1;
    s.xName = "TIME";
    s.yName = names[k];
    s.pointCount = 3;
    s.rowCount = 3;
    s.firstRow = 1;
    s.lastRow = 3;
    s.lineStyle = 1;
    s.symbol = k;
    s.colour = k + 1;
    plot.values.push_back({{0, 12, 24}, {double(k), 10.0 + k, 20.0 + k}});
  }
  r.seriesCount = 3;
  return plot;
}

}  // namespace

class ModPlotTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void activationShowsThePlot() {
    ScriptedServices services;
    Plot plot = ThreeCurves();
    // Only the first series carries the flag, so the row boxes stay hidden for the last curve,
    // which the dialog chooses first, and appear once row 0 is selected.
    plot.record.series[0].rowRangeFlag = 1;
    TPlotForm form(services, plot);
    TModPlot dialog(services, &form);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Modify Plot 2: from HOUSE.PLT"));
    QCOMPARE(dialog.PlotLineBox->count(), 3);
    QCOMPARE(dialog.PlotLineBox->item(1)->text(), QStringLiteral("Troom vs. TIME"));
    // The dialog opens on the last curve, row 2, so the choosers show that curve's colour 3 and
    // symbol 2.
    QCOMPARE(dialog.PlotLineBox->currentRow(), 2);
    QCOMPARE(dialog.SpinColor->Value(), 3);
    QCOMPARE(dialog.SpinSymbol->Value(), 2);
    QCOMPARE(dialog.MinYV->text(), QStringLiteral("-5.0"));
    QCOMPARE(dialog.MaxXV->text(), QStringLiteral("24"));
    QCOMPARE(dialog.XStyle->currentText(), QStringLiteral("F"));
    QCOMPARE(dialog.XAxisLabel->text(), QStringLiteral("TIME h"));
    QVERIFY(dialog.LinearX->isChecked());
    QVERIFY(dialog.FromRowV->isHidden());
    // The first series carries the row-range flag: its rows show.
    dialog.PlotLineBox->setCurrentRow(0);
    QVERIFY(!dialog.FromRowV->isHidden());
    QVERIFY(!dialog.ToRowLabel->isHidden());
    QCOMPARE(dialog.ToRowV->text(), QStringLiteral("3"));
    QCOMPARE(dialog.SpinColor->Value(), 1);
  }

  void okStoresTheChangesAndRepaints() {
    ScriptedServices services;
    TPlotForm form(services, ThreeCurves());
    TModPlot dialog(services, &form);
    dialog.LogX->setChecked(true);
    dialog.MinXV->setText("1");
    dialog.MaxXV->setText("1000");
    dialog.XAxisLabel->setText("Time since start");
    dialog.XGridlines->setChecked(true);
    dialog.LegendBox->setChecked(true);
    // Choosing E is stored as yFixed 0 after OK.
    dialog.YStyle->setCurrentIndex(0);  // "E"
    dialog.PlotLineBox->setCurrentRow(1);
    dialog.SpinSymbol->SetValue(9);
    dialog.SpinColor->SetValue(11);
    dialog.OKBtnClick();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const PlotRecord& r = form.PlotData().record;
    QCOMPARE(r.xLog, 1);
    QCOMPARE(r.xMin, 1.0);
    QCOMPARE(r.xMax, 1000.0);
    QCOMPARE(QString::fromStdString(r.xLabel), QStringLiteral("Time since start"));
    QCOMPARE(r.xGrid, 1);
    QCOMPARE(r.legend, 1);
    QCOMPARE(r.yFixed, 0);
    QCOMPARE(r.series[1].symbol, 9);
    QCOMPARE(r.series[1].colour, 11);
    // Series 2 keeps colour 3, because only the selected row 1 received the new symbol and colour.
    QCOMPARE(r.series[2].colour, 3);
    // No notice means every box passed its check.
    QVERIFY(services.notices.empty());
  }

  void aRefusedValueKeepsTheDialogOpen() {
    ScriptedServices services;
    TPlotForm form(services, ThreeCurves());
    TModPlot dialog(services, &form);
    dialog.show();
    dialog.LegendBox->setChecked(true);
    dialog.MinYV->setText("4");
    // A minimum of 4 above a maximum of 2 is refused at the maximum box, which then gets the focus
    // with its text selected.
    dialog.MaxYV->setText("2");
    dialog.OKBtnClick();
    QVERIFY(dialog.isVisible());
    QCOMPARE(services.notices.size(), std::size_t(1));
    QCOMPARE(dialog.focusWidget(), dialog.MaxYV);
    QCOMPARE(dialog.MaxYV->selectedText(), QStringLiteral("2"));
    // What came before the refused box is stored, what follows is not.
    QCOMPARE(form.PlotData().record.legend, 1);
    QCOMPARE(form.PlotData().record.yMin, 4.0);
    // yMax keeps its original 25, since the refused box was never stored.
    QCOMPARE(form.PlotData().record.yMax, 25.0);

    // A logarithmic axis refuses a bound of zero with a beep and no message.
    dialog.MaxYV->setText("30");
    dialog.LogX->setChecked(true);
    dialog.MinXV->setText("0");
    dialog.OKBtnClick();
    QVERIFY(dialog.isVisible());
    // The count stays at 1: the zero bound adds a beep, not a second notice.
    QCOMPARE(services.notices.size(), std::size_t(1));
    QVERIFY(services.beeps >= 1);
    QCOMPARE(dialog.focusWidget(), dialog.MinXV);
    // The log choice is not stored while its bound is refused.
    QCOMPARE(form.PlotData().record.xLog, 0);
  }

  void okWithoutChangesKeepsBoundsFinerThanTheAxisDecimals() {
    ScriptedServices services;
    Plot plot = ThreeCurves();
    // Typed earlier in this dialog: finer than the axes' 0 and 1 decimals.
    plot.record.xLog = 1;
    plot.record.xMin = 0.1;
    plot.record.xMax = 50;
    plot.record.yMin = -5.25;
    plot.record.yMax = 25;
    TPlotForm form(services, plot);
    TModPlot dialog(services, &form);
    // The boxes show the stored 0.1 and -5.25 unrounded, while 25 still takes y's one decimal and
    // shows as "25.0".
    QCOMPARE(dialog.MinXV->text(), QStringLiteral("0.1"));
    QCOMPARE(dialog.MaxXV->text(), QStringLiteral("50"));
    QCOMPARE(dialog.MinYV->text(), QStringLiteral("-5.25"));
    QCOMPARE(dialog.MaxYV->text(), QStringLiteral("25.0"));
    dialog.OKBtnClick();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(services.beeps, 0);
    const PlotRecord& r = form.PlotData().record;
    // With no edits, OK stores exactly the earlier values and beeps at none of them.
    QCOMPARE(r.xMin, 0.1);
    QCOMPARE(r.yMin, -5.25);
    QCOMPARE(r.xLog, 1);
  }

  void okLeavesALookOutsideTheChoosersRangeAsItDraws() {
    ScriptedServices services;
    Plot plot = ThreeCurves();
    // An overlay advanced past the choosers' ends: symbol 17 draws a square, colour 16 black; a foreign line style
    // draws no line.
    SeriesRecord& s = plot.record.series[2];
    s.symbol = 17;
    s.colour = 16;
    s.lineStyle = 7;
    TPlotForm form(services, plot);
    TModPlot dialog(services, &form);
    // The choosers show in-range values for the out-of-range look: symbol 17 shows as 2, colour 16
    // as 0 and line style 7 as 0.
    QCOMPARE(dialog.SpinSymbol->Value(), 2);
    QCOMPARE(dialog.SpinColor->Value(), 0);
    QCOMPARE(dialog.SpinLine->Value(), 0);
    dialog.OKBtnClick();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const SeriesRecord& after = form.PlotData().record.series[2];
    // The stored values are checked through the drawing helpers rather than raw, so they need only
    // keep drawing the same way.
    QCOMPARE(DrawnSymbol(after.symbol), 2);
    QCOMPARE(PlotColourRgb(after.colour), 0x000000u);
    QVERIFY(after.lineStyle < 1 || after.lineStyle > 3);
  }

  void deleteRemovesTheChosenCurve() {
    ScriptedServices services;
    TPlotForm form(services, ThreeCurves());
    TModPlot dialog(services, &form);
    dialog.PlotLineBox->setCurrentRow(1);
    dialog.DeleteClick();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const Plot& plot = form.PlotData();
    // Both the values vector and the record's count drop to 2. The later series shift down: Tsurf
    // moves to index 1, and its first y value is 2.
    QCOMPARE(plot.SeriesCount(), 2);
    QCOMPARE(plot.record.seriesCount, 2);
    QCOMPARE(QString::fromStdString(plot.record.series[0].yName), QStringLiteral("Tamb"));
    QCOMPARE(QString::fromStdString(plot.record.series[1].yName), QStringLiteral("Tsurf"));
    QCOMPARE(plot.values[1].y[0], 2.0);
  }

  void deletingTheOnlyCurveClosesTheWindow() {
    testing::Shell shell;
    QTemporaryDir dir;
    Plot plot = ThreeCurves();
    // Keeps one curve. The record's other series entries stay filled, but the count says 1.
    plot.values.resize(1);
    plot.record.seriesCount = 1;
    const QString path = dir.filePath("ONE.VPL");
    // WritePlotFile's result tests false on success.
    QVERIFY(!WritePlotFile(path.toStdString(), plot));
    auto* form = qobject_cast<TPlotForm*>(shell.main->Find<PlotCommands>()->OpenPlotWindow(path));
    QVERIFY(form);
    QPointer<TPlotForm> watch(form);
    // onModal stands in for running the dialog. It deletes the only curve and returns the dialog's
    // result in place of exec.
    shell.services.onModal = [](QDialog& dialog) {
      auto& modify = dynamic_cast<TModPlot&>(dialog);
      modify.DeleteClick();
      return dialog.result();
    };
    // Closing the changed plot asks whether to save; the scripted No lets the window close without
    // writing.
    shell.services.noticeAnswers = {kButtonNo};  // do not save
    shell.Command("ModifyPlot1");
    QCOMPARE(shell.services.modalDialogs.back(), QStringLiteral("ModPlot"));
    // Settle lets the deferred close run before the QPointer is checked.
    testing::Shell::Settle();
    QVERIFY(watch.isNull());
    QVERIFY(shell.services.LastNoticeText().contains("has been changed"));
  }

  void aDoubleClickInThePlotOpensTheDialogOnce() {
    testing::Shell shell;
    QTemporaryDir dir;
    const QString path = dir.filePath("THREE.VPL");
    QVERIFY(!WritePlotFile(path.toStdString(), ThreeCurves()));
    auto* form = qobject_cast<TPlotForm*>(shell.main->Find<PlotCommands>()->OpenPlotWindow(path));
    QVERIFY(form);
    // Counts the calls to onModal, to show that one double click opens exactly one dialog.
    int opened = 0;
    shell.services.onModal = [&opened](QDialog& dialog) {
      ++opened;
      auto& modify = dynamic_cast<TModPlot&>(dialog);
      modify.PlotLineBox->setCurrentRow(0);
      modify.SpinLine->SetValue(2);
      modify.OKBtnClick();
      return dialog.result();
    };
    QTest::mouseDClick(&form->Canvas(), Qt::LeftButton, {}, QPoint(200, 100));
    QCOMPARE(opened, 1);
    // Line style 2 proves that the edit made inside that single dialog was stored.
    QCOMPARE(form->PlotData().record.series[0].lineStyle, 2);
  }
};

QTEST_MAIN(ModPlotTest)
#include "ModPlotTest.moc"
