/*
 * Shows the results of a table's runs in a read-only grid, with one row per run: the run number,
 * the varied values and then the collected statistics. The constructor builds the grid, the plot
 * controls and the Copy and Save buttons from the ResultsTable it keeps. Copy and print work from
 * the grid's text. Saving writes a CSV built from the kept table rather than from the grid. The
 * Plot button turns the chosen statistic and varied value into a plot and hands it on through the
 * PlotRequested signal.
 */
#include "ui/results/ResultsForm.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/common/Files.h"
#include "platform/QtText.h"
#include "ui/print/render/PrintDocument.h"
#include "ui/shell/Services.h"

namespace velmoran {

namespace {

// Values at or above TABLE_BLANK show as an empty cell; any other value is printed with up to 10
// significant digits, so 0.1 gives "0.1" and 12345678901 gives "1.23456789e+10".
QString Cell(double value) { return value >= TABLE_BLANK ? QString() : QString::number(value, 'g', 10); }
// A statistic a run lacks has no value, and it shows as an empty cell just as a blank value does.
QString Cell(const std::optional<double>& value) { return value ? Cell(*value) : QString(); }

}  // namespace

TResultsForm::TResultsForm(UiServices& services, ResultsTable results, const QString& tableFile)
    : TChildForm(kResultsWindow), services_(services), results_(std::move(results)) {
  setObjectName(QStringLiteral("ResultsForm"));
  // The form is deleted when it is closed, so nothing may keep a plain pointer to it past that
  // point.
  setAttribute(Qt::WA_DeleteOnClose);
  SetFileName(tableFile);
  setWindowTitle(tr("Results of %1").arg(QFileInfo(tableFile).fileName()));

  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  QStringList header{tr("Run")};
  for (const std::string& name : results_.variableNames) header << FromBytes(name);
  for (const std::string& name : results_.statisticNames) header << FromBytes(name);
  // The grid has a column for the run, one for each varied value and one for each statistic; 2
  // variables and 3 statistics give 6 columns.
  Grid = new QTableWidget(static_cast<int>(results_.rows.size()), static_cast<int>(header.size()), body);
  Grid->setObjectName(QStringLiteral("ResultsGrid"));
  Grid->setHorizontalHeaderLabels(header);
  Grid->verticalHeader()->hide();
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Columns 1 to `variables` hold the varied values; column 0 is the run number.
  const auto variables = static_cast<int>(results_.variableNames.size());
  for (int row = 0; row < Grid->rowCount(); ++row) {
    const RunResultRow& r = results_.rows[static_cast<std::size_t>(row)];
    // The cells follow the header's order, so each row must carry as many values as there are
    // variable and statistic names for the cells to line up.
    QStringList cells{QString::number(r.run)};
    for (double v : r.variables) cells << Cell(v);
    for (const auto& v : r.statistics) cells << Cell(v);
    for (int column = 0; column < cells.size(); ++column) {
      auto* item = new QTableWidgetItem(cells[column]);
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // The varied values stand apart from what the runs gave.
      if (column > 0 && column <= variables) item->setBackground(QColor(0xEE, 0xEE, 0xF8));
      Grid->setItem(row, column, item);
    }
  }
  Grid->resizeColumnsToContents();

  auto* buttons = new QHBoxLayout;
  VariableBox = new QComboBox(body);
  VariableBox->setObjectName(QStringLiteral("VariableBox"));
  for (const std::string& name : results_.variableNames) VariableBox->addItem(FromBytes(name));
  StatisticBox = new QComboBox(body);
  StatisticBox->setObjectName(QStringLiteral("StatisticBox"));
  for (const std::string& name : results_.statisticNames) StatisticBox->addItem(FromBytes(name));
  PlotButton = new QPushButton(tr("Plot"), body);
  PlotButton->setObjectName(QStringLiteral("PlotButton"));
  // Plotting needs one entry in each box; with an empty box the button stays off, so PlotClick
  // never sees an index of -1.
  PlotButton->setEnabled(VariableBox->count() > 0 && StatisticBox->count() > 0);
  CopyButton = new QPushButton(tr("Copy"), body);
  SaveButton = new QPushButton(tr("Save CSV..."), body);
  SaveButton->setObjectName(QStringLiteral("SaveButton"));
  buttons->addWidget(new QLabel(tr("Response:"), body));
  buttons->addWidget(StatisticBox);
  buttons->addWidget(new QLabel(tr("against"), body));
  buttons->addWidget(VariableBox);
  buttons->addWidget(PlotButton);
  buttons->addStretch(1);
  buttons->addWidget(CopyButton);
  buttons->addWidget(SaveButton);
  layout->addWidget(Grid, 1);
  layout->addLayout(buttons);
  // Runs in `missing` have no row; they are listed under the grid, as in "3, 7".
  if (!results_.missing.empty()) {
    QString runs;
    for (int run : results_.missing) runs += (runs.isEmpty() ? QString() : QStringLiteral(", ")) + QString::number(run);
    auto* note = new QLabel(tr("Runs without an output file: %1").arg(runs), body);
    note->setObjectName(QStringLiteral("MissingRuns"));
    layout->addWidget(note);
  }
  setWidget(body);
  connect(PlotButton, &QPushButton::clicked, this, &TResultsForm::PlotClick);
  connect(CopyButton, &QPushButton::clicked, this, &TResultsForm::EditCopy);
  connect(SaveButton, &QPushButton::clicked, this, &TResultsForm::SaveClick);
  // Wide enough for the buttons below the grid and for the grid itself, as far as a screen allows.
  const int wanted = std::max(body->sizeHint().width(), Grid->horizontalHeader()->length() + 40);
  // The width is wanted plus 16, capped at 1000 pixels. A header 700 pixels long gives 740 and
  // then 756; one 1200 pixels long is held to 1000.
  resize(std::min(1000, wanted + 16), 380);
}

// Builds the header line first. Each row then adds a newline before its cells, and one newline
// ends the text. It relies on every cell having an item, which the constructor sets for each
// value.
QString TResultsForm::GridText(QChar separator) const {
  QString text;
  for (int column = 0; column < Grid->columnCount(); ++column)
    text += (column ? QString(separator) : QString()) + Grid->horizontalHeaderItem(column)->text();
  for (int row = 0; row < Grid->rowCount(); ++row) {
    text += QLatin1Char('\n');
    for (int column = 0; column < Grid->columnCount(); ++column)
      text += (column ? QString(separator) : QString()) + Grid->item(row, column)->text();
  }
  return text + QLatin1Char('\n');
}

// Copies the grid with tab separators.
void TResultsForm::EditCopy() { QApplication::clipboard()->setText(GridText(QLatin1Char('\t'))); }

// On failure the error is shown as a notice and false is returned; the CSV text comes from
// results_, not from the grid.
bool TResultsForm::SaveCsv(const QString& fileName) {
  if (auto error = SaveFileAtomically(FromQ(fileName), ResultsCsv(results_))) {
    ShowNotice(services_, *error, kNoticeError, true);
    return false;
  }
  return true;
}

void TResultsForm::SaveClick() {
  FileDialogRequest request;
  request.title = tr("Save Results");
  QFileInfo table(FileName());
  // The suggested name sits next to the table file: "runs.tbl" in /data becomes
  // "/data/runs_results.csv". completeBaseName keeps inner dots, so "a.b.tbl" gives
  // "a.b_results.csv".
  request.fileName = table.completeBaseName() + QStringLiteral("_results.csv");
  request.directory = table.absolutePath();
  request.filters = {QStringLiteral("CSV files (*.csv)"), QStringLiteral("All files (*)")};
  request.defaultSuffix = QStringLiteral("csv");
  request.confirmOverwrite = true;
  // A cancelled dialog saves nothing; a failed save has already shown its notice, so the result is
  // not checked here.
  if (const auto answer = services_.SaveFileName(request)) SaveCsv(answer->fileName);
}

void TResultsForm::PlotClick() {
  // The box indices select a variable and a statistic in results_. ResponsePlot returns nothing
  // when no run has that statistic.
  const auto plot = ResponsePlot(results_, VariableBox->currentIndex(), StatisticBox->currentIndex(), 1);
  if (!plot) {
    ShowNotice(services_, "No run has this statistic to plot.", kNoticeError, true);
    return;
  }
  Q_EMIT PlotRequested(*plot);
}

std::shared_ptr<const PrintDocument> TResultsForm::DocumentToPrint() const {
  // The grid as text in columns: the job prints it in the fixed-pitch face.
  const int columns = Grid->columnCount();
  // widths holds the widest text in each column, header included, counted in characters.
  std::vector<qsizetype> widths(static_cast<std::size_t>(columns), 0);
  const auto cell = [this](int row, int column) {
    // Row -1 stands for the header, so the header and the runs pass through the same loops.
    const QTableWidgetItem* item = row < 0 ? Grid->horizontalHeaderItem(column) : Grid->item(row, column);
    return item ? item->text() : QString();
  };
  for (int row = -1; row < Grid->rowCount(); ++row)
    for (int column = 0; column < columns; ++column)
      widths[static_cast<std::size_t>(column)] =
          std::max(widths[static_cast<std::size_t>(column)], cell(row, column).size());
  // The printed lines are the window title, a blank line, the header line and then one line per
  // run.
  QStringList lines{windowTitle(), QString()};
  for (int row = -1; row < Grid->rowCount(); ++row) {
    QString line;
    for (int column = 0; column < columns; ++column)
      line += QStringLiteral("  ") + cell(row, column).rightJustified(widths[static_cast<std::size_t>(column)]);
    lines << line;
  }
  // Printed by the text routine, as a viewer's lines are.
  return std::make_shared<TextPrintDocument>(kListingWindow, windowTitle(), lines);
}

}  // namespace velmoran
