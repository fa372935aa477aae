/*
 * A dialog that lists a table's run output columns, each with a check box and a choice of
 * statistic, and on OK asks CollectResults for the chosen statistics. The table comes from a
 * TableFileField, and TableChanged rebuilds the rows from it. The file name is set after the
 * connections are made, so any TableChanged it raises fills the rows. The results are kept until
 * the caller takes them with TakeResults.
 */
#include "ui/results/CollectResultsDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/QtText.h"
#include "ui/results/TableFileField.h"
#include "ui/shell/Services.h"

namespace velmoran {

namespace {
// This array is parallel to kStatisticCaptions: combo index i maps to kStatistics[i], so both must
// keep the same order and length.
constexpr Statistic kStatistics[] = {Statistic::kLast, Statistic::kMinimum, Statistic::kMaximum, Statistic::kMean,
                                     Statistic::kIntegral};
const char* const kStatisticCaptions[] = {"last value", "minimum", "maximum", "mean", "integral over X"};
}  // namespace

TCollectResultsDlg::TCollectResultsDlg(UiServices& services, const QString& tableFile, QWidget* parent)
    : QDialog(parent), services_(services) {
  setObjectName(QStringLiteral("CollectResultsDlg"));
  setWindowTitle(tr("Collect Results"));
  auto* layout = new QVBoxLayout(this);
  TableFile = new TableFileField(services, this);
  ColumnList = new QTableWidget(0, 2, this);
  ColumnList->setObjectName(QStringLiteral("ColumnList"));
  ColumnList->setHorizontalHeaderLabels({tr("Output column"), tr("Statistic")});
  ColumnList->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  ColumnList->verticalHeader()->hide();
  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(new QLabel(tr("Table:"), this));
  layout->addWidget(TableFile);
  layout->addWidget(new QLabel(tr("Columns to collect from each run (X is the file's first column):"), this));
  layout->addWidget(ColumnList, 1);
  layout->addWidget(Buttons);
  connect(TableFile, &TableFileField::TableChanged, this, &TCollectResultsDlg::TableChanged);
  connect(Buttons, &QDialogButtonBox::accepted, this, &TCollectResultsDlg::OKClick);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  resize(480, 420);
  TableFile->SetFileName(tableFile);
}

QString TCollectResultsDlg::TableFileName() const { return TableFile->FileName(); }

void TCollectResultsDlg::TableChanged() {
  // Clearing first drops the old rows and cell widgets. With no table, no rows are added and OK
  // stays disabled.
  ColumnList->setRowCount(0);
  const auto& table = TableFile->Table();
  const std::vector<std::string> names = table ? RunOutputColumns(*table) : std::vector<std::string>{};
  ColumnList->setRowCount(static_cast<int>(names.size()));
  for (int row = 0; row < static_cast<int>(names.size()); ++row) {
    auto* name = new QTableWidgetItem(FromBytes(names[static_cast<std::size_t>(row)]));
    // The name cell can be checked but not edited, so its text stays the exact column name sent in
    // the request.
    name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    name->setCheckState(Qt::Unchecked);
    ColumnList->setItem(row, 0, name);
    // setCellWidget takes the combo box over, and clearing the rows disposes of it.
    auto* statistic = new QComboBox(ColumnList);
    for (const char* caption : kStatisticCaptions) statistic->addItem(tr(caption));
    ColumnList->setCellWidget(row, 1, statistic);
  }
  Buttons->button(QDialogButtonBox::Ok)->setEnabled(!names.empty());
}

void TCollectResultsDlg::OKClick() {
  const auto& table = TableFile->Table();
  std::vector<ColumnStatistic> requests;
  for (int row = 0; row < ColumnList->rowCount(); ++row) {
    if (ColumnList->item(row, 0)->checkState() != Qt::Checked) continue;
    const auto* box = qobject_cast<QComboBox*>(ColumnList->cellWidget(row, 1));
    // An index of -1 from an empty box is clamped to 0, which maps to the last value.
    requests.push_back({FromQ(ColumnList->item(row, 0)->text()), kStatistics[std::max(box->currentIndex(), 0)]});
  }
  // A missing table or an empty selection only beeps, and the dialog stays open.
  if (!table || requests.empty()) {
    services_.Beep();
    return;
  }
  CollectResult result = CollectResults(*table, requests);
  // When collecting fails, the result's notice is shown and the dialog stays open for another try.
  if (!result.results) {
    ShowNotice(services_, *result.notice);
    return;
  }
  results_ = std::move(result.results);
  accept();
}

}  // namespace velmoran
