// The program body of VELMORAN; started as PANORA it is the form-only face.
#include <QApplication>
#include <QIcon>

#include "core/shell/AppState.h"
#include "ui/shell/DesktopServices.h"
#include "ui/shell/Startup.h"
#include "ui/shell/VelmoranForm.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  Q_INIT_RESOURCE(resources);  // the ui library is static: its resources are registered here
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/velmoran/velmoran.svg")));
  velmoran::AppState state;
  velmoran::DesktopServices services;
  // argv[0] is the name the program was invoked under; the folder comes from
  // the executable itself, with links resolved.
  QStringList arguments = QApplication::arguments();
  if (argc > 0) arguments[0] = QString::fromLocal8Bit(argv[0]);
  const auto options = velmoran::ParseCommandLine(arguments, QApplication::applicationDirPath());
  auto main = velmoran::StartVelmoran(state, services, options);
  if (!main) return 1;
  services.SetOwner(main.get());
  return QApplication::exec();
}
