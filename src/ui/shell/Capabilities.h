#pragma once

// What a document window can do beyond being a window. A window class derives
// from the interfaces it supports and nothing else; the commands find them
// with dynamic_cast (see CapabilityOf) and leave windows without one alone.
#include <QString>
#include <QStringList>

#include "core/shell/WindowKind.h"

class QPrinter;

namespace velmoran {

// Undo, Cut, Copy and Paste of the Edit menu.
class EditableWindow {
 public:
  virtual ~EditableWindow() = default;
  virtual void EditUndo() {}
  virtual void EditCut() {}
  virtual void EditCopy() = 0;
  virtual void EditPaste() {}
  // False for a window that only shows text (the menu rules ask).
  virtual bool HasEditor() const { return true; }
};

// Find, Replace and Search Again.
class SearchableWindow {
 public:
  virtual ~SearchableWindow() = default;
  virtual void ShowFind() = 0;
  virtual void ShowReplace() {}
  virtual void SearchAgain(bool replaceMode) = 0;
};

// Save and Save as.
class SavableWindow {
 public:
  virtual ~SavableWindow() = default;
  virtual bool IsModified() const = 0;
  // The File menu's Save for this window (a window without a name asks for one).
  virtual void ShellSave() = 0;
  // Saves under a name chosen in the Save dialog.
  virtual bool SaveNamed(const QString& name) = 0;
  // Saves under a name chosen in the Save as dialog.
  virtual bool SaveAsTo(const QString& name) = 0;
  // The name the Save as dialog starts from ("" keeps the dialog's last name).
  virtual QString SaveAsPreset() const { return {}; }
  // A check before Save as (a form checks its active input); false stops it.
  virtual bool PrepareSaveAs() { return true; }
  // Whether Save as may re-tag the window with a kind.
  virtual bool AcceptsKind(WindowKind kind) const = 0;
};

// Calculate: the deck the window runs and what happens around the run.
class RunnableWindow {
 public:
  virtual ~RunnableWindow() = default;
  // The deck the window runs; "" for none.
  virtual QString RunDeckName() const = 0;
  // A check before the run; false stops it.
  virtual bool PrepareRun() { return true; }
  virtual bool RunNeedsSave() const = 0;
  virtual bool SaveForRun() = 0;
  // The commands a form deck runs before and after the engine.
  virtual QString BeforeRunCommand() const { return {}; }
  virtual QString AfterRunCommand() const { return {}; }
  virtual QString BuildingDescriptionFile() const { return {}; }
};

// Print.
class PrintableWindow {
 public:
  virtual ~PrintableWindow() = default;
  // Prints the document; false when nothing could be printed.
  virtual bool PrintDocument(QPrinter& printer) = 0;
};

// Writing the document in other formats (a plot as a picture, a table as text).
class ExportableWindow {
 public:
  virtual ~ExportableWindow() = default;
  // Dialog filters, "Name (*.EXT)", in the order ExportTo numbers them.
  virtual QStringList ExportFilters() const = 0;
  virtual bool ExportTo(const QString& fileName, int filterIndex) = 0;
};

// Takes over changed settings (font, colours); a window that shows values in
// units converts them from the units that were in force.
class SettingsAwareWindow {
 public:
  virtual ~SettingsAwareWindow() = default;
  virtual void SettingsChanged() = 0;
  virtual void UnitsChanged(int previousUnits) { (void)previousUnits; }
};

// The capability of a window, or nullptr.
template <class Capability, class Window>
Capability* CapabilityOf(Window* window) {
  return dynamic_cast<Capability*>(window);
}

}  // namespace velmoran
