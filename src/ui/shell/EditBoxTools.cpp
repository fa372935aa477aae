#include "ui/shell/EditBoxTools.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "platform/QtText.h"
#include "ui/shell/Services.h"

namespace velmoran {

namespace {

template <typename Edit>
bool SearchTextEdit(Edit& edit, const QString& needle, const SearchOptions& options) {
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

}  // namespace

bool SearchEditText(QPlainTextEdit& edit, const QString& needle, const SearchOptions& options) {
  return SearchTextEdit(edit, needle, options);
}

bool SearchEditText(QTextEdit& edit, const QString& needle, const SearchOptions& options) {
  return SearchTextEdit(edit, needle, options);
}

bool SearchEditText(QLineEdit& edit, const QString& needle, const SearchOptions& options) {
  const int start = edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
  const TextSpan selection{static_cast<std::size_t>(start), static_cast<std::size_t>(edit.selectedText().size())};
  const auto hit = velmoran::SearchEditText(ToBytes(edit.text()), selection, ToBytes(needle), options);
  if (!hit) return false;
  edit.setSelection(static_cast<int>(hit->start), static_cast<int>(hit->length));
  return true;
}

NumberCheck CheckNumberEdit(UiServices& services, QLineEdit& edit, int kind, double low, double high) {
  NumberCheck result = velmoran::CheckNumberEdit(ToBytes(edit.text()), kind, low, high);
  if (result.ok) return result;
  services.Beep();
  if (result.notice) ShowNotice(services, *result.notice);
  edit.setFocus();
  edit.selectAll();
  return result;
}

}  // namespace velmoran
