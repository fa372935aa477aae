#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "core/formdeck/FormLayout.h"
#include "core/formdeck/FormModel.h"
#include "core/plot/PlotRecord.h"
#include "core/table/TableModel.h"

namespace velmoran {

class PrintCanvas;

// One document of a print job, drawn from its model (never from a widget),
// so that windows and the command line print alike. Its print routine draws
// from the canvas's print position and moves it on. A plot is printed whole
// on one page: the job asks PrintHeight first, makes room for it and breaks
// the page after it.
class PrintDocument {
 public:
  virtual ~PrintDocument() = default;
  // The window kind code, which picks the print routine.
  virtual int Kind() const = 0;
  // The window caption.
  virtual QString Caption() const = 0;
  // Plots only: the printed height.
  virtual int PrintHeight(PrintCanvas& canvas) const {
    (void)canvas;
    return 0;
  }
  virtual void Print(PrintCanvas& canvas) const = 0;
};

using PrintDocuments = std::vector<std::shared_ptr<const PrintDocument>>;

// The text editor, the viewers and a form deck's Source: the lines in the
// line-drawing face, one after another.
class TextPrintDocument : public PrintDocument {
 public:
  TextPrintDocument(int kind, QString caption, QStringList lines)
      : kind_(kind), caption_(std::move(caption)), lines_(std::move(lines)) {}
  int Kind() const override { return kind_; }
  QString Caption() const override { return caption_; }
  void Print(PrintCanvas& canvas) const override;

 private:
  int kind_;
  QString caption_;
  QStringList lines_;
};

// A form deck as its form. The layout is the form's on screen; the model
// holds the current values (numeric inputs as their text shows them).
class FormPrintDocument : public PrintDocument {
 public:
  FormPrintDocument(QString caption, std::shared_ptr<const FormDeck> deck, FormLayout layout, bool secondaryUnits)
      : caption_(std::move(caption)), deck_(std::move(deck)), layout_(std::move(layout)), secondary_(secondaryUnits) {}
  int Kind() const override { return 2000; }
  QString Caption() const override { return caption_; }
  void Print(PrintCanvas& canvas) const override;

 private:
  QString caption_;
  std::shared_ptr<const FormDeck> deck_;
  FormLayout layout_;
  bool secondary_;
};

// A diagram picture, stretched from screen to printer resolution.
class DiagramPrintDocument : public PrintDocument {
 public:
  DiagramPrintDocument(QString caption, QImage picture) : caption_(std::move(caption)), picture_(std::move(picture)) {}
  int Kind() const override { return 8000; }
  QString Caption() const override { return caption_; }
  void Print(PrintCanvas& canvas) const override;

 private:
  QString caption_;
  QImage picture_;
};

// A parametric table: its caption, then the columns in groups that fit
// across the page, each group with the header row.
class TablePrintDocument : public PrintDocument {
 public:
  explicit TablePrintDocument(std::shared_ptr<const ParamTable> table) : table_(std::move(table)) {}
  int Kind() const override { return 5000; }
  QString Caption() const override;
  void Print(PrintCanvas& canvas) const override;

 private:
  std::shared_ptr<const ParamTable> table_;
};

// A plot window's plot: its client area scaled to the printable width, the
// frame where the window has it, the caption as a title.
class PlotPrintDocument : public PrintDocument {
 public:
  PlotPrintDocument(QString caption, std::shared_ptr<const Plot> plot, QSize clientSize, QRect frame)
      : caption_(std::move(caption)), plot_(std::move(plot)), client_(clientSize), frame_(frame) {}
  int Kind() const override { return 4000; }
  QString Caption() const override { return caption_; }
  // The scale of the client area on this canvas's page.
  double Scale(const PrintCanvas& canvas) const;
  int PrintHeight(PrintCanvas& canvas) const override;
  void Print(PrintCanvas& canvas) const override;

 private:
  QString caption_;
  std::shared_ptr<const Plot> plot_;
  QSize client_;
  QRect frame_;
};

// The face the text printers use: "MS LineDraw", or a monospaced face where
// that is missing.
QFont LineDrawFont(int pointSize);

}  // namespace velmoran
