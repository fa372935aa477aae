#pragma once

// Engines run in process groups of their own, so an interrupt or terminate
// signal sent to this program does not reach them: while a watch lives, such
// a signal is only noted, and the caller stops its runs itself.

#include <csignal>

namespace velmoran::cli {

class InterruptWatch {
 public:
  InterruptWatch();
  ~InterruptWatch();
  InterruptWatch(const InterruptWatch&) = delete;
  InterruptWatch& operator=(const InterruptWatch&) = delete;

  // True once SIGINT or SIGTERM arrived while the watch lived.
  bool Interrupted() const;

 private:
  void (*oldInt_)(int);
  void (*oldTerm_)(int);
};

}  // namespace velmoran::cli
