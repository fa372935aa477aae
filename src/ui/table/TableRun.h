#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "core/table/TableModel.h"

class QWidget;

namespace velmoran {

class UiServices;
class TRunMonitor;

// What a table run needs from around the table: the deck's window (whether
// it has unsaved changes and how to save it), a form deck's BEFORE and AFTER
// commands, the engine folder of the settings and the program's face.
struct TableRunContext {
  bool deckModified = false;
  std::function<bool()> saveDeck;  // false: the deck could not be saved
  QString before, after;
  std::string engineDir;  // the settings' engine folder; set when the user picks another
  std::string programDir;
  bool formDeckOnly = false;
  int simultaneous = 1;
};

// Run Table: the save question, the run decks, the engine, and the run
// monitor, started. Nothing (after the message, if any) when the run does not
// start; the run decks written so far then stay.
TRunMonitor* RunTable1Click(UiServices& services, ParamTable& table, TableRunContext& context,
                            QWidget* parent = nullptr);

}  // namespace velmoran
