/*
 * Swaps in a handler for SIGINT and SIGTERM that only sets a flag, restores the earlier handlers
 * on destruction, and lets callers poll that flag.
 */
#include "cli/Interrupt.h"

namespace velmoran::cli {
namespace {

volatile std::sig_atomic_t gInterrupted = 0;

void NoteInterrupt(int) { gInterrupted = 1; }

}  // namespace

InterruptWatch::InterruptWatch() {
  gInterrupted = 0;
  oldInt_ = std::signal(SIGINT, NoteInterrupt);
  oldTerm_ = std::signal(SIGTERM, NoteInterrupt);
}

InterruptWatch::~InterruptWatch() {
  std::signal(SIGINT, oldInt_);
  std::signal(SIGTERM, oldTerm_);
}

bool InterruptWatch::Interrupted() const { return gInterrupted != 0; }

}  // namespace velmoran::cli
