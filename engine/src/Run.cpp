/*
 * Runs one deck from start to end. RunDeck reads the deck, builds the Model and returns early once
 * any error is recorded, then checks and opens the table files. Simulate writes the header and one
 * row per time step until the range ends or a value is not finite. RunResult collects the deck
 * lines, constants, row count and whole files for the listing, whatever point the run stopped at.
 */
#include "Run.h"

#include <filesystem>
#include <fstream>

#include "Deck.h"
#include "Paths.h"
#include "Table.h"

namespace velmoran::engine {
namespace {

// Two units writing one file would interleave two tables, and no output may
// replace the deck it came from.
bool CheckTableFiles(const std::vector<std::string>& files, const std::string& deckPath, Messages& messages) {
  bool good = true;
  for (std::size_t i = 0; i < files.size(); ++i) {
    // Every file is compared with the deck, so a deck named case.OUT clashes with the base.OUT it
    // would get.
    if (SameFile(files[i], deckPath)) {
      messages.Error(0, "output file " + files[i] + " is the deck itself");
      good = false;
    }
    // Each file is compared only with earlier ones, so a duplicate is reported once, at its second
    // name: a.O01 then ./a.O01 reports ./a.O01.
    for (std::size_t j = 0; j < i; ++j) {
      if (SameFile(files[i], files[j])) {
        messages.Error(0, "output file " + files[i] + " is written twice");
        good = false;
        break;
      }
    }
  }
  return good;
}

void Simulate(Model& model, TableWriter& writer, RunResult& result, Messages& messages) {
  const TimeRange& range = *model.Range();
  writer.Header(model.EquationNames());
  for (long i = 0; i < range.rows; ++i) {
    // From start each time rather than by adding steps, so no drift builds up.
    const double time = range.start + static_cast<double>(i) * range.step;
    const int bad = model.Step(time);
    // The row holding the bad value is not written, so the table keeps only the good rows before
    // it and result.rows counts just those.
    if (bad >= 0) {
      messages.Error(model.EquationLine(bad), "equation " + model.EquationNames()[static_cast<std::size_t>(bad)] +
                                                  " is not a finite number at TIME = " + FormatNumber(time) +
                                                  " (a division by zero or a function outside its range?)");
      return;
    }
    writer.Row(time, model.Values());
    ++result.rows;
  }
}

}  // namespace

RunResult RunDeck(const std::string& deckPath, Messages& messages) {
  RunResult result;
  std::error_code error;
  std::ifstream in;
  // A folder is never opened, so it fails below as an unreadable deck.
  if (!std::filesystem::is_directory(deckPath, error)) in.open(deckPath, std::ios::binary);
  if (!in.is_open()) {
    messages.Error(0, "cannot read deck file " + deckPath);
    return result;
  }
  const Deck deck = ReadDeck(in, messages);
  if (in.bad()) messages.Error(0, "reading deck file " + deckPath + " failed");
  result.lines = deck.lines;

  Model model(deck, messages);
  // Constants are stored before the error check, so the listing shows them even when the model has
  // faults.
  result.constants = model.Constants();
  if (messages.ErrorCount() > 0) return result;

  const std::vector<std::string> files = TableFiles(DeckBase(deckPath), deck.assignments);
  if (!CheckTableFiles(files, deckPath, messages)) return result;
  TableWriter writer;
  if (!writer.Open(files, messages)) {
    // Files opened before the failing one are still closed. The count is dropped, so result.files
    // stays 0.
    writer.Close(messages);
    return result;
  }
  Simulate(model, writer, result, messages);
  result.files = writer.Close(messages);
  return result;
}

}  // namespace velmoran::engine
