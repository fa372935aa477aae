/*
 * Implements the plot MDI window. It wraps a TPlotCanvas in a scroll area, keeps the window title
 * in step with the plot's caption, and handles saving, opening and copying. A named window saves
 * straight through WritePlotFile. An unnamed one goes through SaveWithDialog if that is set, and
 * otherwise through its own save-file request. SaveNamed renames the caption before writing.
 * Closing always asks, because IsModified reports true.
 */
#include "ui/plot/PlotForm.h"

#include <QDir>
#include <QFileInfo>
#include <QScrollArea>

#include "core/common/Files.h"
#include "core/common/Messages.h"
#include "core/plot/PlotFile.h"
#include "ui/plot/PlotCanvas.h"
#include "ui/shell/Services.h"

namespace velmoran {

TPlotForm::TPlotForm(UiServices& services, Plot plot)
    : TChildForm(kPlotWindow), services_(services), canvas_(new TPlotCanvas(std::move(plot))) {
  setObjectName(QStringLiteral("PlotForm"));
  // The window scrolls when the frame is moved or stretched beyond it.
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("PlotScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  // The scroll area takes ownership of the canvas, which was created without a parent.
  scroll->setWidget(canvas_);
  setWidget(scroll);
  setWindowTitle(QString::fromStdString(canvas_->PlotData().caption));
  connect(canvas_, &TPlotCanvas::modifyRequested, this, [this] { Q_EMIT modifyRequested(this); });
  resize(DefaultPlotClientSize() + QSize(8, 30));
}

TPlotForm* TPlotForm::FromFile(UiServices& services, const QString& fileName) {
  // The window is built empty first, so a failed Open lets the unique_ptr delete it before anyone
  // sees it.
  auto form = std::make_unique<TPlotForm>(services, Plot{});
  if (!form->Open(fileName)) return nullptr;
  return form.release();
}

const Plot& TPlotForm::PlotData() const { return canvas_->PlotData(); }

Plot& TPlotForm::EditPlot() { return canvas_->EditPlot(); }

void TPlotForm::PlotChanged() {
  canvas_->PlotChanged();
  setWindowTitle(QString::fromStdString(canvas_->PlotData().caption));
}

bool TPlotForm::Save(const QString& fileName) {
  if (auto notice = WritePlotFile(fileName.toStdString(), canvas_->PlotData())) {
    ShowNotice(services_, *notice);
    return false;
  }
  SetFileName(fileName);
  return true;
}

bool TPlotForm::Open(const QString& fileName) {
  PlotFileRead read = ReadPlotFile(fileName.toStdString());
  if (read.notice) {
    ShowNotice(services_, *read.notice);
    return false;
  }
  // Assigning through EditPlot replaces the whole plot and invalidates the painter. PlotChanged
  // then repaints and retitles the window.
  canvas_->EditPlot() = std::move(*read.plot);
  SetFileName(fileName);
  PlotChanged();
  return true;
}

bool TPlotForm::SaveUnnamed() {
  // When the shell's dialog is set, it chooses the name and does the save.
  if (SaveWithDialog) return SaveWithDialog(*this);
  FileDialogRequest request;
  request.title = QStringLiteral("Saving window ") + Caption();
  request.fileName = QStringLiteral("*.VPL");
  request.filters = {QStringLiteral("VELMORAN Plot files (*.VPL)")};
  request.defaultSuffix = QStringLiteral(".VPL");
  request.confirmOverwrite = true;
  const auto chosen = services_.SaveFileName(request);
  // A cancelled dialog yields false, which keeps the window unsaved and, when called from
  // FormCloseQuery, open.
  return chosen && SaveNamed(chosen->fileName);
}

bool TPlotForm::FormCloseQuery() {
  const std::string who = FileName().isEmpty() ? std::string("This plot") : FileName().toStdString();
  const int answer = ShowNotice(services_, SaveChangesQuestion(who), kNoticeWarningYesNoCancel, true);
  if (answer == kButtonCancel) return false;
  // Any answer other than Yes or Cancel closes the window without saving.
  if (answer != kButtonYes) return true;
  // A plot that could not be saved stays open, so nothing is lost.
  return FileName().isEmpty() ? SaveUnnamed() : Save(FileName());
}

void TPlotForm::ShellSave() {
  if (FileName().isEmpty()) {
    // A failed save is reported by a notice inside Save or SaveUnnamed, so the result is not
    // needed here.
    SaveUnnamed();
  } else {
    Save(FileName());
  }
}

// The caption becomes the file's name, and the file keeps that caption.
bool TPlotForm::SaveNamed(const QString& name) {
  canvas_->EditPlot().caption = name.toStdString();
  PlotChanged();
  return Save(name);
}

bool TPlotForm::SaveAsTo(const QString& name) { return SaveNamed(name); }

QString TPlotForm::SaveAsPreset() const {
  if (!FileName().isEmpty()) return FileName();
  // The deck's plot data file names the plot, with the plot-settings
  // extension, so that Save as never offers to overwrite the engine's output.
  const QString plotData = PlotDataFile ? PlotDataFile() : QString();
  if (plotData.isEmpty()) return {};
  const QFileInfo info(plotData);
  // Example: a plot data file /work/case.out suggests /work/case.VPL.
  return info.dir().filePath(info.completeBaseName() + QStringLiteral(".VPL"));
}

void TPlotForm::EditCopy() { canvas_->CopyToClipboard(); }

}  // namespace velmoran
