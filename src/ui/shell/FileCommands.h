#pragma once

#include <QList>
#include <QString>
#include <initializer_list>

#include "core/shell/WindowKind.h"
#include "ui/shell/CommandObject.h"

class QAction;

namespace velmoran {

class TChildForm;
class TEditForm;

// The File menu: New, Open, Save, Save as, Exit and the recent files, and
// opening a file in the window its kind asks for. Makes the text windows
// (editors and viewers) and the diagram window.
class FileCommands : public CommandObject {
  Q_OBJECT

 public:
  explicit FileCommands(ShellContext& shell);
  ~FileCommands() override;

  void Install(CommandSet& commands) override;

  void New1Click();
  void Open1Click();
  void Save1Click();
  void Saveas1Click();
  void Exit1Click();

  // Opens a file in the window its kind asks for, with its deck's run files,
  // and records it in the recent list.
  void ReadaFile(const QString& fileName, bool sourceMode);
  // Asks for a name for an unnamed window and saves it; false when the user
  // cancelled or the save failed.
  bool SaveWindowWithDialog(TChildForm& window);
  // Runs the close queries of the modified windows of the kinds; false when
  // one of them refused.
  bool ConfirmModified(std::initializer_list<WindowKind> kinds);

  // The numbered recent-file entries of the File menu.
  void FixFileNameList();
  void OpenFileItem(QAction* item);
  QList<QAction*> RecentItems() const { return recentItems_; }

  // The text windows: a file in the editor, or in a viewer of a kind.
  TEditForm* OpenTextWindow(const QString& fileName);
  TChildForm* OpenViewer(const QString& fileName, WindowKind kind);

 private:
  void LoadRecentList();
  void SaveRecentList();
  // Shows a new window and connects what every editor reports.
  void Show(TChildForm* window);

  QList<QAction*> recentItems_;
  // The Open and Save dialogs remember their last name and filter.
  QString openDialogName_;
  // Set while Open reads the chosen file: its windows were asked already.
  bool closeQueriesAnswered_ = false;
  int openFilterIndex_ = 0;
  QString saveDialogName_;
};

}  // namespace velmoran
