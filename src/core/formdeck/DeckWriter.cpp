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

  std::string out;
  out.reserve(bytes->size() + bytes->size() / 8);
  bool hidden = false;
  std::size_t next = 0;
  // The walk goes down the lines; items are taken in line order (an input's
  // bound line may lie above an item that comes before it in the form). The
  // form's order is nearly always line order already.
  const std::vector<WriteItem>* items = &request.items;
  std::vector<WriteItem> sorted;
  const auto byLine = [](const WriteItem& a, const WriteItem& b) { return a.line < b.line; };
  if (!std::is_sorted(items->begin(), items->end(), byLine)) {
    sorted = request.items;
    std::stable_sort(sorted.begin(), sorted.end(), byLine);
    items = &sorted;
  }
  auto emit = [&](std::string_view prefix, std::string_view line, int number) -> bool {
    if (!encodeTarget) {
      out += prefix;
      out += line;
      out += "\r\n";
      return true;
    }
    auto encoded = codec.encode(std::string(prefix) + std::string(line), number);
    if (!encoded) {
      result.notice = codec.refusal(number);
      return false;
    }
    out += *encoded;
    out += "\r\n";
    return true;
  };

  const std::string_view text = *bytes;
  std::string decoded;
  int number = 0;
  for (std::size_t start = 0; start < text.size();) {
    // Lines end with CR LF or LF, as SplitLines reads them.
    std::size_t end = text.find('\n', start);
    const std::size_t after = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    if (end > start && text[end - 1] == '\r' && end < text.size()) --end;
    std::string_view line = text.substr(start, end - start);
    start = after;
    ++number;
    if (request.deckEncoded) {
      decoded = codec.decode(line);
      line = decoded;
    }
    if (StartsWith(line, kHidden)) line.remove_prefix(kHidden.size());

    bool replaced = false;
    // Items of earlier lines were passed; several items of one line apply
    // only the first, and the walk goes on with the items after them.
    while (next < items->size() && (*items)[next].line < number) ++next;
    if (next < items->size() && (*items)[next].line == number) {
      const WriteItem& item = (*items)[next];
      if (item.kind == WriteItem::Kind::Section) hidden = !item.visible;
      if (item.kind == WriteItem::Kind::Replace && !item.keepLine) {
        if (!emit(item.insideSection && hidden ? kHidden : std::string_view(), item.text, number)) return result;
        replaced = true;
      }
      ++next;
      while (next < items->size() && (*items)[next].line == number) ++next;
    }
    if (!replaced && !emit(hidden ? kHidden : std::string_view(), line, number)) return result;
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
