#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "core/plot/PlotRecord.h"
#include "ui/shell/Capabilities.h"
#include "ui/shell/ChildForm.h"

namespace velmoran {

class TPlotCanvas;
class UiServices;

// The plot window: an MDI child of kind 4000 showing one plot. It saves and
// opens plot-settings files, copies the plot for other programs and asks
// before closing.
class TPlotForm : public TChildForm, public SavableWindow, public EditableWindow, public ExportableWindow {
  Q_OBJECT

 public:
  TPlotForm(UiServices& services, Plot plot);

  // A window for a plot-settings file; nullptr (after a notice) when the file
  // cannot be read.
  static TPlotForm* FromFile(UiServices& services, const QString& fileName);

  TPlotCanvas& Canvas() const { return *canvas_; }
  const Plot& PlotData() const;
  // Changes the plot in place; call PlotChanged afterwards.
  Plot& EditPlot();
  void PlotChanged();

  // Writes the plot-settings file and remembers its name; false after a notice.
  bool Save(const QString& fileName);
  // Reads a plot-settings file into this window; false after a notice.
  bool Open(const QString& fileName);

  // Asks whether to save, whether or not anything changed; false keeps the
  // window open.
  bool FormCloseQuery() override;

  // Asks for a name for an unnamed plot and saves it (the shell's Save
  // dialog); without one the window asks through its own services.
  std::function<bool(TChildForm&)> SaveWithDialog;
  // The deck's plot data file, which Save as starts from.
  std::function<QString()> PlotDataFile;

  // SavableWindow
  bool IsModified() const override { return true; }
  void ShellSave() override;
  bool SaveNamed(const QString& name) override;
  bool SaveAsTo(const QString& name) override;
  QString SaveAsPreset() const override;
  bool AcceptsKind(WindowKind kind) const override { return kind == kPlotWindow; }

  // EditableWindow: Copy puts the plot on the clipboard.
  void EditCopy() override;
  bool HasEditor() const override { return false; }

  // ExportableWindow (PlotExport.cpp): PNG, SVG and PDF pictures drawn as the
  // window draws, at a size the user chooses, and the curves as CSV.
  QStringList ExportFilters() const override;
  bool ExportTo(const QString& fileName, int filterIndex) override;

 Q_SIGNALS:
  // A double click in the plot asks for the modification dialog.
  void modifyRequested(TPlotForm* form);

 private:
  bool SaveUnnamed();

  UiServices& services_;
  TPlotCanvas* canvas_;
};

}  // namespace velmoran
