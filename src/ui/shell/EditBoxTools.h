#pragma once

#include <QString>
#include <optional>
#include <string_view>

#include "core/common/TextSearch.h"

class QPlainTextEdit;

namespace velmoran {

// Searches an editor from its selection; a hit becomes the selection.
bool SearchEditText(QPlainTextEdit& edit, const QString& needle, const SearchOptions& options);

// Searches an editor's text through its bytes (one for each character, as
// textBytes and needleBytes hold them). Characters beyond one byte share one
// substitute byte, so a hit counts only where each of them meets itself.
std::optional<TextSpan> SearchEditorText(const QString& text, std::string_view textBytes, TextSpan selection,
                                         const QString& needle, std::string_view needleBytes,
                                         const SearchOptions& options);

}  // namespace velmoran
