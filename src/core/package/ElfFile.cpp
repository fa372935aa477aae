/*
 * Parses just enough of an ELF image to list its DT_NEEDED libraries and its run paths. The header
 * locates the program header table. Its PT_LOAD segments map virtual addresses to file offsets,
 * and its PT_DYNAMIC segment holds tag and value pairs. The DT_STRTAB address is mapped through
 * the load segments, and names are read from that string table. Bytes reads every multi-byte field
 * in the file's own byte order, and each region is checked with Has before it is read.
 */
#include "core/package/ElfFile.h"

#include <cstdint>

namespace velmoran {
namespace {

constexpr std::uint32_t kPtDynamic = 2;
constexpr std::uint32_t kPtLoad = 1;
constexpr std::int64_t kDtNull = 0;
constexpr std::int64_t kDtNeeded = 1;
constexpr std::int64_t kDtStrtab = 5;
constexpr std::int64_t kDtStrsz = 10;
constexpr std::int64_t kDtRpath = 15;
constexpr std::int64_t kDtRunpath = 29;

// Reads fixed-size integers at offsets, checking each against the size.
class Bytes {
 public:
  Bytes(std::string_view bytes, bool bigEndian) : bytes_(bytes), big_(bigEndian) {}
  // The check is written as size <= total - offset, not offset + size <= total, so a huge offset
  // or size cannot wrap around and pass.
  bool Has(std::uint64_t offset, std::uint64_t size) const {
    return offset <= bytes_.size() && size <= bytes_.size() - offset;
  }
  // Get does no bounds check of its own, so Has must approve the range first. The bytes 01 02 read
  // as 0x0201 in little-endian order and 0x0102 in big-endian order.
  std::uint64_t Get(std::uint64_t offset, int size) const {
    std::uint64_t v = 0;
    for (int i = 0; i < size; ++i) {
      const auto b = static_cast<std::uint8_t>(bytes_[offset + static_cast<std::uint64_t>(i)]);
      v |= static_cast<std::uint64_t>(b) << (8 * (big_ ? size - 1 - i : i));
    }
    return v;
  }
  std::string_view View() const { return bytes_; }

 private:
  std::string_view bytes_;
  bool big_;
};

struct Segment {
  std::uint64_t offset, vaddr, filesz;
};

}  // namespace

std::optional<ElfDynamic> ReadElfDynamic(std::string_view bytes) {
  // 52 bytes is the size of the 32-bit ELF header; the 64-bit size of 64 is checked once the class
  // is known.
  if (bytes.size() < 52 || bytes.substr(0, 4) !=
                               "\x7F"
                               "ELF")
    return std::nullopt;
  // Byte 4 is the class (1 for 32 bits, 2 for 64) and byte 5 is the byte order (1 little, 2 big).
  // Any other value rejects the file.
  const bool wide = bytes[4] == 2;
  if (!wide && bytes[4] != 1) return std::nullopt;
  if (bytes[5] != 1 && bytes[5] != 2) return std::nullopt;
  const Bytes b(bytes, bytes[5] == 2);
  const int word = wide ? 8 : 4;
  if (!b.Has(0, wide ? 64 : 52)) return std::nullopt;
  // These are the standard header offsets of e_phoff, e_phentsize and e_phnum for each class.
  const std::uint64_t phoff = b.Get(wide ? 32 : 28, word);
  const std::uint64_t phentsize = b.Get(wide ? 54 : 42, 2);
  const std::uint64_t phnum = b.Get(wide ? 56 : 44, 2);
  // An entry smaller than the standard program header would let field reads run past the entry.
  // Both counts are 16-bit values, so their product cannot overflow.
  if (phentsize < (wide ? 56u : 32u) || !b.Has(phoff, phentsize * phnum)) return std::nullopt;

  std::vector<Segment> loads;
  std::optional<Segment> dynamic;
  for (std::uint64_t i = 0; i < phnum; ++i) {
    const std::uint64_t at = phoff + i * phentsize;
    const auto type = static_cast<std::uint32_t>(b.Get(at, 4));
    Segment s;
    s.offset = b.Get(at + (wide ? 8 : 4), word);
    s.vaddr = b.Get(at + (wide ? 16 : 8), word);
    s.filesz = b.Get(at + (wide ? 32 : 16), word);
    if (type == kPtLoad) loads.push_back(s);
    // When there are several dynamic segments, the last one wins.
    if (type == kPtDynamic) dynamic = s;
  }
  ElfDynamic out;
  if (!dynamic) return out;  // a static program needs nothing
  if (!b.Has(dynamic->offset, dynamic->filesz)) return std::nullopt;

  // The dynamic entries give addresses; the load segments map them to offsets.
  auto offsetOf = [&loads](std::uint64_t address) -> std::optional<std::uint64_t> {
    for (const Segment& s : loads)
      if (address >= s.vaddr && address - s.vaddr < s.filesz) return s.offset + (address - s.vaddr);
    return std::nullopt;
  };
  std::vector<std::pair<std::int64_t, std::uint64_t>> entries;
  std::uint64_t strtab = 0, strsz = 0;
  const std::uint64_t entrySize = 2u * static_cast<std::uint64_t>(word);
  // Entries are kept and resolved only after the walk, because DT_STRTAB may come after the
  // DT_NEEDED entries that use it. The walk stops at DT_NULL or at the end of the segment.
  for (std::uint64_t at = dynamic->offset; at + entrySize <= dynamic->offset + dynamic->filesz; at += entrySize) {
    const auto tag = static_cast<std::int64_t>(b.Get(at, word));
    const std::uint64_t value = b.Get(at + static_cast<std::uint64_t>(word), word);
    if (tag == kDtNull) break;
    if (tag == kDtStrtab) strtab = value;
    if (tag == kDtStrsz) strsz = value;
    entries.emplace_back(tag, value);
  }
  const auto table = offsetOf(strtab);
  // Without a string table that maps into the file, the whole read fails, even if no name would
  // need it.
  if (!table || !b.Has(*table, strsz)) return std::nullopt;
  const std::string_view strings = bytes.substr(*table, strsz);
  // An index must fall inside the table, and its string must end with a NUL within strsz.
  auto text = [&strings](std::uint64_t index) -> std::optional<std::string> {
    if (index >= strings.size()) return std::nullopt;
    const std::size_t end = strings.find('\0', index);
    if (end == std::string_view::npos) return std::nullopt;
    return std::string(strings.substr(index, end - index));
  };
  for (const auto& [tag, value] : entries) {
    if (tag != kDtNeeded && tag != kDtRpath && tag != kDtRunpath) continue;
    const auto s = text(value);
    // One bad name index fails the whole file, not just that entry.
    if (!s) return std::nullopt;
    if (tag == kDtNeeded) out.needed.push_back(*s);
    // A repeated DT_RPATH or DT_RUNPATH keeps its last value.
    if (tag == kDtRpath) out.rpath = *s;
    if (tag == kDtRunpath) out.runpath = *s;
  }
  return out;
}

}  // namespace velmoran
