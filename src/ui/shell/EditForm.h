#pragma once

#include "core/common/TextFile.h"
#include "ui/shell/ChildForm.h"

class QPlainTextEdit;

namespace velmoran {

class EditorSearch;
class TFindDialog;

// The text editor window: decks (kind 1000) and other text files (7000).
class TEditForm : public TChildForm {
  Q_OBJECT

 public:
  // A new, empty window named "NoName" + counter + ".DCK".
  explicit TEditForm(TVELMORANFORM& main);

  // Loads a file; false (and the window unchanged) when it cannot be read.
  bool Open(const QString& name);
  // Writes the text to the file name; on failure shows an error notice
  // naming the file, keeps the text modified and returns false.
  bool Save();

  void SetFileName(const QString& name) override;
  void ShellSave() override;
  bool SaveNamed(const QString& name) override;
  bool SaveAsTo(const QString& name) override;
  QString SaveAsPreset() const override { return FileName(); }
  bool AcceptsKind(int kind) const override;
  QString RunDeckName() const override;
  bool SaveForRun() override { return Save(); }
  bool IsModified() const override;
  bool FormCloseQuery() override;
  void EditUndo() override;
  void EditCut() override;
  void EditCopy() override;
  void EditPaste() override;
  void ShowFind() override;
  void ShowReplace() override;
  void SearchAgain(bool replaceMode) override;
  void SettingsChanged() override;

  void Find();
  void Replace(bool all);
  void Comment1Click();

  QPlainTextEdit* Editor;
  TFindDialog* FindDialog;
  TFindDialog* ReplaceDialog;

 private:
  EditorSearch* search_;
  TextLayout layout_;
};

}  // namespace velmoran
