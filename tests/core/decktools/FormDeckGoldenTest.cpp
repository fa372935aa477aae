// Each folder under fixtures/decktools is one case: DECK.DCK with its INFO
// folder (and Header.txt), select.txt naming the options and the chosen
// items, and what must come out: expected.PNR byte for byte, lists.txt (the
// unit and item lists the dialog shows) and notices.txt (none when absent).
// "$CASE" and "$ENGINE" in the expected files stand for the case folder and
// the engine folder. VELMORAN_UPDATE_GOLDEN=1 rewrites the expected files.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/common/Files.h"
#include "core/decktools/FormDeckGenerator.h"
#include "core/decktools/MakeDeck.h"
#include "core/decktools/TypeInfo.h"
#include "core/formdeck/DeckParser.h"

namespace velmoran::decktools {
namespace {

namespace fs = std::filesystem;

// Every subfolder here is one case; CaseFolders takes the directories and passes over plain files.
const fs::path kCases = fs::path(VELMORAN_FIXTURES) / "decktools";
// weakly_canonical folds the two ".." steps, so this text matches the engine path written into the
// form deck, which Replace then turns into "$ENGINE".
const std::string kEngine =
    fs::weakly_canonical(fs::path(VELMORAN_FIXTURES) / ".." / ".." / "resources" / "program").string();

// Replaces every occurrence; the next search starts after the inserted text, so a replacement that
// itself contains from is not rewritten again.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// A failed read gives the fallback, so a missing expected file shows up as a readable mismatch
// rather than an error.
std::string ReadOr(const fs::path& path, std::string fallback) {
  auto bytes = ReadFileBytes(path.string());
  return bytes ? *bytes : fallback;
}

// Splits "1,3" into {1, 3}; atoi turns a word that is no number into 0, and an empty list gives no
// positions.
std::vector<int> Positions(const std::string& list) {
  std::vector<int> out;
  std::stringstream in(list);
  std::string item;
  while (std::getline(in, item, ',')) out.push_back(std::atoi(item.c_str()));
  return out;
}

struct Case {
  std::string lists;
  std::string notices;
  std::string formDeck;
  std::vector<std::string> formLines;
};

// Makes the deck, applies select.txt and lists the units. It then writes the form deck to a
// temporary file and collects the outputs, with folder paths turned into placeholders.
Case RunCase(const fs::path& folder) {
  Case out;
  MakeDeckResult deck = MakeDeck((folder / "DECK.DCK").string(), (folder / "INFO").string());
  // EXPECT rather than ASSERT lets the case go on, so the comparisons below still show what came
  // out.
  EXPECT_TRUE(deck.opened);
  GenerateOptions options;
  options.headerFile = (folder / "Header.txt").string();
  options.engineDir = kEngine;

  std::stringstream lists;
  std::ifstream select(folder / "select.txt");
  std::string line;
  // Lines "header" and "card" only set options. A line such as "unit 3 parameters 1,2 inputs 4"
  // selects positions in that unit, one list per word and positions pair.
  while (std::getline(select, line)) {
    const std::vector<std::string> words = Words(line);
    if (words.empty()) continue;
    if (words[0] == "header") options.header = true;
    if (words[0] == "card") options.simulationCard = true;
    if (words[0] != "unit" || words.size() < 2) continue;
    const int number = std::atoi(words[1].c_str());
    for (UnitRecord& unit : deck.model.units) {
      if (unit.unitNumber != number) continue;
      // Any word but "inputs" selects from the other list. An odd last word without positions is
      // skipped by the i + 1 bound, and every unit with that number gets the selection.
      for (std::size_t i = 2; i + 1 < words.size(); i += 2) {
        // Positions that SelectItems refuses are written into the lists text, so lists.txt checks
        // refusals as well.
        for (int refused : SelectItems(unit, words[i] == "inputs", Positions(words[i + 1])))
          lists << "refused unit " << number << ' ' << words[i] << ' ' << refused << '\n';
      }
    }
  }
  for (const UnitRecord& unit : deck.model.units) {
    lists << unit.description << (unit.keptAsText ? "   [kept as text]" : "") << '\n';
    for (const std::string& item : ItemLines(unit, false)) lists << "  P" << item << '\n';
    for (const std::string& item : ItemLines(unit, true)) lists << "  I" << item << '\n';
  }

  const fs::path target = fs::path(::testing::TempDir()) / ("decktools_" + folder.filename().string() + ".PNR");
  std::vector<Notice> notices = deck.notices;
  const WriteResult written = WriteFormDeck(deck.model, options, target.string());
  EXPECT_TRUE(written.written);
  for (const Notice& notice : written.notices) notices.push_back(notice);
  std::stringstream noticeText;
  for (const Notice& notice : notices) noticeText << notice.kind << ": " << notice.text << '\n';

  out.lists = lists.str();
  // The case folder becomes "$CASE" so the expected notices do not depend on where the fixtures
  // lie.
  out.notices = Replace(noticeText.str(), folder.string(), "$CASE");
  out.formDeck = Replace(ReadOr(target, ""), kEngine, "$ENGINE");
  out.formLines = ReadTextLines(target.string()).value_or(std::vector<std::string>{});
  fs::remove(target);
  return out;
}

// Sorted because directory_iterator gives no fixed order; cases then run and report in name order.
std::vector<fs::path> CaseFolders() {
  std::vector<fs::path> folders;
  for (const auto& entry : fs::directory_iterator(kCases)) {
    if (entry.is_directory()) folders.push_back(entry.path());
  }
  std::sort(folders.begin(), folders.end());
  return folders;
}

TEST(FormDeckGolden, EveryCaseGivesItsExpectedFormDeck) {
  // Any value, even empty or "0", switches on update mode; only an unset variable leads to
  // comparing.
  const bool update = std::getenv("VELMORAN_UPDATE_GOLDEN") != nullptr;
  const std::vector<fs::path> folders = CaseFolders();
  ASSERT_GE(folders.size(), 3u);
  for (const fs::path& folder : folders) {
    SCOPED_TRACE(folder.filename().string());
    const Case result = RunCase(folder);
    if (update) {
      // Binary streams keep the bytes as produced, since expected.PNR is compared byte for byte.
      std::ofstream(folder / "expected.PNR", std::ios::binary) << result.formDeck;
      std::ofstream(folder / "lists.txt", std::ios::binary) << result.lists;
      // Empty notices write nothing, leaving any existing notices.txt as it is; update mode then
      // skips every check for the case.
      if (!result.notices.empty()) std::ofstream(folder / "notices.txt", std::ios::binary) << result.notices;
      continue;
    }
    EXPECT_EQ(result.formDeck, ReadOr(folder / "expected.PNR", "(missing expected.PNR)"));
    EXPECT_EQ(result.lists, ReadOr(folder / "lists.txt", "(missing lists.txt)"));
    EXPECT_EQ(result.notices, ReadOr(folder / "notices.txt", ""));

    // What the maker writes is a form deck the form reads without a complaint.
    const FormDeck form = ParseFormDeck(result.formLines, DiskFileAccess(folder.string()));
    // Files the deck names are looked up in the case folder, and each form notice is reported as
    // its own failure.
    EXPECT_EQ(form.errorCode, 0);
    for (const Notice& notice : form.notices) ADD_FAILURE() << "form notice: " << notice.text;
  }
}

}  // namespace
}  // namespace velmoran::decktools
