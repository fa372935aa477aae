#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/Notice.h"

namespace velmoran {

// The three fixed records of the defaults file VELMORAN.DFT, little-endian.
// Strings are one length byte and 255 character bytes.

struct GeneralSettings {   // 20 bytes at offset 0
  std::int32_t Units = 1;  // 1 primary units, 2 secondary units
  std::int32_t IncludeHeader = 1;
  std::int32_t IncludeSimulationCard = 1;
  std::uint8_t Reserved1 = 1;
  std::array<std::uint8_t, 3> Reserved3{};
  std::int16_t FontSize = 10;  // 6 to 50; 0 or less means 10
  std::int16_t FontIndex = 1;  // index into the font list

  bool operator==(const GeneralSettings&) const = default;
};

struct CommandSettings {  // 2304 bytes at offset 20
  std::string Compile;
  std::string Rebuild;
  std::string UserCommand;
  std::array<std::string, 6> Reserved;

  bool operator==(const CommandSettings&) const = default;
};

struct PathSettings {  // 3128 bytes at offset 2324
  std::string EngineDir;
  std::string KaprinDir;
  std::string LombexDir;
  std::string VarnosteDir;
  std::string QuilDir;
  std::string TablonDir;
  std::string ReservedDir;
  std::int32_t ButtonCount = 5;
  std::array<std::string, 5> ButtonEntries;
  std::array<std::uint32_t, 4> EditorColours{};
  std::array<std::int32_t, 4> EditorStyles{};
  std::array<std::uint32_t, 2> ReservedWords{};
  std::array<std::uint8_t, 10> ReservedBytes{};
  std::array<std::uint8_t, 2> Padding{};

  bool operator==(const PathSettings&) const = default;
};

// Everything the defaults file gives the program.
struct Settings {
  GeneralSettings General;
  CommandSettings Commands;
  PathSettings Paths;
  std::array<std::string, 5> ButtonGlyphFiles;  // bitmap chosen per link row

  bool operator==(const Settings&) const = default;
};

inline constexpr std::size_t kGeneralSize = 20;
inline constexpr std::size_t kCommandSize = 2304;
inline constexpr std::size_t kPathSize = 3128;
inline constexpr std::size_t kDefaultsFileSize = kGeneralSize + kCommandSize + kPathSize;  // 5452
// A defaults file is its records and at most a short tail: anything larger
// is no defaults file and is not read.
inline constexpr std::size_t kDefaultsFileMaxSize = 2 * kDefaultsFileSize;
inline constexpr std::size_t kSettingsStringSize = 256;
inline constexpr char kGlyphSeparator = '\x01';

inline constexpr const char* kDefaultsFileName = "VELMORAN.DFT";

// The settings a new program folder starts with; the engine folder is given
// (empty, the usual case, means the program folder, wherever it is copied).
Settings DefaultSettings(std::string_view engineDir);

// The three fixed records as the 5452 bytes of the file.
std::string EncodeDefaults(const Settings& settings);

// The outcome of reading a defaults file.
struct DefaultsRead {
  std::optional<Settings> settings;
  std::optional<Notice> notice;  // set when the file is missing or damaged
};

// Decodes the bytes of a defaults file read from fileName (named in messages).
// Glyph paths after a 0x01 byte are kept when glyphExists says the file is there.
DefaultsRead DecodeDefaults(std::string_view bytes, std::string_view fileName,
                            bool (*glyphExists)(std::string_view) = nullptr);

// Reads and decodes a defaults file by its path: only a regular file within
// the size range is read.
DefaultsRead ReadDefaultsFrom(std::string_view path);

// Reads VELMORAN.DFT from the program folder (the name matched in any case).
DefaultsRead ReadDefaultsFile(std::string_view programDir);

// Writes the three fixed records to a file, through a temporary file.
// Returns an error notice on failure.
std::optional<Notice> WriteDefaultsFile(std::string_view path, const Settings& settings);

// The notice for a missing defaults file.
Notice MissingDefaultsNotice(std::string_view programDir);

}  // namespace velmoran
