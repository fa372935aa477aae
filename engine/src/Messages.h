#pragma once

#include <string>
#include <vector>

namespace velmoran::engine {

// One line for the listing: an error (which fails the run) or a plain note.
struct Message {
  int line = 0;  // deck line number, 0 when no single line is to blame
  std::string text;
  bool error = true;
};

class Messages {
 public:
  void Error(int line, std::string text) { items_.push_back({line, std::move(text), true}); }
  void Note(int line, std::string text) { items_.push_back({line, std::move(text), false}); }

  int ErrorCount() const {
    int count = 0;
    for (const Message& m : items_) count += m.error ? 1 : 0;
    return count;
  }
  const std::vector<Message>& All() const { return items_; }

 private:
  std::vector<Message> items_;
};

}  // namespace velmoran::engine
