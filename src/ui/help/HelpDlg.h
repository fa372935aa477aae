#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

namespace velmoran {

class UiServices;

// The help of one topic of a form deck's help file (F1 on a form control).
// The caption is the text of the control whose identifier is the topic.
class THelpDlg : public QDialog {
  Q_OBJECT

 public:
  THelpDlg(const QString& caption, const QString& formDeck, int topic, QWidget* parent = nullptr);

  int Topic() const { return topic_; }
  QString FormDeck() const { return formDeck_; }

  QPlainTextEdit* Info1;
  QPushButton* OKBtn;

 private:
  int topic_;
  QString formDeck_;
};

// Shows the topic help modally.
void ShowTopicHelp(UiServices& services, const QString& caption, const QString& formDeck, int topic, QWidget* parent);

}  // namespace velmoran
