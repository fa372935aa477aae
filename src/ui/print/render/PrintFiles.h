#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/common/Notice.h"
#include "core/formdeck/DeckCipher.h"
#include "ui/print/render/PrintDocument.h"

namespace velmoran {

// Makes a print document from a file of one window kind; on failure returns
// nothing and sets the notice.
using PrintFileOpener = std::function<std::shared_ptr<const PrintDocument>(const std::string& path, Notice& notice)>;

// Tables and plots add their openers here; the kinds shown as text, forms,
// Sources and diagrams are built in.
void RegisterPrintFileOpener(int kind, PrintFileOpener opener);

// Opens a file for printing as the program would open it: a deck as its
// editor, a listing or output file as its viewer, a form deck as its form
// (or as its Source with sourceMode), a picture as its diagram.
// An encoded form deck is read with the key number given.
std::shared_ptr<const PrintDocument> OpenForPrint(const std::string& path, bool sourceMode, Notice& notice,
                                                  std::int32_t key = kDefaultKeyNumber);

}  // namespace velmoran
