// The engine of the table benchmarks: it writes a one-line listing beside its
// deck, as every engine run does, and ends; when the deck holds a line
// "SPIN=ms", it first keeps one core busy for that long.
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
  const std::string name = argv[1];
  std::ofstream(name.substr(0, name.find_last_of('.')) + ".LST") << "no errors\n";
  return 0;
}
