// Runs the window benchmarks offscreen (unless a platform is named) and
// prints their times against their goals.
#include <QApplication>

#include "RatioReporter.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return velmoran::bench::RunBenchmarks(argc, argv);
}
