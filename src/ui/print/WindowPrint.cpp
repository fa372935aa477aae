#include "ui/print/WindowPrint.h"

#include <QPlainTextEdit>

#include "core/common/Files.h"
#include "platform/QtText.h"
#include "ui/shell/Capabilities.h"
#include "ui/shell/ChildForm.h"

namespace velmoran {

QStringList EditorLines(const QPlainTextEdit& editor) {
  QStringList lines;
  for (const std::string& line : SplitLines(FromEditorText(editor.document()->toRawText())))
    lines.append(FromBytes(line));
  return lines;
}

std::shared_ptr<const PrintDocument> PrintDocumentFor(const TChildForm& window) {
  if (window.IsClosing()) return nullptr;
  // A window prints through its own capability, or through that of the
  // content it hosts (a table grid in a plain MDI frame).
  const auto* printable = dynamic_cast<const PrintableWindow*>(&window);
  if (!printable) printable = dynamic_cast<const PrintableWindow*>(window.widget());
  return printable ? printable->DocumentToPrint() : nullptr;
}

}  // namespace velmoran
