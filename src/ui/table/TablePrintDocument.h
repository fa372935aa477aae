#pragma once

#include "core/table/TableModel.h"
#include "ui/print/render/PrintDocument.h"

namespace velmoran {

// A parametric table in a print job: the values as they are when the job is made.
class TablePrintDocument : public PrintDocument {
 public:
  TablePrintDocument(QString caption, ParamTable table) : caption_(std::move(caption)), table_(std::move(table)) {}
  int Kind() const override { return 5000; }
  QString Caption() const override { return caption_; }
  void Print(PrintCanvas& canvas) const override;

 private:
  QString caption_;
  ParamTable table_;
};

}  // namespace velmoran
