#pragma once

#include <QString>

#include "ui/print/render/PrintCanvas.h"
#include "ui/print/render/PrintDocument.h"

class QPagedPaintDevice;

namespace velmoran {

// Prints documents as one job in their order: the header on the first page,
// each document by its kind's routine with a gap of two lines after it (a
// plot stands whole on a page of its own, and kinds without a print routine
// are skipped), and a footer on every page. False when the device could not
// be painted on.
bool PrintDocumentsJob(QPagedPaintDevice& device, const PrintDocuments& documents, const PrintJobOptions& options);

// The date printed in the header and the footers.
QString PrintDateText();

}  // namespace velmoran
