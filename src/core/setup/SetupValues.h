#pragma once

// What the setup dialog shows and applies, apart from the windows it reaches.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/Notice.h"
#include "core/shell/DefaultsFile.h"

namespace velmoran {

inline constexpr std::array<const char*, 5> kSetupFontNames{"Arial", "Courier New", "MS Sans Serif", "Terminal",
                                                            "Times New Roman"};
inline constexpr int kMinFontSize = 6;
inline constexpr int kMaxFontSize = 50;

struct SetupValues {
  int units = 1;  // 1 primary, 2 secondary
  bool includeHeader = true;
  bool includeSimulationCard = true;
  std::string compile, rebuild, userCommand;
  std::array<std::string, 6> directories;  // engine, KAPRIN, LOMBEX, VARNOSTE, QUIL, TABLON
  std::array<std::string, 4> links;        // the application-link programs 1 to 4
  int fontSize = 10;
  int fontIndex = 1;
  std::array<std::uint32_t, 4> colours{};
  std::array<std::int32_t, 4> styles{};

  bool operator==(const SetupValues&) const = default;
};

// The values the dialog shows for the settings: a font size of 0 or less
// shows as 10; a link entry shows up to a 0x01 byte.
SetupValues SetupValuesFrom(const Settings& settings);

// Applies the values to the settings records. The link entries in memory hold
// only the program; the chosen bitmaps stay in ButtonGlyphFiles and reach the
// file when it is written.
void ApplySetupValues(const SetupValues& values, Settings& settings);

// A link entry as it is written to the file: the program, then a 0x01 byte and
// the bitmap when one was chosen.
std::string StoredButtonEntry(const Settings& settings, std::size_t index);

// The bytes of VELMORAN.DFT as Store writes them: the three fixed records, then
// the optional tail with the five link entries and the reserved words, so that
// the link programs and their bitmaps are read back at the next start.
std::string EncodeStoredDefaults(const Settings& settings);

// Writes the defaults file to a path through a temporary file.
std::optional<Notice> StoreDefaultsFile(std::string_view path, const Settings& settings);

// The defaults file of a program folder: the one there in any letter case,
// else VELMORAN.DFT in it.
std::string DefaultsFilePath(std::string_view programDir);

// The colour dialog's 14 custom colours: the form-deck colour names in table
// order, as "ColorA=" to "ColorN=" entries with eight hexadecimal digits of the
// 0x00BBGGRR value.
struct CustomColour {
  std::string entry;
  std::uint32_t value = 0;
};
std::array<CustomColour, 14> NamedCustomColours();

}  // namespace velmoran
