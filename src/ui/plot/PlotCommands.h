#pragma once

#include <QString>

#include "ui/shell/CommandObject.h"

namespace velmoran {

class TPlotForm;

// The Plot menu: New Plot and Overlay Plot through the plot setup dialog;
// makes the plot windows (new plots and opened plot-settings files).
class PlotCommands : public CommandObject {
  Q_OBJECT

 public:
  using CommandObject::CommandObject;

  void Install(CommandSet& commands) override;
  void ActiveWindowChanged(TChildForm* active) override;

  void NewPlot1Click();
  void OverlayPlot1Click();

  // A plot window for a plot-settings file; nullptr after a notice.
  TChildForm* OpenPlotWindow(const QString& fileName);
  // Shows a new plot window in the MDI area.
  void ShowPlot(TPlotForm* form);

  // New Plot is enabled only when the current deck's folder holds output files.
  void UpdateNewPlot();
};

}  // namespace velmoran
