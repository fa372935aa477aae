/*
 * Converts between QString and byte strings one character per byte in the Latin-1 range, so
 * lengths and offsets match on both sides. Editor text swaps carriage returns for kEditorCr and
 * back so a CR survives editing, and DisplayText tries UTF-8 first and falls back to FromBytes.
 */
#include "platform/QtText.h"

#include <QStringDecoder>

namespace velmoran {

std::string ToBytes(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  // QChar walks UTF-16 units, so a character outside the basic plane becomes two substitute bytes.
  for (QChar c : text) {
    // Characters beyond Latin-1 cannot be kept as one byte; a substitute byte
    // keeps every later position in place.
    const char16_t u = c.unicode();
    bytes.push_back(u <= 0xFF ? static_cast<char>(u) : '\x1A');
  }
  return bytes;
}

QString ToEditorText(std::string_view bytes) {
  QString text = FromBytes(bytes);
  text.replace(QLatin1Char('\r'), QChar(kEditorCr));
  return text;
}

std::string FromEditorText(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u <= 0xFF) {
      bytes.push_back(static_cast<char>(u));
    } else if (u == QChar::ParagraphSeparator || u == QChar::LineSeparator) {
      bytes.push_back('\n');
    } else if (u == kEditorCr) {
      bytes.push_back('\r');
    } else {
      bytes.push_back('\x1A');
    }
  }
  return bytes;
}

QString DisplayText(std::string_view text) {
  // Stateless: the whole text is decoded in one call, and any invalid sequence sends all of it to
  // per-byte decoding.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString decoded = decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
  if (!decoder.hasError()) return decoded;
  return FromBytes(text);
}

}  // namespace velmoran
