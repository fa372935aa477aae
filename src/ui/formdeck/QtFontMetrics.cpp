#include "ui/formdeck/QtFontMetrics.h"

#include <QFontMetrics>

#include "platform/QtText.h"

namespace velmoran {

QFont ToQFont(const FontSpec& spec) {
  // Font names from a deck arrive upper-cased; Qt matches families in any case.
  QFont font(ToQ(spec.name));
  font.setPointSize(spec.size > 0 ? spec.size : 10);
  font.setBold(spec.bold);
  font.setItalic(spec.italic);
  font.setUnderline(spec.underline);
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
