/*
 * Converts between the settings records and the flat values the setup dialog edits, and builds the
 * bytes of the defaults file. SetupValuesFrom and ApplySetupValues map fields in both directions
 * through the same six-directory pointer list, so a directory keeps its index on read and on
 * write. Link entries are held in memory without their glyph part. StoredButtonEntry joins the
 * program back to its glyph file, and EncodeStoredDefaults uses it for both the fixed records and
 * the appended tail. StoreDefaultsFile then writes those bytes through SaveFileAtomically.
 */
#include "core/setup/SetupValues.h"

#include <cstdio>

#include "core/common/Files.h"
#include "core/common/TextUtils.h"
#include "core/formdeck/DirectiveFields.h"

namespace velmoran {
namespace {

// The pointer order fixes which index of SetupValues::directories maps to which field; both
// directions use this list, so a reorder here moves reading and writing together.
std::array<std::string*, 6> Directories(PathSettings& p) {
  return {&p.EngineDir, &p.KaprinDir, &p.LombexDir, &p.VarnosteDir, &p.QuilDir, &p.TablonDir};
}

// Keeps the text before the first glyph separator; with no separator, find gives npos and substr
// keeps the whole entry.
std::string BeforeGlyphMark(std::string_view entry) {
  return std::string(entry.substr(0, entry.find(kGlyphSeparator)));
}

// Appends the optional tail after the fixed records.
void AppendTail(std::string& bytes, const Settings& settings) {
  // Writes a 32-bit value least significant byte first, e.g. 5 becomes 05 00 00 00.
  auto put32 = [&bytes](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  // The tail starts with the entry count, then holds one fixed-size slot per entry.
  const std::size_t count = settings.Paths.ButtonEntries.size();
  put32(static_cast<std::uint32_t>(count));
  for (std::size_t i = 0; i < count; ++i) {
    const std::string entry = CutText(StoredButtonEntry(settings, i));
    // Each slot is a length byte, the text, and zero padding: 1 + size + (kSettingsStringSize - 1
    // - size) = kSettingsStringSize bytes.
    bytes.push_back(static_cast<char>(entry.size()));
    bytes += entry;
    bytes.append(kSettingsStringSize - 1 - entry.size(), '\0');
  }
  // The reserved words and bytes are written back as they were read, so they survive a save.
  for (auto word : settings.Paths.ReservedWords) put32(word);
  for (auto b : settings.Paths.ReservedBytes) bytes.push_back(static_cast<char>(b));
}

}  // namespace

SetupValues SetupValuesFrom(const Settings& settings) {
  const GeneralSettings& g = settings.General;
  const CommandSettings& c = settings.Commands;
  // A copy, because Directories needs non-const access; the caller's settings are not touched.
  PathSettings p = settings.Paths;
  SetupValues v;
  // Any stored units value other than 1 shows as 2.
  v.units = g.Units == 1 ? 1 : 2;
  v.includeHeader = g.IncludeHeader == 1;
  v.includeSimulationCard = g.IncludeSimulationCard == 1;
  v.compile = c.Compile;
  v.rebuild = c.Rebuild;
  v.userCommand = c.UserCommand;
  const auto dirs = Directories(p);
  for (std::size_t i = 0; i < dirs.size(); ++i) v.directories[i] = *dirs[i];
  // Only the four links the dialog has are filled, each without its glyph part.
  for (std::size_t i = 0; i < v.links.size(); ++i) v.links[i] = BeforeGlyphMark(p.ButtonEntries[i]);
  v.fontSize = g.FontSize <= 0 ? 10 : g.FontSize;
  v.fontIndex = g.FontIndex;
  v.colours = p.EditorColours;
  v.styles = p.EditorStyles;
  return v;
}

void ApplySetupValues(const SetupValues& v, Settings& settings) {
  GeneralSettings& g = settings.General;
  // The reserved fields are set to fixed values on every apply, whatever they held before.
  g.Units = v.units == 1 ? 1 : 2;
  g.Reserved1 = 1;
  g.IncludeHeader = v.includeHeader ? 1 : 0;
  g.IncludeSimulationCard = v.includeSimulationCard ? 1 : 0;
  g.Reserved3 = {0, 0, 0};
  g.FontSize = static_cast<std::int16_t>(v.fontSize);
  g.FontIndex = static_cast<std::int16_t>(v.fontIndex);

  PathSettings& p = settings.Paths;
  const auto dirs = Directories(p);
  for (std::size_t i = 0; i < dirs.size(); ++i) *dirs[i] = CutText(v.directories[i]);
  p.ReservedDir.clear();
  // Stripping the glyph part keeps the in-memory entries as program only; the bitmaps stay in
  // ButtonGlyphFiles.
  for (std::size_t i = 0; i < v.links.size(); ++i) p.ButtonEntries[i] = CutText(BeforeGlyphMark(v.links[i]));
  // The fifth entry is not among the dialog's links and is cleared.
  p.ButtonEntries[4].clear();
  p.EditorColours = v.colours;
  p.EditorStyles = v.styles;

  CommandSettings& c = settings.Commands;
  c.Compile = CutText(v.compile);
  c.Rebuild = CutText(v.rebuild);
  c.UserCommand = CutText(v.userCommand);
  for (auto& r : c.Reserved) r.clear();
}

std::string StoredButtonEntry(const Settings& settings, std::size_t index) {
  // Any glyph part already in the entry is dropped before the glyph file is appended, so calling
  // this on an already joined entry does not add a second glyph; with an empty glyph file, only
  // the program is returned.
  std::string entry = BeforeGlyphMark(settings.Paths.ButtonEntries[index]);
  const std::string& glyph = settings.ButtonGlyphFiles[index];
  if (!glyph.empty()) entry += kGlyphSeparator + glyph;
  return entry;
}

std::string EncodeStoredDefaults(const Settings& settings) {
  // Works on a copy so the caller's entries keep only the program.
  Settings fixed = settings;
  fixed.Paths.ButtonCount = 5;
  for (std::size_t i = 0; i < fixed.Paths.ButtonEntries.size(); ++i)
    fixed.Paths.ButtonEntries[i] = StoredButtonEntry(settings, i);
  std::string bytes = EncodeDefaults(fixed);
  // AppendTail calls StoredButtonEntry on the joined entries of the copy; that call strips the
  // glyph and adds it again, so the tail holds the same text as the fixed records.
  AppendTail(bytes, fixed);
  return bytes;
}

std::optional<Notice> StoreDefaultsFile(std::string_view path, const Settings& settings) {
  // A failed write becomes an error notice carrying the message from SaveFileAtomically.
  if (auto error = SaveFileAtomically(path, EncodeStoredDefaults(settings))) return Notice{*error, kNoticeError, true};
  return std::nullopt;
}

std::string DefaultsFilePath(std::string_view programDir) {
  // A file that already exists under any letter case is reused, so no second, differently cased
  // file is made next to it.
  return FindFileAnyCase(programDir, kDefaultsFileName).value_or(JoinPath(programDir, kDefaultsFileName));
}

std::array<CustomColour, 14> NamedCustomColours() {
  static constexpr std::array<const char*, 14> kNames{"BLACK",  "RED",    "BLUE", "GREEN",   "GRAY", "PURPLE", "AQUA",
                                                      "YELLOW", "SILVER", "NAVY", "FUCHSIA", "LIME", "WHITE",  "DEF"};
  std::array<CustomColour, 14> out;
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    // A name that ReadColour does not know falls back to a default Colour.
    const Colour c = ReadColour(kNames[i]).value_or(Colour{});
    // Packs red into the low byte, e.g. red 0x12, green 0x34, blue 0x56 gives 0x00563412.
    out[i].value = static_cast<std::uint32_t>(c.red) | (static_cast<std::uint32_t>(c.green) << 8) |
                   (static_cast<std::uint32_t>(c.blue) << 16);
    char text[32];
    // 'A' + i gives ColorA to ColorN for i from 0 to 13; %08X pads the value to eight digits, e.g.
    // "ColorC=00563412".
    std::snprintf(text, sizeof text, "Color%c=%08X", static_cast<char>('A' + i), static_cast<unsigned>(out[i].value));
    out[i].entry = text;
  }
  return out;
}

}  // namespace velmoran
