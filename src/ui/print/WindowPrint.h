#pragma once

#include <memory>

#include "ui/print/render/PrintDocument.h"

class QPlainTextEdit;

namespace velmoran {

class TChildForm;

// The lines of an editor as its file holds them.
QStringList EditorLines(const QPlainTextEdit& editor);

// What a window prints now, through its printable capability (or that of
// the widget it hosts); nothing for a window without one.
std::shared_ptr<const PrintDocument> PrintDocumentFor(const TChildForm& window);

}  // namespace velmoran
