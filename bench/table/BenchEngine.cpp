// The engine of the table benchmarks: it ends at once, or, when its run deck
// holds a line "SPIN=ms", first keeps one core busy for that long.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::ifstream deck(argv[1]);
  if (!deck) return 1;
  std::string line;
  double spinMs = 0;
  while (std::getline(deck, line))
    if (line.rfind("SPIN=", 0) == 0) spinMs = std::atof(line.c_str() + 5);
  const auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(static_cast<long>(spinMs * 1000));
  volatile unsigned long work = 0;
  while (std::chrono::steady_clock::now() < end)
    for (int i = 0; i < 10000; ++i) work = work + static_cast<unsigned long>(i);
  return 0;
}
