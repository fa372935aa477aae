/*
 * Shows a DeckPreview in a read-only text box under a one-line summary label. Show joins the
 * preview's lines into the text, shades each line whose changed flag is set, keeps the scroll
 * position and words the summary by the changed count. ShowProblem empties the lines and their
 * shades and puts the reason in the summary instead.
 */
#include "ui/formdeck/DeckPreviewPane.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>

#include "core/formdeck/DeckPreview.h"
#include "platform/QtText.h"

namespace velmoran {

DeckPreviewPane::DeckPreviewPane(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DeckPreview"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  Summary = new QLabel(this);
  Summary->setObjectName(QStringLiteral("DeckPreviewSummary"));
  Summary->setContentsMargins(4, 2, 4, 2);
  Lines = new QPlainTextEdit(this);
  Lines->setObjectName(QStringLiteral("DeckPreviewLines"));
  Lines->setReadOnly(true);
  Lines->setLineWrapMode(QPlainTextEdit::NoWrap);
  layout->addWidget(Summary);
  // Stretch factor 1 gives the text box all spare height; the summary keeps only its own.
  layout->addWidget(Lines, 1);
}

void DeckPreviewPane::Show(const DeckPreview& preview, const QString& fileName) {
  // Keep the reader's place while the text follows the form.
  const int scroll = Lines->verticalScrollBar()->value();
  QString text;
  for (std::size_t i = 0; i < preview.lines.size(); ++i) {
    if (i > 0) text += QLatin1Char('\n');
    text += FromBytes(preview.lines[i]);
  }
  Lines->setPlainText(text);
  QList<QTextEdit::ExtraSelection> marks;
  QTextCharFormat shade;
  shade.setBackground(QColor(0xFF, 0xF0, 0xA0));
  shade.setProperty(QTextFormat::FullWidthSelection, true);
  // changed is indexed like lines, so entry i shades block i of the text; FullWidthSelection makes
  // the shade run across the whole row, not just under the characters.
  for (std::size_t i = 0; i < preview.changed.size(); ++i) {
    if (!preview.changed[i]) continue;
    QTextEdit::ExtraSelection mark;
    mark.format = shade;
    mark.cursor = QTextCursor(Lines->document()->findBlockByNumber(static_cast<int>(i)));
    marks.append(mark);
  }
  Lines->setExtraSelections(marks);
  // setPlainText moves the view back to the top, so the saved value is set again after the new
  // text and shades; the scroll bar clamps it when the new text is shorter.
  Lines->verticalScrollBar()->setValue(scroll);
  // Three wordings by count: 0 leaves the file as it is, 1 takes the singular, and more show the
  // number, e.g. changedCount 3 gives "Save would change 3 lines of deck.PNR (shaded)."
  Summary->setText(preview.changedCount == 0 ? tr("Save would leave %1 as it is.").arg(fileName)
                   : preview.changedCount == 1
                       ? tr("Save would change 1 line of %1 (shaded).").arg(fileName)
                       : tr("Save would change %1 lines of %2 (shaded).").arg(preview.changedCount).arg(fileName));
}

void DeckPreviewPane::ShowProblem(const QString& text) {
  Lines->setPlainText(QString());
  Lines->setExtraSelections({});
  Summary->setText(text);
}

}  // namespace velmoran
