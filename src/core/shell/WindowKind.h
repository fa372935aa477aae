#pragma once

namespace velmoran {

// The kind code every child window carries.
enum WindowKind : int {
  kNoWindow = 0,
  kDeckWindow = 1000,        // engine input deck in the text editor
  kFormWindow = 2000,        // form deck shown as a form
  kFormSourceWindow = 2100,  // form deck shown as its source
  kListingWindow = 3000,     // listing or text viewer
  kPlotWindow = 4000,
  kTableWindow = 5000,
  kOutputWindow = 6000,  // engine output file viewer
  kTextWindow = 7000,    // any other text file in the text editor
  kDiagramWindow = 8000,
  kResultsWindow = 9000,  // statistics collected across a table's runs
};

}  // namespace velmoran
