/*
 * Turns a file's bytes into editor text with "\n" between lines, and back again. SplitTextFile
 * scans every LF once to choose CR LF, LF or CR-only and records the choice and any final line end
 * in a TextLayout. JoinTextFile reverses that, so the layout from the split should be passed back
 * when saving.
 */
#include "core/common/TextFile.h"

#include <algorithm>

namespace velmoran {

bool EndsLinesWithCrOnly(std::string_view bytes) {
  return bytes.find('\n') == std::string_view::npos && bytes.find('\r') != std::string_view::npos;
}

EditorText SplitTextFile(std::string_view bytes) {
  EditorText result;
  bool anyLf = false;
  bool allCrLf = true;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\n') continue;
    anyLf = true;
    // One bare LF makes the whole file an LF file: "a\r\nb\n" has crlf false and keeps its CR as
    // text.
    if (i == 0 || bytes[i - 1] != '\r') allCrLf = false;
  }
  if (!anyLf && EndsLinesWithCrOnly(bytes)) {
    // Lines ended by CR alone: each CR is a line end, none is text.
    result.layout.crOnly = true;
    // bytes is non-empty here because a CR was found, so back() is valid.
    result.layout.finalNewline = bytes.back() == '\r';
    result.text.assign(bytes.substr(0, bytes.size() - (result.layout.finalNewline ? 1 : 0)));
    std::replace(result.text.begin(), result.text.end(), '\r', '\n');
    return result;
  }
  // A file without any LF, empty ones included, counts as CR LF, so new lines are saved with CR
  // LF.
  result.layout.crlf = !anyLf || allCrLf;
  result.layout.finalNewline = !bytes.empty() && bytes.back() == '\n';
  std::string_view body = bytes;
  // With crlf set, the final LF is known to follow a CR, so both bytes are dropped.
  if (result.layout.finalNewline) body.remove_suffix(result.layout.crlf ? 2 : 1);
  if (!result.layout.crlf) {
    result.text.assign(body);
    return result;
  }
  result.text.reserve(body.size());
  std::size_t start = 0;
  // Each CR LF becomes one "\n": "a\r\nb" gives "a\nb".
  for (std::size_t lf = body.find("\r\n"); lf != std::string_view::npos; lf = body.find("\r\n", start)) {
    result.text.append(body, start, lf - start);
    result.text.push_back('\n');
    start = lf + 2;
  }
  result.text.append(body, start);
  return result;
}

std::string JoinTextFile(std::string_view text, const TextLayout& layout) {
  std::string out;
  out.reserve(text.size() + text.size() / 16 + 2);
  if (layout.crOnly) {
    out.assign(text);
    std::replace(out.begin(), out.end(), '\n', '\r');
    if (layout.finalNewline) out += '\r';
    return out;
  }
  if (layout.crlf) {
    std::size_t start = 0;
    for (std::size_t lf = text.find('\n'); lf != std::string_view::npos; lf = text.find('\n', start)) {
      out.append(text, start, lf - start);
      out += "\r\n";
      start = lf + 1;
    }
    out.append(text, start);
  } else {
    out.append(text);
  }
  // The line end dropped by the split goes back on in the file's own style.
  if (layout.finalNewline) out += layout.crlf ? "\r\n" : "\n";
  return out;
}

}  // namespace velmoran
