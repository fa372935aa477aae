#include "ui/shell/Startup.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>

#include "core/common/Files.h"
#include "core/common/Messages.h"
#include "core/shell/AppState.h"
#include "core/shell/Startup.h"
#include "platform/QtText.h"
#include "ui/shell/AboutBox.h"
#include "ui/shell/FileCommands.h"
#include "ui/shell/HelpCommands.h"
#include "ui/shell/Services.h"
#include "ui/shell/VelmoranForm.h"
#include "ui/shell/WaitCursor.h"

namespace velmoran {

StartupOptions ParseCommandLine(const QStringList& arguments, const QString& programDir) {
  StartupOptions options;
  options.programDir = programDir;
  if (!arguments.isEmpty()) options.invokedPath = arguments.front();
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& arg = arguments[i];
    if (arg.startsWith(QStringLiteral("--")) && i + 1 < arguments.size()) {
      const QString value = arguments[++i];
      bool ok = false;
      const int number = value.toInt(&ok);
      if (arg == QStringLiteral("--key") && ok) options.key = number;
      continue;
    }
    // Names on the command line are relative to where the program was
    // started; start-up moves the working directory to the program folder.
    options.files << ToQ(AbsolutePath(FromQ(arg)));
  }
  return options;
}

std::unique_ptr<TVELMORANFORM> StartVelmoran(AppState& state, UiServices& services, const StartupOptions& options) {
  if (options.key) state.KeyNumber = *options.key;
  state.ExecutablePath = FromQ(options.invokedPath);
  state.FormDeckOnly = IsFormDeckOnlyName(state.ExecutablePath);
  std::string dir = FromQ(options.programDir);
  while (dir.size() > 1 && IsSeparator(dir.back())) dir.pop_back();
  state.ProgramDir = dir;

  QApplication::setApplicationName(state.FormDeckOnly ? QStringLiteral("PANORA") : QStringLiteral("VELMORAN"));
  std::unique_ptr<TVELMORANFORM> main;
  {
    WaitCursor wait;
    main = std::make_unique<TVELMORANFORM>(state, services);
  }
  if (!main->IsReady()) return nullptr;

  services.RunModal(main->Find<HelpCommands>()->AboutBox());
  // Without a window manager "maximised" is only a state; a size near the
  // screen's makes the window useful there too.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    main->setGeometry(area.adjusted(0, 0, -area.width() / 20, -area.height() / 10));
  }
  main->showMaximized();
  state.ShowIndexFirst = true;

  FileCommands& files = *main->Find<FileCommands>();
  if (!options.files.isEmpty()) {
    const QString& first = options.files.front();
    if (FileFound(FromQ(first))) {
      // An index file opens its dialog, as the Open command opens it.
      if (ExtensionOf(FromQ(first)) == ".IDX") {
        main->Find<HelpCommands>()->ShowIndexDialog(first);
      } else {
        files.ReadaFile(first, false);
      }
    } else {
      // A mistyped name is said, not passed over in silence.
      ShowNotice(services, CannotOpenFileNotice(FromQ(first)));
      if (state.FormDeckOnly) files.Open1Click();
    }
  } else if (state.FormDeckOnly) {
    files.Open1Click();
  }
  return main;
}

}  // namespace velmoran
