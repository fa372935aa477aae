#pragma once

#include <memory>
#include <string>

#include "core/common/Notice.h"
#include "core/formdeck/DeckCipher.h"
#include "ui/print/render/PrintDocument.h"

namespace velmoran {

// Opens a file for printing as the program would open it: a deck as its
// editor, a listing or output file as its viewer, a form deck as its form
// (or as its Source with sourceMode), a table as its table, a plot-settings
// file as its plot, a picture as its diagram. An encoded form deck is read
// with the key number given. On failure returns nothing and sets the notice.
std::shared_ptr<const PrintDocument> OpenForPrint(const std::string& path, bool sourceMode, Notice& notice,
                                                  std::int32_t key = kDefaultKeyNumber);

}  // namespace velmoran
