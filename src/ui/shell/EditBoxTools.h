#pragma once

#include <QString>

#include "core/common/TextSearch.h"

class QPlainTextEdit;

namespace velmoran {

// Searches an editor from its selection; a hit becomes the selection.
bool SearchEditText(QPlainTextEdit& edit, const QString& needle, const SearchOptions& options);

}  // namespace velmoran
