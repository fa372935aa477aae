#include "core/formdeck/DeckWriter.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/common/Files.h"
#include "core/common/NumberFormat.h"
#include "core/common/TextUtils.h"

namespace velmoran {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHidden = "*|#";

Notice Error(std::string text) { return Notice{std::move(text), kNoticeError, true}; }

}  // namespace

std::string BackupName(std::string_view deckFile) {
  std::string name = FileNameOf(deckFile);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return JoinPath(DirectoryOf(deckFile), name + ".BAK");
}

std::string EquationLine(std::string_view name, std::string_view value) {
  // The name is kept whole: a cut name would be another variable.
  return std::string(name) + "= " + std::string(value);
}

std::string AssignLine(std::string_view file, int unit) {
  std::string quoted(file);
  if (quoted.find(' ') != std::string::npos && !(quoted.size() >= 2 && quoted.front() == '"' && quoted.back() == '"'))
    quoted = "\"" + quoted + "\"";
  return "ASSIGN " + quoted + " " + std::to_string(unit);
}

std::string DeckNumber(double value) { return FormatNumber(NumberFormat{false, 13}, value); }

std::vector<std::string> WrittenDeckLines(const std::vector<std::string>& lines, std::vector<WriteItem> items) {
  std::vector<std::string> out;
  out.reserve(lines.size());
  bool hidden = false;
  std::size_t next = 0;
  // The walk goes down the lines; items are taken in line order (an input's
  // bound line may lie above an item that comes before it in the form).
  std::stable_sort(items.begin(), items.end(), [](const WriteItem& a, const WriteItem& b) { return a.line < b.line; });
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    std::string_view line = lines[i];
    if (StartsWith(line, kHidden)) line.remove_prefix(kHidden.size());

    bool replaced = false;
    // Items of earlier lines were passed; several items of one line apply
    // only the first, and the walk goes on with the items after them.
    while (next < items.size() && items[next].line < number) ++next;
    if (next < items.size() && items[next].line == number) {
      const WriteItem& item = items[next];
      if (item.kind == WriteItem::Kind::Section) hidden = !item.visible;
      if (item.kind == WriteItem::Kind::Replace && !item.keepLine) {
        out.push_back((item.insideSection && hidden ? std::string(kHidden) : std::string()) + item.text);
        replaced = true;
      }
      ++next;
      while (next < items.size() && items[next].line == number) ++next;
    }
    if (!replaced) out.push_back((hidden ? std::string(kHidden) : std::string()) + std::string(line));
    if (StartsWith(line, "*|]")) hidden = false;
  }
  return out;
}

WriteDeckResult WriteDeckFile(const WriteDeckRequest& request, const LineCodec& codec) {
  WriteDeckResult result;
  const bool encodeTarget = ExtensionOf(request.target) == ".PNX";
  std::error_code ec;
  const bool ontoItself = fs::exists(request.target, ec) && fs::exists(request.deckFile, ec) &&
                          fs::equivalent(request.target, request.deckFile, ec);
  const FileRead read = ReadFileChecked(request.deckFile);
  if (!read) {
    result.notice = read.notice;
    return result;
  }
  const std::string* bytes = &*read.bytes;
  if (ontoItself) {
    if (auto refused = WriteRefusal(request.target)) {
      result.notice = Error(*refused);
      return result;
    }
    // The backup is written as every file is, through a temporary file: a
    // failure (a full disk) leaves the previous backup as it was.
    const std::string backup = BackupName(request.deckFile);
    if (auto error = SaveFileAtomically(backup, *bytes)) {
      result.notice = Error("Unable to rename " + request.deckFile + " to " + backup + ". " + *error);
      return result;
    }
    result.backup = backup;
  }

  std::vector<std::string> lines = SplitLines(*bytes);
  if (request.deckEncoded)
    for (std::string& line : lines) line = codec.decode(line);
  lines = WrittenDeckLines(lines, request.items);

  std::string out;
  out.reserve(bytes->size() + bytes->size() / 8);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!encodeTarget) {
      out += lines[i];
    } else {
      const int number = static_cast<int>(i) + 1;
      auto encoded = codec.encode(lines[i], number);
      if (!encoded) {
        result.notice = codec.refusal(number);
        return result;
      }
      out += *encoded;
    }
    out += "\r\n";
  }

  if (auto error = SaveFileAtomically(request.target, out)) {
    result.notice = Error(*error);
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace velmoran
