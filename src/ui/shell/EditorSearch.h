#pragma once

#include <QObject>
#include <functional>

class QPlainTextEdit;
class QWidget;

namespace velmoran {

class TFindDialog;
class UiServices;

// The find and replace dialogs of one text editor, wired to it: a miss
// beeps, and the text searched for goes to both dialogs.
class EditorSearch : public QObject {
  Q_OBJECT

 public:
  // afterReplace runs after every replacement (the main window's menus).
  EditorSearch(QPlainTextEdit& editor, UiServices& services, std::function<void()> afterReplace, QWidget* dialogParent);

  void Find(const TFindDialog& from);
  void Replace(bool all);
  // Repeats the last Find, or the last Replace in replace mode.
  void SearchAgain(bool replaceMode);

  TFindDialog* FindDialog;
  TFindDialog* ReplaceDialog;

 private:
  void ShareText(const TFindDialog& from);

  QPlainTextEdit& editor_;
  UiServices& services_;
  std::function<void()> afterReplace_;
};

}  // namespace velmoran
