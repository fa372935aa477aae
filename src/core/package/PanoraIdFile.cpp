/*
 * Converts the distributable dialog's defaults to and from the text lines of PANORAID.DFT, and
 * reads or writes that file in a program folder. Writing reuses the file name found in any letter
 * case, or else the standard name, and saves CRLF lines.
 */
#include "core/package/PanoraIdFile.h"

#include <charconv>

#include "core/common/Files.h"
#include "core/common/TextUtils.h"

namespace velmoran {

DistribDefaults ParseDistribDefaults(const std::vector<std::string>& lines) {
  DistribDefaults d;
  // Lines past the end read as empty, so a short file gives empty fields instead of an error.
  auto line = [&lines](std::size_t i) { return i < lines.size() ? CutText(lines[i]) : std::string(); };
  d.title = line(0);
  d.author = line(1);
  d.directory = line(2);
  const std::string countText = TrimSpaces(line(4));
  std::size_t count = 0;
  std::from_chars(countText.data(), countText.data() + countText.size(), count);
  for (std::size_t i = 5; i < lines.size() && i < 5 + count; ++i) d.files.push_back(line(i));
  return d;
}

std::vector<std::string> DistribDefaultsLines(const DistribDefaults& d) {
  // The fourth line is always written as "0"; the fifth holds the number of file lines, which the
  // parser reads back.
  std::vector<std::string> lines{d.title, d.author, d.directory, "0", std::to_string(d.files.size())};
  for (const std::string& file : d.files) {
    const std::size_t start = file.find_first_not_of(' ');
    lines.push_back(start == std::string::npos ? std::string() : file.substr(start));
  }
  return lines;
}

std::optional<DistribDefaults> ReadDistribDefaults(std::string_view programDir) {
  const auto path = FindFileAnyCase(programDir, kPanoraIdFileName);
  if (!path) return std::nullopt;
  const auto lines = ReadTextLines(*path);
  if (!lines) return std::nullopt;
  return ParseDistribDefaults(*lines);
}

std::optional<Notice> WriteDistribDefaults(std::string_view programDir, const DistribDefaults& defaults) {
  const std::string path =
      FindFileAnyCase(programDir, kPanoraIdFileName).value_or(JoinPath(programDir, kPanoraIdFileName));
  if (auto error = SaveFileAtomically(path, JoinLinesCrLf(DistribDefaultsLines(defaults))))
    return Notice{*error, kNoticeError, true};
  return std::nullopt;
}

}  // namespace velmoran
