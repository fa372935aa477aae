#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace velmoran {

// Paths and names: native strings (UTF-8 here).
inline QString ToQ(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string FromQ(const QString& text) { return text.toStdString(); }

// File contents: bytes shown through Latin-1, so they come back identical.
inline QString FromBytes(std::string_view bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
std::string ToBytes(const QString& text);

// Text for an editor: Latin-1 bytes with "\n" between lines. A CR that is
// not part of a line end stands for itself as a private-use character, so that
// the editor neither breaks the line there nor loses the byte.
inline constexpr char16_t kEditorCr = 0xE00D;
QString ToEditorText(std::string_view bytes);
// An editor's raw text back to bytes (paragraph separators become "\n").
std::string FromEditorText(const QString& text);

// Text for the user that may mix paths and file contents: UTF-8 when it is
// valid UTF-8, Latin-1 otherwise.
QString DisplayText(std::string_view text);

}  // namespace velmoran
