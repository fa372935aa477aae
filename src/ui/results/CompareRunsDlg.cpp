/*
 * A dialog that picks a column to compare, an X column and a span of runs from a table, and on OK
 * builds a comparison plot through CompareRuns using the plot number it was given. TableChanged
 * refills both column boxes and the run ranges whenever the table field changes. The file name is
 * set after the connections are made, so the first table fills the boxes too. The plot is kept
 * until TakePlot moves it out.
 */
#include "ui/results/CompareRunsDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

#include "core/table/RunResults.h"
#include "platform/QtText.h"
#include "ui/results/TableFileField.h"
#include "ui/shell/Services.h"

namespace velmoran {

TCompareRunsDlg::TCompareRunsDlg(UiServices& services, const QString& tableFile, int plotNumber, QWidget* parent)
    : QDialog(parent), services_(services), plotNumber_(plotNumber) {
  setObjectName(QStringLiteral("CompareRunsDlg"));
  setWindowTitle(tr("Compare Runs"));
  auto* form = new QFormLayout(this);
  TableFile = new TableFileField(services, this);
  ColumnBox = new QComboBox(this);
  ColumnBox->setObjectName(QStringLiteral("ColumnBox"));
  XColumnBox = new QComboBox(this);
  XColumnBox->setObjectName(QStringLiteral("XColumnBox"));
  FromRun = new QSpinBox(this);
  FromRun->setObjectName(QStringLiteral("FromRun"));
  ToRun = new QSpinBox(this);
  ToRun->setObjectName(QStringLiteral("ToRun"));
  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  form->addRow(tr("Table:"), TableFile);
  form->addRow(tr("Column to compare:"), ColumnBox);
  form->addRow(tr("Against:"), XColumnBox);
  form->addRow(tr("From run:"), FromRun);
  form->addRow(tr("To run:"), ToRun);
  form->addRow(Buttons);
  connect(TableFile, &TableFileField::TableChanged, this, &TCompareRunsDlg::TableChanged);
  connect(Buttons, &QDialogButtonBox::accepted, this, &TCompareRunsDlg::OKClick);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  resize(460, sizeHint().height());
  TableFile->SetFileName(tableFile);
}

void TCompareRunsDlg::TableChanged() {
  ColumnBox->clear();
  XColumnBox->clear();
  const auto& table = TableFile->Table();
  const int runs = table ? table->Runs() : 0;
  // With no runs, both boxes are limited to 0 and read 0. Otherwise they range from 1 to the run
  // count.
  for (QSpinBox* box : {FromRun, ToRun}) box->setRange(runs > 0 ? 1 : 0, runs);
  FromRun->setValue(runs > 0 ? 1 : 0);
  // More runs than a plot holds: the first ones it holds.
  ToRun->setValue(std::min(runs, kMaxSeries));
  // Both boxes get the same list of columns. The X box stays on the first column.
  if (table)
    for (const std::string& name : RunOutputColumns(*table)) {
      ColumnBox->addItem(FromBytes(name));
      XColumnBox->addItem(FromBytes(name));
    }
  // The first column is the run's independent variable as a rule; compare the next.
  if (ColumnBox->count() > 1) ColumnBox->setCurrentIndex(1);
  // OK is enabled only when there is a column to compare.
  Buttons->button(QDialogButtonBox::Ok)->setEnabled(ColumnBox->count() > 0);
}

void TCompareRunsDlg::OKClick() {
  const auto& table = TableFile->Table();
  // An empty column box or a missing table only beeps.
  if (!table || ColumnBox->currentIndex() < 0) {
    services_.Beep();
    return;
  }
  CompareRequest request;
  request.column = FromQ(ColumnBox->currentText());
  request.xColumn = FromQ(XColumnBox->currentText());
  request.runs = RunSpan{FromRun->value(), ToRun->value()};
  request.plotNumber = plotNumber_;
  CompareResult result = CompareRuns(*table, request);
  // The notice is shown even when a plot was made. Only a missing plot ends the accept.
  if (result.notice) ShowNotice(services_, *result.notice);
  if (!result.plot) return;
  if (!result.missing.empty()) {
    QString runs;
    // Joins the run numbers with commas; missing runs 3 and 7 read "3, 7".
    for (int run : result.missing) runs += (runs.isEmpty() ? QString() : QStringLiteral(", ")) + QString::number(run);
    ShowNotice(services_, FromQ(tr("These runs left no output to compare: %1").arg(runs)), kNoticeInformation, false);
  }
  plot_ = std::move(result.plot);
  accept();
}

}  // namespace velmoran
