/*
 * Reads and writes the binary plot-settings file. The writer builds the whole image in memory with
 * EncodePlotFile and saves it through SaveFileAtomically. The reader walks the file in the same
 * order: the 256-byte caption block, the plot record, then for each series its record followed by
 * its X and Y doubles. Doubles are stored little-endian on either byte order. Each count read is
 * checked against the bytes still left before anything is allocated.
 */
#include "core/plot/PlotFile.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>

#include "core/common/Files.h"

namespace velmoran {
namespace {

namespace fs = std::filesystem;

// Only pure little- or big-endian machines are supported by the byte swapping below.
static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big);

// Appends the values as 8-byte little-endian doubles; on a big-endian machine each 8-byte group is
// reversed in place after the copy.
void AppendDoubles(std::string& out, const std::vector<double>& values) {
  const std::size_t at = out.size();
  out.resize(at + values.size() * sizeof(double));
  if (values.empty()) return;
  std::memcpy(out.data() + at, values.data(), values.size() * sizeof(double));
  if constexpr (std::endian::native == std::endian::big) {
    for (std::size_t i = at; i < out.size(); i += 8) std::reverse(out.begin() + i, out.begin() + i + 8);
  }
}

// Reads values.size() doubles straight into the vector, which the caller has already sized, then
// swaps them to native order on big-endian machines.
bool ReadDoubles(std::ifstream& in, std::vector<double>& values) {
  if (values.empty()) return true;
  in.read(reinterpret_cast<char*>(values.data()), static_cast<std::streamsize>(values.size() * sizeof(double)));
  if (!in) return false;
  if constexpr (std::endian::native == std::endian::big) {
    for (double& v : values) {
      auto bytes = std::bit_cast<std::array<std::uint8_t, 8>>(v);
      std::reverse(bytes.begin(), bytes.end());
      v = std::bit_cast<double>(bytes);
    }
  }
  return true;
}

// The record as written: the count and point counts follow the values held.
PlotRecord RecordToWrite(const Plot& plot) {
  PlotRecord record = plot.record;
  // The series count is clipped to kMaxSeries, and each point count is taken from the X array
  // actually held, so the header always agrees with the data written.
  record.seriesCount = std::min(plot.SeriesCount(), kMaxSeries);
  for (int k = 0; k < record.seriesCount; ++k) {
    record.series[static_cast<std::size_t>(k)].pointCount =
        static_cast<std::int32_t>(plot.values[static_cast<std::size_t>(k)].x.size());
  }
  return record;
}

}  // namespace

Notice DamagedPlotFileNotice(std::string_view path) {
  return Notice{"The file " + std::string(path) + " is damaged and cannot be read.", kNoticeError, true};
}

Notice PlotMemoryNotice() { return Notice{"Insufficient memory available for opening the plot", kNoticeError, true}; }

std::string EncodePlotFile(const Plot& plot) {
  const PlotRecord record = RecordToWrite(plot);
  // The caption block is a length byte followed by at most 255 characters, zero-padded to 256
  // bytes.
  std::string out(kPlotCaptionSize, '\0');
  const std::size_t captionLength = std::min<std::size_t>(plot.caption.size(), kPlotCaptionSize - 1);
  out[0] = static_cast<char>(captionLength);
  std::memcpy(out.data() + 1, plot.caption.data(), captionLength);
  const auto recordBytes = EncodePlotRecord(record);
  out.append(reinterpret_cast<const char*>(recordBytes.data()), recordBytes.size());
  for (int k = 0; k < record.seriesCount; ++k) {
    const auto index = static_cast<std::size_t>(k);
    const auto series = EncodeSeriesRecord(record.series[index]);
    out.append(reinterpret_cast<const char*>(series.data()), series.size());
    const PlotSeriesValues& values = plot.values[index];
    // Both arrays hold the point count; a shorter Y array is padded with zeros.
    std::vector<double> y = values.y;
    // Resizing to the X size also cuts a longer Y array, so exactly pointCount Y values follow the
    // X values.
    y.resize(values.x.size(), 0.0);
    AppendDoubles(out, values.x);
    AppendDoubles(out, y);
  }
  return out;
}

PlotFileRead ReadPlotFile(std::string_view path) {
  std::error_code ec;
  const fs::path file{std::string(path)};
  // A missing file (a name mistyped, a file moved) is not a damaged one.
  if (!fs::is_regular_file(file, ec)) {
    return {std::nullopt, Notice{"File " + std::string(path) + " was not found.", kNoticeError, true}};
  }
  const std::uintmax_t size = fs::file_size(file, ec);
  // A file too small to hold even the caption block and the plot record is rejected as damaged.
  if (ec || size < kPlotCaptionSize + kPlotRecordSize) return {std::nullopt, DamagedPlotFileNotice(path)};
  std::ifstream in(file, std::ios::binary);
  if (!in) return {std::nullopt, DamagedPlotFileNotice(path)};

  std::vector<std::uint8_t> head(kPlotCaptionSize + kPlotRecordSize);
  if (!in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()))) {
    return {std::nullopt, DamagedPlotFileNotice(path)};
  }
  Plot plot;
  // The length byte is at most 255, so the caption never reads past the 256-byte block.
  plot.caption.assign(reinterpret_cast<const char*>(head.data() + 1), head[0]);
  plot.record = DecodePlotRecord(head.data() + kPlotCaptionSize);
  const std::int32_t count = plot.record.seriesCount;
  if (count < 0 || count > kMaxSeries) return {std::nullopt, DamagedPlotFileNotice(path)};

  // left counts the bytes not yet consumed; it is lowered after each series record and value
  // block.
  std::uintmax_t left = size - head.size();
  try {
    plot.values.resize(static_cast<std::size_t>(count));
    for (std::int32_t k = 0; k < count; ++k) {
      std::array<std::uint8_t, kSeriesRecordSize> bytes{};
      if (left < bytes.size() || !in.read(reinterpret_cast<char*>(bytes.data()), bytes.size())) {
        return {std::nullopt, DamagedPlotFileNotice(path)};
      }
      left -= bytes.size();
      SeriesRecord series = DecodeSeriesRecord(bytes.data());
      // Each point takes 16 bytes (an X and a Y double). A point count that needs more than the
      // bytes left is damaged, which keeps a corrupt count from causing a huge allocation.
      if (series.pointCount < 0 || static_cast<std::uintmax_t>(series.pointCount) > left / 16) {
        return {std::nullopt, DamagedPlotFileNotice(path)};
      }
      const auto points = static_cast<std::size_t>(series.pointCount);
      PlotSeriesValues& values = plot.values[static_cast<std::size_t>(k)];
      values.x.resize(points);
      values.y.resize(points);
      if (!ReadDoubles(in, values.x) || !ReadDoubles(in, values.y)) return {std::nullopt, DamagedPlotFileNotice(path)};
      left -= 16 * static_cast<std::uintmax_t>(points);
      // Only the first count slots are replaced by the per-series records; any later slots keep
      // what the plot record held.
      plot.record.series[static_cast<std::size_t>(k)] = std::move(series);
    }
  } catch (const std::bad_alloc&) {
    return {std::nullopt, PlotMemoryNotice()};
  }
  return {std::move(plot), std::nullopt};
}

std::optional<Notice> WritePlotFile(std::string_view path, const Plot& plot) {
  const auto error = SaveFileAtomically(path, EncodePlotFile(plot));
  if (error) return Notice{*error, kNoticeError, true};
  return std::nullopt;
}

}  // namespace velmoran
