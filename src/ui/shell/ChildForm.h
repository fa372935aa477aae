#pragma once

#include <QMdiSubWindow>
#include <QString>

namespace velmoran {

class TVELMORANFORM;

// The base of every document window: an MDI child carrying its window kind.
class TChildForm : public QMdiSubWindow {
  Q_OBJECT

 public:
  TChildForm(TVELMORANFORM& main, int kind);

  // The window kind code.
  int Tag() const { return tag_; }
  void SetTag(int kind) { tag_ = kind; }

  TVELMORANFORM& Main() const { return main_; }

  // The document's file name; "" when the window shows no file.
  virtual QString FileName() const { return fileName_; }
  virtual void SetFileName(const QString& name) { fileName_ = name; }

  // True while the text editor window has its editor (the menu rules ask).
  virtual bool HasEditor() const { return true; }

  // Form-deck windows answer whether their tab control has a selected tab.
  virtual bool HasSelectedTab() const { return false; }

 private:
  TVELMORANFORM& main_;
  int tag_;
  QString fileName_;
};

}  // namespace velmoran
