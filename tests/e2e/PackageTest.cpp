// A package made from the demo form deck works where the program folder it
// came from is gone: the program starts from it with the package's own
// toolkit libraries and plugins, shows the form, runs the package's engine and
// finds the listing and the output to plot.
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>

#include "core/shell/AppState.h"
#include "core/shell/WindowKind.h"
#include "ui/formdeck/PANORAForm.h"
#include "ui/shell/FileCommands.h"
#include "ui/shell/RunCommands.h"
#include "ui/shell/ScriptedServices.h"
#include "ui/shell/Startup.h"
#include "ui/shell/VelmoranForm.h"
#include "ui/shell/WindowRegistry.h"

using namespace velmoran;

class PackageTest : public QObject {
  Q_OBJECT

  QTemporaryDir work_;
  QString package_;

  // Runs a program to its end; its standard output.
  static QString Output(const QString& program, const QStringList& arguments, int* exitCode = nullptr) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000)) return {};
    if (exitCode) *exitCode = process.exitCode();
    return QString::fromLocal8Bit(process.readAll());
  }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(work_.isValid());
    // The package is made by a copy of the program folder, which then moves
    // away: nothing in the package may lead back to it.
    const QString program = work_.filePath("program");
    std::filesystem::copy(VELMORAN_PROGRAM_DIR, program.toStdString(), std::filesystem::copy_options::recursive);
    package_ = work_.filePath("package");
    int exitCode = -1;
    const QString made = Output(program + "/velmoran-cli",
                                {"distrib", "make", "--title", "Demo house", "--author", "Tester", "--dir", package_,
                                 program + "/demo/HOUSE.PNR"},
                                &exitCode);
    QVERIFY2(exitCode == 0, qPrintable(made));
    QVERIFY(QDir().rename(program, work_.filePath("moved away")));
  }

  void everyToolkitLibraryResolvesInsideThePackage() {
    int exitCode = -1;
    const QString ldd = Output("ldd", {package_ + "/PANORA"}, &exitCode);
    QCOMPARE(exitCode, 0);
    QVERIFY2(!ldd.contains("not found"), qPrintable(ldd));
    int qtLibraries = 0;
    for (const QString& line : ldd.split('\n')) {
      if (!line.contains("libQt6")) continue;
      ++qtLibraries;
      QVERIFY2(line.contains("=> " + package_ + "/lib/"), qPrintable(line));
    }
    QVERIFY(qtLibraries >= 3);  // Core, Gui, Widgets at least
  }

  void panoraStartsFromThePackageWithItsOwnLibraries() {
#ifndef __linux__
    QSKIP("reads the process's memory map");
#endif
    QProcess panora;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("LD_LIBRARY_PATH");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    panora.setProcessEnvironment(environment);
    panora.setWorkingDirectory(package_);
    panora.start(package_ + "/PANORA", {package_ + "/HOUSE.PNR"});
    QVERIFY(panora.waitForStarted());
    // Started, the platform plugin loaded, the window up: it keeps running.
    QStringList mapped;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          QFile maps(QStringLiteral("/proc/%1/maps").arg(panora.processId()));
          if (!maps.open(QIODevice::ReadOnly)) return false;
          mapped.clear();
          for (const QByteArray& line : maps.readAll().split('\n')) {
            const int slash = line.indexOf('/');
            if (slash >= 0) mapped << QString::fromLocal8Bit(line.mid(slash));
          }
          return mapped.join('\n').contains("platforms/libqoffscreen.so");
        }(),
        20000);
    QCOMPARE(panora.state(), QProcess::Running);
    mapped.removeDuplicates();
    for (const QString& file : mapped)
      if (file.contains("libQt6") || file.contains("/plugins/")) QVERIFY2(file.startsWith(package_), qPrintable(file));
    panora.kill();
    panora.waitForFinished();
  }

  void theFormRunsOnThePackagesEngine() {
    AppState state;
    ScriptedServices services;
    auto main = StartVelmoran(state, services, {QStringLiteral("PANORA"), package_, {}});
    QVERIFY(main);
    QVERIFY(state.FormDeckOnly);
    QVERIFY2(services.notices.empty(), qPrintable(services.LastNoticeText()));
    services.Clear();
    main->Find<FileCommands>()->ReadaFile(package_ + "/HOUSE.PNR", false);
    auto* form = qobject_cast<TPANORAForm*>(main->Windows().Active());
    QVERIFY(form);
    QVERIFY2(services.notices.empty(), qPrintable(services.LastNoticeText()));
    // The picture was found beside the deck: the form holds it.
    QVERIFY(QFile::exists(package_ + "/HOUSEPIC.BMP"));

    services.noticeAnswers = {kButtonYes};
    main->Action(QStringLiteral("Calculate1"))->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!main->Find<RunCommands>()->IsRunning(), 60000);  // the run goes on without waiting
    const QByteArray listing = [&] {
      QFile file(package_ + "/HOUSE.LST");
      return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QVERIFY2(listing.contains("TSET"), listing.constData());
    QVERIFY(!listing.contains("*** ERROR"));
    QVERIFY(main->Action(QStringLiteral("Listing1"))->isEnabled());
    // The run's output can be plotted.
    main->Action(QStringLiteral("Plot1"))->menu()->aboutToShow();
    QVERIFY(main->Action(QStringLiteral("NewPlot1"))->isEnabled());
    for (const Notice& notice : services.notices) QVERIFY2(!IsErrorKind(notice.kind), notice.text.c_str());
  }
};

QTEST_MAIN(PackageTest)
#include "PackageTest.moc"
