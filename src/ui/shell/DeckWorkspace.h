#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <string>

#include "core/shell/WindowKind.h"

class QAction;

namespace velmoran {

class CommandSet;
class UiServices;
class WindowRegistry;

// The current input deck and the windows of its run files: the Windows
// menu's Input, Output, Listing, Table and Diagram items, the plot data file
// of the deck, and the table and diagram windows.
class DeckWorkspace : public QObject {
  Q_OBJECT

 public:
  DeckWorkspace(WindowRegistry& windows, CommandSet& commands, UiServices& services, QObject* parent = nullptr);

  // The deck whose run files the Windows menu lists ("" for none).
  const std::string& InputDeckName() const { return inputDeck_; }
  // Makes a deck the input deck: "Input " + deck in the Windows menu.
  void SetInputDeck(const QString& deck);
  // The deck's plot data file, or "".
  const std::string& PlotDataFile() const { return plotDataFile_; }

  // Closes the run windows of a kind without asking and resets their item.
  void DisposeRunWindows(WindowKind kind);

  // Looks a deck's run files up again, closing the windows that showed the
  // old ones; show opens the new file at once. Output viewers that were open
  // come back with the new contents.
  void RefreshListing(const QString& deck, bool show);
  void RefreshOutputs(const QString& deck, bool show);
  void RefreshPlotData(const QString& deck, bool show);
  void RefreshTable(const QString& deck, bool show);
  void RefreshDiagram(const QString& deck);
  // After a run: the listing, the output files and the plot data.
  void ListRunFiles(const QString& deck);

  // The Windows menu items.
  void OpenOutFile(QAction* item);
  void Input1Click();
  void Listing1Click();
  void Table1Click();
  void Diagram1Click();

 Q_SIGNALS:
  void Changed();

 private:
  void SetItem(const QString& name, const QString& caption, bool enabled);
  void ResetItem(WindowKind kind);
  // Opens a file in a viewer of a kind, captioned; nullptr after a notice.
  void OpenViewer(const QString& file, WindowKind kind, const QString& caption);

  WindowRegistry& windows_;
  CommandSet& commands_;
  UiServices& services_;
  std::string inputDeck_;
  std::string plotDataFile_;
  QStringList disposedCaptions_;  // the output viewers closed last
};

}  // namespace velmoran
