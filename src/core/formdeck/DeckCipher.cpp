/*
 * Shifts each byte of a line by an amount taken from the decimal digits of a key number. Encoding
 * adds the amount and decoding subtracts it, and the digit index restarts with every line because
 * each call starts at 0. The batch functions convert all lines or none, refusing any line whose
 * result holds a CR or LF byte.
 */
#include "core/formdeck/DeckCipher.h"

#include "core/common/Files.h"
#include "core/common/TextUtils.h"

namespace velmoran {
namespace {

// The key string's character codes, capped at 127.
std::string KeyCodes(std::int32_t key) {
  std::string codes = std::to_string(key);
  for (char& c : codes) {
    if (static_cast<unsigned char>(c) > 127) c = 127;
  }
  return codes;
}

// Each byte moves by its digit's character code minus 5, wrapping modulo 256. With key 12 the
// first byte moves by 44 and the second by 45, so "AB" encodes to "mo".
std::string Shift(std::string_view line, std::int32_t key, int direction) {
  const std::string codes = KeyCodes(key);
  std::string out(line);
  std::size_t j = 0;
  for (char& c : out) {
    const int k = static_cast<unsigned char>(codes[j]);
    c = static_cast<char>(static_cast<unsigned char>(static_cast<unsigned char>(c) + direction * (k - 5)));
    if (++j == codes.size()) j = 0;
  }
  return out;
}

}  // namespace

bool IsEncodedDeckName(std::string_view fileName) {
  // Any ".PNX" in the file name counts, not only one in the extension.
  return UpperText(FileNameOf(fileName)).find(".PNX") != std::string::npos;
}

bool IsEncodedTarget(std::string_view fileName) { return StartsWith(ExtensionOf(fileName), ".PNX"); }

std::string DecodeLine(std::string_view line, std::int32_t key) { return Shift(line, key, -1); }

std::optional<std::string> EncodeLine(std::string_view line, std::int32_t key) {
  std::string out = Shift(line, key, +1);
  // A CR or LF would split the line when it is read back, so such a line is refused.
  if (out.find_first_of("\r\n") != std::string::npos) return std::nullopt;
  return out;
}

EncodedLines EncodeLines(const std::vector<std::string>& lines, std::int32_t key) {
  EncodedLines result;
  result.lines.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::optional<std::string> encoded = EncodeLine(lines[i], key);
    if (!encoded) {
      // Lines already encoded are dropped so that a caller never writes a partial result.
      result.lines.clear();
      result.notice = Notice{"Line " + std::to_string(i + 1) +
                                 " cannot be encoded: with this key number a character in it would become a "
                                 "line end. Nothing was written.",
                             kNoticeError, true};
      return result;
    }
    result.lines.push_back(std::move(*encoded));
  }
  return result;
}

EncodedLines DecodeLines(const std::vector<std::string>& lines, std::int32_t key) {
  EncodedLines result;
  result.lines.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string decoded = DecodeLine(lines[i], key);
    if (decoded.find_first_of("\r\n") != std::string::npos) {
      result.lines.clear();
      result.notice = Notice{"Line " + std::to_string(i + 1) +
                                 " cannot be decoded: with this key number a character in it becomes a line end. "
                                 "Nothing was written.",
                             kNoticeError, true};
      return result;
    }
    result.lines.push_back(std::move(decoded));
  }
  return result;
}

}  // namespace velmoran
