/*
 * Converts file bytes into editor text with bare LF line breaks, and back again. SplitTextFile
 * records the line-ending style and whether there is a final newline, and JoinTextFile uses that
 * record to rebuild the bytes. For example, "a\r\nb\r\n" splits to "a\nb" with crlf and
 * finalNewline set, and joins back to the same bytes.
 */
#include "core/shell/TextFile.h"

namespace velmoran {

EditorText SplitTextFile(std::string_view bytes) {
  EditorText result;
  bool anyLf = false;
  bool allCrLf = true;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\n') continue;
    anyLf = true;
    if (i == 0 || bytes[i - 1] != '\r') allCrLf = false;
  }
  // CRLF is chosen when there is no LF at all or every LF has a CR before it. A single bare LF
  // makes the whole file LF style, and its CRs then stay in the text.
  result.layout.crlf = !anyLf || allCrLf;
  result.layout.finalNewline = !bytes.empty() && bytes.back() == '\n';
  std::string_view body = bytes;
  // Strips the final "\r\n" or "\n" so the editor text does not end in an empty line.
  if (result.layout.finalNewline) body.remove_suffix(result.layout.crlf ? 2 : 1);
  result.text.reserve(body.size());
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (result.layout.crlf && body[i] == '\r' && i + 1 < body.size() && body[i + 1] == '\n') continue;
    result.text.push_back(body[i]);
  }
  return result;
}

std::string JoinTextFile(std::string_view text, const TextLayout& layout) {
  std::string out;
  out.reserve(text.size() + text.size() / 16 + 2);
  for (char c : text) {
    if (c == '\n' && layout.crlf) out.push_back('\r');
    out.push_back(c);
  }
  if (layout.finalNewline) out += layout.crlf ? "\r\n" : "\n";
  return out;
}

}  // namespace velmoran
