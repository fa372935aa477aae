#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "core/formdeck/FormLayout.h"
#include "core/formdeck/FormModel.h"

namespace velmoran {

class PrintCanvas;

// One document of a print job, drawn from its model (never from a widget),
// so that windows and the command line print alike. Its print routine draws
// from the canvas's print position and moves it on.
//
// A plot document is printed whole on one page: the job asks PrintHeight
// first (the plot's height at the print scale of PlotPrintScale), makes room
// for it and breaks the page after it. A plot or table window adds its own
// document class, for example
//
//   class PlotPrintDocument : public PrintDocument {
//     int Kind() const override { return 4000; }
//     int PrintHeight(PrintCanvas& canvas) const override;   // PlotPrintHeight(...)
//     void Print(PrintCanvas& canvas) const override;        // PrintPlot(canvas.Draw(), canvas.State(), plot_)
//   };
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
  // The lines one at a time, for a file too large to hold as strings.
  using LineSource = std::function<QString(std::size_t line)>;

  TextPrintDocument(int kind, QString caption, QStringList lines)
      : kind_(kind),
        caption_(std::move(caption)),
        count_(static_cast<std::size_t>(lines.size())),
        line_([lines = std::move(lines)](std::size_t i) { return lines[static_cast<qsizetype>(i)]; }) {}
  TextPrintDocument(int kind, QString caption, std::size_t count, LineSource line)
      : kind_(kind), caption_(std::move(caption)), count_(count), line_(std::move(line)) {}
  int Kind() const override { return kind_; }
  QString Caption() const override { return caption_; }
  void Print(PrintCanvas& canvas) const override;

 private:
  int kind_;
  QString caption_;
  std::size_t count_;
  LineSource line_;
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

// The face the text printers use: "MS LineDraw", or a monospaced face where
// that is missing.
QFont LineDrawFont(int pointSize);

}  // namespace velmoran
