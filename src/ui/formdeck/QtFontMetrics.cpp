#include "ui/formdeck/QtFontMetrics.h"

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

QtFontMetrics::QtFontMetrics() = default;
QtFontMetrics::~QtFontMetrics() = default;

QtFontMetrics::Measured& QtFontMetrics::For(const FontSpec& font) const {
  // A form has a handful of fonts: a walk beats hashing them.
  for (const auto& measured : fonts_)
    if (measured->font == font) return *measured;
  fonts_.push_back(std::make_unique<Measured>(Measured{font, QFontMetrics(ToQFont(font)), {}}));
  return *fonts_.back();
}

int QtFontMetrics::Width(const FontSpec& font, std::string_view text) const {
  Measured& measured = For(font);
  const auto [at, added] = measured.widths.try_emplace(std::string(text), 0);
  if (added) at->second = measured.metrics.horizontalAdvance(FromBytes(text));
  return at->second;
}

int QtFontMetrics::Height(const FontSpec& font, std::string_view text) const {
  (void)text;  // the text height of a font, as the platform measured it: the line height
  return For(font).metrics.height();
}

}  // namespace velmoran
