#include "ui/diagram/EmfRecords.h"

#include <uemf.h>
#include <uemf_endian.h>
#include <uemf_safe.h>

namespace velmoran {
namespace {

// Records the library has no check for: it would complain on the standard
// error stream and pass them on their size alone, which the walk has
// checked already. None of them is drawn.
bool HasLibraryCheck(std::uint32_t type) {
  switch (type) {
    case U_EMR_UNDEF69:
    case U_EMR_POLYTEXTOUTA:
    case U_EMR_POLYTEXTOUTW:
    case U_EMR_GLSRECORD:
    case U_EMR_GLSBOUNDEDRECORD:
    case U_EMR_DRAWESCAPE:
    case U_EMR_EXTESCAPE:
    case U_EMR_UNDEF107:
    case U_EMR_FORCEUFIMAPPING:
    case U_EMR_NAMEDESCAPE:
    case U_EMR_COLORCORRECTPALETTE:
    case U_EMR_SETICMPROFILEA:
    case U_EMR_SETICMPROFILEW:
    case U_EMR_UNDEF117:
    case U_EMR_SETLINKEDUFIS:
    case U_EMR_SETTEXTJUSTIFICATION:
    case U_EMR_COLORMATCHTOTARGETW: return false;
    default: return type >= U_EMR_MIN && type <= U_EMR_MAX;
  }
}

}  // namespace

EmfRecordWalk::EmfRecordWalk(const char* data, std::size_t size) : data_(data), size_(size) {
  const std::optional<EmfRecord> first = Take();
  if (!first) return;
  if (first->type != U_EMR_HEADER || !first->Holds(0, U_SIZE_EMRHEADER_MIN) ||
      first->As<U_EMRHEADER>().dSignature != U_ENHMETA_SIGNATURE) {
    damage_ = "it is not an enhanced metafile";
    return;
  }
  const auto& h = first->As<U_EMRHEADER>();
  EmfHeader header;
  const U_RECTL* rects[2] = {&h.rclBounds, &h.rclFrame};
  std::int32_t* targets[2] = {header.bounds, header.frame};
  for (int i = 0; i < 2; ++i) {
    targets[i][0] = rects[i]->left;
    targets[i][1] = rects[i]->top;
    targets[i][2] = rects[i]->right;
    targets[i][3] = rects[i]->bottom;
  }
  header.devicePixels[0] = h.szlDevice.cx;
  header.devicePixels[1] = h.szlDevice.cy;
  header.deviceMillimetres[0] = h.szlMillimeters.cx;
  header.deviceMillimetres[1] = h.szlMillimeters.cy;
  header_ = header;
}

std::optional<EmfRecord> EmfRecordWalk::Take() {
  if (ended_ || !damage_.empty()) return std::nullopt;
  if (offset_ >= size_) {
    damage_ = "the enhanced metafile ends before its last record";
    return std::nullopt;
  }
  const char* record = data_ + offset_;
  std::uint32_t length = 0, type = 0;
  // On this little-endian machine the file's byte order is the native one:
  // "reversed" (1) asks the library to read the size and type as they are.
  if (!U_emf_record_sizeok(record, data_ + size_, &length, &type, 1) || length < sizeof(U_EMR) ||
      length > size_ - offset_) {
    damage_ = "the enhanced metafile is damaged";
    return std::nullopt;
  }
  // Records are whole words long, but some writers leave a record short of
  // its last word: those after it are read from an aligned copy.
  if (reinterpret_cast<std::uintptr_t>(record) % alignof(std::uint32_t) != 0) {
    aligned_.assign((length + 3) / 4, 0);
    std::memcpy(aligned_.data(), record, length);
    record = reinterpret_cast<const char*>(aligned_.data());
  }
  if (HasLibraryCheck(type) && !U_emf_record_safe(record)) {
    damage_ = "the enhanced metafile is damaged";
    return std::nullopt;
  }
  offset_ += length;
  if (type == U_EMR_EOF) ended_ = true;
  return EmfRecord{type, std::string_view(record, length)};
}

std::optional<EmfRecord> EmfRecordWalk::Next() {
  if (!header_) return std::nullopt;
  std::optional<EmfRecord> record = Take();
  if (record && record->type == U_EMR_EOF) return std::nullopt;
  return record;
}

}  // namespace velmoran
