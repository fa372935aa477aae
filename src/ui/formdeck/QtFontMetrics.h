#pragma once

#include <QFont>
#include <QFontMetrics>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/formdeck/FormLayout.h"

namespace velmoran {

// The Qt font for a font of the form's text levels.
QFont ToQFont(const FontSpec& wanted);

// Font metrics measured by Qt, for the form layout. A form measures the same
// few fonts and often the same texts (every drop-down's list entries) many
// thousand times, so fonts and widths are kept for the life of the object.
class QtFontMetrics : public FontMetrics {
 public:
  QtFontMetrics();
  ~QtFontMetrics() override;
  int Width(const FontSpec& font, std::string_view text) const override;
  int Height(const FontSpec& font, std::string_view text) const override;

 private:
  struct Measured {
    FontSpec font;
    QFontMetrics metrics;
    std::unordered_map<std::string, int> widths;
  };
  Measured& For(const FontSpec& font) const;

  mutable std::vector<std::unique_ptr<Measured>> fonts_;
};

}  // namespace velmoran
