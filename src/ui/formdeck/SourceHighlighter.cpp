/*
 * Colours each line of a form deck's source as one piece. SetLooks builds two formats for each of
 * four kinds: a plain format with colour only, and a styled format that also has bold, italic or
 * underline. highlightBlock takes the colour from the line's look and, when the look names a
 * style, copies that style's font traits.
 */
#include "ui/formdeck/SourceHighlighter.h"

#include "core/formdeck/SourceLineKinds.h"
#include "platform/QtText.h"

namespace velmoran {

// The low byte is red, the next is green and the third is blue, with the top byte dropped:
// 0x00FF8000 gives red 0, green 128, blue 255.
QColor SettingsColour(std::uint32_t value) {
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

SourceHighlighter::SourceHighlighter(QTextDocument* document, const PathSettings& settings)
    : QSyntaxHighlighter(document) {
  SetLooks(settings);
}

void SourceHighlighter::SetLooks(const PathSettings& settings) {
  for (std::size_t i = 0; i < 4; ++i) {
    QTextCharFormat plain;
    plain.setForeground(SettingsColour(settings.EditorColours[i]));
    plain_[i] = plain;
    // Style i is the style chosen for the i-th kind of text.
    QTextCharFormat styled = plain;
    // Style codes 1, 2 and 3 add bold, italic or underline; any other code leaves only the colour.
    switch (settings.EditorStyles[i]) {
      case 1: styled.setFontWeight(QFont::Bold); break;
      case 2: styled.setFontItalic(true); break;
      case 3: styled.setFontUnderline(true); break;
      default: break;
    }
    styled_[i] = styled;
  }
  // Colours the whole document again so lines already shown take the new looks.
  rehighlight();
}

void SourceHighlighter::highlightBlock(const QString& text) {
  const SourceLineLook look = SourceLineLookFor(FromEditorText(text));
  // The look's colour index must lie in 0 to 3, since std::array's operator[] does not check it.
  QTextCharFormat format = plain_[static_cast<std::size_t>(look.colour)];
  // Only font traits come from the style, so a line can take one kind's colour and another kind's
  // weight, italic and underline.
  if (look.style) {
    const QTextCharFormat& style = styled_[static_cast<std::size_t>(*look.style)];
    format.setFontWeight(style.fontWeight());
    format.setFontItalic(style.fontItalic());
    format.setFontUnderline(style.fontUnderline());
  }
  // One format covers the whole block, so every character of a line looks the same.
  setFormat(0, static_cast<int>(text.size()), format);
}

}  // namespace velmoran
