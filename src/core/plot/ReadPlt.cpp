#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>

#include "core/common/TextUtils.h"
#include "core/plot/ColumnTable.h"

namespace velmoran {
namespace {

constexpr std::size_t kChunkSize = std::size_t{1} << 20;
// 2 GB of values at most.
constexpr std::int64_t kMaxPlotValues = std::int64_t{1} << 28;
constexpr std::size_t kMaxLineLength = 255;
// A number longer than this is not one; it reads as zero.
constexpr std::size_t kMaxTokenLength = 4096;

inline bool IsWhite(char c) { return static_cast<unsigned char>(c) <= ' '; }

// A number as the text reader takes it; zero when the token is not one.
inline double ParseNumber(std::string_view token) {
  const char* first = token.data();
  const char* last = first + token.size();
  if (first != last && *first == '+') ++first;
  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(first, last, value);
  // "nan" and "inf" are words, not numbers, to the engine's readers.
  if (ec != std::errc() || ptr != last || !std::isfinite(value)) return 0.0;
  return value;
}

// Reads a file in large chunks; tokens are kept whole in the buffer.
class ChunkReader {
 public:
  explicit ChunkReader(std::FILE* file) : file_(file), buffer_(kChunkSize + kMaxTokenLength) {}

  // A line without its line end (LF, with a CR before it dropped), cut to
  // 255 characters; false when the file had ended.
  bool ReadLine(std::string& line) {
    line.clear();
    if (!Available()) return false;
    bool ended = false;
    while (!ended && Available()) {
      const char* start = buffer_.data() + pos_;
      const char* stop = buffer_.data() + end_;
      const char* lf = static_cast<const char*>(std::memchr(start, '\n', static_cast<std::size_t>(stop - start)));
      const char* take = lf ? lf : stop;
      if (line.size() < kMaxLineLength + 1) {
        line.append(start,
                    std::min<std::size_t>(static_cast<std::size_t>(take - start), kMaxLineLength + 1 - line.size()));
      }
      pos_ = static_cast<std::size_t>((lf ? lf + 1 : stop) - buffer_.data());
      ended = lf != nullptr;
    }
    if (ended && !line.empty() && line.size() <= kMaxLineLength && line.back() == '\r') line.pop_back();
    if (line.size() > kMaxLineLength) line.resize(kMaxLineLength);
    return true;
  }

  // The lines from here to the end that hold more than white space: a blank
  // line holds no values, and counting it would end every curve with a row of
  // zeros. A last line without a line end counts.
  std::int64_t CountLines() {
    std::int64_t lines = 0;
    bool filled = false;  // the current line holds a value
    while (Available()) {
      const char* at = buffer_.data() + pos_;
      const char* stop = buffer_.data() + end_;
      while (at < stop) {
        const char* lf = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(stop - at)));
        const char* lineEnd = lf ? lf : stop;
        if (!filled) filled = std::find_if(at, lineEnd, [](char c) { return !IsWhite(c); }) != lineEnd;
        if (!lf) break;
        if (filled) ++lines;
        filled = false;
        at = lf + 1;
      }
      pos_ = end_;
    }
    return lines + (filled ? 1 : 0);
  }

  // Skips white space across lines; false at the end of the file.
  bool SkipWhite() {
    for (;;) {
      while (pos_ < end_ && IsWhite(buffer_[pos_])) ++pos_;
      if (pos_ < end_) return true;
      if (!Fill()) return false;
    }
  }

  // The token at the cursor (after SkipWhite), whole.
  std::string_view Token() {
    std::size_t i = pos_;
    for (;;) {
      while (i < end_ && !IsWhite(buffer_[i])) ++i;
      if (i < end_ || eof_ || i - pos_ >= kMaxTokenLength) break;
      // The token runs to the end of the chunk: keep it and read more.
      i -= pos_;
      Compact();
      if (!More()) {
        i = end_;
        break;
      }
      i += pos_;
    }
    const std::string_view token(buffer_.data() + pos_, i - pos_);
    pos_ = i;
    if (token.size() < kMaxTokenLength) return token;
    SkipToken();
    return {};
  }

  // The number at the cursor (after SkipWhite); zero when the token there is
  // not one. Parsed in place where the token surely lies whole in the buffer.
  double Number() {
    if (end_ - pos_ > kMaxTokenLength || eof_) {
      const char* first = buffer_.data() + pos_;
      const char* last = buffer_.data() + end_;
      const char* digits = *first == '+' ? first + 1 : first;
      double value = 0.0;
      const auto [ptr, ec] = std::from_chars(digits, last, value);
      if (ec == std::errc() && (ptr == last ? eof_ : IsWhite(*ptr))) {
        pos_ = static_cast<std::size_t>(ptr - buffer_.data());
        return std::isfinite(value) ? value : 0.0;
      }
    }
    return ParseNumber(Token());
  }

  // Discards the rest of the line and its line end.
  void SkipLine() {
    while (Available()) {
      const char* start = buffer_.data() + pos_;
      const void* lf = std::memchr(start, '\n', end_ - pos_);
      if (lf) {
        pos_ = static_cast<std::size_t>(static_cast<const char*>(lf) - buffer_.data()) + 1;
        return;
      }
      pos_ = end_;
    }
  }

 private:
  bool Available() { return pos_ < end_ || Fill(); }

  bool Fill() {
    pos_ = end_ = 0;
    if (eof_) return false;
    end_ = std::fread(buffer_.data(), 1, kChunkSize, file_);
    if (end_ < kChunkSize) eof_ = true;
    return end_ > 0;
  }

  // Moves the unread bytes to the front of the buffer.
  void Compact() {
    std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
  }

  // Appends the next chunk after the unread bytes; false when nothing came.
  bool More() {
    if (eof_) return false;
    const std::size_t room = buffer_.size() - end_;
    const std::size_t got = std::fread(buffer_.data() + end_, 1, std::min(room, kChunkSize), file_);
    if (got < std::min(room, kChunkSize)) eof_ = true;
    end_ += got;
    return got > 0;
  }

  void SkipToken() {
    while (SkipRun()) {
    }
  }
  // Skips non-white bytes; true when it must go on into the next chunk.
  bool SkipRun() {
    while (pos_ < end_ && !IsWhite(buffer_[pos_])) ++pos_;
    return pos_ >= end_ && Fill();
  }

  std::FILE* file_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0, end_ = 0;
  bool eof_ = false;
};

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

FilePtr OpenRegular(const std::string& name) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::path(name), ec)) return nullptr;
  return FilePtr(std::fopen(name.c_str(), "rb"));
}

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A line of numbers starts with a digit, or with a sign or point before one.
// A units line may start with a lone "-" (no unit) and stays a units line.
bool StartsLikeNumber(std::string_view line) {
  if (line.empty()) return false;
  if (IsDigit(line[0])) return true;
  if (line[0] != '.' && line[0] != '+' && line[0] != '-') return false;
  const std::string_view rest = line.substr(1);
  return !rest.empty() &&
         (IsDigit(rest[0]) || (rest[0] == '.' && line[0] != '.' && rest.size() > 1 && IsDigit(rest[1])));
}

bool IsLetterUpper(char c) {
  c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return c >= 'A' && c <= 'Z';
}

void LoadValues(ChunkReader& reader, ColumnTable& table) {
  const auto columns = static_cast<std::size_t>(table.columnCount);
  std::vector<double*> arrays(columns);
  for (std::size_t c = 0; c < columns; ++c) arrays[c] = table.values[c].data();
  std::vector<double> low(columns, 9.0E30), high(columns, -9.0E30);
  const auto rows = static_cast<std::size_t>(table.rowCount);
  bool ended = false;
  for (std::size_t row = 0; row < rows && !ended; ++row) {
    for (std::size_t c = 0; c < columns; ++c) {
      if (!reader.SkipWhite()) {
        ended = true;
        break;
      }
      const double value = reader.Number();
      arrays[c][row] = value;
      low[c] = std::min(low[c], value);
      high[c] = std::max(high[c], value);
    }
    if (!ended) reader.SkipLine();
  }
  // The values past the end of the file read as zeros.
  if (ended && columns > 0) {
    for (std::size_t c = 0; c < columns; ++c) {
      low[c] = std::min(low[c], 0.0);
      high[c] = std::max(high[c], 0.0);
    }
  }
  table.minimum = std::move(low);
  table.maximum = std::move(high);
}

}  // namespace

std::vector<std::string> SplitColumnWords(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size() && words.size() < static_cast<std::size_t>(kMaxPlotColumns)) {
    const std::size_t stop = line.find_first_of(" ,\t", i);
    const std::size_t end = stop == std::string_view::npos ? line.size() : stop;
    if (end > i) words.push_back(CutText(line.substr(i, end - i), 20));
    if (stop == std::string_view::npos) break;
    i = stop + 1;
  }
  return words;
}

ColumnTable ReadPlt(std::string_view fileName) {
  ColumnTable table;
  table.fileName = std::string(fileName);
  FilePtr file = OpenRegular(table.fileName);
  if (!file) return table;

  std::int64_t rows = 0;
  {
    ChunkReader reader(file.get());
    std::string first;
    reader.ReadLine(first);
    std::vector<std::string> words = SplitColumnWords(TrimSpaces(first));
    table.columnCount = static_cast<std::int32_t>(words.size());
    table.hasNames = (!first.empty() && IsLetterUpper(first[0])) || (first.size() > 1 && IsLetterUpper(first[1]));
    if (table.hasNames) {
      table.names = std::move(words);
      std::string second;
      reader.ReadLine(second);
      // Numbers written right-aligned start with blanks: the first row, not units.
      const std::size_t start = second.find_first_not_of(" \t");
      if (start != std::string::npos && StartsLikeNumber(std::string_view(second).substr(start))) {
        rows = 1;
      } else {
        table.hasUnits = true;
        table.units = SplitColumnWords(TrimSpaces(second));
      }
    } else {
      for (int c = 1; c <= table.columnCount; ++c) table.names.push_back(c == 1 ? "TIME" : "Col " + std::to_string(c));
      rows = 1;
    }
    rows += reader.CountLines();
    // A file with nothing after its names (and units) has one row of zeros.
    table.noDataRows = rows == 0;
    rows = std::max<std::int64_t>(rows, 1);
  }
  table.units.resize(static_cast<std::size_t>(table.columnCount));
  table.rowCount = static_cast<std::int32_t>(std::min<std::int64_t>(rows, INT32_MAX));

  std::rewind(file.get());
  try {
    // A file of millions of empty lines under a wide names line would ask for
    // more than any machine holds; the system may grant it and fail later.
    if (std::int64_t{table.rowCount} * table.columnCount > kMaxPlotValues) throw std::bad_alloc();
    table.values.resize(static_cast<std::size_t>(table.columnCount));
    for (auto& column : table.values) column.assign(static_cast<std::size_t>(table.rowCount), 0.0);
  } catch (const std::bad_alloc&) {
    table.values.clear();
    table.rowCount = 0;
    table.minimum.assign(static_cast<std::size_t>(table.columnCount), 0.0);
    table.maximum.assign(static_cast<std::size_t>(table.columnCount), 0.0);
    table.notice = Notice{"Insufficient memory available for reading " + table.fileName, kNoticeError, true};
    return table;
  }
  ChunkReader reader(file.get());
  std::string skipped;
  if (table.hasNames) reader.ReadLine(skipped);
  if (table.hasUnits) reader.ReadLine(skipped);
  LoadValues(reader, table);
  return table;
}

}  // namespace velmoran
