#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace velmoran {

inline constexpr int kMaxSeries = 50;
inline constexpr std::size_t kPlotRecordSize = 8232;
inline constexpr std::size_t kSeriesRecordSize = 156;
inline constexpr std::size_t kSeriesRecordsOffset = 400;
inline constexpr std::size_t kAxisLabelLength = 30;
inline constexpr std::size_t kColumnNameLength = 20;

// One curve of a plot as the plot record stores it. Point i is (X[i], Y[i]);
// the values themselves live beside the record (PlotSeriesValues).
struct SeriesRecord {
  std::int32_t pointCount = 0;
  std::int32_t rowCount = 0;      // rows of the source file when the series was made
  std::int32_t rowRangeFlag = 0;  // non-zero: the modification dialog shows the row range
  std::int32_t number = 0;        // 1-based position in the record
  std::int32_t xColumn = 0;       // 0-based columns of the source file
  std::int32_t yColumn = 0;
  std::string xName, yName, xUnits, yUnits;  // at most 20 characters each
  std::uint32_t xReference = 0;              // stale array references; kept as found
  std::uint32_t yReference = 0;
  std::int32_t firstRow = 1;  // 1-based source rows
  std::int32_t lastRow = 0;
  std::int32_t lineStyle = 1;  // 0..3
  std::int32_t symbol = 0;     // 0..15
  std::int32_t colour = 0;     // 0..15
  std::uint8_t smoothing = 0;
  std::array<std::uint8_t, 19> tail{};  // bytes 137..155, zero in new records

  bool operator==(const SeriesRecord&) const = default;
};

// The settings of one plot window (8232 bytes in files).
struct PlotRecord {
  std::int32_t seriesCount = 0;
  std::array<std::uint8_t, 256> reserved4{};
  std::string xLabel, yLabel;  // at most 30 characters each
  std::array<std::uint8_t, 6> reserved322{};
  double xMin = 0, yMin = 0, xMax = 1, yMax = 1;
  std::uint8_t xGrid = 0, yGrid = 0;
  std::int32_t xReserved = 1, yReserved = 1;
  std::int32_t xTicks = 5, yTicks = 5;  // tick intervals
  std::uint8_t xLog = 0, yLog = 0;
  std::uint8_t xFixed = 1;
  std::int16_t xDecimals = 1;
  std::uint8_t yFixed = 1;
  std::int16_t yDecimals = 1;
  std::uint8_t legend = 0;
  std::array<SeriesRecord, kMaxSeries> series{};
  std::array<std::uint8_t, 32> reserved8200{};

  bool operator==(const PlotRecord&) const = default;
};

struct PlotSeriesValues {
  std::vector<double> x, y;

  bool operator==(const PlotSeriesValues&) const = default;
};

// A plot window's document: its caption, record and the series' values
// (values[k] belongs to record.series[k], for k below the series count).
struct Plot {
  std::string caption;
  PlotRecord record;
  std::vector<PlotSeriesValues> values;

  int SeriesCount() const { return static_cast<int>(values.size()); }
  bool operator==(const Plot&) const = default;
};

// The record's bytes, and a record from bytes (exactly kPlotRecordSize).
std::vector<std::uint8_t> EncodePlotRecord(const PlotRecord& record);
PlotRecord DecodePlotRecord(const std::uint8_t* bytes);

std::array<std::uint8_t, kSeriesRecordSize> EncodeSeriesRecord(const SeriesRecord& series);
SeriesRecord DecodeSeriesRecord(const std::uint8_t* bytes);

}  // namespace velmoran
