#pragma once

#include <string>
#include <string_view>

namespace velmoran {

// How a text file ends its lines, so that saving it unchanged gives back the
// same bytes.
struct TextLayout {
  bool crlf = true;          // lines end in CR LF (else LF; a CR is then text)
  bool finalNewline = true;  // the last line carries a line end
  bool crOnly = false;       // lines end in a lone CR (a file without any LF)

  bool operator==(const TextLayout&) const = default;
};

// A file's text with lines separated by "\n", and how the file ended them.
struct EditorText {
  std::string text;
  TextLayout layout;
};

// Splits a file's bytes for an editor. A file whose every LF follows a CR is
// a CR LF file, a file with CRs and no LF at all a CR file; any other file is
// an LF file whose CRs are ordinary bytes.
EditorText SplitTextFile(std::string_view bytes);

// True for a file whose lines end in CR alone: CRs and no LF at all.
bool EndsLinesWithCrOnly(std::string_view bytes);

// The bytes of an editor's text ("\n" between lines) in a layout.
std::string JoinTextFile(std::string_view text, const TextLayout& layout);

}  // namespace velmoran
