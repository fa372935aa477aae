#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/Notice.h"

namespace velmoran {

// What one form item does to the line it is matched against when the deck is
// written back from the form.
struct WriteItem {
  enum class Kind {
    Unchanged,  // text lines without a field, blocks, pictures: the line as read
    Replace,    // text-line fields and inputs: `text` replaces the line
    Section,    // a section's open line: `visible` becomes the section state
  };
  int line = 0;  // the line number (from 1) the item is matched against
  Kind kind = Kind::Unchanged;
  bool insideSection = false;
  bool visible = true;  // sections only
  std::string text;     // Replace only: the new line, without the hidden marker
  // Replace only: set when the input's text was not a number; the line is
  // then written as read (and the caller beeps).
  bool keepLine = false;
};

// How lines of an encoded deck are read and written.
struct LineCodec {
  std::function<std::string(std::string_view)> decode;
  // Returns nothing when the line cannot be encoded (the line number is for
  // the message).
  std::function<std::optional<std::string>(std::string_view, int)> encode;
  // The notice for a line that cannot be encoded.
  std::function<Notice(int)> refusal;
};

struct WriteDeckRequest {
  std::string deckFile;  // the window's own file: the source
  bool deckEncoded = false;
  std::string target;            // where the deck goes; encoded when its extension is ".PNX"
  std::vector<WriteItem> items;  // in deck order
};

struct WriteDeckResult {
  bool ok = false;
  std::optional<Notice> notice;
  std::string backup;  // the backup made when the deck was written onto itself
};

// The backup of a deck: its folder, its name without the extension, ".BAK".
std::string BackupName(std::string_view deckFile);

// The written line for a name = value input: the name as it stood before
// "=" + "= " + the value.
std::string EquationLine(std::string_view name, std::string_view value);
// The written line for a file assignment: a file with blanks is quoted, so
// that it reads back the same.
std::string AssignLine(std::string_view file, int unit);
// A value as the deck receives it: exponent notation, 13 decimals.
std::string DeckNumber(double value);

// The lines a deck's (decoded) lines become: the items' bound lines replaced,
// the lines of hidden sections marked, every other line as read.
std::vector<std::string> WrittenDeckLines(const std::vector<std::string>& lines, std::vector<WriteItem> items);

// Copies the deck to the target line by line, replacing the lines the items
// are bound to and marking the lines of hidden sections. The target is
// written through a temporary file; on failure nothing of it changes.
WriteDeckResult WriteDeckFile(const WriteDeckRequest& request, const LineCodec& codec);

}  // namespace velmoran
