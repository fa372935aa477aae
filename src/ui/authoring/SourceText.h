#pragma once

#include <QColor>
#include <QList>
#include <QStringList>
#include <string>
#include <string_view>

#include "core/authoring/SourceLines.h"

class QComboBox;
class QPlainTextEdit;
class QWidget;

namespace velmoran {

class UiServices;

// A form deck's Source editor seen as a list of lines: what the authoring
// dialogs read, and how their edits go back in as one undoable step.
class SourceText {
 public:
  explicit SourceText(QPlainTextEdit& editor) : editor_(editor) {}

  authoring::SourceLines Lines() const;
  // Puts the lines back as one edit; the caret stays on its line.
  void Replace(const authoring::SourceLines& lines);

  // The line (from 0) that holds the selection start.
  int CaretLine() const;
  // The first and last line the selection touches; a selection that ends at
  // the start of a line does not take that line.
  int SelectionFirstLine() const;
  int SelectionLastLine() const;

 private:
  QPlainTextEdit& editor_;
};

// A file name of the deck as an edit shows it: as the file system spells it
// when it reads so, else as Latin-1.
QString ShownFileName(std::string_view deckName);
// The name to write back: the deck's own bytes while the edit still shows
// them, so a name the author left alone is not respelled.
std::string DeckFileName(const QString& shown, const std::string& deckName);

// The line of `after` longer than a form reads, which `before` did not hold,
// after saying so; "" when every new line can be read back whole.
std::string RefuseLongLine(UiServices& services, const authoring::SourceLines& before,
                           const authoring::SourceLines& after);

// The authoring lists as the combo boxes show them.
QStringList ToQList(const std::vector<std::string>& items);

// An editable combo box with the given items, an object name and a text.
QComboBox* MakeCombo(QWidget* parent, const char* name, const std::vector<std::string>& items, const QString& text);

// Dialog filters from "Name|pattern|…"; a name that already shows its
// pattern in parentheses is taken as it stands.
QStringList BrowseFilters(std::string_view pipeList);

// The fourteen named form colours, for the colour dialog's custom colours.
QList<QColor> NamedFormColours();

// The colour a colour text names ("RGB(r,g,b)" or one of the names); white
// for anything else.
QColor ColourOfText(const QString& text);

// Paints a button as a colour swatch.
void PaintSwatch(QWidget& swatch, const QColor& colour);

}  // namespace velmoran
