/*
 * Turns the Source editor's text into a list of lines, and turns such a list back into editor
 * text, so that the authoring dialogs can edit the deck line by line. It also finds the caret and
 * the selection as line numbers. Replace puts a whole list back as one undoable edit and keeps the
 * caret on its line. Small helpers shared by the dialogs sit beside it: the round trip of a file
 * name's spelling, refusing over-long new lines with a notice, building combo boxes, parsing
 * file-dialog filters, and painting colour swatches.
 */
#include "ui/authoring/SourceText.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include "core/formdeck/DirectiveFields.h"
#include "platform/QtText.h"
#include "ui/shell/Services.h"

namespace velmoran {

// The text is split on '\n' only, and each '\n' starts a new entry. So "a\nb\n" gives "a", "b",
// "", and an empty editor gives one empty line. Replace joins with '\n' and adds none at the end,
// so Lines followed by Replace gives back the same text.
authoring::SourceLines SourceText::Lines() const {
  const std::string bytes = FromEditorText(editor_.toPlainText());
  authoring::SourceLines lines;
  std::size_t start = 0;
  while (true) {
    const auto end = bytes.find('\n', start);
    lines.push_back(bytes.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

void SourceText::Replace(const authoring::SourceLines& lines) {
  std::string bytes;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) bytes += '\n';
    bytes += lines[i];
  }
  // Read before the insert, because inserting moves the editor's caret to the end of the new text.
  const int caretLine = CaretLine();
  QTextCursor cursor(editor_.document());
  cursor.beginEditBlock();
  // Selecting the whole document inside one edit block makes the replacement a single undo step.
  cursor.select(QTextCursor::Document);
  cursor.insertText(ToEditorText(bytes));
  cursor.endEditBlock();
  const QTextBlock block = editor_.document()->findBlockByNumber(std::min(caretLine, editor_.blockCount() - 1));
  QTextCursor caret(block);
  editor_.setTextCursor(caret);
  editor_.ensureCursorVisible();
}

int SourceText::CaretLine() const {
  // selectionStart is the lower end whichever way the selection was dragged, so this is also the
  // first selected line.
  return editor_.document()->findBlock(editor_.textCursor().selectionStart()).blockNumber();
}

int SourceText::SelectionFirstLine() const { return CaretLine(); }

int SourceText::SelectionLastLine() const {
  const QTextCursor cursor = editor_.textCursor();
  const QTextBlock end = editor_.document()->findBlock(cursor.selectionEnd());
  int last = end.blockNumber();
  if (cursor.hasSelection() && cursor.selectionEnd() == end.position() && last > CaretLine()) --last;
  return last;
}

QString ShownFileName(std::string_view deckName) { return DisplayText(deckName); }

std::string DeckFileName(const QString& shown, const std::string& deckName) {
  // A fresh ShownFileName is compared, so any change to the shown text, even back and forth,
  // counts only if the final text differs.
  return shown == ShownFileName(deckName) ? deckName : FromQ(shown);
}

std::string RefuseLongLine(UiServices& services, const authoring::SourceLines& before,
                           const authoring::SourceLines& after) {
  // A longer line would read back cut, as an input error.
  std::string tooLong = authoring::LongestNewLine(before, after);
  // The notice gives the offending line's length. A non-empty result tells the caller to keep its
  // edit out of the Source.
  if (!tooLong.empty()) ShowNotice(services, authoring::LineTooLongText(tooLong.size()), kNoticeError, true);
  return tooLong;
}

QStringList ToQList(const std::vector<std::string>& items) {
  QStringList list;
  for (const std::string& item : items) list << ToQ(item);
  return list;
}

QComboBox* MakeCombo(QWidget* parent, const char* name, const std::vector<std::string>& items, const QString& text) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  // Editable, so the author can type a value not in the list. The text is set after the items, so
  // the deck's current value shows even when it is not one of them.
  box->setEditable(true);
  box->addItems(ToQList(items));
  box->setCurrentText(text);
  return box;
}

QStringList BrowseFilters(std::string_view pipeList) {
  const QStringList parts = ToQ(pipeList).split(QLatin1Char('|'));
  QStringList filters;
  // Parts are taken in name and pattern pairs, and a trailing name without a pattern is dropped.
  // "PANORA File|*.PNR" gives "PANORA File (*.PNR)", while "All (*.*)|*.*" is kept as it stands.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString& name = parts[i];
    filters << (name.endsWith(QLatin1Char(')')) ? name : name + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')'));
  }
  return filters;
}

QList<QColor> NamedFormColours() {
  static const char* const kNames[] = {"BLACK",  "RED",    "BLUE", "GREEN",   "GRAY", "PURPLE", "AQUA",
                                       "YELLOW", "SILVER", "NAVY", "FUCHSIA", "LIME", "WHITE",  "DEF"};
  QList<QColor> colours;
  for (const char* name : kNames) {
    // A name that ReadColour cannot read becomes white, so the list always holds one colour per
    // name.
    const Colour c = ReadColour(name).value_or(Colour{255, 255, 255});
    colours << QColor(c.red, c.green, c.blue);
  }
  return colours;
}

QColor ColourOfText(const QString& text) {
  const std::optional<Colour> colour = ReadColour(FromQ(text));
  return colour ? QColor(colour->red, colour->green, colour->blue) : QColor(Qt::white);
}

void PaintSwatch(QWidget& swatch, const QColor& colour) {
  swatch.setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(colour.name()));
  // The colour is also stored as the "colour" property, so it can be read back from the widget
  // rather than from its style sheet.
  swatch.setProperty("colour", colour);
}

}  // namespace velmoran
