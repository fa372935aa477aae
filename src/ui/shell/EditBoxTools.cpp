#include "ui/shell/EditBoxTools.h"

#include <QPlainTextEdit>

#include "platform/QtText.h"

namespace velmoran {

bool SearchEditText(QPlainTextEdit& edit, const QString& needle, const SearchOptions& options) {
  QTextCursor cursor = edit.textCursor();
  const TextSpan selection{static_cast<std::size_t>(cursor.selectionStart()),
                           static_cast<std::size_t>(cursor.selectionEnd() - cursor.selectionStart())};
  const auto hit =
      velmoran::SearchEditText(ToBytes(edit.document()->toPlainText()), selection, ToBytes(needle), options);
  if (!hit) return false;
  cursor.setPosition(static_cast<int>(hit->start));
  cursor.setPosition(static_cast<int>(hit->start + hit->length), QTextCursor::KeepAnchor);
  edit.setTextCursor(cursor);
  edit.ensureCursorVisible();
  return true;
}

}  // namespace velmoran
