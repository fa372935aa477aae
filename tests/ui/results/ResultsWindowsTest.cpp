/*
 * Builds a deck, a three-run parameter table and one output file per run in a scratch folder, then
 * drives the CompareRuns1 and CollectResults1 commands through scripted modal dialogs. Each test
 * sets an onModal handler that checks or sets the dialog's controls and presses OK, then inspects
 * the plot or results windows the main window opened. The expected numbers follow from TAU = 2, 4,
 * 6 and TIME = 0, 1, 2.
 */
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

#include "ShellFixture.h"
#include "core/plot/PlotRecord.h"
#include "core/table/TableFile.h"
#include "core/table/TableModel.h"
#include "ui/plot/PlotForm.h"
#include "ui/results/CollectResultsDlg.h"
#include "ui/results/CompareRunsDlg.h"
#include "ui/results/ResultsForm.h"
#include "ui/results/TableFileField.h"

using namespace velmoran;
using velmoran::testing::Shell;

namespace {

// A three-run table of TAU over a deck, and the output each run left: T = TAU * TIME.
struct TableShell : Shell {
  TableShell() {
    folder.WriteBytes("ROOM.DCK", "CONSTANTS 1\r\nTAU = 8\r\nEND\r\n");
    // One table column, TAU, with three runs; each run's value is set in the loop below.
    ParamTable table = NewParamTable(FromQ(folder.File("ROOM.DCK")), {"TAU"}, 3);
    for (int run = 1; run <= 3; ++run) {
      table.columns[0].SetValue(run, 2.0 * run);
      QByteArray text = "TIME T\r\n";
      // Run r writes T = 2r*t, so run 3 ends at 2*3*2 = 12, the last y checked in
      // compareRunsDrawsACurvePerRun.
      for (int t = 0; t <= 2; ++t) text += QByteArray::number(t) + " " + QByteArray::number(2 * run * t) + "\r\n";
      // Run 1 writes ROOM.PLT, and runs 2 and 3 write ROOM1.PLT and ROOM2.PLT.
      folder.WriteBytes(run == 1 ? QStringLiteral("ROOM.PLT") : QStringLiteral("ROOM%1.PLT").arg(run - 1), text);
    }
    // A falsy return from SaveTable counts as success here.
    QVERIFY(!SaveTable(table, FromQ(folder.File("ROOM.TBL"))));
  }
  QList<TPlotForm*> Plots() const {
    QList<TPlotForm*> plots;
    for (TChildForm* child : main->Windows().OfKind(kPlotWindow)) plots << qobject_cast<TPlotForm*>(child);
    return plots;
  }
  static std::string FromQ(const QString& text) { return text.toStdString(); }
};

// Clicks OK on the first button box found in the dialog.
void PressOk(QDialog& dialog) { dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click(); }

}  // namespace

class ResultsWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void compareRunsDrawsACurvePerRun() {
    TableShell shell;
    shell.main->Workspace().SetInputDeck(shell.folder.File("ROOM.DCK"));
    shell.services.onModal = [](QDialog& dialog) {
      auto& compare = dynamic_cast<TCompareRunsDlg&>(dialog);
      // The test macros return from the enclosing function on failure, and the handler must return
      // an int, so the checks run inside a void lambda called at once.
      [&] {
        QVERIFY(compare.TableFile->FileName().endsWith("ROOM.TBL"));
        // The output file's header has two columns, TIME and T, and T is preselected.
        QCOMPARE(compare.ColumnBox->count(), 2);
        QCOMPARE(compare.ColumnBox->currentText(), QStringLiteral("T"));
        QCOMPARE(compare.ToRun->value(), 3);
      }();
      PressOk(compare);
      return compare.result();
    };
    shell.Command("CompareRuns1");
    QCOMPARE(shell.Plots().size(), 1);
    const Plot& plot = shell.Plots()[0]->PlotData();
    // One series per run, named after that run's table value: run 1 is TAU=2 and run 3 is TAU=6.
    QCOMPARE(plot.SeriesCount(), 3);
    QCOMPARE(QString::fromStdString(plot.record.series[0].yName), QStringLiteral("TAU=2"));
    QCOMPARE(QString::fromStdString(plot.record.series[2].yName), QStringLiteral("TAU=6"));
    QCOMPARE(plot.values[2].y.back(), 12.0);
  }

  void collectedResultsCopySaveAndPlot() {
    TableShell shell;
    // The Parametrics menu wants a window: the deck's, as after a table run.
    shell.main->Find<FileCommands>()->ReadaFile(shell.folder.File("ROOM.DCK"), false);
    shell.main->Workspace().SetInputDeck(shell.folder.File("ROOM.DCK"));
    shell.services.onModal = [](QDialog& dialog) {
      auto& collect = dynamic_cast<TCollectResultsDlg&>(dialog);
      collect.ColumnList->item(1, 0)->setCheckState(Qt::Checked);  // T, last value
      PressOk(collect);
      return collect.result();
    };
    shell.Command("CollectResults1");
    QVERIFY2(shell.services.notices.empty(), qPrintable(shell.services.LastNoticeText()));
    QCOMPARE(shell.services.beeps, 0);
    QCOMPARE(shell.main->Windows().OfKind(kResultsWindow).size(), 1);
    auto* results = qobject_cast<TResultsForm*>(shell.main->Windows().OfKind(kResultsWindow).value(0));
    QVERIFY(results);
    // T:last is the final T of each run, 2r*2 = 4r, so runs 1 to 3 give 4, 8 and 12.
    QCOMPARE(results->GridText(QLatin1Char('\t')), QStringLiteral("Run\tTAU\tT:last\n1\t2\t4\n2\t4\t8\n3\t6\t12\n"));

    QVERIFY(results->SaveCsv(shell.folder.File("R.csv")));
    // The CSV uses commas and CRLF, and its first header reads "run" where the grid shows "Run".
    QCOMPARE(shell.folder.ReadBytes("R.csv"), QByteArray("run,TAU,T:last\r\n1,2,4\r\n2,4,8\r\n3,6,12\r\n"));

    results->PlotButton->click();
    QCOMPARE(shell.Plots().size(), 1);
    const Plot& plot = shell.Plots()[0]->PlotData();
    // The plot takes x from the TAU column and y from T:last.
    QCOMPARE(plot.values[0].x, (std::vector<double>{2, 4, 6}));
    QCOMPARE(plot.values[0].y, (std::vector<double>{4, 8, 12}));
  }
};

QTEST_MAIN(ResultsWindowsTest)
#include "ResultsWindowsTest.moc"
