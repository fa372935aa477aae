#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace velmoran {

struct DeckPreview;

// The deck a form would write, read-only, with the lines that differ from
// the file on disk shaded and counted above it.
class DeckPreviewPane : public QWidget {
  Q_OBJECT

 public:
  explicit DeckPreviewPane(QWidget* parent = nullptr);

  void Show(const DeckPreview& preview, const QString& fileName);
  // A deck that cannot be shown: the reason in place of the lines.
  void ShowProblem(const QString& text);

  QPlainTextEdit* Lines;
  QLabel* Summary;
};

}  // namespace velmoran
