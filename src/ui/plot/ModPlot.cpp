/*
 * Edits the record of one plot window: axis ranges, scales, number formats, ticks, titles,
 * gridlines and legend, and the line, symbol, colour, smoothing and row range of one chosen
 * series. The constructor builds the controls and fills them from the target at once. Picking a
 * row in the series list reloads the series controls through ShowSeries, which also sets series_.
 * OK gathers the typed text through Values, lets ApplyPlotModification store it and returns focus
 * to any refused field. Delete removes the chosen series or, for the last one, closes the window.
 */
#include "ui/plot/ModPlot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/common/NumberFormat.h"
#include "ui/plot/PlotChooser.h"
#include "ui/plot/PlotForm.h"
#include "ui/shell/Services.h"

namespace velmoran {
namespace {

// The notation list of this dialog reads "E", "F": the index is the record's Fixed flag.
constexpr int kExponentIndex = 0;
constexpr int kFixedIndex = 1;

// Turns a stored bound into its edit text in the record's own notation and digit count, using
// RangeBoxText.
QString StoredText(double value, bool fixed, int decimals) {
  return QString::fromStdString(RangeBoxText(value, fixed, decimals));
}

// toStdString gives the text as UTF-8.
std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }

// The widgets of one axis box; MakeAxis fills them and BuildControls copies them into the dialog's
// named members.
struct AxisWidgets {
  QLineEdit* min;
  QLineEdit* max;
  QRadioButton* linear;
  QRadioButton* log;
  QComboBox* style;
  QComboBox* digits;
  QLineEdit* ticks;
  QLineEdit* title;
  QCheckBox* grid;
};

// Object names are built from the letter: "X" gives MinXV, MaxXV, LinearX, LogX, XStyle, XDigits,
// TicksVX and XAxisLabel. The gridline name is passed in whole because the two axes spell it
// differently, XGridlines and YGridLines.
QGroupBox* MakeAxis(QWidget* parent, const QString& title, const QString& letter, const QString& gridName,
                    AxisWidgets& w) {
  auto* box = new QGroupBox(title, parent);
  auto* grid = new QGridLayout(box);
  const auto named = [&](QWidget* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
  };
  w.min = new QLineEdit(box);
  named(w.min, QStringLiteral("Min") + letter + QStringLiteral("V"));
  w.max = new QLineEdit(box);
  named(w.max, QStringLiteral("Max") + letter + QStringLiteral("V"));
  w.linear = new QRadioButton(QStringLiteral("Linear"), box);
  named(w.linear, QStringLiteral("Linear") + letter);
  w.log = new QRadioButton(QStringLiteral("Log"), box);
  named(w.log, QStringLiteral("Log") + letter);
  w.style = new QComboBox(box);
  named(w.style, letter + QStringLiteral("Style"));
  w.style->addItems({QStringLiteral("E"), QStringLiteral("F")});
  w.digits = new QComboBox(box);
  named(w.digits, letter + QStringLiteral("Digits"));
  // The items run from 0 to 9, so a digit combo's index is the number of decimals itself.
  for (int d = 0; d <= 9; ++d) w.digits->addItem(QString::number(d));
  w.ticks = new QLineEdit(box);
  named(w.ticks, QStringLiteral("TicksV") + letter);
  w.title = new QLineEdit(box);
  named(w.title, letter + QStringLiteral("AxisLabel"));
  w.title->setMaxLength(static_cast<int>(kAxisLabelLength));
  w.grid = new QCheckBox(QStringLiteral("Gridlines"), box);
  named(w.grid, gridName);

  grid->addWidget(new QLabel(QStringLiteral("Title"), box), 0, 0);
  grid->addWidget(w.title, 0, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Minimum"), box), 1, 0);
  grid->addWidget(w.min, 1, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Maximum"), box), 2, 0);
  grid->addWidget(w.max, 2, 1, 1, 2);
  grid->addWidget(w.linear, 3, 1);
  grid->addWidget(w.log, 3, 2);
  grid->addWidget(new QLabel(QStringLiteral("Format"), box), 4, 0);
  grid->addWidget(w.style, 4, 1);
  grid->addWidget(w.digits, 4, 2);
  grid->addWidget(new QLabel(QStringLiteral("No. of Ticks"), box), 5, 0);
  grid->addWidget(w.ticks, 5, 1, 1, 2);
  grid->addWidget(w.grid, 6, 1, 1, 2);
  return box;
}

}  // namespace

TModPlot::TModPlot(UiServices& services, TPlotForm* target, QWidget* parent)
    : QDialog(parent), services_(services), target_(target) {
  setObjectName(QStringLiteral("ModPlot"));
  BuildControls();
  // The controls are filled here, at construction, not when the dialog is shown.
  FormActivate();
}

void TModPlot::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  PlotLineBox = new QListWidget(this);
  PlotLineBox->setObjectName(QStringLiteral("PlotLineBox"));
  PlotLineBox->setMaximumHeight(90);
  layout->addWidget(PlotLineBox);

  AxisWidgets x{}, y{};
  auto* axes = new QHBoxLayout;
  axes->addWidget(MakeAxis(this, QStringLiteral("X-Axis"), QStringLiteral("X"), QStringLiteral("XGridlines"), x));
  axes->addWidget(MakeAxis(this, QStringLiteral("Y-Axis"), QStringLiteral("Y"), QStringLiteral("YGridLines"), y));
  layout->addLayout(axes);
  MinXV = x.min, MaxXV = x.max, LinearX = x.linear, LogX = x.log, XStyle = x.style, XDigits = x.digits;
  TicksVX = x.ticks, XAxisLabel = x.title, XGridlines = x.grid;
  MinYV = y.min, MaxYV = y.max, LinearY = y.linear, LogY = y.log, YStyle = y.style, YDigits = y.digits;
  TicksVY = y.ticks, YAxisLabel = y.title, YGridLines = y.grid;

  // AddRowRange is given the layout, and the widgets it returns are kept as the row-range members.
  const RowRangeFields rows = AddRowRange(*this, *layout);
  FromRowLabel = rows.fromLabel, FromRowV = rows.from, ToRowLabel = rows.toLabel, ToRowV = rows.to;

  const SeriesChoosers choosers = AddSeriesChoosers(*this, *layout);
  SpinLine = choosers.line;
  SpinSymbol = choosers.symbol;
  SpinColor = choosers.colour;
  SmoothingBox = choosers.smoothing;
  LegendBox = choosers.legend;

  auto* buttons = new QHBoxLayout;
  Delete = new QPushButton(QStringLiteral("Delete"), this);
  Delete->setObjectName(QStringLiteral("Delete"));
  Delete->setToolTip(QStringLiteral("Removes the chosen curve from the plot"));
  buttons->addWidget(Delete);
  buttons->addStretch();
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  layout->addLayout(buttons);

  // A row of -1, as when the list is emptied, is skipped, so ShowSeries only sees real rows.
  connect(PlotLineBox, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) ShowSeries(row);
  });
  connect(OKBtn, &QPushButton::clicked, this, &TModPlot::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(Delete, &QPushButton::clicked, this, &TModPlot::DeleteClick);
}

void TModPlot::FormActivate() {
  // If the target window is gone, the controls stay as built.
  if (!target_) return;
  const Plot& plot = target_->PlotData();
  const PlotRecord& r = plot.record;
  setWindowTitle(QStringLiteral("Modify ") + target_->Caption());
  {
    // Signals are blocked so that filling the list and choosing its row do not call ShowSeries for
    // each item; ShowSeries runs once at the end instead.
    const QSignalBlocker block(PlotLineBox);
    PlotLineBox->clear();
    for (int k = 0; k < plot.SeriesCount(); ++k) {
      PlotLineBox->addItem(QString::fromStdString(SeriesTitle(r.series[static_cast<std::size_t>(k)])));
    }
    PlotLineBox->setCurrentRow(plot.SeriesCount() - 1);
  }
  XAxisLabel->setText(QString::fromStdString(r.xLabel));
  YAxisLabel->setText(QString::fromStdString(r.yLabel));
  (r.xLog ? LogX : LinearX)->setChecked(true);
  (r.yLog ? LogY : LinearY)->setChecked(true);
  MinXV->setText(StoredText(r.xMin, r.xFixed != 0, r.xDecimals));
  MaxXV->setText(StoredText(r.xMax, r.xFixed != 0, r.xDecimals));
  MinYV->setText(StoredText(r.yMin, r.yFixed != 0, r.yDecimals));
  MaxYV->setText(StoredText(r.yMax, r.yFixed != 0, r.yDecimals));
  // With the list "E", "F", a record with Fixed set shows F, at index 1.
  XStyle->setCurrentIndex(r.xFixed ? kFixedIndex : kExponentIndex);
  YStyle->setCurrentIndex(r.yFixed ? kFixedIndex : kExponentIndex);
  // Decimals outside 0..9 are pinned to the list's ends: 12 shows as 9, and -1 shows as 0.
  XDigits->setCurrentIndex(std::clamp<int>(r.xDecimals, 0, 9));
  YDigits->setCurrentIndex(std::clamp<int>(r.yDecimals, 0, 9));
  TicksVX->setText(QString::number(r.xTicks));
  TicksVY->setText(QString::number(r.yTicks));
  XGridlines->setChecked(r.xGrid != 0);
  YGridLines->setChecked(r.yGrid != 0);
  LegendBox->setChecked(r.legend != 0);
  ShowSeries(plot.SeriesCount() - 1);
}

void TModPlot::ShowSeries(int index) {
  // An index outside the series leaves series_ and the controls unchanged.
  if (!target_ || index < 0 || index >= target_->PlotData().SeriesCount()) return;
  series_ = index;
  const SeriesRecord& s = target_->PlotData().record.series[static_cast<std::size_t>(index)];
  SpinLine->SetValue(s.lineStyle);
  SpinSymbol->SetValue(s.symbol);
  SpinColor->SetValue(s.colour);
  SmoothingBox->setChecked(s.smoothing != 0);
  const bool rows = s.rowRangeFlag != 0;
  // The row-range fields are visible only for a series whose row-range flag is set, but their
  // texts are filled either way.
  for (QWidget* w : {static_cast<QWidget*>(FromRowLabel), static_cast<QWidget*>(FromRowV),
                     static_cast<QWidget*>(ToRowLabel), static_cast<QWidget*>(ToRowV)}) {
    w->setVisible(rows);
  }
  FromRowV->setText(QString::number(s.firstRow));
  ToRowV->setText(QString::number(s.lastRow));
}

// Numbers go out as typed text, so parsing and refusing them is left to ApplyPlotModification.
// series_ tells which series the chooser values belong to.
PlotModification TModPlot::Values() const {
  PlotModification m;
  m.legend = LegendBox->isChecked();
  m.xLabel = Text(XAxisLabel);
  m.yLabel = Text(YAxisLabel);
  m.xGrid = XGridlines->isChecked();
  m.yGrid = YGridLines->isChecked();
  m.minX = Text(MinXV);
  m.maxX = Text(MaxXV);
  m.minY = Text(MinYV);
  m.maxY = Text(MaxYV);
  m.ticksX = Text(TicksVX);
  m.ticksY = Text(TicksVY);
  m.xLog = LogX->isChecked();
  m.yLog = LogY->isChecked();
  m.xFixed = XStyle->currentIndex() == kFixedIndex;
  m.yFixed = YStyle->currentIndex() == kFixedIndex;
  m.xDecimals = XDigits->currentIndex();
  m.yDecimals = YDigits->currentIndex();
  m.series = series_;
  m.fromRow = Text(FromRowV);
  m.toRow = Text(ToRowV);
  m.lineStyle = SpinLine->Value();
  m.symbol = SpinSymbol->Value();
  m.colour = SpinColor->Value();
  m.smoothing = SmoothingBox->isChecked();
  return m;
}

// A refusal that has a notice shows it, and one without a notice only beeps. Either way the
// refused edit gets focus with its text selected, and the dialog stays open.
void TModPlot::Refuse(QLineEdit* edit, const ModifyResult& result) {
  if (result.notice) {
    ShowNotice(services_, *result.notice);
  } else {
    services_.Beep();
  }
  edit->setFocus();
  edit->selectAll();
}

void TModPlot::OKBtnClick() {
  if (!target_) {
    reject();
    return;
  }
  // The values go straight into the target's record, so Cancel after a refused OK does not take
  // back what was already stored.
  const ModifyResult result = ApplyPlotModification(target_->EditPlot().record, Values());
  // What was stored before a refused value shows at once, as it stays stored.
  target_->PlotChanged();
  // Each refused field sends focus back to its own edit.
  switch (result.refused) {
    case ModifyField::None: accept(); return;
    case ModifyField::MinX: Refuse(MinXV, result); return;
    case ModifyField::MaxX: Refuse(MaxXV, result); return;
    case ModifyField::MinY: Refuse(MinYV, result); return;
    case ModifyField::MaxY: Refuse(MaxYV, result); return;
    case ModifyField::TicksX: Refuse(TicksVX, result); return;
    case ModifyField::TicksY: Refuse(TicksVY, result); return;
  }
}

void TModPlot::DeleteClick() {
  if (!target_) {
    reject();
    return;
  }
  // With more than one series, the chosen one (series_) is deleted and the window is redrawn.
  if (target_->PlotData().SeriesCount() > 1) {
    DeletePlotSeries(target_->EditPlot(), series_);
    target_->PlotChanged();
    accept();
    return;
  }
  // The last curve takes its window with it; the window still asks whether
  // to save, so a plot is not lost by a slip.
  QPointer<TPlotForm> target = target_;
  accept();
  target->close();
}

void ModifyPlotWindow(UiServices& services, TPlotForm* target, QWidget* parent) {
  // No dialog opens for a missing window or a plot without series, so a dialog made here always
  // has a last series to choose.
  if (!target || target->PlotData().SeriesCount() < 1) return;
  TModPlot dialog(services, target, parent);
  services.RunModal(dialog);
}

}  // namespace velmoran
