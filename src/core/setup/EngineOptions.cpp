#include "core/setup/EngineOptions.h"

#include "core/common/Files.h"

namespace velmoran {

EngineOptions ParseEngineOptions(const std::vector<std::string>& lines) {
  EngineOptions options{};
  for (std::size_t i = 0; i < kEngineOptionCount; ++i) {
    const std::size_t line = i + 1;  // line 2 of the file
    // Only the first character counts, in either case. For example, "yes" is on, while " Y" and an
    // empty line are off.
    options[i] = line < lines.size() && !lines[line].empty() && (lines[line][0] == 'Y' || lines[line][0] == 'y');
  }
  return options;
}

std::vector<std::string> RewriteEngineOptionLines(const std::vector<std::string>& lines, const EngineOptions& options) {
  std::vector<std::string> out;
  out.push_back(lines.empty() ? std::string() : lines[0]);
  for (std::size_t i = 0; i < kEngineOptionCount; ++i) {
    std::string line = i + 1 < lines.size() ? lines[i + 1] : std::string();
    // A short file gets the option letter alone, so a choice is never lost.
    const char letter = options[i] ? 'Y' : 'N';
    if (line.empty())
      line = letter;
    else
      line[0] = letter;
    out.push_back(std::move(line));
  }
  return out;
}

Notice MissingEngineOptionsNotice() {
  return Notice{"Please put the CNFGSV.SLV file in the VELMORAN directory", kNoticeInformation, true};
}

std::optional<std::string> FindEngineOptionsFile(std::string_view programDir) {
  return FindFileAnyCase(programDir, kEngineOptionsFileName);
}

EngineOptionsRead ReadEngineOptions(std::string_view programDir) {
  const auto path = FindEngineOptionsFile(programDir);
  if (!path) return {std::nullopt, MissingEngineOptionsNotice()};
  return ReadEngineOptionsFile(*path);
}

EngineOptionsRead ReadEngineOptionsFile(std::string_view path) {
  const auto lines = ReadTextLines(path);
  // A file that exists but cannot be read gives this notice; a missing file gives
  // MissingEngineOptionsNotice instead.
  if (!lines) return {std::nullopt, Notice{"Cannot read " + std::string(path) + ".", kNoticeError, true}};
  return {ParseEngineOptions(*lines), std::nullopt};
}

std::optional<Notice> WriteEngineOptions(std::string_view programDir, const EngineOptions& options) {
  const auto path = FindEngineOptionsFile(programDir);
  if (!path) return MissingEngineOptionsNotice();
  return WriteEngineOptionsFile(*path, options);
}

std::optional<Notice> WriteEngineOptionsFile(std::string_view path, const EngineOptions& options) {
  const std::string file(path);
  const auto bytes = ReadFileBytes(file);
  if (!bytes) return Notice{"Cannot read " + file + ".", kNoticeError, true};
  // The backup keeps the previous bytes exactly and replaces an older backup
  // only once it is complete; the options file is replaced only after that.
  const std::string folder = DirectoryOf(file);
  const std::string backup =
      FindFileAnyCase(folder, kEngineOptionsBackupName).value_or(JoinPath(folder, kEngineOptionsBackupName));
  // Checked before the backup is written, so a refused file leaves both files untouched.
  if (auto refused = WriteRefusal(file)) return Notice{*refused, kNoticeError, true};
  if (auto error = SaveFileAtomically(backup, *bytes))
    return Notice{*error + " The engine options in " + file + " are unchanged.", kNoticeError, true};
  // The rewrite starts from the bytes read before the backup, so the backup and the new file come
  // from the same contents. Lines are joined with CR LF.
  const std::string text = JoinLinesCrLf(RewriteEngineOptionLines(SplitLines(*bytes), options));
  if (auto error = SaveFileAtomically(file, text))
    return Notice{*error + " The engine options in " + file + " are unchanged.", kNoticeError, true};
  return std::nullopt;
}

}  // namespace velmoran
