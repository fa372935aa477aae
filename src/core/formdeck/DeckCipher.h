#pragma once

// Encoded form decks: each line's bytes are shifted by the digits of the key
// number, starting again at the first digit on every line. Line ends are never
// encoded, so an encoded line must not come out holding a CR or LF byte.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/Notice.h"

namespace velmoran {

// The key number the program ships with; the same on every installation that
// reads and writes encoded decks.
inline constexpr std::int32_t kDefaultKeyNumber = 73915;

// True for a file read as encoded: its upper-cased name (not its folder)
// contains ".PNX".
bool IsEncodedDeckName(std::string_view fileName);
// True for a file written encoded: its extension begins with ".PNX".
bool IsEncodedTarget(std::string_view fileName);

std::string DecodeLine(std::string_view line, std::int32_t key);

// The encoded line; nothing when it would hold a CR or LF byte.
std::optional<std::string> EncodeLine(std::string_view line, std::int32_t key);

// Encodes every line, or none: when a line cannot be encoded the result holds
// no lines and an error notice naming the line (counted from 1).
struct EncodedLines {
  std::vector<std::string> lines;
  std::optional<Notice> notice;
};
EncodedLines EncodeLines(const std::vector<std::string>& lines, std::int32_t key);

// Decodes every line, or none: a line that would decode to a CR or LF byte
// would split into two lines, so it gives an error notice naming it.
EncodedLines DecodeLines(const std::vector<std::string>& lines, std::int32_t key);

}  // namespace velmoran
