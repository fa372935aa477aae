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

  std::string out;
  out.reserve(bytes->size() + bytes->size() / 8);
  bool hidden = false;
  std::size_t next = 0;
  // The walk goes down the lines; items are taken in line order (an input's
  // bound line may lie above an item that comes before it in the form).
  std::vector<WriteItem> items = request.items;
  std::stable_sort(items.begin(), items.end(), [](const WriteItem& a, const WriteItem& b) { return a.line < b.line; });
  auto emit = [&](const std::string& line, int number) -> bool {
    if (!encodeTarget) {
      out += line;
      out += "\r\n";
      return true;
    }
    auto encoded = codec.encode(line, number);
    if (!encoded) {
      result.notice = codec.refusal(number);
      return false;
    }
    out += *encoded;
    out += "\r\n";
    return true;
  };

  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    std::string line = request.deckEncoded ? codec.decode(lines[i]) : lines[i];
    if (StartsWith(line, kHidden)) line.erase(0, kHidden.size());

    bool replaced = false;
    // Items of earlier lines were passed; several items of one line apply
    // only the first, and the walk goes on with the items after them.
    while (next < items.size() && items[next].line < number) ++next;
    if (next < items.size() && items[next].line == number) {
      const WriteItem& item = items[next];
      if (item.kind == WriteItem::Kind::Section) hidden = !item.visible;
      if (item.kind == WriteItem::Kind::Replace && !item.keepLine) {
        const std::string prefix = item.insideSection && hidden ? std::string(kHidden) : std::string();
        if (!emit(prefix + item.text, number)) return result;
        replaced = true;
      }
      ++next;
      while (next < items.size() && items[next].line == number) ++next;
    }
    if (!replaced && !emit((hidden ? std::string(kHidden) : std::string()) + line, number)) return result;
    if (StartsWith(line, "*|]")) hidden = false;
  }

  if (auto error = SaveFileAtomically(request.target, out)) {
    result.notice = Error(*error);
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace velmoran
