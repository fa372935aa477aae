#pragma once

#include <QMdiSubWindow>
#include <QString>

namespace velmoran {

class TVELMORANFORM;

// The base of every document window: an MDI child carrying its window kind.
// The main window dispatches its commands through the virtual operations; a
// kind that has no use for one keeps the default, which does nothing.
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

  // Unsaved changes, and the question whether the window may close (it may
  // save first). Closing through the window's close box asks the same.
  virtual bool IsModified() const { return false; }
  virtual bool FormCloseQuery() { return true; }

  // Edit commands.
  virtual void EditUndo() {}
  virtual void EditCut() {}
  virtual void EditCopy() {}
  virtual void EditPaste() {}
  virtual void ShowFind() {}
  virtual void ShowReplace() {}
  virtual void SearchAgain(bool replaceMode) { (void)replaceMode; }

  // Calculate: the deck the window runs ("" for none), a check before the
  // run (false stops it), unsaved changes, saving before the run, and the
  // commands a form deck runs around the engine.
  virtual QString RunDeckName() const { return {}; }
  virtual bool PrepareRun() { return true; }
  virtual bool RunNeedsSave() const { return IsModified(); }
  virtual bool SaveForRun() { return true; }
  virtual QString BeforeRunCommand() const { return {}; }
  virtual QString AfterRunCommand() const { return {}; }
  virtual QString BuildingDescriptionFile() const { return {}; }

  // The settings changed (font, colours): the window takes them over.
  virtual void SettingsChanged() {}

  // Save: the shell's Save command for this window (a window without a name
  // asks for one), saving under a name chosen in the Save dialog, and the name
  // the Save as dialog starts from ("" keeps the dialog's last name).
  virtual void ShellSave() {}
  virtual bool SaveNamed(const QString& name) {
    (void)name;
    return false;
  }
  virtual bool SaveAsTo(const QString& name) {
    (void)name;
    return false;
  }
  virtual QString SaveAsPreset() const { return {}; }
  // A check before Save as (a form checks its active input); false stops it.
  virtual bool PrepareSaveAs() { return true; }
  // Whether Save as may re-tag the window with a kind (a window class shows
  // only the kinds it was made for).
  virtual bool AcceptsKind(int kind) const { return kind == tag_; }

  // The caption without the modified-mark placeholder.
  QString Caption() const;

  // Closes the window without asking anything.
  void Dispose();
  // True once the window has accepted to close (it goes away soon).
  bool IsClosing() const { return closing_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  TVELMORANFORM& main_;
  int tag_;
  QString fileName_;
  bool disposing_ = false;
  bool closing_ = false;
};

}  // namespace velmoran
