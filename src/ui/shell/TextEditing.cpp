/*
 * Binds a QPlainTextEdit to the program's byte-based text files. Loading returns a TextLayout that
 * keeps how the file's lines end, and saving takes that layout back. Find and replace are driven
 * by a TFindDialog, comment marks are toggled over the selected lines, and a context menu offers
 * that toggle beside the usual edit commands. Text crosses between the editor and bytes through
 * ToEditorText and FromEditorText, one byte for each editor character. Characters that have no
 * byte stay in the editor while it is edited, and ConfirmStorableText can ask about them.
 */
#include "ui/shell/TextEditing.h"

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include "core/common/Files.h"
#include "core/common/TextUtils.h"
#include "core/shell/CommentLines.h"
#include "platform/QtText.h"
#include "ui/shell/EditBoxTools.h"
#include "ui/shell/FindDialog.h"
#include "ui/shell/Services.h"

namespace velmoran {

// A size of zero or less falls back to 10 points; when size and family, compared without case,
// already match, this returns early and leaves the font and tab stops untouched.
void ApplySettingsFont(QPlainTextEdit& editor, const GeneralSettings& settings) {
  const int size = settings.FontSize <= 0 ? 10 : settings.FontSize;
  const QString family = ToQ(FontNameFor(settings.FontIndex));
  QFont font = editor.font();
  if (font.pointSize() == size && font.family().toUpper() == family.toUpper()) return;
  font.setFamily(family);
  font.setPointSize(size);
  // FontIndex 1 is hinted as monospace and every other index as any style.
  font.setStyleHint(settings.FontIndex == 1 ? QFont::Monospace : QFont::AnyStyle);
  editor.setFont(font);
  // Tab stops are eight spaces wide in the new font; a 7-pixel space, for example, gives 56-pixel
  // stops.
  editor.setTabStopDistance(8 * QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')));
}

// Returns nullopt and leaves the editor untouched when the file cannot be read; otherwise it fills
// the editor and returns the layout that saving needs back.
std::optional<TextLayout> LoadEditorFile(QPlainTextEdit& editor, const std::string& path) {
  const auto bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  EditorText text = SplitTextFile(*bytes);
  // An empty file says nothing of how its lines end: it takes a new file's.
  if (bytes->empty()) text.layout = TextLayout{};
  editor.hide();
  editor.setPlainText(ToEditorText(text.text));
  editor.show();
  // Cleared after the text is in, so a file that has just been loaded does not count as changed.
  editor.document()->setModified(false);
  return text.layout;
}

// Takes the document's raw text, which still holds paragraph separators rather than newlines, and
// leaves their turn back into bytes and line endings to FromEditorText and JoinTextFile.
std::string EditorFileBytes(const QPlainTextEdit& editor, const TextLayout& layout) {
  return JoinTextFile(FromEditorText(editor.document()->toRawText()), layout);
}

std::optional<std::string> SaveEditorFile(const QPlainTextEdit& editor, const std::string& path,
                                          const TextLayout& layout) {
  // Returns whatever SaveFileAtomically returns; the editor's modified flag is not touched here.
  return SaveFileAtomically(path, EditorFileBytes(editor, layout));
}

// Focus moves to the editor only on a hit, so after a miss it stays where it was.
bool FindInEditor(QPlainTextEdit& editor, const TFindDialog& dialog) {
  if (!SearchEditText(editor, dialog.FindText(), dialog.Options())) return false;
  editor.setFocus();
  return true;
}

bool ReplaceInEditor(QPlainTextEdit& editor, const TFindDialog& dialog, bool all) {
  SearchOptions options = dialog.Options();
  // Replacing always searches forward, whatever direction the dialog holds, so each step moves
  // past the text already replaced.
  options.Down = true;
  const QString replacement = dialog.ReplaceText();
  // Replace All rebuilds the text from the selection start to the end: the stretches between hits
  // are copied from the editor, each hit becomes the replacement, and the whole tail then goes in
  // as one insert.
  if (all) {
    const int from = editor.textCursor().selectionStart();  // a selected hit counts
    // The hits are found in the text's bytes, one for each character of the
    // editor, so they stand where the editor has them; the text between them
    // is taken from the editor as it is, characters without a byte included.
    const QString raw = editor.document()->toRawText();
    const std::string bytes = FromEditorText(raw);
    const std::string needle = FromEditorText(dialog.FindText());
    QString tail;
    std::size_t copied = static_cast<std::size_t>(from);
    TextSpan after{copied, 0};
    bool replaced = false;
    // Each search starts where the last hit ended and runs over the text as it was, so hits never
    // overlap and a replacement that holds the find text is not matched again; "ab" in "abab" from
    // 0 hits at 0 and then at 2, which leaves copied at 4.
    while (const auto hit = SearchEditorText(raw, bytes, after, dialog.FindText(), needle, options)) {
      tail += raw.mid(static_cast<qsizetype>(copied), static_cast<qsizetype>(hit->start - copied));
      tail += replacement;
      copied = hit->start + hit->length;
      after = TextSpan{copied, 0};
      replaced = true;
    }
    // With no hit at all, nothing is changed and false is returned.
    if (!replaced) return false;
    tail += raw.mid(static_cast<qsizetype>(copied));
    // The paragraph separators of the raw text become newlines, which insertText turns back into
    // block breaks.
    tail.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    // One edit, so one Undo takes every replacement back.
    QTextCursor edit(editor.document());
    edit.setPosition(from);
    edit.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    edit.insertText(tail);
    editor.setTextCursor(edit);
    return true;
  }
  QTextCursor cursor = editor.textCursor();
  // Without a selection there is nothing to replace, so this only finds the next hit.
  if (!cursor.hasSelection()) return FindInEditor(editor, dialog);
  // Step back one character so that the selected hit itself is found again.
  const int start = cursor.selectionStart() > 0 ? cursor.selectionStart() - 1 : 0;
  cursor.setPosition(start);
  editor.setTextCursor(cursor);
  if (!SearchEditText(editor, dialog.FindText(), options)) return false;
  // Replaces the hit just selected, then selects the next one so that another Replace carries on;
  // true is returned even when no next hit is found.
  editor.textCursor().insertText(replacement);
  SearchEditText(editor, dialog.FindText(), options);
  return true;
}

// Nothing happens without a selection; otherwise every line from the block holding the selection
// start to the block holding its end is toggled at once by ToggleComment.
void CommentSelection(QPlainTextEdit& editor) {
  QTextCursor cursor = editor.textCursor();
  if (!cursor.hasSelection()) return;
  QTextDocument* document = editor.document();
  const QTextBlock first = document->findBlock(cursor.selectionStart());
  const QTextBlock last = document->findBlock(cursor.selectionEnd());
  QStringList texts;
  std::vector<std::string> lines;
  for (QTextBlock b = first; b.isValid(); b = b.next()) {
    texts << b.text();
    lines.push_back(FromEditorText(b.text()));
    if (b == last) break;
  }
  const std::vector<std::string> before = lines;
  ToggleComment(lines, 0, lines.size() - 1);
  // Only the mark at a line's start changes; the rest stays as the editor has
  // it, characters without a byte of their own included.
  const QString mark = ToEditorText(kCommentMark);
  // Comparing each line's byte length before and after the toggle shows whether a mark was added
  // or taken away, and the same change is then made to the editor's own text.
  for (qsizetype i = 0; i < texts.size(); ++i) {
    const std::size_t was = before[static_cast<std::size_t>(i)].size();
    const std::size_t now = lines[static_cast<std::size_t>(i)].size();
    if (now > was) texts[i].prepend(mark);
    if (now < was) texts[i].remove(0, mark.size());
  }

  const int start = first.position();
  QTextCursor edit(document);
  // Grouping the replacement in one edit block lets a single Undo restore every line.
  edit.beginEditBlock();
  edit.setPosition(start);
  // The range stops before the last block's closing separator, so the joined lines take the place
  // of the blocks' text without adding or losing a line break.
  edit.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
  edit.insertText(texts.join(QLatin1Char('\n')));
  edit.endEditBlock();
  // Keep the commented lines selected, as a user expects after the command.
  QTextCursor selection(document);
  selection.setPosition(start);
  selection.setPosition(edit.position(), QTextCursor::KeepAnchor);
  editor.setTextCursor(selection);
}

// Looks only at the line that holds the selection start; the popup menu uses it to choose between
// Comment and Undo Comment.
bool SelectionStartCommented(const QPlainTextEdit& editor) {
  const QTextBlock block = editor.document()->findBlock(editor.textCursor().selectionStart());
  return IsCommentedLine(FromEditorText(block.text()));
}

QMenu* MakeEditorPopup(QPlainTextEdit& editor, bool withComment) {
  // Parented to the editor, so the menu is deleted along with it.
  auto* menu = new QMenu(&editor);
  menu->setObjectName(QStringLiteral("PopupMenu1"));
  QAction* comment = nullptr;
  if (withComment) {
    comment = menu->addAction(QStringLiteral("Comment"));
    comment->setObjectName(QStringLiteral("Comment1"));
    QObject::connect(comment, &QAction::triggered, &editor, [&editor] { CommentSelection(editor); });
    menu->addSeparator();
  }
  QAction* undo = menu->addAction(QStringLiteral("Undo"), &editor, &QPlainTextEdit::undo);
  undo->setObjectName(QStringLiteral("Undo1"));
  menu->addSeparator();
  QAction* cut = menu->addAction(QStringLiteral("Cut"), &editor, &QPlainTextEdit::cut);
  cut->setObjectName(QStringLiteral("Cut1"));
  QAction* copy = menu->addAction(QStringLiteral("Copy"), &editor, &QPlainTextEdit::copy);
  copy->setObjectName(QStringLiteral("Copy1"));
  QAction* paste = menu->addAction(QStringLiteral("Paste"), &editor, &QPlainTextEdit::paste);
  paste->setObjectName(QStringLiteral("Paste1"));
  menu->addSeparator();
  QAction* all = menu->addAction(QStringLiteral("Select All"), &editor, &QPlainTextEdit::selectAll);
  all->setObjectName(QStringLiteral("SelectAll1"));

  // Enabled states and the Comment label are worked out each time the menu is about to open, so
  // they match the editor's selection, undo stack, clipboard and read-only state at that moment.
  QObject::connect(menu, &QMenu::aboutToShow, &editor, [&editor, comment, undo, cut, copy, paste] {
    const bool selected = editor.textCursor().hasSelection();
    undo->setEnabled(editor.document()->isUndoAvailable());
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    paste->setEnabled(!editor.isReadOnly() && clip && clip->hasText());
    cut->setEnabled(selected && !editor.isReadOnly());
    copy->setEnabled(selected);
    if (comment) {
      comment->setEnabled(selected && !editor.isReadOnly());
      comment->setText(SelectionStartCommented(editor) ? QStringLiteral("Undo Comment") : QStringLiteral("Comment"));
    }
  });
  // With the custom policy a right click emits customContextMenuRequested with a viewport
  // position, which is mapped to global coordinates for popup.
  editor.setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(&editor, &QWidget::customContextMenuRequested, menu,
                   [&editor, menu](const QPoint& pos) { menu->popup(editor.viewport()->mapToGlobal(pos)); });
  return menu;
}

namespace {

// The first character of an editor's text that has no byte of its own, so
// that FromEditorText writes a substitute byte for it (a surrogate pair is one
// character); empty when every character can be kept.
QString FirstUnstorableCharacter(const QString& text) {
  // Latin-1 characters, the two line separators and kEditorCr are all kept; the first other
  // character is returned, with a surrogate pair kept whole, so "aé€" gives "€".
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    const char16_t u = c.unicode();
    if (u <= 0xFF || u == QChar::ParagraphSeparator || u == QChar::LineSeparator || u == kEditorCr) continue;
    const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    return text.mid(i, pair ? 2 : 1);
  }
  return QString();
}

}  // namespace

// Returns true without asking when every character can be stored; otherwise it beeps and asks a
// yes-or-no warning that names the first such character, and returns true only on Yes.
bool ConfirmStorableText(UiServices& services, const QPlainTextEdit& editor, const QString& fileName) {
  const QString lost = FirstUnstorableCharacter(editor.document()->toRawText());
  if (lost.isEmpty()) return true;
  const std::string question = FromQ(fileName) + " holds characters that cannot be stored in it, such as \"" +
                               FromQ(lost) + "\"; each would be written as a substitute byte.  Save it anyway?";
  return ShowNotice(services, question, kNoticeWarningYesNo, true) == kButtonYes;
}

}  // namespace velmoran
