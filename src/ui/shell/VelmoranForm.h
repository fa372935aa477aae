#pragma once

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>

#include "core/shell/AppState.h"

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace velmoran {

class ProgramRunner;
class TAboutBox;
class TChildForm;
class TCompiling;
class TDiagramForm;
class TEditForm;
class TViewForm;
class UiServices;

// The main window: menus, the MDI area with every document window, the
// recent-files list and the menu enabling rules.
class TVELMORANFORM : public QMainWindow {
  Q_OBJECT

 public:
  // Reads the defaults file; IsReady() tells whether the program may go on.
  TVELMORANFORM(AppState& state, UiServices& services, QWidget* parent = nullptr);
  ~TVELMORANFORM() override;

  bool IsReady() const { return ready_; }
  AppState& State() { return state_; }
  UiServices& Services() { return services_; }
  QMdiArea* MdiArea() const { return mdi_; }

  // Menu items and menus by component name; nullptr when there is none.
  QAction* Action(const QString& name) const;
  QMenu* Menu(const QString& name) const;

  // The open child windows, in creation order, and the one activated last.
  QList<TChildForm*> Children() const;
  QList<TChildForm*> ChildrenOfKind(int kind) const;
  TChildForm* ActiveChild() const;
  // Adds a document window to the MDI area, shows and activates it.
  void AddChild(TChildForm* child);
  // Called by a child window that has just closed.
  void ChildClosed(TChildForm* child);

  // Sets the enabled state of the commands from the active child's kind.
  void UpdateMenu();
  // Rebuilds the numbered recent-files entries of the File menu.
  void FixFileNameList();
  // Opens the recent file of a numbered File menu entry.
  void OpenFileItem(QAction* item);

  // File commands.
  void New1Click();
  void Open1Click();
  void Save1Click();
  void Saveas1Click();
  // Opens a file in the window its kind asks for and records it in the
  // recent list.
  void ReadaFile(const QString& fileName, bool sourceMode);
  // Asks for a name for an unnamed window and saves it; false when the user
  // cancelled or the save failed.
  bool SaveWindowWithDialog(TChildForm* window);

  // The run files of a deck (listing, output, plot data, table, diagram),
  // and the Windows menu items that list them.
  void GetLSTFile(const QString& deck, bool show);
  void GetOUTFile(const QString& deck, bool show);
  void GetPLTFile(const QString& deck, bool show);
  void GetTBLFile(const QString& deck, bool show);
  void GetDGMFile(const QString& deck);
  void DisposeSOLVIKWindows(int kind);
  void OpenOutFile(QAction* item);
  void Input1Click();
  void Listing1Click();
  void Table1Click();
  void Diagram1Click();
  // Shows "Input " + deck in the Windows menu.
  void SetInputItem(const QString& deck);

  // Edit commands, dispatched to the active window.
  void Undo1Click();
  void Cut1Click();
  void Copy1Click();
  void Paste1Click();
  void Find1Click();
  void Replace1Click();
  void SearchAgain1Click();

  // Running the engine and the tools.
  // Starts a program and waits for it while the windows stay live; false
  // (after an error notice) when it could not be started.
  bool RunProgramOK(const QString& commandLine);
  void Calculate1Click();
  void Stop1Click();
  void CompileModule1Click();
  void RebuildSOLVIK1Click();
  void ExecuteCommand1Click();
  void KAPRIN1Click();
  void LOMBEX1Click();
  void VARNOSTE1Click();
  void QUIL1Click();
  void DEBUG1Click();
  void Utilities1Click();
  ProgramRunner& Runner() const { return *runner_; }
  TCompiling* Compiling() const { return compiling_; }

  // Help menu; the index dialog for an index file (Open, and the form-only
  // face's first Open).
  void SOLVIKIndex1Click();
  void SOLVIKIndex2Click();
  void SOLVIKErrorMessges1Click();
  void TypesIndex1Click();
  void WebSiteClick();
  void ShowIndexDialog(const QString& indexFile);

  // Form decks: opening one for editing, and the unit commands of the
  // form-only face.
  void EditPANORAfile1Click();
  void SIUnitsClick();
  void EngUnitsClick();
  // Shows every open form in another unit system (1 primary, 2 secondary).
  void SetUnits(int units);

  void AboutVELMORAN1Click();
  void Exit1Click();
  void PANORA1Click();
  void Tile1Click();
  void Cascade1Click();

  // The windows of each kind. A kind whose window does not exist yet opens
  // its files as text.
  TEditForm* OpenTextWindow(const QString& fileName);
  TViewForm* OpenViewer(const QString& fileName, int kind, const QString& caption);
  TChildForm* OpenFormDeckWindow(const QString& fileName, bool sourceMode);
  TChildForm* OpenPlotWindow(const QString& fileName);
  TChildForm* OpenTableWindow(const QString& fileName);

  TAboutBox* AboutBox() const { return aboutBox_; }
  // The text editor window created last.
  TEditForm* LastEditor() const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void ApplyFormDeckOnlyMenus();
  void ConnectCommands();
  void FillWindowList();
  void OnSubWindowActivated(QMdiSubWindow* window);
  void SaveRecentList();
  bool LoadDefaults();
  void LoadRecentList();
  // Runs the close queries of the modified windows of a kind; false when one
  // of them refused.
  bool ConfirmModified(std::initializer_list<int> kinds);
  void ResetRunItem(int kind);
  void LaunchTool(int tool);
  // Starts a command line without waiting; reports a failure with the text
  // "Error <n> encountered while trying to <what>".
  void StartCommand(const std::string& commandLine, const std::string& what);
  void SetRunItem(const QString& name, const QString& caption, bool enabled);

  // Runs a handler when the item and its menu are enabled (short-cut keys of
  // a disabled menu's items do nothing).
  void ConnectCommand(const QString& name, std::function<void()> handler);

  AppState& state_;
  UiServices& services_;
  bool ready_ = false;
  QMdiArea* mdi_ = nullptr;
  QHash<QString, QAction*> actions_;
  QHash<QString, QMenu*> menus_;
  QList<QAction*> windowListItems_;
  QPointer<TChildForm> activeChild_;
  QPointer<TEditForm> lastEditor_;
  QPointer<TChildForm> tableWindow_;
  QPointer<TChildForm> formDeckWindow_;
  QPointer<TDiagramForm> diagramWindow_;
  TAboutBox* aboutBox_ = nullptr;
  ProgramRunner* runner_ = nullptr;
  TCompiling* compiling_ = nullptr;
  // The Open dialog remembers its last name and filter between uses.
  QString openDialogName_;
  int openFilterIndex_ = 0;
  QString saveDialogName_;
};

}  // namespace velmoran
