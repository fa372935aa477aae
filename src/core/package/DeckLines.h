#pragma once

// How a form deck's lines change when the deck is copied into a package: the
// files they name (pictures, drop-down data files, assigned files) are
// reduced to bare names and copied beside the deck.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmoran {

// A file a line names, and the name it has in the package.
struct PackagedFile {
  std::string source;  // the file found on disk
  std::string name;    // its name in the package
  bool operator==(const PackagedFile&) const = default;
};

struct PackagedLine {
  std::string line;
  std::optional<PackagedFile> file;  // set when the named file exists
  std::string missing;               // the name as the line gives it, when that file is not there
  bool assign = false;               // the line is an ASSIGN statement
  bool operator==(const PackagedLine&) const = default;
};

// Finds a file a deck names (relative names from the deck's folder); nothing
// when it does not exist.
using FindDeckFile = std::function<std::optional<std::string>(std::string_view name)>;

// The line as the package's copy of the deck holds it:
// - "*|<PICTURE>" and "*|<APPLINKn>" lines: the bitmap named first in the
//   argument (to its first blank, or in double quotes) becomes its bare name.
//   The form reads a picture's name only to its first blank, so blanks in the
//   bare name become "_". A quoted argument that names no file is a text the
//   form draws, and the line stays as it is.
// - drop-down inputs ("*|<" description "|" data file "|" ...): the data file
//   field becomes the bare name (the form reads the field whole, blanks and
//   all).
// - "ASSIGN " lines: the file becomes its bare name, in double quotes when it
//   holds a blank, so that it reads back the same.
// - the same lines of a hidden section ("*|#" before them) likewise, so a
//   section switched on in the package finds its files.
// Every other line stays as it is.
PackagedLine PackageDeckLine(std::string_view line, const FindDeckFile& find);

}  // namespace velmoran
