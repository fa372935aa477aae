#pragma once

#include <functional>

#include "core/common/Files.h"
#include "core/common/TextFile.h"
#include "ui/shell/Capabilities.h"
#include "ui/shell/ChildForm.h"

class QPlainTextEdit;

namespace velmoran {

class EditorSearch;
class TFindDialog;
class UiServices;
struct GeneralSettings;

// The text editor window: decks (kind 1000) and other text files (7000).
class TEditForm : public TChildForm,
                  public EditableWindow,
                  public SearchableWindow,
                  public SavableWindow,
                  public RunnableWindow,
                  public SettingsAwareWindow,
                  public PrintableWindow {
  Q_OBJECT

 public:
  // A new, empty window named "NoName" + number + ".DCK".
  TEditForm(UiServices& services, const GeneralSettings& settings, int noNameNumber);

  // Asks for a name for a window that has none and saves it there; false
  // when cancelled or the save failed. Set by whoever shows the window.
  std::function<bool(TChildForm&)> SaveWithDialog;

  // Loads a file; false (and the window unchanged) when it cannot be read.
  bool Open(const QString& name);
  // Writes the text to the file name; on failure shows an error notice
  // naming the file, keeps the text modified and returns false.
  bool Save();

  void SetFileName(const QString& name) override;
  bool FormCloseQuery() override;

  // SavableWindow
  bool IsModified() const override;
  void ShellSave() override;
  bool SaveNamed(const QString& name) override;
  bool SaveAsTo(const QString& name) override;
  QString SaveAsPreset() const override { return FileName(); }
  bool AcceptsKind(WindowKind kind) const override;
  // RunnableWindow
  QString RunDeckName() const override;
  bool RunNeedsSave() const override { return IsModified(); }
  bool SaveForRun() override { return Save(); }
  // EditableWindow, SearchableWindow, SettingsAwareWindow
  void EditUndo() override;
  void EditCut() override;
  void EditCopy() override;
  void EditPaste() override;
  void ShowFind() override;
  void ShowReplace() override;
  void SearchAgain(bool replaceMode) override;
  void SettingsChanged() override;
  // The editor's lines as they stand, saved or not.
  std::shared_ptr<const PrintDocument> DocumentToPrint() const override;

  void Find();
  void Replace(bool all);
  void Comment1Click();

  QPlainTextEdit* Editor;
  TFindDialog* FindDialog;
  TFindDialog* ReplaceDialog;

 Q_SIGNALS:
  // Save as gave the deck a new name: it becomes the input deck.
  void DeckRenamed(const QString& name);

 private:
  bool SaveUnnamed();

  UiServices& services_;
  const GeneralSettings& settings_;
  EditorSearch* search_;
  TextLayout layout_;
  // The file as this window last read or wrote it (none for a new window),
  // to notice another program's file before a save replaces it.
  std::optional<FileStamp> stamp_;
  QString stampedName_;
  void TakeStamp();
};

}  // namespace velmoran
