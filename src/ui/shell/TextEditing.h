#pragma once

#include <QString>
#include <optional>
#include <string>

#include "core/common/TextFile.h"
#include "core/shell/DefaultsFile.h"

class QMenu;
class QPlainTextEdit;

namespace velmoran {

class TFindDialog;
class UiServices;

// What the text editor, the viewers and the form-deck source editor share.

// Sets the editor font of the settings when the editor's font differs.
void ApplySettingsFont(QPlainTextEdit& editor, const GeneralSettings& settings);

// Loads a file into an editor; nothing when the file cannot be read.
std::optional<TextLayout> LoadEditorFile(QPlainTextEdit& editor, const std::string& path);

// The editor's text as the bytes of a file in a layout.
std::string EditorFileBytes(const QPlainTextEdit& editor, const TextLayout& layout);

// Writes the editor's text to a file through a temporary file; the error
// text on failure.
std::optional<std::string> SaveEditorFile(const QPlainTextEdit& editor, const std::string& path,
                                          const TextLayout& layout);

// The file keeps one byte a character: a character beyond those (typed or
// pasted) would come back as a substitute byte, so the user decides first.
// True when every character can be kept or the user says Yes.
bool ConfirmStorableText(UiServices& services, const QPlainTextEdit& editor, const QString& fileName);

// Searches with the dialog's text and options; a hit is selected and focused.
bool FindInEditor(QPlainTextEdit& editor, const TFindDialog& dialog);

// Replaces with the dialog's texts: all hits from the selection onwards, or
// the selected hit and then finds the next. Returns false when nothing was
// found.
bool ReplaceInEditor(QPlainTextEdit& editor, const TFindDialog& dialog, bool all);

// Comments or uncomments the lines of the selection as one undoable edit.
void CommentSelection(QPlainTextEdit& editor);

// True when the line holding the selection start is commented out.
bool SelectionStartCommented(const QPlainTextEdit& editor);

// The editor's pop-up menu: Comment, Undo, Cut, Copy, Paste, Select All,
// enabled by the editor's state each time it opens.
QMenu* MakeEditorPopup(QPlainTextEdit& editor, bool withComment);

}  // namespace velmoran
