/*
 * Wraps std::filesystem and C stdio for the program's file work: path pieces split on either
 * separator, look-ups in any letter case, capped whole-file reads, and saves that go through a
 * temporary file. Reads check a file's type and size before opening it and report refusals as
 * error notices. Saves first ask WriteRefusal and follow symbolic links, then write beside the
 * target and rename over it. A process-wide fault set by InjectWriteFault makes later writes fail
 * halfway, and FolderNames keeps one listing per folder across its look-ups.
 */
#include "core/common/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#include "core/common/Messages.h"
#include "core/common/TextUtils.h"

namespace fs = std::filesystem;

namespace velmoran {

namespace {

fs::path ToPath(std::string_view path) { return fs::path(std::string(path)); }

// Matches the whole name. After a mismatch that follows a "*", the star takes one more character
// and matching resumes after it. For "a*c" against "abbc", the star is tried as empty, then as
// "b", then as "bb", and the match ends with both positions at their ends.
bool WildcardMatch(std::string_view pattern, std::string_view name) {
  // Iterative match with backtracking on the last "*".
  std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  // Only ASCII lower-case letters are folded; other bytes, UTF-8 included, must match exactly.
  auto same = [](char a, char b) {
    if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 32);
    if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 32);
    return a == b;
  };
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
      ++p, ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Trailing stars may match nothing, so "room*" accepts "room".
  return p == pattern.size();
}

// Changed only by InjectWriteFault; while it holds an error, WriteAndClose fails every write.
std::optional<std::errc> g_writeFault;

std::string ErrorText(int error) { return std::generic_category().message(error); }

// Writes all bytes and closes the file; the cause when that failed.
std::optional<std::string> WriteAndClose(std::FILE* out, std::string_view bytes) {
  if (g_writeFault) {
    // As a full disk does: the first bytes land, then the write fails.
    std::fwrite(bytes.data(), 1, bytes.size() / 2, out);
    std::fclose(out);
    return std::make_error_code(*g_writeFault).message();
  }
  // errno is cleared first, so a short write that sets no error code is reported as EIO below.
  errno = 0;
  bool good = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  int error = errno;
  // Buffered bytes may reach the disk only at flush or close, so a full disk can show up only
  // here. fclose always runs, and the errno of the first failure is kept.
  if (good && std::fflush(out) != 0) {
    good = false;
    error = errno;
  }
  if (std::fclose(out) != 0 && good) {
    good = false;
    error = errno;
  }
  if (good) return std::nullopt;
  return ErrorText(error ? error : EIO);
}

}  // namespace

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Example: "/a/b.dck" gives "/a", "/b.dck" gives "/" so the root is kept, and "b.dck" gives "".
std::string DirectoryOf(std::string_view path) {
  std::size_t pos = path.find_last_of("\\/");
  if (pos == std::string_view::npos) return {};
  if (pos == 0) return std::string(path.substr(0, 1));  // the root
  return std::string(path.substr(0, pos));
}

// A path that ends in a separator gives an empty name.
std::string FileNameOf(std::string_view path) {
  std::size_t pos = path.find_last_of("\\/");
  return std::string(pos == std::string_view::npos ? path : path.substr(pos + 1));
}

// Only the last full stop counts, and only when no separator or colon follows it. So "a.b/c" has
// no extension, "x.tar.gz" gives ".GZ" and "n.html" gives ".HTM".
std::string ExtensionOf(std::string_view path) {
  std::size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return {};
  if (path.find_first_of("\\/:", dot) != std::string_view::npos) return {};
  return UpperText(path.substr(dot, 4));
}

// Leading separators of the name are dropped, and one separator is added only when the folder
// lacks it, so ("a/", "/b") and ("a", "b") both give "a/b". An empty folder returns the name
// untouched, leading separators included.
std::string JoinPath(std::string_view folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  std::string out(folder);
  if (!IsSeparator(out.back())) out += '/';
  std::size_t skip = 0;
  while (skip < name.size() && IsSeparator(name[skip])) ++skip;
  out += name.substr(skip);
  return out;
}

// Time and size come from two separate queries. Either one failing, an empty path or a path that
// is not a regular file gives nothing.
std::optional<FileStamp> StampOf(std::string_view path) {
  std::error_code ec;
  const fs::path file = ToPath(path);
  if (path.empty() || !fs::is_regular_file(file, ec)) return std::nullopt;
  const auto modified = fs::last_write_time(file, ec);
  if (ec) return std::nullopt;
  const std::uintmax_t size = fs::file_size(file, ec);
  if (ec) return std::nullopt;
  return FileStamp{static_cast<std::int64_t>(modified.time_since_epoch().count()), size};
}

bool FileFound(std::string_view path) {
  if (path.empty()) return false;
  std::error_code ec;
  // Opening a pipe would wait for a writer: only plain files count.
  if (!fs::is_regular_file(ToPath(path), ec)) return false;
  // The type check does not prove read permission, so the file is opened and closed at once.
  std::ifstream in(ToPath(path), std::ios::binary);
  return in.is_open();
}

bool FolderExists(std::string_view path) {
  if (path.empty()) return false;
  std::error_code ec;
  return fs::is_directory(ToPath(path), ec);
}

// An exact name that opens wins without listing the folder. Otherwise each entry that
// SameTextUpper finds equal and that opens is collected. When several match, such as "Room.dck"
// and "ROOM.DCK", they are sorted and the byte-wise smallest is returned.
std::optional<std::string> FindFileAnyCase(std::string_view folder, std::string_view name) {
  const std::string exact = JoinPath(folder, name);
  if (FileFound(exact)) return exact;
  std::error_code ec;
  const fs::path dir = folder.empty() ? fs::path(".") : ToPath(folder);
  std::vector<std::string> hits;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string candidate = it->path().filename().string();
    if (SameTextUpper(candidate, name) && FileFound(JoinPath(folder, candidate))) hits.push_back(candidate);
  }
  if (hits.empty()) return std::nullopt;
  std::sort(hits.begin(), hits.end());  // the same answer on every run
  return JoinPath(folder, hits.front());
}

// A separator at index 0 keeps "/" as the folder, so "/Room.dck" is looked up in the root.
std::optional<std::string> FindPathAnyCase(std::string_view path) {
  if (FileFound(path)) return std::string(path);
  const std::size_t pos = path.find_last_of("\\/");
  if (pos == std::string_view::npos) return FindFileAnyCase("", path);
  return FindFileAnyCase(path.substr(0, pos == 0 ? 1 : pos), path.substr(pos + 1));
}

// The first call for a folder lists it once and files every entry, folders included, under its
// upper-cased name. Later calls return that stored listing, so a file created after it is found
// only by its exact name. A folder that cannot be listed is stored empty.
const FolderNames::Listing& FolderNames::ListingOf(const std::string& folder) {
  const auto known = folders_.find(folder);
  if (known != folders_.end()) return known->second;
  // The entry is inserted before listing, and the returned reference stays valid because std::map
  // never moves elements when others are added.
  Listing& listing = folders_[folder];
  std::error_code ec;
  const fs::path dir = folder.empty() ? fs::path(".") : ToPath(folder);
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    listing[UpperText(name)].push_back(name);
  }
  for (auto& [upper, names] : listing) std::sort(names.begin(), names.end());
  return listing;
}

std::optional<std::string> FolderNames::FindPathAnyCase(std::string_view path) {
  if (FileFound(path)) return std::string(path);
  const std::size_t pos = path.find_last_of("\\/");
  const std::string folder(pos == std::string_view::npos ? std::string_view() : path.substr(0, pos == 0 ? 1 : pos));
  const std::string_view name = pos == std::string_view::npos ? path : path.substr(pos + 1);
  const Listing& listing = ListingOf(folder);
  const auto hits = listing.find(UpperText(name));
  if (hits == listing.end()) return std::nullopt;
  // Candidates are tried in sorted order, and each must still open as a regular file, so a folder
  // with a matching name is skipped.
  for (const std::string& candidate : hits->second) {
    const std::string full = JoinPath(folder, candidate);
    if (FileFound(full)) return full;
  }
  return std::nullopt;
}

// Only regular files are kept. A folder whose listing fails part way gives what was listed before
// the error. Results are full paths joined with the folder as written, sorted byte-wise.
std::vector<std::string> FindFilesMatching(std::string_view folder, std::string_view pattern) {
  std::vector<std::string> found;
  std::error_code ec;
  const fs::path dir = folder.empty() ? fs::path(".") : ToPath(folder);
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileError;
    if (!it->is_regular_file(fileError)) continue;
    const std::string name = it->path().filename().string();
    if (WildcardMatch(pattern, name)) found.push_back(JoinPath(folder, name));
  }
  std::sort(found.begin(), found.end());
  return found;
}

// Type and size come from status before any opening, so a pipe or device is never opened. A
// missing file or a failed query gives the plain cannot-open notice, while refuse builds texts
// that name the cause. Example: maxSize 100 and a 150-byte file give "NAME is too large to read:
// 150 bytes, at most 100.", with tooLarge set and size 150.
FileRead ReadFileChecked(std::string_view path, std::uintmax_t maxSize) {
  const std::string name(path);
  auto refuse = [&](std::string text) { return FileRead{std::nullopt, Notice{std::move(text), kNoticeError, true}}; };
  if (path.empty()) return FileRead{std::nullopt, CannotOpenFileNotice(name)};
  std::error_code ec;
  const fs::file_status status = fs::status(ToPath(path), ec);
  if (ec || !fs::exists(status)) return FileRead{std::nullopt, CannotOpenFileNotice(name)};
  // Pipes and devices could block or never end; only plain files are read.
  if (!fs::is_regular_file(status)) return refuse(name + " is not a regular file.");
  const std::uintmax_t size = fs::file_size(ToPath(path), ec);
  if (ec) return FileRead{std::nullopt, CannotOpenFileNotice(name)};
  if (size > maxSize) {
    FileRead large = refuse(name + " is too large to read: " + std::to_string(size) + " bytes, at most " +
                            std::to_string(maxSize) + ".");
    large.tooLarge = true;
    large.size = size;
    return large;
  }
  std::ifstream in(ToPath(path), std::ios::binary);
  if (!in) return FileRead{std::nullopt, CannotOpenFileNotice(name)};
  // The buffer is sized from the earlier query, so a file that grew since then is read only up to
  // that size.
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  bytes.resize(static_cast<std::size_t>(in.gcount()));  // a file cut short meanwhile
  if (in.bad()) return refuse("Cannot read file " + name + ".");
  const std::uintmax_t got = bytes.size();
  // size reports the bytes actually read.
  return FileRead{std::move(bytes), {}, false, got};
}

std::optional<std::string> ReadFileBytes(std::string_view path) { return ReadFileChecked(path).bytes; }

// Makes the same checks without opening the file. A regular file within the cap gives nothing;
// otherwise the notice comes from ReadFileChecked itself, so both give the same text.
std::optional<Notice> ReadRefusal(std::string_view path, std::uintmax_t maxSize) {
  std::error_code ec;
  const fs::file_status status = fs::status(ToPath(path), ec);
  if (!path.empty() && !ec && fs::is_regular_file(status)) {
    const std::uintmax_t size = fs::file_size(ToPath(path), ec);
    if (!ec && size <= maxSize) return std::nullopt;
  }
  return ReadFileChecked(path, maxSize).notice;  // refused before it reads
}

std::string ReadFirstLine(std::string_view path) {
  // Far longer than any line a deck keeps; a file without line ends is not
  // read to its end.
  constexpr std::size_t kLongest = 4096;
  std::error_code ec;
  if (path.empty() || !fs::is_regular_file(ToPath(path), ec)) return {};
  std::ifstream in(ToPath(path), std::ios::binary);
  std::string head(kLongest, '\0');
  if (!in) return {};
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  // A first line longer than the 4096 bytes read comes back cut at that length, and a CR just
  // before the LF is dropped.
  std::string line = head.substr(0, head.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// Example: "a\r\n\nb\n" gives "a", "" and "b". A final line end adds no empty line, and empty
// input gives no lines.
std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) {
      lines.emplace_back(bytes.substr(start));
      break;
    }
    std::size_t stop = end;
    if (stop > start && bytes[stop - 1] == '\r') --stop;
    lines.emplace_back(bytes.substr(start, stop - start));
    start = end + 1;
  }
  return lines;
}

std::optional<std::vector<std::string>> ReadTextLines(std::string_view path) {
  auto bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  return SplitLines(*bytes);
}

// Every line, the last included, gets its CR LF, and an empty list gives "".
std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

// A relative link target is resolved against the link's own folder. The result is not normalised
// and need not exist.
std::string FollowLinks(std::string_view path) {
  fs::path current = ToPath(path);
  // A bound on the chain, as the system has: a loop of links ends too.
  for (int hop = 0; hop < 40; ++hop) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(current, ec)) || ec) break;
    const fs::path next = fs::read_symlink(current, ec);
    if (ec) break;
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  return current.string();
}

// An empty optional switches the fault off again.
void InjectWriteFault(std::optional<std::errc> fault) { g_writeFault = fault; }

// Checks the file the links lead to. A missing target is no refusal, since saving creates it. An
// existing one must be a regular file with some write bit set and must open for appending, which
// leaves its bytes unchanged. Any failure of that probe is reported as permission denied.
std::optional<std::string> WriteRefusal(std::string_view path) {
  const std::string shown(path);
  auto failure = [&](const std::string& cause) { return "Cannot write " + shown + ": " + cause + "."; };
  const fs::path target = ToPath(FollowLinks(path));
  std::error_code ec;
  const fs::file_status previous = fs::status(target, ec);
  if (ec || !fs::exists(previous)) return std::nullopt;
  if (!fs::is_regular_file(previous)) return failure("it is not a regular file");
  // A file without any write permission is read-only for everyone, its
  // owner included, as the read-only attribute is elsewhere.
  constexpr fs::perms kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  if ((previous.permissions() & kWrite) == fs::perms::none) return failure("the file is read-only");
  std::ofstream probe(target, std::ios::binary | std::ios::app);  // opens without changing it
  if (!probe.is_open()) return failure(std::make_error_code(std::errc::permission_denied).message());
  return std::nullopt;
}

// Refusals come first, so nothing is created for a target that cannot be written. The temporary
// ".~NAME.N.tmp" sits in the target's folder so the rename needs no copy across file systems. N is
// random below 1000000, and "x" makes fopen fail rather than reuse a file; a new name is tried, up
// to ten times, only while the name is taken.
std::optional<std::string> SaveFileAtomically(std::string_view path, std::string_view bytes) {
  const std::string shown(path);
  auto failure = [&](const std::string& cause) { return "Cannot write " + shown + ": " + cause + "."; };
  if (auto refused = WriteRefusal(path)) return refused;
  const fs::path target = ToPath(FollowLinks(path));
  std::error_code ec;
  const fs::file_status previous = fs::status(target, ec);
  const bool exists = !ec && fs::exists(previous);
  fs::path temp;
  std::FILE* out = nullptr;
  std::random_device seed;
  for (int attempt = 0; attempt < 10 && !out; ++attempt) {
    temp = target.parent_path() / (".~" + target.filename().string() + "." + std::to_string(seed() % 1000000) + ".tmp");
    errno = 0;
    out = std::fopen(temp.string().c_str(), "wbx");  // never an existing file
    if (!out && errno != EEXIST) break;
  }
  // A failure that set no errno is reported as permission denied.
  if (!out) return failure(ErrorText(errno ? errno : EACCES));
  const std::optional<std::string> written = WriteAndClose(out, bytes);
  if (written) {
    fs::remove(temp, ec);
    return failure(*written);
  }
  // The replacement keeps an existing file's permission bits; if copying them fails, the save
  // still goes on.
  if (exists) fs::permissions(temp, previous.permissions(), ec);
  ec.clear();
  // When the rename fails, the temporary file is removed and the target is left as it was.
  fs::rename(temp, target, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    return failure(ec.message());
  }
  return std::nullopt;
}

// Example: "a/./b/" with working directory "/home" gives "/home/a/b". The result is normalised and
// trailing separators are stripped, but a lone "/" is kept. Links are not resolved.
std::string AbsolutePath(std::string_view path) {
  std::error_code ec;
  fs::path absolute = fs::absolute(ToPath(path), ec);
  if (ec) return std::string(path);  // no working directory to go by
  std::string text = absolute.lexically_normal().string();
  while (text.size() > 1 && IsSeparator(text.back())) text.pop_back();
  return text;
}

// Empty when the current directory cannot be read.
std::string WorkingDirectory() {
  std::error_code ec;
  return fs::current_path(ec).string();
}

bool SetWorkingDirectory(std::string_view folder) {
  std::error_code ec;
  fs::current_path(ToPath(folder), ec);
  return !ec;
}

}  // namespace velmoran
