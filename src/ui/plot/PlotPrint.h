#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <memory>
#include <string>

#include "core/common/Notice.h"
#include "core/plot/PlotRecord.h"
#include "ui/print/render/PrintDocument.h"

namespace velmoran {

// A plot on paper: the window's client area scaled to the printable width,
// its caption as a title, whole on one page.
class PlotPrintDocument : public PrintDocument {
 public:
  // frame and clientSize are the window's, in screen pixels.
  PlotPrintDocument(std::shared_ptr<const Plot> plot, QString caption, QRect frame, QSize clientSize);

  int Kind() const override { return 4000; }
  QString Caption() const override { return caption_; }
  int PrintHeight(PrintCanvas& canvas) const override;
  void Print(PrintCanvas& canvas) const override;

 private:
  double Scale(PrintCanvas& canvas) const;

  std::shared_ptr<const Plot> plot_;
  QString caption_;
  QRect frame_;
  QSize clientSize_;
};

// A plot-settings file as a new window would show it; nullptr with a notice
// when it cannot be read.
std::shared_ptr<const PrintDocument> OpenPlotForPrint(const std::string& path, Notice& notice);

}  // namespace velmoran
