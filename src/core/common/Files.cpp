#include "core/common/Files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#include "core/common/TextUtils.h"

namespace fs = std::filesystem;

namespace velmoran {

namespace {

fs::path ToPath(std::string_view path) { return fs::path(std::string(path)); }

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  // Iterative match with backtracking on the last "*".
  std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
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
  return p == pattern.size();
}

}  // namespace

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string DirectoryOf(std::string_view path) {
  std::size_t pos = path.find_last_of("\\/");
  if (pos == std::string_view::npos) return {};
  if (pos == 0) return std::string(path.substr(0, 1));  // the root
  return std::string(path.substr(0, pos));
}

std::string FileNameOf(std::string_view path) {
  std::size_t pos = path.find_last_of("\\/");
  return std::string(pos == std::string_view::npos ? path : path.substr(pos + 1));
}

std::string ExtensionOf(std::string_view path) {
  std::size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return {};
  if (path.find_first_of("\\/:", dot) != std::string_view::npos) return {};
  return UpperText(path.substr(dot, 4));
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  std::string out(folder);
  if (!IsSeparator(out.back())) out += '/';
  std::size_t skip = 0;
  while (skip < name.size() && IsSeparator(name[skip])) ++skip;
  out += name.substr(skip);
  return out;
}

bool FileFound(std::string_view path) {
  if (path.empty()) return false;
  std::error_code ec;
  if (fs::is_directory(ToPath(path), ec)) return false;
  std::ifstream in(ToPath(path), std::ios::binary);
  return in.is_open();
}

bool FolderExists(std::string_view path) {
  if (path.empty()) return false;
  std::error_code ec;
  return fs::is_directory(ToPath(path), ec);
}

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

std::optional<std::string> FindPathAnyCase(std::string_view path) {
  if (FileFound(path)) return std::string(path);
  const std::size_t pos = path.find_last_of("\\/");
  if (pos == std::string_view::npos) return FindFileAnyCase("", path);
  return FindFileAnyCase(path.substr(0, pos == 0 ? 1 : pos), path.substr(pos + 1));
}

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

std::optional<std::string> ReadFileBytes(std::string_view path) {
  if (path.empty()) return std::nullopt;
  std::error_code ec;
  if (fs::is_directory(ToPath(path), ec)) return std::nullopt;
  std::ifstream in(ToPath(path), std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::string ReadFirstLine(std::string_view path) {
  std::error_code ec;
  if (path.empty() || fs::is_directory(ToPath(path), ec)) return {};
  std::ifstream in(ToPath(path), std::ios::binary);
  std::string line;
  if (!in || !std::getline(in, line)) return {};
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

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

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

std::optional<std::string> SaveFileAtomically(std::string_view path, std::string_view bytes) {
  const fs::path target = ToPath(path);
  std::random_device seed;
  const fs::path temp =
      target.parent_path() / (".~" + target.filename().string() + "." + std::to_string(seed() % 1000000) + ".tmp");
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return "Cannot write " + std::string(path) + ".";
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      out.close();
      std::error_code ignored;
      fs::remove(temp, ignored);
      return "Cannot write " + std::string(path) + ".";
    }
  }
  std::error_code ec;
  const fs::file_status previous = fs::status(target, ec);
  if (!ec && fs::exists(previous)) fs::permissions(temp, previous.permissions(), ec);
  ec.clear();
  fs::rename(temp, target, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    return "Cannot write " + std::string(path) + ": " + ec.message() + ".";
  }
  return std::nullopt;
}

std::string AbsolutePath(std::string_view path) {
  std::error_code ec;
  fs::path absolute = fs::absolute(ToPath(path), ec);
  if (ec) return std::string(path);  // no working directory to go by
  std::string text = absolute.lexically_normal().string();
  while (text.size() > 1 && IsSeparator(text.back())) text.pop_back();
  return text;
}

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
