/*
 * A dialog that builds a new plot window, or adds curves to an existing one, from a column table
 * read out of a plot file. The caller picks the mode with SetNewMode or SetOverlayMode before
 * showing it; each show runs FormActivate, which lists the plot files, reads the first and either
 * proposes axis ranges from the chosen columns or copies the target's axes and locks them.
 * OKBtnClick checks ranges, tick counts, the curve limit and the row range before any plot is made
 * or changed, then adds one series per selected Y column. A new window waits in made_ for
 * TakePlot; on OK and on cancel the table is released and startFile_ restored.
 */
#include "ui/plot/PlotSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/common/NumberCheck.h"
#include "core/common/NumberFormat.h"
#include "core/plot/PlotFiles.h"
#include "core/plot/PlotMaking.h"
#include "ui/plot/PlotChooser.h"
#include "ui/plot/PlotForm.h"
#include "ui/shell/Services.h"

namespace velmoran {
namespace {

// Shared by every dialog; both NextPlotNumber and OKBtnClick pre-increment it, so the first plot
// is numbered 1.
int gLastPlotNumber = 0;

// The choosers and boxes keep their values from one use of the dialog to the
// next, so that an overlay starts from the last choices (a line, not none).
struct Choices {
  int line = 1, symbol = 0, colour = 0;
  bool smoothing = false, legend = false;
};
// Written by the chooser and box signals as soon as they change, not only on OK, so choices made
// in a cancelled dialog also carry over.
Choices gChoices;

QString AxisText(double value, int decimals) { return QString::fromStdString(AxisValueText(value, decimals)); }

// The text a range box shows for a stored value, in the axis' own notation.
QString StoredText(double value, bool fixed, int decimals) {
  return QString::fromStdString(FormatNumber(NumberFormat{fixed, static_cast<std::int16_t>(decimals)}, value));
}

// Holds references to the dialog's own member pointers, so BuildAxis can assign each widget it
// creates straight into them; the field order must match the brace lists in BuildControls.
struct AxisControls {
  QListWidget*& list;
  QLineEdit*& min;
  QLineEdit*& max;
  QRadioButton*& linear;
  QRadioButton*& log;
  QComboBox*& style;
  QComboBox*& digits;
  QLineEdit*& ticks;
};

// Object names are made from the letter, e.g. "MinXV", "XStyle" and "TicksVX" for X. Style index 0
// is "F" and 1 is "E", and the digits index equals the decimals 0..9; FormActivate and OKBtnClick
// rely on both.
QGroupBox* BuildAxis(QWidget* parent, const QString& title, const QString& letter, AxisControls c) {
  auto* box = new QGroupBox(title, parent);
  auto* grid = new QGridLayout(box);
  c.list = new QListWidget(box);
  c.list->setObjectName(QStringLiteral("ListBox") + letter);
  c.min = new QLineEdit(box);
  c.min->setObjectName(QStringLiteral("Min") + letter + QStringLiteral("V"));
  c.max = new QLineEdit(box);
  c.max->setObjectName(QStringLiteral("Max") + letter + QStringLiteral("V"));
  c.linear = new QRadioButton(QStringLiteral("Linear"), box);
  c.linear->setObjectName(QStringLiteral("Linear") + letter);
  c.log = new QRadioButton(QStringLiteral("Log"), box);
  c.log->setObjectName(QStringLiteral("Log") + letter);
  c.style = new QComboBox(box);
  c.style->setObjectName(letter + QStringLiteral("Style"));
  c.style->addItems({QStringLiteral("F"), QStringLiteral("E")});
  c.digits = new QComboBox(box);
  c.digits->setObjectName(letter + QStringLiteral("Digits"));
  for (int d = 0; d <= 9; ++d) c.digits->addItem(QString::number(d));
  c.ticks = new QLineEdit(QStringLiteral("5"), box);
  c.ticks->setObjectName(QStringLiteral("TicksV") + letter);

  // The column list spans grid rows 0 to 5 in column 0; labels sit in column 1 and the edits in
  // column 2.
  grid->addWidget(c.list, 0, 0, 6, 1);
  grid->addWidget(new QLabel(QStringLiteral("Minimum"), box), 0, 1);
  grid->addWidget(c.min, 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("Maximum"), box), 1, 1);
  grid->addWidget(c.max, 1, 2);
  auto* scale = new QHBoxLayout;
  scale->addWidget(c.linear);
  scale->addWidget(c.log);
  grid->addLayout(scale, 2, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Format"), box), 3, 1);
  auto* format = new QHBoxLayout;
  format->addWidget(c.style);
  format->addWidget(c.digits);
  grid->addLayout(format, 3, 2);
  grid->addWidget(new QLabel(QStringLiteral("No. of Ticks"), box), 4, 1);
  grid->addWidget(c.ticks, 4, 2);
  return box;
}

}  // namespace

int TPlotSetup::LastPlotNumber() { return gLastPlotNumber; }

int TPlotSetup::NextPlotNumber() { return ++gLastPlotNumber; }

// BuildControls runs here so every widget pointer is set before a mode setter, a show or a slot
// can use it.
TPlotSetup::TPlotSetup(UiServices& services, QWidget* parent) : QDialog(parent), services_(services) {
  setObjectName(QStringLiteral("PlotSetup"));
  setWindowTitle(QStringLiteral("Plot Setup"));
  BuildControls();
}

TPlotSetup::~TPlotSetup() = default;

void TPlotSetup::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  PlotFileList = new QListWidget(this);
  PlotFileList->setObjectName(QStringLiteral("PlotFileList"));
  PlotFileList->setMaximumHeight(90);
  layout->addWidget(PlotFileList);

  auto* axes = new QHBoxLayout;
  XAxisGroup = BuildAxis(this, QStringLiteral("X-Axis"), QStringLiteral("X"),
                         {ListBoxX, MinXV, MaxXV, LinearX, LogX, XStyle, XDigits, TicksVX});
  YAxisGroup = BuildAxis(this, QStringLiteral("Y-Axis"), QStringLiteral("Y"),
                         {ListBoxY, MinYV, MaxYV, LinearY, LogY, YStyle, YDigits, TicksVY});
  // Only the Y list allows several columns; each selected one becomes its own curve sharing the
  // one X column.
  ListBoxY->setSelectionMode(QAbstractItemView::ExtendedSelection);
  axes->addWidget(XAxisGroup);
  axes->addWidget(YAxisGroup);
  layout->addLayout(axes);

  const RowRangeFields rows = AddRowRange(*this, *layout);
  FromRowV = rows.from, ToRowV = rows.to;

  const SeriesChoosers choosers = AddSeriesChoosers(*this, *layout);
  SpinLine = choosers.line;
  SpinSymbol = choosers.symbol;
  SpinColor = choosers.colour;
  SmoothingBox = choosers.smoothing;
  LegendBox = choosers.legend;

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  layout->addLayout(buttons);

  // The saved choices are applied before the connections below exist, so restoring them does not
  // write back into gChoices.
  SpinLine->SetValue(gChoices.line);
  SpinSymbol->SetValue(gChoices.symbol);
  SpinColor->SetValue(gChoices.colour);
  SmoothingBox->setChecked(gChoices.smoothing);
  LegendBox->setChecked(gChoices.legend);
  connect(SpinLine, &TPlotChooser::valueChanged, this, [](int v) { gChoices.line = v; });
  connect(SpinSymbol, &TPlotChooser::valueChanged, this, [](int v) { gChoices.symbol = v; });
  connect(SpinColor, &TPlotChooser::valueChanged, this, [](int v) { gChoices.colour = v; });
  connect(SmoothingBox, &QCheckBox::toggled, this, [](bool on) { gChoices.smoothing = on; });
  connect(LegendBox, &QCheckBox::toggled, this, [](bool on) { gChoices.legend = on; });

  // Choosing another file rereads the table; picking an X column or changing the Y selection
  // reproposes that axis.
  connect(PlotFileList, &QListWidget::currentRowChanged, this, [this](int) { ReadSelectedFile(); });
  connect(ListBoxX, &QListWidget::currentRowChanged, this, [this](int) { ListBoxXClick(); });
  connect(ListBoxY, &QListWidget::itemSelectionChanged, this, [this] { ListBoxYChanged(); });
  connect(OKBtn, &QPushButton::clicked, this, &TPlotSetup::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &TPlotSetup::CancelBtnClick);
}

// The mode takes effect at the next show, when FormActivate reads it.
void TPlotSetup::SetNewMode(const QString& deckFileName) {
  overlay_ = false;
  target_ = nullptr;
  startFile_ = deckFileName;
}

void TPlotSetup::SetOverlayMode(TPlotForm* target, const QString& startFileName) {
  overlay_ = true;
  target_ = target;
  startFile_ = startFileName;
}

void TPlotSetup::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TPlotSetup::FormActivate() {
  // OK and reject both restore startFile_ to this value.
  savedStartFile_ = startFile_;
  made_.reset();
  {
    // Signals are blocked while the list is refilled and its first row chosen, so the file is read
    // just once, by the explicit call below.
    const QSignalBlocker block(PlotFileList);
    PlotFileList->clear();
    files_.clear();
    for (const std::string& file : ListPlotFiles(startFile_.toStdString())) {
      files_ << QString::fromStdString(file);
      PlotFileList->addItem(QFileInfo(files_.back()).fileName());
    }
  }
  if (!files_.isEmpty()) {
    const QSignalBlocker block(PlotFileList);
    PlotFileList->setCurrentRow(0);
  }
  // With no files the current row is -1, so the table is released and the column lists come out
  // empty.
  ReadSelectedFile();

  if (overlay_ && target_) {
    const PlotRecord& r = target_->PlotData().record;
    const int count = target_->PlotData().SeriesCount();
    if (count > 0) {
      // The last curve's columns are preselected, but only when they exist in the table just read.
      const SeriesRecord& last = r.series[static_cast<std::size_t>(count - 1)];
      if (last.xColumn < ListBoxX->count()) ListBoxX->setCurrentRow(last.xColumn);
      // Blocked so the new selection does not run ListBoxYChanged; the OK state is set at the end
      // of FormActivate.
      const QSignalBlocker block(ListBoxY);
      ListBoxY->clearSelection();
      if (last.yColumn < ListBoxY->count()) {
        ListBoxY->setCurrentRow(last.yColumn, QItemSelectionModel::ClearAndSelect);
      }
    }
    (r.xLog ? LogX : LinearX)->setChecked(true);
    (r.yLog ? LogY : LinearY)->setChecked(true);
    MinXV->setText(StoredText(r.xMin, r.xFixed != 0, r.xDecimals));
    MaxXV->setText(StoredText(r.xMax, r.xFixed != 0, r.xDecimals));
    MinYV->setText(StoredText(r.yMin, r.yFixed != 0, r.yDecimals));
    MaxYV->setText(StoredText(r.yMax, r.yFixed != 0, r.yDecimals));
    XStyle->setCurrentIndex(r.xFixed ? 0 : 1);
    YStyle->setCurrentIndex(r.yFixed ? 0 : 1);
    // Decimals outside 0..9 are clamped to the nearest choice the combo box offers.
    XDigits->setCurrentIndex(std::clamp<int>(r.xDecimals, 0, 9));
    YDigits->setCurrentIndex(std::clamp<int>(r.yDecimals, 0, 9));
    TicksVX->setText(QString::number(r.xTicks));
    TicksVY->setText(QString::number(r.yTicks));
    LegendBox->setChecked(r.legend != 0);
    // An overlay keeps the target's axes: the controls show them but are disabled, and OKBtnClick
    // skips reading them.
    SetAxisControlsEnabled(false);
  } else {
    SetAxisControlsEnabled(true);
    // A new plot's axes start linear; the modification dialog makes them logarithmic.
    LogX->setEnabled(false);
    LogY->setEnabled(false);
    LinearX->setChecked(true);
    LinearY->setChecked(true);
    SpinLine->SetValue(1);
    SpinSymbol->SetValue(0);
    SpinColor->SetValue(0);
    SmoothingBox->setChecked(false);
    TicksVX->setText(QStringLiteral("5"));
    TicksVY->setText(QStringLiteral("5"));
    XStyle->setCurrentIndex(0);
    YStyle->setCurrentIndex(0);
    if (ListBoxX->count() > 0) ListBoxX->setCurrentRow(0);
    {
      const QSignalBlocker block(ListBoxY);
      ListBoxY->clearSelection();
      // The default Y is the second column, index 1; a table with a single column leaves Y
      // unselected and OK disabled.
      if (ListBoxY->count() > 1) ListBoxY->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
    }
    // The proposals run explicitly because the Y signals were blocked above.
    ListBoxXClick();
    ListBoxYChanged();
  }
  OKBtn->setEnabled(!SelectedYColumns().empty());
}

void TPlotSetup::ReadSelectedFile() {
  const int row = PlotFileList->currentRow();
  // A row out of range, such as -1 from an empty list, releases the table and empties both column
  // lists.
  if (row < 0 || row >= files_.size()) {
    ReleaseTable();
    FillColumnLists();
    return;
  }
  table_ = ReadPlt(files_[row].toStdString());
  // A read notice is shown but the table is still used; the row range resets to 1 through
  // rowCount.
  if (table_.notice) ShowNotice(services_, *table_.notice);
  FillColumnLists();
  FromRowV->setText(QStringLiteral("1"));
  ToRowV->setText(QString::number(table_.rowCount));
  // In overlay mode the axis boxes keep the target's values, so nothing is proposed.
  if (!overlay_) {
    ListBoxXClick();
    ListBoxYChanged();
  }
}

void TPlotSetup::FillColumnLists() {
  // Only Y signals are blocked: setting the X row below fires ListBoxXClick, which proposes an X
  // range in new mode, while clearing the list gives row -1, which it ignores.
  const QSignalBlocker blockY(ListBoxY);
  ListBoxX->clear();
  ListBoxY->clear();
  for (const std::string& name : table_.names) {
    ListBoxX->addItem(QString::fromStdString(name));
    ListBoxY->addItem(QString::fromStdString(name));
  }
  if (ListBoxX->count() > 0) ListBoxX->setCurrentRow(0);
  if (ListBoxY->count() > 1) ListBoxY->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
  OKBtn->setEnabled(!SelectedYColumns().empty());
}

std::vector<int> TPlotSetup::SelectedYColumns() const {
  std::vector<int> columns;
  // Indices come out in ascending list order, which sets the order the curves are added and their
  // symbol and colour steps.
  for (int i = 0; i < ListBoxY->count(); ++i) {
    if (ListBoxY->item(i)->isSelected()) columns.push_back(i);
  }
  return columns;
}

void TPlotSetup::ShowProposal(const AxisProposal& p, QLineEdit* min, QLineEdit* max, QComboBox* digits,
                              QLineEdit* ticks) {
  min->setText(AxisText(p.min, p.decimals));
  max->setText(AxisText(p.max, p.decimals));
  // Also for a range left unrounded (a constant column gives c - 0.5 to
  // c + 0.5): 5 intervals and 1 decimal, not the previous column's 0 decimals
  // that would label every tick "0" or "-0".
  digits->setCurrentIndex(std::clamp(p.decimals, 0, 9));
  ticks->setText(QString::number(p.count));
}

void TPlotSetup::ListBoxXClick() {
  // No proposal in overlay mode or when no X column is current.
  if (overlay_ || ListBoxX->currentRow() < 0) return;
  ShowProposal(ProposeXAxis(table_, ListBoxX->currentRow()), MinXV, MaxXV, XDigits, TicksVX);
}

void TPlotSetup::ListBoxYChanged() {
  const std::vector<int> ys = SelectedYColumns();
  // The OK button follows the selection in both modes; only the range proposal is limited to new
  // plots.
  OKBtn->setEnabled(!ys.empty());
  if (overlay_ || ys.empty()) return;
  ShowProposal(ProposeYAxis(table_, ys), MinYV, MaxYV, YDigits, TicksVY);
}

void TPlotSetup::SetAxisControlsEnabled(bool enabled) {
  for (QWidget* w : std::initializer_list<QWidget*>{MinXV, MaxXV, LinearX, LogX, XStyle, XDigits, TicksVX, MinYV, MaxYV,
                                                    LinearY, LogY, YStyle, YDigits, TicksVY}) {
    w->setEnabled(enabled);
  }
}

// Parses an edit with CheckNumberEdit using the given kind and low value. On any failure the edit
// gets focus with its text selected; a bad number shows its notice, while a value that is zero or
// negative on a log axis only beeps.
bool TPlotSetup::CheckRange(QLineEdit* edit, int kind, double low, bool logarithmic, double& value) {
  const NumberCheck check = CheckNumberEdit(edit->text().toStdString(), kind, low, 0.0);
  const auto refuse = [edit] {
    edit->setFocus();
    edit->selectAll();
  };
  if (!check.ok) {
    if (check.notice) ShowNotice(services_, *check.notice);
    refuse();
    return false;
  }
  if (logarithmic && check.value <= 0) {
    refuse();
    services_.Beep();
    return false;
  }
  value = check.value;
  return true;
}

void TPlotSetup::OKBtnClick() {
  const std::vector<int> ys = SelectedYColumns();
  // With no Y column or no table values, OK does nothing and the dialog stays open.
  if (ys.empty() || table_.values.empty()) return;
  if (overlay_ && !target_) return;

  PlotRecord axes;
  if (!overlay_) {
    axes.xLog = LogX->isChecked() ? 1 : 0;
    axes.yLog = LogY->isChecked() ? 1 : 0;
    axes.xGrid = axes.yGrid = 0;
    // A new plot starts without gridlines and with both reserved fields set to 1.
    axes.xReserved = axes.yReserved = 1;
    // The checks stop at the first bad edit. Each maximum is checked with its axis minimum as the
    // low value, so each minimum must be read first.
    if (!CheckRange(MinXV, 0, 0, axes.xLog, axes.xMin) || !CheckRange(MaxXV, 1, axes.xMin, axes.xLog, axes.xMax) ||
        !CheckRange(MinYV, 0, 0, axes.yLog, axes.yMin) || !CheckRange(MaxYV, 1, axes.yMin, axes.yLog, axes.yMax)) {
      return;
    }
    // Tick counts are whole numbers; a zero or bad count would leave no ticks to walk.
    for (auto [edit, ticks] : {std::pair{TicksVX, &axes.xTicks}, std::pair{TicksVY, &axes.yTicks}}) {
      const NumberCheck check = CheckNumberEdit(edit->text().toStdString(), 6, 1, 100);
      // A count such as "2.5" can pass the number check with bounds 1 and 100 yet fail the
      // whole-number test; that case has no notice and only beeps.
      if (!check.ok || check.value != std::trunc(check.value)) {
        if (check.notice) ShowNotice(services_, *check.notice);
        edit->setFocus();
        edit->selectAll();
        if (!check.notice) services_.Beep();
        return;
      }
      *ticks = static_cast<std::int32_t>(check.value);
    }
    axes.xFixed = XStyle->currentText() == QLatin1String("F") ? 1 : 0;
    axes.yFixed = YStyle->currentText() == QLatin1String("F") ? 1 : 0;
    axes.xDecimals = static_cast<std::int16_t>(XDigits->currentIndex());
    axes.yDecimals = static_cast<std::int16_t>(YDigits->currentIndex());
  }

  // In overlay mode the target's existing curves count toward kMaxSeries along with the newly
  // selected ones.
  const int existing = overlay_ ? target_->PlotData().SeriesCount() : 0;
  if (existing + static_cast<int>(ys.size()) > kMaxSeries) {
    ShowNotice(services_, "A plot holds at most " + std::to_string(kMaxSeries) + " curves.", kNoticeError, true);
    return;
  }
  // The row range is checked before any window is made or changed.
  const auto rows = ResolveRowRange(FromRowV->text().toStdString(), ToRowV->text().toStdString(), table_.rowCount);
  // Any unusable row range puts the focus on the To box and beeps.
  if (!rows) {
    ToRowV->setFocus();
    ToRowV->selectAll();
    services_.Beep();
    return;
  }

  Plot plot;
  if (!overlay_) {
    plot.record = axes;
    // The plot number is taken only after every check has passed, so a refused OK uses no number.
    plot.caption =
        NewPlotCaption(++gLastPlotNumber, QFileInfo(QString::fromStdString(table_.fileName)).fileName().toStdString());
  }
  // An overlay writes straight into the target's plot; a new plot is built locally and later moved
  // into its window.
  Plot& into = overlay_ ? target_->EditPlot() : plot;
  for (std::size_t i = 0; i < ys.size(); ++i) {
    SeriesChoice choice;
    // Every curve shares the current X column, with -1 treated as column 0.
    choice.xColumn = std::max(ListBoxX->currentRow(), 0);
    choice.yColumn = ys[i];
    choice.rows = *rows;
    choice.lineStyle = SpinLine->Value();
    // Symbol and colour are advanced by the curve's position in the selection, so several Y
    // columns chosen at once get differing marks.
    choice.symbol = AdvanceSymbol(SpinSymbol->Value(), static_cast<int>(i));
    choice.colour = AdvanceColour(SpinColor->Value(), static_cast<int>(i));
    choice.smoothing = SmoothingBox->isChecked();
    // A failing AddSeries stops at that curve; curves already added stay, and the window is still
    // made or changed.
    if (auto notice = AddSeries(into, table_, choice)) {
      ShowNotice(services_, *notice);
      break;
    }
  }
  // The legend box sets the whole plot's legend, in overlay mode too.
  into.record.legend = LegendBox->isChecked() ? 1 : 0;
  if (overlay_) {
    target_->PlotChanged();
  } else {
    made_ = std::make_unique<TPlotForm>(services_, std::move(plot));
  }
  // The table is dropped and the start file restored before the dialog closes, as in reject.
  ReleaseTable();
  startFile_ = savedStartFile_;
  accept();
}

void TPlotSetup::CancelBtnClick() { reject(); }

// Escape and the close button also reach reject, so every way out releases the table and restores
// the start file.
void TPlotSetup::reject() {
  ReleaseTable();
  startFile_ = savedStartFile_;
  QDialog::reject();
}

void TPlotSetup::ReleaseTable() {
  // Only the file name survives; the columns and values return to an empty table.
  const std::string name = table_.fileName;
  table_ = ColumnTable{};
  table_.fileName = name;
}

// Hands over the new window once; later calls return null until another OK makes one.
std::unique_ptr<TPlotForm> TPlotSetup::TakePlot() { return std::move(made_); }

}  // namespace velmoran
