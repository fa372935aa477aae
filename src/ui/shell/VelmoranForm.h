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

class TAboutBox;
class TChildForm;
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

  // The child windows, in creation order, and the one activated last.
  QList<TChildForm*> Children() const;
  TChildForm* ActiveChild() const;
  // Adds a document window to the MDI area and shows it.
  void AddChild(TChildForm* child);

  // Sets the enabled state of the commands from the active child's kind.
  void UpdateMenu();
  // Rebuilds the numbered recent-files entries of the File menu.
  void FixFileNameList();
  // Opens the recent file of a numbered File menu entry.
  void OpenFileItem(QAction* item);

  // Opens a file in the window its kind asks for and records it in the
  // recent list.
  void ReadaFile(const QString& fileName, bool sourceMode);
  // The Open command.
  void Open1Click();

  // Help menu; the index dialog for an index file (Open, and the form-only
  // face's first Open).
  void SOLVIKIndex1Click();
  void SOLVIKIndex2Click();
  void SOLVIKErrorMessges1Click();
  void TypesIndex1Click();
  void WebSiteClick();
  void ShowIndexDialog(const QString& indexFile);

  void AboutVELMORAN1Click();
  void Exit1Click();
  void PANORA1Click();
  void Tile1Click();
  void Cascade1Click();

  TAboutBox* AboutBox() const { return aboutBox_; }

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
  TAboutBox* aboutBox_ = nullptr;
};

}  // namespace velmoran
