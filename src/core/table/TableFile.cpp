/*
 * Converts a ParamTable to and from the little-endian bytes of a table file, reads and atomically
 * saves such files, and settles which deck a table takes its constants from. Writing starts each
 * column record from that column's stored record bytes and overwrites only the fields it knows, so
 * the other record bytes round-trip. Parsing checks every count against the exact file size before
 * reading further.
 */
#include "core/table/TableFile.h"

#include <cstring>

#include "core/common/DeckBase.h"
#include "core/common/Files.h"
#include "core/decktools/DeckConstants.h"

namespace velmoran {

namespace {

// The header is 276 bytes: the 256-byte deck name, the two 32-bit counts, the two 16-bit origins
// and the four 16-bit client edges.
constexpr std::size_t kHeaderSize = 256 + 4 + 4 + 4 + 8;
constexpr std::size_t kRunNameSize = 97;

// Offsets of the meaningful fields of a column record.
constexpr std::size_t kNumberAt = 0, kReservedAt = 2, kNameAt = 6, kFormatAt = 44, kDecimalsAt = 46, kMarkAt = 52;

void Put16(std::string& out, std::int16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((static_cast<std::uint16_t>(v) >> 8) & 0xFF));
}
void Put32(std::string& out, std::int32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
}
template <std::size_t N>
void PutRaw(std::string& out, const std::array<unsigned char, N>& raw) {
  out.append(reinterpret_cast<const char*>(raw.data()), N);
}
void Set16(unsigned char* p, std::int16_t v) {
  p[0] = static_cast<unsigned char>(v & 0xFF);
  p[1] = static_cast<unsigned char>((static_cast<std::uint16_t>(v) >> 8) & 0xFF);
}

// Reads little-endian fields in order from a cursor. Nothing checks that bytes remain, so it may
// only be used once the total size has been validated.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  std::int16_t Get16() {
    const auto v = static_cast<std::uint16_t>(Byte(0) | (Byte(1) << 8));
    pos_ += 2;
    return static_cast<std::int16_t>(v);
  }
  std::int32_t Get32() {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | Byte(static_cast<std::size_t>(i));
    pos_ += 4;
    return static_cast<std::int32_t>(v);
  }
  template <std::size_t N>
  void GetRaw(std::array<unsigned char, N>& raw) {
    std::memcpy(raw.data(), bytes_.data() + pos_, N);
    pos_ += N;
  }

 private:
  unsigned Byte(std::size_t i) const { return static_cast<unsigned char>(bytes_[pos_ + i]); }
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

std::int16_t Get16At(const unsigned char* p) { return static_cast<std::int16_t>(p[0] | (p[1] << 8)); }

}  // namespace

// The column count includes one column that has no record, so only columnCount - 1 records follow.
// With 3 columns and 11 rows the size is 276 + 11 x 97 + 2 x (kColumnRecordSize + 110) + 2 bytes.
std::size_t TableFileSize(int columnCount, int rowCount) {
  const auto rows = static_cast<std::size_t>(rowCount);
  return kHeaderSize + kRunNameSize * rows +
         static_cast<std::size_t>(columnCount - 1) * (kColumnRecordSize + 10 * rows) + 2;
}

std::string TableFileBytes(const ParamTable& table) {
  std::string out;
  out.reserve(TableFileSize(table.ColumnCount(), table.RowCount()));
  // Every row, slot 0 included, gets a run-deck name and a value. runDeckNames and each column's
  // values must hold RowCount() entries, and the records must number ColumnCount() - 1, for the
  // size check on reading to pass.
  PutRaw(out, table.deckName.raw);
  Put32(out, table.ColumnCount());
  Put32(out, table.RowCount());
  Put16(out, table.originX);
  Put16(out, table.originY);
  for (std::int16_t v : {table.client.left, table.client.top, table.client.right, table.client.bottom}) Put16(out, v);
  for (int r = 0; r < table.RowCount(); ++r) PutRaw(out, table.runDeckNames[static_cast<std::size_t>(r)].raw);
  for (const TableColumn& c : table.columns) {
    std::array<unsigned char, kColumnRecordSize> record = c.record;
    Set16(&record[kNumberAt], c.number);
    // The reserved field is always written as zero and is not read back.
    Set16(&record[kReservedAt], 0);
    std::memcpy(&record[kNameAt], c.name.raw.data(), c.name.raw.size());
    record[kFormatAt] = c.format.kind;
    Set16(&record[kDecimalsAt], c.format.decimals);
    Set16(&record[kMarkAt], c.mark);
    PutRaw(out, record);
    for (int r = 0; r < table.RowCount(); ++r) PutRaw(out, c.values[static_cast<std::size_t>(r)]);
  }
  Put16(out, 0);
  return out;
}

TableReadResult ParseTableBytes(std::string_view bytes, std::string_view fileName) {
  const Notice damaged{"File " + std::string(fileName) + " is not a parametric table file or is damaged.", kNoticeError,
                       true};
  // The header and the trailing zero must fit before the counts are read.
  if (bytes.size() < kHeaderSize + 2) return {std::nullopt, damaged};
  Reader in(bytes);
  ParamTable t;
  t.fileName = std::string(fileName);
  in.GetRaw(t.deckName.raw);
  const std::int32_t columns = in.Get32();
  const std::int32_t rows = in.Get32();
  // The counts are bounded and must give exactly the file's size, so the resizes below cannot ask
  // for more than the file holds. The trailing zero's value itself is not checked.
  if (columns < 1 || columns > kMaxTableVariables + 1 || rows < 1 || rows > kMaxTableRuns + 1 ||
      bytes.size() != TableFileSize(columns, rows))
    return {std::nullopt, damaged};
  t.originX = in.Get16();
  t.originY = in.Get16();
  t.client.left = in.Get16();
  t.client.top = in.Get16();
  t.client.right = in.Get16();
  t.client.bottom = in.Get16();
  t.runDeckNames.resize(static_cast<std::size_t>(rows));
  for (auto& name : t.runDeckNames) in.GetRaw(name.raw);
  // Records start at k = 1 to match the count's one record-less column. The whole record is kept
  // so that writing can reproduce the bytes not parsed here.
  for (int k = 1; k < columns; ++k) {
    TableColumn c;
    in.GetRaw(c.record);
    c.number = Get16At(&c.record[kNumberAt]);
    std::memcpy(c.name.raw.data(), &c.record[kNameAt], c.name.raw.size());
    c.format.kind = c.record[kFormatAt];
    c.format.decimals = Get16At(&c.record[kDecimalsAt]);
    c.mark = Get16At(&c.record[kMarkAt]);
    c.values.resize(static_cast<std::size_t>(rows));
    for (auto& v : c.values) in.GetRaw(v);
    t.columns.push_back(std::move(c));
  }
  t.SetRowCount(rows);
  // A freshly read table starts unmodified.
  t.modified = false;
  return {std::move(t), std::nullopt};
}

TableReadResult ReadTableFile(std::string_view fileName) {
  const auto bytes = ReadFileBytes(fileName);
  if (!bytes) return {std::nullopt, Notice{"File " + std::string(fileName) + " cannot be read.", kNoticeError, true}};
  return ParseTableBytes(*bytes, fileName);
}

std::optional<Notice> SaveTable(ParamTable& table, std::string_view fileName) {
  // On failure the table's file name and modified flag stay as they were.
  if (auto error = SaveFileAtomically(fileName, TableFileBytes(table))) return Notice{*error, kNoticeError, true};
  table.fileName = std::string(fileName);
  table.modified = false;
  return std::nullopt;
}

TableDeck ResolveTableDeck(std::string_view tableFileName, std::string_view storedDeckName, int units) {
  if (ScanDeckConstants(storedDeckName, units)) return {std::string(storedDeckName), std::nullopt};
  // A name without a folder, or with a relative one, is also looked for beside the table.
  if (!storedDeckName.empty() && !IsSeparator(storedDeckName.front()) && !DirectoryOf(tableFileName).empty()) {
    const std::string beside = JoinPath(DirectoryOf(tableFileName), storedDeckName);
    if (ScanDeckConstants(beside, units)) return {beside, std::nullopt};
  }
  // The stored name's extension in its own case, at most 4 characters.
  const std::string storedFile = FileNameOf(storedDeckName);
  const std::size_t dot = storedFile.rfind('.');
  // Only the file part is searched for the dot. The extension keeps at most 4 characters counting
  // the dot, so "plant.deck" gives ".dec".
  const std::string extension = dot == std::string::npos ? std::string() : storedFile.substr(dot, 4);
  std::string second = DeckBase(tableFileName) + extension;
  // FindPathAnyCase may replace the name with the spelling it finds on disk.
  if (auto found = FindPathAnyCase(second)) second = *found;
  if (ScanDeckConstants(second, units)) return {second, std::nullopt};
  // When no deck is found, the third candidate is still returned, with an information notice
  // rather than an error.
  return {second, Notice{"File " + second + " which is used by this table was not found.", kNoticeInformation, true}};
}

}  // namespace velmoran
