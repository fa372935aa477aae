#pragma once

#include <memory>
#include <vector>

#include "ui/print/render/PrintDocument.h"

class QPlainTextEdit;

namespace velmoran {

class TChildForm;

// The lines of an editor as its file holds them.
QStringList EditorLines(const QPlainTextEdit& editor);

// What a window prints: its document drawn from its model (the editor's
// lines, the form and its current values, the Source, the picture); nothing
// for a window that has no print routine.
std::shared_ptr<const PrintDocument> PrintDocumentFor(const TChildForm& window);

}  // namespace velmoran
