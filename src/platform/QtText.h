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

// Text for the user that may mix paths and file contents: UTF-8 when it is
// valid UTF-8, Latin-1 otherwise.
QString DisplayText(std::string_view text);

}  // namespace velmoran
