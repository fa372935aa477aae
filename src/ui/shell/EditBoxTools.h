#pragma once

#include <QString>

#include "core/common/NumberCheck.h"
#include "core/common/TextSearch.h"

class QLineEdit;
class QPlainTextEdit;
class QTextEdit;

namespace velmoran {

class UiServices;

// Searches an edit box from its selection; a hit becomes the selection.
bool SearchEditText(QPlainTextEdit& edit, const QString& needle, const SearchOptions& options);
bool SearchEditText(QTextEdit& edit, const QString& needle, const SearchOptions& options);
bool SearchEditText(QLineEdit& edit, const QString& needle, const SearchOptions& options);

// Checks a numeric entry field; on failure beeps, shows the message, focuses
// the field and selects its text.
NumberCheck CheckNumberEdit(UiServices& services, QLineEdit& edit, int kind, double low, double high);

}  // namespace velmoran
