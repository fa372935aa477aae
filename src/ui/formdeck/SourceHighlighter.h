#pragma once

#include <QSyntaxHighlighter>
#include <array>

#include "core/shell/DefaultsFile.h"

namespace velmoran {

// Colours the lines of a form deck's source by their kind with the editor
// colours and styles of the settings.
class SourceHighlighter : public QSyntaxHighlighter {
  Q_OBJECT

 public:
  SourceHighlighter(QTextDocument* document, const PathSettings& settings);
  // Takes new colours and styles and colours the text again.
  void SetLooks(const PathSettings& settings);

 protected:
  void highlightBlock(const QString& text) override;

 private:
  std::array<QTextCharFormat, 4> styled_;
  std::array<QTextCharFormat, 4> plain_;
};

// A colour of the settings (0x00BBGGRR) as a Qt colour.
QColor SettingsColour(std::uint32_t value);

}  // namespace velmoran
