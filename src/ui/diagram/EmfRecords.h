#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmoran {

// One record of an enhanced metafile. Its whole length lies inside the file,
// and the library's checks of its counts and offsets have passed; the player
// still asks Holds() before it reads anything a count or an offset points at,
// as those checks compute in 32-bit integers.
struct EmfRecord {
  std::uint32_t type = 0;
  std::string_view bytes;  // the whole record, its type and size included

  bool Holds(std::uint64_t offset, std::uint64_t length) const {
    return offset <= bytes.size() && length <= bytes.size() - offset;
  }
  // The record as one of the library's structures; the walk has checked
  // that the record is at least as long as the structure's fixed part.
  template <class T>
  const T& As() const {
    return *reinterpret_cast<const T*>(bytes.data());
  }
  // A value at any offset, aligned or not; Holds() must have been asked.
  template <class T>
  T Read(std::size_t offset) const {
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
  }
};

// What the header record says about the picture.
struct EmfHeader {
  std::int32_t bounds[4] = {};  // left, top, right, bottom in reference-device pixels, inclusive
  std::int32_t frame[4] = {};   // the same in hundredths of a millimetre
  std::int32_t devicePixels[2] = {};
  std::int32_t deviceMillimetres[2] = {};
};

// Walks an enhanced metafile's records from its header to its end record.
// The bytes must stay alive and unchanged during the walk; a record handed
// out stays valid until the next one is asked for.
class EmfRecordWalk {
 public:
  EmfRecordWalk(const char* data, std::size_t size);

  // The header, or nothing when the bytes do not begin with a sound one.
  const std::optional<EmfHeader>& Header() const { return header_; }
  // The record after the header; nothing at the end record or where the
  // bytes are damaged.
  std::optional<EmfRecord> Next();
  // Why the walk stopped early; empty while it is sound.
  const std::string& Damage() const { return damage_; }
  bool Ended() const { return ended_; }

 private:
  std::optional<EmfRecord> Take();

  const char* data_;
  std::size_t size_;
  std::size_t offset_ = 0;
  std::optional<EmfHeader> header_;
  std::string damage_;
  bool ended_ = false;
  std::vector<std::uint32_t> aligned_;
};

}  // namespace velmoran
