// Runs the core benchmarks and prints their ratios to the floors.
#include "RatioReporter.h"

int main(int argc, char** argv) { return velmoran::bench::RunBenchmarks(argc, argv); }
