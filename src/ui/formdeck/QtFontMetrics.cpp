#include "ui/formdeck/QtFontMetrics.h"

#include <QFontMetrics>

#include "platform/QtText.h"

namespace velmoran {

QFont ToQFont(const FontSpec& wanted) {
  // Font names from a deck arrive upper-cased; Qt matches families in any case.
  QFont font(ToQ(wanted.name));
  font.setPointSize(wanted.size > 0 ? wanted.size : 10);
  font.setBold(wanted.bold);
  font.setItalic(wanted.italic);
  font.setUnderline(wanted.underline);
  return font;
}

int QtFontMetrics::Width(const FontSpec& font, std::string_view text) const {
  return QFontMetrics(ToQFont(font)).horizontalAdvance(FromBytes(text));
}

int QtFontMetrics::Height(const FontSpec& font, std::string_view text) const {
  (void)text;  // the text height of a font, as the platform measured it: the line height
  return QFontMetrics(ToQFont(font)).height();
}

}  // namespace velmoran
