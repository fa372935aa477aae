/*
 * Converts the program settings to and from the defaults file's fixed little-endian layout, and
 * loads or saves that file. EncodeDefaults walks the General, Commands and Paths fields in a fixed
 * order through Writer. DecodeDefaults walks the same order through Reader, once the bytes cover
 * kDefaultsFileSize, then reads an optional tail of link-row entries. Nothing in the bytes marks
 * where a field starts, so the encode and decode orders must stay identical. The read functions
 * find the file, cap its size and pass the bytes to DecodeDefaults; any failure returns a Notice
 * in place of settings.
 */
#include "core/shell/DefaultsFile.h"

#include <cstring>

#include "core/common/Files.h"

namespace velmoran {

namespace {

// Little-endian writer over a byte string.
class Writer {
 public:
  void u8(std::uint8_t v) { bytes_.push_back(static_cast<char>(v)); }
  void i16(std::int16_t v) { put(static_cast<std::uint16_t>(v), 2); }
  void i32(std::int32_t v) { put(static_cast<std::uint32_t>(v), 4); }
  void u32(std::uint32_t v) { put(v, 4); }
  // Every string takes 256 bytes, whatever its length: a length byte, up to 255 characters and
  // zero fill. A 300-character string is cut to 255; a 10-character string writes the byte 10, the
  // 10 characters and 245 zeros.
  void str(const std::string& s) {
    const std::size_t n = s.size() < 255 ? s.size() : 255;
    u8(static_cast<std::uint8_t>(n));
    bytes_.append(s, 0, n);
    bytes_.append(255 - n, '\0');
  }
  std::string take() { return std::move(bytes_); }

 private:
  // The lowest byte goes first: 0x01020304 with count 4 writes 04 03 02 01, and count 2 keeps only
  // the low two bytes.
  void put(std::uint32_t v, int count) {
    for (int i = 0; i < count; ++i) u8(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  std::string bytes_;
};

// Little-endian reader; the caller checks the size before reading.
class Reader {
 public:
  Reader(std::string_view bytes, std::size_t pos) : bytes_(bytes), pos_(pos) {}
  std::size_t left() const { return bytes_.size() - pos_; }
  std::uint8_t u8() { return static_cast<std::uint8_t>(bytes_[pos_++]); }
  std::uint32_t u32() { return get(4); }
  std::int32_t i32() { return static_cast<std::int32_t>(get(4)); }
  std::int16_t i16() { return static_cast<std::int16_t>(static_cast<std::uint16_t>(get(2))); }
  // The length byte picks how many characters are kept, but the position always moves past all 255
  // slots, so the next field starts at a fixed offset.
  std::string str() {
    const std::size_t n = u8();
    std::string s(bytes_.substr(pos_, n));
    pos_ += 255;
    return s;
  }

 private:
  std::uint32_t get(int count) {
    std::uint32_t v = 0;
    for (int i = 0; i < count; ++i) v |= static_cast<std::uint32_t>(u8()) << (8 * i);
    return v;
  }
  std::string_view bytes_;
  std::size_t pos_;
};

Notice DamagedNotice(std::string_view fileName) {
  return Notice{"The file " + std::string(fileName) + " is damaged and cannot be read.", kNoticeError, true};
}

}  // namespace

// Only the commands, the folders and the editor colours and styles are set here; General keeps its
// member defaults and every other string stays empty.
Settings DefaultSettings(std::string_view engineDir) {
  Settings s;
  s.Commands.Compile = "\\F32\\BIN\\FL32.EXE /c";
  s.Commands.Rebuild = "\\F32\\BIN\\MAKE.EXE /S /F MAKSLV.DAT UPDATE";
  s.Paths.EngineDir = std::string(engineDir);
  s.Paths.KaprinDir = "C:\\SOLVIK15\\KAPRIN40";
  s.Paths.LombexDir = "C:\\SOLVIK15\\LOMBEX40";
  s.Paths.VarnosteDir = "C:\\SOLVIK15\\UPDATE";
  s.Paths.QuilDir = "C:\\SOLVIK15\\QUIL";
  s.Paths.TablonDir = "C:\\SOLVIK15\\TABLON";
  // Colours are 0x00BBGGRR: navy commands, grey disabled commands, green
  // comments, purple keywords.
  s.Paths.EditorColours = {0x00800000u, 0x00808080u, 0x00008000u, 0x00800080u};
  s.Paths.EditorStyles = {1, 2, 2, 1};  // bold, italic, italic, bold
  return s;
}

// Writes 20 + 2304 + 3128 = 5452 bytes, kDefaultsFileSize, with no tail; the link-row entries go
// only into the fixed record, which DecodeDefaults clears.
std::string EncodeDefaults(const Settings& settings) {
  Writer w;
  const GeneralSettings& g = settings.General;
  w.i32(g.Units);
  w.i32(g.IncludeHeader);
  w.i32(g.IncludeSimulationCard);
  w.u8(g.Reserved1);
  for (auto b : g.Reserved3) w.u8(b);
  w.i16(g.FontSize);
  w.i16(g.FontIndex);

  const CommandSettings& c = settings.Commands;
  w.str(c.Compile);
  w.str(c.Rebuild);
  w.str(c.UserCommand);
  for (const auto& r : c.Reserved) w.str(r);

  const PathSettings& p = settings.Paths;
  for (const std::string* dir :
       {&p.EngineDir, &p.KaprinDir, &p.LombexDir, &p.VarnosteDir, &p.QuilDir, &p.TablonDir, &p.ReservedDir})
    w.str(*dir);
  w.i32(p.ButtonCount);
  for (const auto& e : p.ButtonEntries) w.str(e);
  for (auto col : p.EditorColours) w.u32(col);
  for (auto st : p.EditorStyles) w.i32(st);
  for (auto word : p.ReservedWords) w.u32(word);
  for (auto b : p.ReservedBytes) w.u8(b);
  for (auto b : p.Padding) w.u8(b);
  return w.take();
}

DefaultsRead DecodeDefaults(std::string_view bytes, std::string_view fileName, bool (*glyphExists)(std::string_view)) {
  DefaultsRead result;
  // A file shorter than the three records is damaged; a longer one is accepted, because the extra
  // bytes are the tail.
  if (bytes.size() < kDefaultsFileSize) {
    result.notice = DamagedNotice(fileName);
    return result;
  }
  Settings s;
  Reader r(bytes, 0);
  GeneralSettings& g = s.General;
  g.Units = r.i32();
  g.IncludeHeader = r.i32();
  g.IncludeSimulationCard = r.i32();
  g.Reserved1 = r.u8();
  for (auto& b : g.Reserved3) b = r.u8();
  g.FontSize = r.i16();
  g.FontIndex = r.i16();

  CommandSettings& c = s.Commands;
  c.Compile = r.str();
  c.Rebuild = r.str();
  c.UserCommand = r.str();
  for (auto& res : c.Reserved) res = r.str();

  PathSettings& p = s.Paths;
  for (std::string* dir :
       {&p.EngineDir, &p.KaprinDir, &p.LombexDir, &p.VarnosteDir, &p.QuilDir, &p.TablonDir, &p.ReservedDir})
    *dir = r.str();
  p.ButtonCount = r.i32();
  for (auto& e : p.ButtonEntries) e = r.str();
  for (auto& col : p.EditorColours) col = r.u32();
  for (auto& st : p.EditorStyles) st = r.i32();
  for (auto& word : p.ReservedWords) word = r.u32();
  for (auto& b : p.ReservedBytes) b = r.u8();
  for (auto& b : p.Padding) b = r.u8();

  // The fixed entries do not survive a load; only the optional tail sets them.
  p.ButtonCount = 5;
  for (auto& e : p.ButtonEntries) e.clear();
  p.ReservedWords = {};
  p.ReservedBytes = {};

  // The tail is an int32 count followed by that many 256-byte strings: five entries make 5452 + 4
  // + 1280 = 6736 bytes.
  if (r.left() > 0) {
    if (r.left() < 4) {
      result.notice = DamagedNotice(fileName);
      return result;
    }
    const std::int32_t count = r.i32();
    // Negative counts are rejected, and the product is taken in 64 bits so a large count cannot
    // wrap; a count of 3 needs 768 bytes left.
    if (count < 0 || static_cast<std::uint64_t>(count) * kSettingsStringSize > r.left()) {
      result.notice = DamagedNotice(fileName);
      return result;
    }
    for (std::int32_t i = 0; i < count; ++i) {
      std::string entry = r.str();
      // Entries past the five rows are still read, so the position stays correct for the reserved
      // words that follow.
      if (i >= static_cast<std::int32_t>(p.ButtonEntries.size())) continue;  // no row to take it
      // An entry "label" + separator + path keeps only the label; the path becomes row i's glyph
      // file only if glyphExists, or FileFound when no callback is given, confirms it.
      const std::size_t mark = entry.find(kGlyphSeparator);
      if (mark != std::string::npos) {
        const std::string glyph = entry.substr(mark + 1);
        if (glyphExists ? glyphExists(glyph) : FileFound(glyph)) s.ButtonGlyphFiles[i] = glyph;
        entry.erase(mark);
      }
      p.ButtonEntries[i] = entry;
    }
    // The tail's reserved words and bytes follow when the file holds them.
    if (r.left() >= 8)
      for (auto& word : p.ReservedWords) word = r.u32();
    // Because the words need 8 bytes first, the bytes are read only when at least 18 bytes
    // followed the entries.
    if (r.left() >= 10)
      for (auto& b : p.ReservedBytes) b = r.u8();
  }
  result.settings = std::move(s);
  return result;
}

Notice MissingDefaultsNotice(std::string_view programDir) {
  return Notice{"Please copy the VELMORAN.DFT file into the " + std::string(programDir) + " directory.", kNoticeError,
                true};
}

// A read failure here returns the read's own notice, where ReadDefaultsFile reports the file as
// missing.
DefaultsRead ReadDefaultsFrom(std::string_view path) {
  const FileRead read = ReadFileChecked(path, kDefaultsFileMaxSize);
  if (read.tooLarge) return DefaultsRead{std::nullopt, DamagedNotice(path)};
  if (!read) return DefaultsRead{std::nullopt, read.notice};
  return DecodeDefaults(*read.bytes, path);
}

DefaultsRead ReadDefaultsFile(std::string_view programDir) {
  const auto path = FindFileAnyCase(programDir, kDefaultsFileName);
  if (!path) return DefaultsRead{std::nullopt, MissingDefaultsNotice(programDir)};
  const FileRead read = ReadFileChecked(*path, kDefaultsFileMaxSize);
  if (read.tooLarge) return DefaultsRead{std::nullopt, DamagedNotice(*path)};
  if (!read) return DefaultsRead{std::nullopt, MissingDefaultsNotice(programDir)};
  return DecodeDefaults(*read.bytes, *path);
}

// The settings are copied so the caller's ButtonCount stays unchanged; only the 5452 fixed bytes
// are written.
std::optional<Notice> WriteDefaultsFile(std::string_view path, const Settings& settings) {
  Settings fixed = settings;
  fixed.Paths.ButtonCount = 5;
  if (auto error = SaveFileAtomically(path, EncodeDefaults(fixed))) return Notice{*error, kNoticeError, true};
  return std::nullopt;
}

}  // namespace velmoran
