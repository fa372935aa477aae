#pragma once

#include <QDialog>

class QLabel;

namespace velmoran {

// The About box: program name, purpose, version.
class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  TAboutBox(bool formDeckOnly, QWidget* parent);

  QLabel* ProductName;
  QLabel* Comments;
  QLabel* Bits16;
  QLabel* Version;
};

}  // namespace velmoran
