#pragma once

#include <QFont>

#include "core/formdeck/FormLayout.h"

namespace velmoran {

// The Qt font for a font of the form's text levels.
QFont ToQFont(const FontSpec& wanted);

// Font metrics measured by Qt, for the form layout.
class QtFontMetrics : public FontMetrics {
 public:
  int Width(const FontSpec& font, std::string_view text) const override;
  int Height(const FontSpec& font, std::string_view text) const override;
};

}  // namespace velmoran
