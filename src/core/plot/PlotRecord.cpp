/*
 * Converts PlotRecord and SeriesRecord to and from the fixed byte layout of plot files, with every
 * integer little-endian at a fixed offset. Encoding starts from an all-zero buffer, so gap bytes
 * and unused string characters come out zero. Decoding reads every field back, reserved arrays
 * included, so bytes it does not interpret survive a decode and re-encode.
 */
#include "core/plot/PlotRecord.h"

#include <algorithm>
#include <cstring>

#include "core/common/ExtendedReal.h"

namespace velmoran {
namespace {

void PutInt32(std::uint8_t* at, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  // Least significant byte first: -2 is stored as FE FF FF FF.
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

void PutUInt32(std::uint8_t* at, std::uint32_t value) { PutInt32(at, static_cast<std::int32_t>(value)); }

void PutInt16(std::uint8_t* at, std::int16_t value) {
  const auto u = static_cast<std::uint16_t>(value);
  at[0] = static_cast<std::uint8_t>(u & 0xFF);
  at[1] = static_cast<std::uint8_t>(u >> 8);
}

// string[capacity]: a length byte and capacity characters, the unused ones zero.
void PutString(std::uint8_t* at, const std::string& text, std::size_t capacity) {
  // Text beyond the capacity is dropped; the characters after the length are not written, so the
  // caller's buffer must already be zero.
  const std::size_t length = std::min(text.size(), capacity);
  at[0] = static_cast<std::uint8_t>(length);
  std::memcpy(at + 1, text.data(), length);
}

void PutExtended(std::uint8_t* at, double value) {
  const ExtendedBytes bytes = EncodeExtended(value);
  std::memcpy(at, bytes.data(), bytes.size());
}

std::uint32_t GetUInt32(const std::uint8_t* at) {
  return std::uint32_t{at[0]} | (std::uint32_t{at[1]} << 8) | (std::uint32_t{at[2]} << 16) |
         (std::uint32_t{at[3]} << 24);
}

std::int32_t GetInt32(const std::uint8_t* at) { return static_cast<std::int32_t>(GetUInt32(at)); }

std::int16_t GetInt16(const std::uint8_t* at) {
  // Bytes 34 12 read as 0x1234; a high bit in the second byte gives a negative value.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(at[0] | (at[1] << 8)));
}

// A length byte beyond the capacity (a foreign file) is cut to the capacity.
std::string GetString(const std::uint8_t* at, std::size_t capacity) {
  // The string is built from the bytes as stored, so a zero byte within the length is kept.
  const std::size_t length = std::min<std::size_t>(at[0], capacity);
  return std::string(reinterpret_cast<const char*>(at + 1), length);
}

template <std::size_t N>
void PutBytes(std::uint8_t* at, const std::array<std::uint8_t, N>& bytes) {
  std::memcpy(at, bytes.data(), N);
}

template <std::size_t N>
void GetBytes(const std::uint8_t* at, std::array<std::uint8_t, N>& bytes) {
  std::memcpy(bytes.data(), at, N);
}

}  // namespace

std::array<std::uint8_t, kSeriesRecordSize> EncodeSeriesRecord(const SeriesRecord& s) {
  // Layout: six ints, then four names of 21 bytes each (a length byte plus 20) from 24 to 108, two
  // references, five ints up to 136, the smoothing byte, and 19 tail bytes, for 137 + 19 = 156.
  std::array<std::uint8_t, kSeriesRecordSize> out{};
  std::uint8_t* b = out.data();
  PutInt32(b + 0, s.pointCount);
  PutInt32(b + 4, s.rowCount);
  PutInt32(b + 8, s.rowRangeFlag);
  PutInt32(b + 12, s.number);
  PutInt32(b + 16, s.xColumn);
  PutInt32(b + 20, s.yColumn);
  PutString(b + 24, s.xName, kColumnNameLength);
  PutString(b + 45, s.yName, kColumnNameLength);
  PutString(b + 66, s.xUnits, kColumnNameLength);
  PutString(b + 87, s.yUnits, kColumnNameLength);
  PutUInt32(b + 108, s.xReference);
  PutUInt32(b + 112, s.yReference);
  PutInt32(b + 116, s.firstRow);
  PutInt32(b + 120, s.lastRow);
  PutInt32(b + 124, s.lineStyle);
  PutInt32(b + 128, s.symbol);
  PutInt32(b + 132, s.colour);
  b[136] = s.smoothing;
  PutBytes(b + 137, s.tail);
  return out;
}

// Reads kSeriesRecordSize bytes from b; the field values are taken as stored, with no range
// checks.
SeriesRecord DecodeSeriesRecord(const std::uint8_t* b) {
  SeriesRecord s;
  s.pointCount = GetInt32(b + 0);
  s.rowCount = GetInt32(b + 4);
  s.rowRangeFlag = GetInt32(b + 8);
  s.number = GetInt32(b + 12);
  s.xColumn = GetInt32(b + 16);
  s.yColumn = GetInt32(b + 20);
  s.xName = GetString(b + 24, kColumnNameLength);
  s.yName = GetString(b + 45, kColumnNameLength);
  s.xUnits = GetString(b + 66, kColumnNameLength);
  s.yUnits = GetString(b + 87, kColumnNameLength);
  s.xReference = GetUInt32(b + 108);
  s.yReference = GetUInt32(b + 112);
  s.firstRow = GetInt32(b + 116);
  s.lastRow = GetInt32(b + 120);
  s.lineStyle = GetInt32(b + 124);
  s.symbol = GetInt32(b + 128);
  s.colour = GetInt32(b + 132);
  s.smoothing = b[136];
  GetBytes(b + 137, s.tail);
  return s;
}

std::vector<std::uint8_t> EncodePlotRecord(const PlotRecord& r) {
  // Offsets: labels of 31 bytes at 260 and 291, the four bounds 10 bytes apart from 328 to 368,
  // flags and ints up to 398, then 50 series of 156 bytes from 400, which end at 400 + 50 × 156 =
  // 8200; the 32 reserved bytes then reach 8232.
  std::vector<std::uint8_t> out(kPlotRecordSize, 0);
  std::uint8_t* b = out.data();
  PutInt32(b + 0, r.seriesCount);
  PutBytes(b + 4, r.reserved4);
  PutString(b + 260, r.xLabel, kAxisLabelLength);
  PutString(b + 291, r.yLabel, kAxisLabelLength);
  PutBytes(b + 322, r.reserved322);
  PutExtended(b + 328, r.xMin);
  PutExtended(b + 338, r.yMin);
  PutExtended(b + 348, r.xMax);
  PutExtended(b + 358, r.yMax);
  // Bytes 370, 371, 391, 395 and 399 belong to no field and stay zero.
  b[368] = r.xGrid;
  b[369] = r.yGrid;
  PutInt32(b + 372, r.xReserved);
  PutInt32(b + 376, r.yReserved);
  PutInt32(b + 380, r.xTicks);
  PutInt32(b + 384, r.yTicks);
  b[388] = r.xLog;
  b[389] = r.yLog;
  b[390] = r.xFixed;
  PutInt16(b + 392, r.xDecimals);
  b[394] = r.yFixed;
  PutInt16(b + 396, r.yDecimals);
  b[398] = r.legend;
  // All 50 slots are written whatever seriesCount says, so slots past the count keep their
  // contents in the file.
  for (std::size_t k = 0; k < r.series.size(); ++k) {
    const auto series = EncodeSeriesRecord(r.series[k]);
    std::memcpy(b + kSeriesRecordsOffset + kSeriesRecordSize * k, series.data(), series.size());
  }
  PutBytes(b + 8200, r.reserved8200);
  return out;
}

// The caller must supply kPlotRecordSize readable bytes; seriesCount is taken as stored, and all
// 50 series slots are decoded.
PlotRecord DecodePlotRecord(const std::uint8_t* b) {
  PlotRecord r;
  r.seriesCount = GetInt32(b + 0);
  GetBytes(b + 4, r.reserved4);
  r.xLabel = GetString(b + 260, kAxisLabelLength);
  r.yLabel = GetString(b + 291, kAxisLabelLength);
  GetBytes(b + 322, r.reserved322);
  r.xMin = DecodeExtended(b + 328);
  r.yMin = DecodeExtended(b + 338);
  r.xMax = DecodeExtended(b + 348);
  r.yMax = DecodeExtended(b + 358);
  r.xGrid = b[368];
  r.yGrid = b[369];
  r.xReserved = GetInt32(b + 372);
  r.yReserved = GetInt32(b + 376);
  r.xTicks = GetInt32(b + 380);
  r.yTicks = GetInt32(b + 384);
  r.xLog = b[388];
  r.yLog = b[389];
  r.xFixed = b[390];
  r.xDecimals = GetInt16(b + 392);
  r.yFixed = b[394];
  r.yDecimals = GetInt16(b + 396);
  r.legend = b[398];
  for (std::size_t k = 0; k < r.series.size(); ++k) {
    r.series[k] = DecodeSeriesRecord(b + kSeriesRecordsOffset + kSeriesRecordSize * k);
  }
  GetBytes(b + 8200, r.reserved8200);
  return r;
}

}  // namespace velmoran
