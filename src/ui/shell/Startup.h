#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace velmoran {

struct AppState;
class TVELMORANFORM;
class UiServices;

// How the program was started.
struct StartupOptions {
  StartupOptions() = default;
  StartupOptions(QString invoked, QString folder, QStringList names = {})
      : invokedPath(std::move(invoked)), programDir(std::move(folder)), files(std::move(names)) {}

  QString invokedPath;     // the program's own name as invoked (decides the face)
  QString programDir;      // the folder of the executable
  QStringList files;       // the command-line arguments that name files
  std::optional<int> key;  // --key N: the key number of encoded form decks
};

// Reads the command line of the program body: options ("--key N") and the
// names of files. Unknown options with a value are passed over.
StartupOptions ParseCommandLine(const QStringList& arguments, const QString& programDir);

// Runs the start-up sequence: the face, the program folder, the main window
// (which reads the settings), the About box, the file named on the command
// line. Returns nothing when the program must stop.
std::unique_ptr<TVELMORANFORM> StartVelmoran(AppState& state, UiServices& services, const StartupOptions& options);

}  // namespace velmoran
