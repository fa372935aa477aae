#pragma once

#include <functional>
#include <memory>

#include "core/formdeck/FormModel.h"
#include "ui/shell/Capabilities.h"
#include "ui/shell/ChildForm.h"

class QPlainTextEdit;
class QStackedWidget;
class QTabBar;

namespace velmoran {

class DeckPreviewPane;
class EditorSearch;
class SourceHighlighter;
class TCompiling;
class TFindDialog;
class TFormView;
class UiServices;
struct Settings;

// The form-deck window: the form built from a deck's directives ("PANORA"
// tab, kind 2000) and the deck's text ("Source" tab, kind 2100).
class TPANORAForm : public TChildForm,
                    public EditableWindow,
                    public SearchableWindow,
                    public SavableWindow,
                    public RunnableWindow,
                    public SettingsAwareWindow,
                    public PrintableWindow {
  Q_OBJECT

 public:
  // The settings are the program's: link buttons may learn an application's
  // place. The progress window shows how far a long deck has been read.
  TPANORAForm(UiServices& services, Settings& settings, TCompiling* progress, int keyNumber);
  ~TPANORAForm() override;

  // Asks for a name for a window that has none and saves it there.
  std::function<bool(TChildForm&)> SaveWithDialog;

  // The tabs: "PANORA", "Source" and "Deck" with one of them selected, or none (the
  // form alone).
  void SetTabs(bool withTabs, bool sourceSelected);
  bool ShowsTabs() const;
  bool ShowsSource() const;
  // The Deck tab: the deck the form would write now.
  bool ShowsPreview() const;
  void RefreshPreview();

  // Reads a form deck and builds its form; the error code tells the outcome.
  void ReadDeck(const QString& fileName);
  // Loads the window's file into the Source editor (decoded when encoded).
  bool LoadSource();
  // Switches faces as the tab control says.
  void TabControlChange();
  // Saves the Source when it was edited and reads the deck again; false (after
  // a message) when the text could not be written.
  bool Save();
  // Writes the form into a deck file; keepSource uses the file on disk as it
  // is. False (after a message) when nothing was written.
  bool WriteDeck(const QString& target, bool keepSource);
  // Writes the Source editor's lines to a file (encoded for an encoded file).
  bool SaveEditorLines(const QString& fileName);
  void ClearModify();
  bool DCKChanged() const;
  // Shows the numeric values in another unit system (1 primary, 2 secondary).
  void ConvertUnits(int oldUnits, int newUnits);
  bool CheckAssigns();
  bool CheckactiveInput();
  void DisposeContent();
  int ErrorCode() const;
  // The program's settings as the window reads them (units, fonts).
  const Settings& CurrentSettings() const { return settings_; }

  // What the shell asks of a child window.
  bool HasSelectedTab() const override;
  bool IsModified() const override { return DCKChanged(); }
  bool FormCloseQuery() override;
  void EditUndo() override;
  void EditCut() override;
  void EditCopy() override;
  void EditPaste() override;
  void ShowFind() override;
  void ShowReplace() override;
  void SearchAgain(bool replaceMode) override;
  void SettingsChanged() override;
  void UnitsChanged(int previousUnits) override;
  // The form with its current values, or the Source, as the window shows it now.
  std::shared_ptr<const PrintDocument> DocumentToPrint() const override;
  void ShellSave() override;
  bool SaveNamed(const QString& name) override;
  bool SaveAsTo(const QString& name) override;
  QString SaveAsPreset() const override;
  bool PrepareSaveAs() override;
  bool AcceptsKind(WindowKind kind) const override;
  QString RunDeckName() const override { return FileName(); }
  bool PrepareRun() override;
  bool RunNeedsSave() const override;
  bool SaveForRun() override;
  QString BeforeRunCommand() const override;
  QString AfterRunCommand() const override;

  // Switches to the Source and selects the line an item is matched against.
  void ShowItemLine(int item);
  void OpenHelp(int helpNumber);
  void StartLink(int kind, const QString& target);

  FormDeck& Deck() { return *deck_; }
  int KeyNumber() const { return key_; }
  TFormView* Form() const { return form_; }

  QTabBar* TabControl;
  QPlainTextEdit* Editor;
  TFindDialog* FindDialog;
  TFindDialog* ReplaceDialog;

 Q_SIGNALS:
  // Saved under a new name: it becomes the input deck.
  void DeckRenamed(const QString& name);
  // A link button asks to start a command line.
  void CommandRequested(const QString& commandLine);

 private:
  void ShowFace(bool source);
  void FitToForm();
  // Writes the form over a source file (the deck, or the Source's text).
  bool WriteDeckFrom(const QString& source, bool sourceEncoded, const QString& target);
  QString ScratchFile() const;
  bool WriteScratchFromEditor();
  void ShowParseNotices();
  bool Encoded() const;
  bool SecondaryUnits() const;

  UiServices& services_;
  Settings& settings_;
  TCompiling* progress_;
  int key_;
  std::unique_ptr<FormDeck> deck_;
  TFormView* form_;
  QStackedWidget* pages_;
  DeckPreviewPane* preview_;
  SourceHighlighter* highlighter_;
  EditorSearch* search_;
  int savedFirstLine_ = 0;
  int savedCaret_ = 0;
  bool switching_ = false;
};

}  // namespace velmoran
