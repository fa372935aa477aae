#pragma once

#include <QMdiSubWindow>
#include <QString>

#include "core/shell/WindowKind.h"

namespace velmoran {

// The base of every document window: an MDI child carrying its window kind
// and its file. What a window can do beyond that it declares by deriving from
// the capability interfaces (Capabilities.h). It reports upward by signals
// only.
class TChildForm : public QMdiSubWindow {
  Q_OBJECT

 public:
  explicit TChildForm(WindowKind kind);

  WindowKind Tag() const { return tag_; }
  void SetTag(WindowKind kind);

  // The document's file name; "" when the window shows no file.
  QString FileName() const { return fileName_; }
  virtual void SetFileName(const QString& name) { fileName_ = name; }

  // Form-deck windows answer whether their tab control has a selected tab.
  virtual bool HasSelectedTab() const { return false; }

  // The question whether the window may close (it may save first); closing
  // through the window's close box asks the same.
  virtual bool FormCloseQuery() { return true; }

  // The caption without the modified-mark placeholder.
  QString Caption() const;

  // Closes the window without asking anything.
  void Dispose();
  // True once the window has accepted to close (it goes away soon).
  bool IsClosing() const { return closing_; }

 Q_SIGNALS:
  // The window has accepted to close.
  void Closed();
  // What the menus offer for this window may have changed (kind, selection).
  void CommandsChanged();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  WindowKind tag_;
  QString fileName_;
  bool disposing_ = false;
  bool closing_ = false;
};

}  // namespace velmoran
