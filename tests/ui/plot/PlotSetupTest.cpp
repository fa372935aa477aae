/*
 * Tests TPlotSetup, the dialog that builds a new plot, or an overlay on an existing one, from the
 * output files in a deck's folder. DeckFolder writes a deck, two tables and one file that is not
 * offered. SetNewMode or SetOverlayMode chooses the mode, FormActivate fills the lists and
 * proposals, and OK either yields a new TPlotForm through TakePlot or adds series to the target
 * form. The tests cover the proposed axis bounds, one series per Y column with an advancing look,
 * the order of the input checks, the locked axes of overlays, chooser wrap-around and the shell's
 * New Plot and Overlay Plot commands.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "ShellFixture.h"
#include "core/shell/WindowKind.h"
#include "ui/plot/PlotChooser.h"
#include "ui/plot/PlotForm.h"
#include "ui/plot/PlotSetup.h"
#include "ui/shell/ScriptedServices.h"

using namespace velmoran;

namespace {

// In this void helper a failed QVERIFY returns from the helper only, so the calling test keeps
// running.
void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// A deck folder with two output files and the engine's own listing.
struct DeckFolder {
  // HOUSE.PLT has a units row and four data rows; HOUSE.OUT has no units row and two data rows.
  // Only these two files are expected in the file list.
  DeckFolder() {
    Write(dir.filePath("HOUSE.DCK"), "CONSTANTS 0\r\n");
    Write(dir.filePath("HOUSE.PLT"),
          "TIME Tamb Troom Q\r\nh C C kW\r\n0 -2 20 5\r\n1 1.5 21 5\r\n"
          "2 4.3 20.5 5\r\n3 0 20 5\r\n");
    Write(dir.filePath("HOUSE.OUT"), "TIME Tsup\r\n0 30\r\n10 45\r\n");
    Write(dir.filePath("solvik.OUT"), "not offered\r\n");
  }
  QString Deck() const { return dir.filePath("HOUSE.DCK"); }
  QTemporaryDir dir;
};

QStringList Items(const QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

// The selection is cleared first so that the given rows replace it; an empty list leaves no Y
// column selected.
void SelectY(TPlotSetup& dialog, std::initializer_list<int> rows) {
  dialog.ListBoxY->clearSelection();
  for (int row : rows) dialog.ListBoxY->item(row)->setSelected(true);
}

}  // namespace

class PlotSetupTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void aNewPlotStartsFromTheFirstFileWithProposals() {
    DeckFolder folder;
    ScriptedServices services;
    TPlotSetup dialog(services);
    // The mode is set before FormActivate, because activation is what fills the lists.
    dialog.SetNewMode(folder.Deck());
    dialog.FormActivate();
    QCOMPARE(Items(dialog.PlotFileList), (QStringList{"HOUSE.PLT", "HOUSE.OUT"}));
    QCOMPARE(dialog.PlotFileList->currentRow(), 0);
    QCOMPARE(Items(dialog.ListBoxX), (QStringList{"TIME", "Tamb", "Troom", "Q"}));
    QCOMPARE(dialog.ListBoxX->currentRow(), 0);
    QCOMPARE(dialog.ListBoxY->selectedItems().size(), 1);
    QCOMPARE(dialog.ListBoxY->selectedItems()[0]->text(), "Tamb");
    // X 0..3 and Y -2..4.3 rounded and trimmed.
    QCOMPARE(dialog.MinXV->text(), "0.0");
    QCOMPARE(dialog.MaxXV->text(), "3.00");
    QCOMPARE(dialog.MinYV->text(), "-2.00");
    QCOMPARE(dialog.MaxYV->text(), "5.0");
    QCOMPARE(dialog.TicksVY->text(), "7");
    QCOMPARE(dialog.YDigits->currentText(), "1");
    QCOMPARE(dialog.FromRowV->text(), "1");
    QCOMPARE(dialog.ToRowV->text(), "4");
    QVERIFY(dialog.LinearX->isChecked() && dialog.LinearY->isChecked());
    QVERIFY(!dialog.LogX->isEnabled() && !dialog.LogY->isEnabled());
    QVERIFY(dialog.MinXV->isEnabled());
    QCOMPARE(dialog.XStyle->currentText(), "F");
    QCOMPARE(dialog.SpinLine->Value(), 1);
    QCOMPARE(dialog.SpinSymbol->Value(), 0);
    QCOMPARE(dialog.SpinColor->Value(), 0);
    QVERIFY(dialog.OKBtn->isEnabled());

    // More Y columns widen the Y proposal; none disables OK.
    SelectY(dialog, {1, 2});
    // Tamb and Troom together span -2..21, which widens the proposed maximum to 25.
    QCOMPARE(dialog.MaxYV->text(), "25");
    SelectY(dialog, {});
    QVERIFY(!dialog.OKBtn->isEnabled());
    // Another file refills the lists and the row range.
    dialog.PlotFileList->setCurrentRow(1);
    QCOMPARE(Items(dialog.ListBoxY), (QStringList{"TIME", "Tsup"}));
    // HOUSE.OUT has two data rows, so the row range ends at 2.
    QCOMPARE(dialog.ToRowV->text(), "2");
    QVERIFY(dialog.OKBtn->isEnabled());
    dialog.CancelBtn->click();
    // Cancel leaves the dialog's table empty.
    QVERIFY(dialog.Table().values.empty());
  }

  void aConstantColumnGetsLabelsThatShowItsHalfUnitRange() {
    DeckFolder folder;
    ScriptedServices services;
    TPlotSetup dialog(services);
    dialog.SetNewMode(folder.Deck());
    dialog.FormActivate();
    SelectY(dialog, {1, 2});  // -2..21: whole numbers, 0 decimals
    QCOMPARE(dialog.YDigits->currentText(), "0");
    SelectY(dialog, {3});  // Q is 5 throughout: 4.5 to 5.5
    QCOMPARE(dialog.MinYV->text(), "4.5");
    QCOMPARE(dialog.MaxYV->text(), "5.5");
    QCOMPARE(dialog.YDigits->currentText(), "1");
    // The 4.5..5.5 range gets five ticks and keeps one decimal, which reaches the plot record
    // below.
    QCOMPARE(dialog.TicksVY->text(), "5");
    dialog.OKBtn->click();
    const std::unique_ptr<TPlotForm> form = dialog.TakePlot();
    QVERIFY(form);
    QCOMPARE(form->PlotData().record.yDecimals, 1);
  }

  void okMakesOneSeriesPerYColumnWithAdvancingChoices() {
    DeckFolder folder;
    ScriptedServices services;
    TPlotSetup dialog(services);
    dialog.SetNewMode(folder.Deck());
    dialog.FormActivate();
    SelectY(dialog, {1, 2, 3});
    dialog.SpinLine->SetValue(2);
    dialog.SpinSymbol->SetValue(14);
    dialog.SpinColor->SetValue(14);
    dialog.SmoothingBox->setChecked(true);
    dialog.LegendBox->setChecked(true);
    // The unreadable "x" still ends up as firstRow 1 below, and the to-row of 3 limits each series
    // to three points.
    dialog.FromRowV->setText("x");
    dialog.ToRowV->setText("3");
    // LastPlotNumber persists across dialogs, so the expected caption number is taken before OK.
    const int number = TPlotSetup::LastPlotNumber() + 1;
    dialog.OKBtn->click();
    QCOMPARE(dialog.result(), int{QDialog::Accepted});
    QVERIFY(dialog.Table().values.empty());
    std::unique_ptr<TPlotForm> form = dialog.TakePlot();
    QVERIFY(form);
    QCOMPARE(form->Caption(), QStringLiteral("Plot %1: from HOUSE.PLT").arg(number));
    const Plot& plot = form->PlotData();
    QCOMPARE(plot.SeriesCount(), 3);
    const PlotRecord& r = plot.record;
    QCOMPARE(r.yMin, -5.0);  // -2..21 rounded to -10..30, then trimmed
    QCOMPARE(r.yMax, 25.0);
    QCOMPARE(r.xReserved, 1);
    QCOMPARE(r.legend, std::uint8_t{1});
    QCOMPARE(r.xLabel, std::string("TIME h"));
    QCOMPARE(r.yLabel, std::string("Tamb C"));
    // Symbol and colour advance by one per series from the chosen 14, giving 14, 15 and 16, which
    // goes past the choosers' largest value of 15.
    const int symbols[] = {14, 15, 16}, colours[] = {14, 15, 16};
    for (int k = 0; k < 3; ++k) {
      const SeriesRecord& s = r.series[static_cast<std::size_t>(k)];
      QCOMPARE(s.number, k + 1);
      QCOMPARE(s.yColumn, k + 1);
      QCOMPARE(s.firstRow, 1);
      QCOMPARE(s.lastRow, 3);
      QCOMPARE(s.pointCount, 3);
      QCOMPARE(s.lineStyle, 2);
      QCOMPARE(s.symbol, symbols[k]);
      QCOMPARE(s.colour, colours[k]);
      QCOMPARE(s.smoothing, std::uint8_t{1});
    }
    // Q is 5 in every row, so the third series' y values are all 5.
    QCOMPARE(plot.values[2].y, (std::vector<double>{5, 5, 5}));
    QCOMPARE(TPlotSetup::LastPlotNumber(), number);
  }

  void okStopsAtTheFirstFailingCheck() {
    DeckFolder folder;
    ScriptedServices services;
    TPlotSetup dialog(services);
    dialog.SetNewMode(folder.Deck());
    dialog.show();  // focus moves only in an active window
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Each case breaks one box in check order and expects a refusal, a notice prefix or a bare
    // beep, focus on that box with its text selected. The box is then restored so that the next
    // case reaches its own check.
    const struct {
      const char* label;
      QLineEdit* edit;
      const char* text;
      QString message;  // "" for a beep without a message
    } cases[] = {
        {"X minimum", dialog.MinXV, "abc", "Error #2"},
        {"X maximum not above the minimum", dialog.MaxXV, "0", "Error #3"},
        {"Y minimum", dialog.MinYV, "", "Error #2"},
        {"Y maximum", dialog.MaxYV, "-3", "Error #3"},
        {"ticks", dialog.TicksVX, "0", "Error #5"},
        {"row range", dialog.ToRowV, "end", ""},
    };
    for (const auto& c : cases) {
      const QString before = c.edit->text();
      c.edit->setText(QString::fromLatin1(c.text));
      // Clear resets the recorded notices and beeps before each attempt.
      services.Clear();
      dialog.OKBtn->click();
      QVERIFY2(dialog.result() != QDialog::Accepted, c.label);
      QVERIFY2(!dialog.TakePlot(), c.label);
      if (c.message.isEmpty()) {
        QVERIFY2(services.notices.empty(), c.label);
        QCOMPARE(services.beeps, 1);
      } else {
        QVERIFY2(!services.notices.empty() && QString::fromStdString(services.notices[0].text).startsWith(c.message),
                 qPrintable(services.LastNoticeText()));
      }
      QVERIFY2(c.edit->hasFocus(), c.label);
      QCOMPARE(c.edit->selectedText(), c.edit->text());
      c.edit->setText(before);
    }
    // A logarithmic axis refuses a bound that is not positive with a beep only.
    dialog.LogY->setChecked(true);
    dialog.MinYV->setText("0");
    services.Clear();
    dialog.OKBtn->click();
    QVERIFY(!dialog.TakePlot());
    QVERIFY(services.notices.empty());
    QCOMPARE(services.beeps, 1);
    QVERIFY(dialog.MinYV->hasFocus());
    // A positive 0.5 passes, and both the log choice and the bound are stored.
    dialog.MinYV->setText("0.5");
    dialog.OKBtn->click();
    std::unique_ptr<TPlotForm> form = dialog.TakePlot();
    QVERIFY(form);
    QCOMPARE(form->PlotData().record.yLog, std::uint8_t{1});
    QCOMPARE(form->PlotData().record.yMin, 0.5);
  }

  void anOverlayKeepsTheTargetsAxes() {
    DeckFolder folder;
    ScriptedServices services;
    TPlotSetup first(services);
    first.SetNewMode(folder.Deck());
    first.FormActivate();
    SelectY(first, {2});
    first.OKBtn->click();
    std::unique_ptr<TPlotForm> target = first.TakePlot();
    QVERIFY(target);
    PlotRecord axes = target->PlotData().record;
    // The target switches to E style with two decimals, so the overlay shows its maximum of 21 as
    // "2.10E+01".
    target->EditPlot().record.yFixed = 0;
    target->EditPlot().record.yDecimals = 2;
    axes = target->PlotData().record;

    TPlotSetup overlay(services);
    overlay.SetOverlayMode(target.get(), folder.dir.filePath("HOUSE.PLT"));
    overlay.FormActivate();
    // The target's last series' columns are chosen; its axes shown and locked.
    QCOMPARE(overlay.ListBoxX->currentRow(), 0);
    QCOMPARE(overlay.ListBoxY->selectedItems().size(), 1);
    QCOMPARE(overlay.ListBoxY->selectedItems()[0]->text(), "Troom");
    QCOMPARE(overlay.MaxYV->text(), "2.10E+01");
    QCOMPARE(overlay.YStyle->currentText(), "E");
    QCOMPARE(overlay.YDigits->currentText(), "2");
    // All of these axis controls are disabled in overlay mode.
    for (QWidget* w : std::initializer_list<QWidget*>{overlay.MinXV, overlay.MaxYV, overlay.TicksVX, overlay.LinearY,
                                                      overlay.LogX, overlay.XStyle, overlay.YDigits}) {
      QVERIFY(!w->isEnabled());
    }
    // Tamb and Q are added to the target's one series. The colours advance from 14 to 15, and the
    // second new series is numbered 3.
    SelectY(overlay, {1, 3});
    overlay.SpinColor->SetValue(14);
    overlay.OKBtn->click();
    QCOMPARE(overlay.result(), int{QDialog::Accepted});
    QVERIFY(!overlay.TakePlot());
    const Plot& plot = target->PlotData();
    QCOMPARE(plot.SeriesCount(), 3);
    QCOMPARE(plot.record.series[1].colour, 14);
    QCOMPARE(plot.record.series[2].colour, 15);
    QCOMPARE(plot.record.series[2].number, 3);
    QCOMPARE(plot.record.yMax, axes.yMax);
    QCOMPARE(plot.record.yTicks, axes.yTicks);
    QCOMPARE(plot.record.yLabel, axes.yLabel);  // labels stay the first series'

    // A plot holds 50 series: an overlay past that is refused whole.
    while (target->PlotData().SeriesCount() < 49) {
      Plot& edit = target->EditPlot();
      edit.values.push_back(edit.values[0]);
      edit.record.series[edit.values.size() - 1] = edit.record.series[0];
      edit.record.seriesCount = static_cast<int>(edit.values.size());
    }
    TPlotSetup full(services);
    full.SetOverlayMode(target.get(), folder.dir.filePath("HOUSE.PLT"));
    full.FormActivate();
    SelectY(full, {1, 2});
    services.Clear();
    full.OKBtn->click();
    QVERIFY(full.result() != QDialog::Accepted);
    QCOMPARE(services.LastNoticeText(), "A plot holds at most 50 curves.");
    // Nothing was added: the overlay is refused as a whole.
    QCOMPARE(target->PlotData().SeriesCount(), 49);
  }

  void choosersWrapAround() {
    for (auto kind : {TPlotChooser::Line, TPlotChooser::Symbol, TPlotChooser::Colour}) {
      TPlotChooser chooser(kind);
      const int largest = kind == TPlotChooser::Line ? 3 : 15;
      QCOMPARE(chooser.Largest(), largest);
      // Up from 0 wraps to the largest value and then counts down. Down counts up, wrapping from
      // the largest to 0, so 0 then becomes 1.
      chooser.SetValue(0);
      chooser.UpButton()->click();
      QCOMPARE(chooser.Value(), largest);
      chooser.UpButton()->click();
      QCOMPARE(chooser.Value(), largest - 1);
      chooser.DownButton()->click();
      chooser.DownButton()->click();
      QCOMPARE(chooser.Value(), 0);
      chooser.DownButton()->click();
      QCOMPARE(chooser.Value(), 1);
    }
  }

  void overlayTakesTheLastPlotWindowAndBeepsTwiceWhenThereAreSeveral() {
    testing::Shell shell;
    auto& f = shell.folder;
    f.WriteBytes("house.dck", "CONSTANTS 0\r\n");
    // New Plot stays disabled until a plot file sits next to the deck; reading the deck again
    // after writing one enables it.
    shell.main->Find<FileCommands>()->ReadaFile(f.File("house.dck"), false);
    QVERIFY(!shell.main->Action("NewPlot1")->isEnabled());  // nothing to plot yet
    f.WriteBytes("house.plt", "TIME Tamb\r\nh C\r\n0 1\r\n1 2\r\n");
    shell.main->Find<FileCommands>()->ReadaFile(f.File("house.dck"), false);
    QVERIFY(shell.main->Action("NewPlot1")->isEnabled());

    // Overlay with no plot window does nothing.
    shell.services.onModal = [](QDialog&) -> int { return QDialog::Rejected; };
    shell.services.modalDialogs.clear();
    shell.Command("OverlayPlot1");
    QVERIFY2(shell.services.modalDialogs.empty(), qPrintable(shell.services.modalDialogs.front()));

    // Two new plots through the dialog.
    shell.services.onModal = [](QDialog& dialog) {
      // The static_cast relies on New Plot opening only TPlotSetup here.
      auto& setup = static_cast<TPlotSetup&>(dialog);
      setup.FormActivate();
      setup.OKBtn->click();
      return dialog.result();
    };
    shell.Command("NewPlot1");
    shell.Command("NewPlot1");
    const QList<TChildForm*> plots = shell.main->Windows().OfKind(kPlotWindow);
    QCOMPARE(plots.size(), 2);
    auto* last = qobject_cast<TPlotForm*>(plots.last());
    // Resets the count so that only the overlay's beeps are measured.
    shell.services.beeps = 0;
    shell.Command("OverlayPlot1");
    // With two plot windows there are two beeps, and the overlay goes to the last window, which
    // now has 2 series while the first still has 1.
    QCOMPARE(shell.services.beeps, 2);
    QCOMPARE(last->PlotData().SeriesCount(), 2);
    QCOMPARE(qobject_cast<TPlotForm*>(plots.first())->PlotData().SeriesCount(), 1);
  }
};

QTEST_MAIN(PlotSetupTest)
#include "PlotSetupTest.moc"
