/*
 * Finds text in a plain text editor by running the byte search of TextSearch over one byte per
 * character. Each hit is then checked against the real characters, since characters above 0xFF all
 * share one byte there. The accepted hit becomes the editor's selection.
 */
#include "ui/shell/EditBoxTools.h"

#include <QPlainTextEdit>

#include "platform/QtText.h"

namespace velmoran {

namespace {

// Only positions where either character is above 0xFF are compared, because narrow pairs were
// already judged by the byte search. start plus the needle's length must lie within text.
bool WideCharactersAgree(const QString& text, std::size_t start, const QString& needle) {
  for (qsizetype i = 0; i < needle.size(); ++i) {
    const QChar t = text[static_cast<qsizetype>(start) + i];
    const QChar n = needle[i];
    if ((t.unicode() > 0xFF || n.unicode() > 0xFF) && t != n) return false;
  }
  return true;
}

}  // namespace

std::optional<TextSpan> SearchEditorText(const QString& text, std::string_view textBytes, TextSpan selection,
                                         const QString& needle, std::string_view needleBytes,
                                         const SearchOptions& options) {
  while (const auto hit = velmoran::SearchEditText(textBytes, selection, needleBytes, options)) {
    if (WideCharactersAgree(text, hit->start, needle)) return hit;
    // On from the next place in the search's direction.
    selection = options.Down ? TextSpan{hit->start + 1, 0} : TextSpan{hit->start + needleBytes.size() - 1, 0};
  }
  return std::nullopt;
}

bool SearchEditText(QPlainTextEdit& edit, const QString& needle, const SearchOptions& options) {
  QTextCursor cursor = edit.textCursor();
  // The selection becomes a start and a length, the form the byte search takes.
  const TextSpan selection{static_cast<std::size_t>(cursor.selectionStart()),
                           static_cast<std::size_t>(cursor.selectionEnd() - cursor.selectionStart())};
  const QString text = edit.document()->toPlainText();
  const auto hit = SearchEditorText(text, ToBytes(text), selection, needle, ToBytes(needle), options);
  if (!hit) return false;
  cursor.setPosition(static_cast<int>(hit->start));
  cursor.setPosition(static_cast<int>(hit->start + hit->length), QTextCursor::KeepAnchor);
  edit.setTextCursor(cursor);
  edit.ensureCursorVisible();
  return true;
}

}  // namespace velmoran
