#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace velmoran {

struct AppState;
class TVELMORANFORM;
class UiServices;

// How the program was started.
struct StartupOptions {
  QString invokedPath;  // the program's own name as invoked (decides the face)
  QString programDir;   // the folder of the executable
  QStringList files;    // the command-line arguments that name files
};

// Reads the command line of the program body: options, then file names.
// Options take the form "--name value".
StartupOptions ParseCommandLine(const QStringList& arguments, const QString& programDir);

// Runs the start-up sequence: the face, the program folder, the main window
// (which reads the settings), the About box, the file named on the command
// line. Returns nothing when the program must stop.
std::unique_ptr<TVELMORANFORM> StartVelmoran(AppState& state, UiServices& services, const StartupOptions& options);

}  // namespace velmoran
