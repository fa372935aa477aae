// Runs the engine through the real windows: the stand-in engine of the
// program folder, and small scripts that take the engine's place.
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include "ShellFixture.h"
#include "core/shell/WindowKind.h"
#include "ui/shell/Compiling.h"
#include "ui/shell/EditForm.h"
#include "ui/shell/ViewForm.h"

using namespace velmoran;
using velmoran::testing::Shell;

namespace {

// Writes an executable script.
void WriteScript(const QString& path, const QByteArray& body) {
  // Prepends the sh interpreter line and adds execute permission for the owner, so the run can
  // start the file as a program; a QVERIFY failure returns from this helper only.
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write("#!/bin/sh\n" + body);
  f.close();
  f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

QString ReadText(const QString& path) {
  QFile f(path);
  // The open result is not checked: a missing or unreadable file reads as an empty string, which
  // EnginePids and the stop poll take to mean the engine has not written yet.
  f.open(QIODevice::ReadOnly);
  return QString::fromUtf8(f.readAll());
}

// True while a process of that id exists (a zombie counts as gone).
bool ProcessAlive(const QString& pid) {
  if (pid.isEmpty()) return false;
  // Reads the Linux process status file; when it cannot be opened, the process is taken as gone.
  QFile status("/proc/" + pid + "/status");
  if (!status.open(QIODevice::ReadOnly)) return false;
  return !status.readAll().contains("State:\tZ");
}

// An engine that records its own process id and its child's, and runs until
// it is ended; with ignoreTerminate it and its child ignore the terminate signal.
void WriteLongEngine(const QString& folder, bool ignoreTerminate) {
  // trap '' TERM makes the shell ignore the terminate signal. The background sleep started after
  // it inherits that setting, so both outlive a plain terminate.
  QByteArray body = ignoreTerminate ? "trap '' TERM\n" : "";
  body += "echo $$ > '" + folder.toUtf8() + "/engine.pid'\n";
  // $! is the background sleep's id; wait then keeps the engine running until the child ends,
  // about 120 seconds later.
  body += "sleep 120 &\necho $! > '" + folder.toUtf8() + "/child.pid'\n";
  body += "wait\n";
  WriteScript(folder + "/SOLVIK.exe", body);
}

// Points the shell at an engine folder, and writes and opens a deck.
void OpenDeckWithEngine(Shell& shell, const QTemporaryDir& engine, const QString& deck, const QByteArray& text) {
  // The engine is looked for in EngineDir; the deck opens in a window, which the later commands
  // act on.
  shell.state.settings.Paths.EngineDir = FromQ(engine.path());
  shell.folder.WriteBytes(deck, text);
  shell.main->Find<FileCommands>()->ReadaFile(shell.folder.File(deck), false);
}

// Waits until the long engine has written both process ids and returns them.
QStringList EnginePids(const QString& folder) {
  QStringList pids;
  // Polls every 20 ms for up to 10 seconds. On timeout the ids may be empty, and ProcessAlive of
  // an empty id is false, so the caller's check fails.
  QDeadlineTimer deadline(10000);
  while (!deadline.hasExpired()) {
    pids = {ReadText(folder + "/engine.pid").trimmed(), ReadText(folder + "/child.pid").trimmed()};
    if (!pids[0].isEmpty() && !pids[1].isEmpty()) break;
    QTest::qWait(20);
  }
  return pids;
}

// Counts the paint events of a widget.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    // Returning false lets the paint go on to the widget.
    return false;
  }
};

}  // namespace

class CalculateTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void theDemoDeckRunsWithTheEngine() {
    Shell shell;
    // The program folder holds an engine that the demo deck runs with.
    shell.state.settings.Paths.EngineDir = VELMORAN_PROGRAM_DIR;
    QFile::copy(QStringLiteral(VELMORAN_PROGRAM_DIR "/demo/ROOM.DCK"), shell.folder.File("ROOM.DCK"));
    shell.main->Find<FileCommands>()->ReadaFile(shell.folder.File("ROOM.DCK"), false);
    // Listing stays off until a run has made a listing.
    QVERIFY(!shell.main->Action("Listing1")->isEnabled());
    QVERIFY(shell.CommandAndWait("Calculate1"));
    QVERIFY2(shell.services.notices.empty(), qPrintable(shell.services.LastNoticeText()));
    // After the run, the Listing item names the deck's .LST file, and the plot data file is the
    // deck's .PLT.
    QCOMPARE(shell.main->Action("Listing1")->text(), "Listing " + shell.folder.File("ROOM.LST"));
    QVERIFY(shell.main->Action("Listing1")->isEnabled());
    QVERIFY(shell.main->Action("Output1")->isEnabled());
    QCOMPARE(ToQ(shell.main->Workspace().PlotDataFile()), shell.folder.File("ROOM.PLT"));

    shell.Command("Listing1");
    auto* listing = qobject_cast<TViewForm*>(shell.Active());
    QVERIFY(listing);
    QVERIFY(listing->Viewer->toPlainText().contains("TSET"));
    // The Output submenu's first item names the run's output file.
    QAction* out = shell.main->Menu("Output1")->actions().value(0);
    QVERIFY(out);
    QCOMPARE(out->text(), QStringLiteral("ROOM.OUT"));
    out->trigger();
    auto* output = qobject_cast<TViewForm*>(shell.Active());
    QVERIFY(output);
    QVERIFY(output->Viewer->toPlainText().startsWith("TIME"));
    const QString before = output->Viewer->toPlainText();

    // A changed deck runs again; the open output viewer comes back with the new contents.
    TEditForm* deck = nullptr;
    // Keeps the last deck window found; there is only one here.
    for (TChildForm* child : shell.main->Windows().OfKind(kDeckWindow)) deck = qobject_cast<TEditForm*>(child);
    QVERIFY(deck);
    QVERIFY(deck->Editor->find("TSET = 20"));
    // find selected TSET = 20, so the inserted text replaces it as if it had been typed.
    deck->Editor->textCursor().insertText("TSET = 24");  // typed: the deck is modified
    shell.main->MdiArea()->setActiveSubWindow(deck);
    // Answers Yes to the save question asked before the run.
    shell.services.noticeAnswers = {kButtonYes};
    QVERIFY(shell.CommandAndWait("Calculate1"));
    QVERIFY(!shell.services.notices.empty());
    QCOMPARE(shell.services.notices.back().text,
             "Do you wish to save file " + FromQ(shell.folder.File("ROOM.DCK")) + " before calling SOLVIK?");
    // Lets the events queued by the finished run complete.
    Shell::Settle();
    const QList<TChildForm*> outputs = shell.main->Windows().OfKind(kOutputWindow);
    // Still one output window: the open viewer was reused rather than duplicated, and its text
    // changed.
    QCOMPARE(outputs.size(), 1);
    const QString after = qobject_cast<TViewForm*>(outputs.front())->Viewer->toPlainText();
    QVERIFY(after.startsWith("TIME"));
    QVERIFY(after != before);
    QVERIFY(shell.main->Windows().OfKind(kListingWindow).isEmpty());  // listings close; the menu item stays
    QVERIFY(shell.main->Action("Listing1")->isEnabled());
  }

  void windowsStayLiveWhileASlowEngineRuns() {
    Shell shell;
    QTemporaryDir engine;
    // ${1%%.*} cuts the deck argument from its first dot on: /f/slow.dck gives /f/slow, so the
    // listing is /f/slow.LST.
    WriteScript(engine.filePath("SOLVIK.exe"), "sleep 2\nbase=\"${1%%.*}\"\necho listing > \"$base.LST\"\n");
    OpenDeckWithEngine(shell, engine, "slow.dck", "CONSTANTS 0\r\n");
    // A second editor to type into; the deck window is made active again so that Calculate runs on
    // the deck.
    shell.Command("New1");
    auto* other = qobject_cast<TEditForm*>(shell.Active());
    shell.main->MdiArea()->setActiveSubWindow(shell.main->Windows().OfKind(kDeckWindow).front());

    PaintCounter counter;
    other->Editor->viewport()->installEventFilter(&counter);
    bool stopEnabled = false, typed = false, menuWorked = false;
    int paintsBefore = 0;
    // Fires 300 ms into the 2-second run, which can only happen if the event loop keeps running
    // during the run. It tries Stop, typing, Cascade, a menu popup and a repaint request.
    QTimer::singleShot(300, [&] {
      stopEnabled = shell.main->Action("Stop1")->isEnabled();
      QTest::keyClicks(other->Editor, "typing");
      typed = other->Editor->toPlainText() == "typing";
      shell.main->Action("Cascade1")->trigger();
      shell.main->Menu("Windows1")->popup(QPoint(0, 0));
      menuWorked = shell.main->Menu("Windows1")->isVisible();
      shell.main->Menu("Windows1")->hide();
      paintsBefore = counter.paints;
      other->Editor->viewport()->update();
    });
    int paintsAfter = 0;
    // Counts the paints once the repaint requested at 300 ms has had time to arrive.
    QTimer::singleShot(900, [&] { paintsAfter = counter.paints; });
    QElapsedTimer clock;
    clock.start();
    shell.Runs().Calculate1Click();
    QVERIFY(shell.WaitForRun());
    // 1500 rather than 2000 leaves room for timing slack around the engine's 2-second sleep.
    QVERIFY(clock.elapsed() >= 1500);  // the run lasted as long as the engine
    QVERIFY(stopEnabled);
    QVERIFY(typed);
    QVERIFY(menuWorked);
    QVERIFY(paintsAfter > paintsBefore);
    // Stop turns off once the run has ended, and the listing the engine wrote turns Listing on.
    QVERIFY(!shell.main->Action("Stop1")->isEnabled());
    QVERIFY(shell.main->Action("Listing1")->isEnabled());
  }

  void anEngineThatCrashesIsReportedAndItsFilesListed() {
    Shell shell;
    QTemporaryDir engine;
    // Writes a partial listing and then kills itself with a segmentation signal, so the run ends
    // by a signal rather than an exit code.
    WriteScript(engine.filePath("SOLVIK.exe"), "base=\"${1%%.*}\"\necho partial > \"$base.LST\"\nkill -SEGV $$\n");
    OpenDeckWithEngine(shell, engine, "bad.dck", "X\r\n");
    QVERIFY(shell.CommandAndWait("Calculate1"));
    QCOMPARE(shell.services.notices.size(), 1u);
    QCOMPARE(shell.services.notices.back().text, "SOLVIK ended abnormally while running on " +
                                                     FromQ(shell.folder.File("bad.dck")) +
                                                     ".  Its listing and output files may be missing or incomplete.");
    // Reported once, as an error, and Listing is still offered for the partial file.
    QCOMPARE(shell.services.notices.back().kind, static_cast<int>(kNoticeError));
    QVERIFY(shell.main->Action("Listing1")->isEnabled());
  }

  void stopEndsAHungEngineAndItsChildren() {
    Shell shell;
    QTemporaryDir engine;
    const QString pidFile = engine.filePath("child.pid");
    // The engine waits on a 120-second child and writes the child's id only after starting it.
    WriteScript(engine.filePath("SOLVIK.exe"), "sleep 120 &\necho $! > '" + pidFile.toUtf8() + "'\nwait\n");
    OpenDeckWithEngine(shell, engine, "hung.dck", "X\r\n");
    // Stop once the engine has started its child, however slow the machine.
    QTimer poll;
    poll.setInterval(20);
    // Stop is issued from the poll only once the child id is there, so it cannot come before the
    // child exists.
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (ReadText(pidFile).trimmed().isEmpty()) return;
      poll.stop();
      shell.Command("Stop1");
    });
    poll.start();
    QElapsedTimer clock;
    clock.start();
    QVERIFY(shell.CommandAndWait("Calculate1"));
    // Far under the child's 120 seconds, so Stop ended the run instead of waiting for it.
    QVERIFY(clock.elapsed() < 60000);
    QVERIFY(shell.services.notices.empty());
    const QString child = ReadText(pidFile).trimmed();
    QVERIFY(!child.isEmpty());
    // The child is gone too, within 5 seconds, so Stop reaches the engine's children and not only
    // the engine.
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists("/proc/" + child), 5000);
    QVERIFY(!shell.main->Action("Stop1")->isEnabled());
  }

  void closingTheRunningDecksWindowAsksThenEndsTheEngine() {
    Shell shell;
    QTemporaryDir engine;
    WriteLongEngine(engine.path(), false);
    OpenDeckWithEngine(shell, engine, "long.dck", "X\r\n");
    // QPointer turns null when the window is destroyed, which shows whether the close went
    // through.
    QPointer<TChildForm> deck = shell.Active();
    QVERIFY(deck);
    shell.Command("Calculate1");
    const QStringList pids = EnginePids(engine.path());
    QVERIFY(ProcessAlive(pids[0]) && ProcessAlive(pids[1]));

    const std::string question = "SOLVIK is running on " + FromQ(shell.folder.File("long.dck")) + ".  Stop the run?";
    shell.services.noticeAnswers = {kButtonNo};
    // No to the question, so the close is refused.
    deck->close();
    Shell::Settle();
    QCOMPARE(shell.services.notices.size(), 1u);
    QCOMPARE(shell.services.notices.back().text, question);
    QVERIFY(deck);  // refused: the window and the run go on
    QVERIFY(shell.Runs().IsRunning());
    QVERIFY(ProcessAlive(pids[0]));

    shell.services.noticeAnswers = {kButtonYes};
    deck->close();
    // The question is asked during close itself, before any further event processing.
    QCOMPARE(shell.services.notices.size(), 2u);
    QCOMPARE(shell.services.notices.back().text, question);
    Shell::Settle();
    QVERIFY(!deck);
    QVERIFY(shell.WaitForRun(10000));
    QTRY_VERIFY_WITH_TIMEOUT(!ProcessAlive(pids[0]) && !ProcessAlive(pids[1]), 5000);
    QCOMPARE(shell.services.notices.size(), 2u);
    // No window opens for a stopped run, and since no listing was made, Listing stays off.
    QVERIFY(shell.main->Windows().All().isEmpty());  // nothing opened for the stopped run
    QVERIFY(!shell.main->Action("Listing1")->isEnabled());
  }

  void exitDuringARunAsksThenLeavesNoEngineBehind() {
    Shell shell;
    QTemporaryDir engine;
    WriteLongEngine(engine.path(), true);  // even one that ignores the terminate signal
    OpenDeckWithEngine(shell, engine, "long.dck", "X\r\n");
    shell.Command("Calculate1");
    const QStringList pids = EnginePids(engine.path());
    QVERIFY(ProcessAlive(pids[0]) && ProcessAlive(pids[1]));

    shell.services.noticeAnswers = {kButtonNo};
    shell.Command("Exit1");
    QCOMPARE(shell.services.notices.size(), 1u);
    QCOMPARE(shell.services.notices.back().text,
             "SOLVIK is running on " + FromQ(shell.folder.File("long.dck")) + ".  Stop the run?");
    QVERIFY(shell.main->isVisible());  // refused: the program goes on
    QCOMPARE(shell.main->Windows().All().size(), 1);
    QVERIFY(shell.Runs().IsRunning());

    shell.services.noticeAnswers = {kButtonYes};
    // Yes hides the main window at once, while the engine, which ignores the terminate signal, may
    // still be running.
    shell.Command("Exit1");
    QCOMPARE(shell.services.notices.size(), 2u);
    QVERIFY(!shell.main->isVisible());
    // The program ends at once, as the event loop would end it after the last window.
    shell.main.reset();
    // Destroying the main window must end the engine and its child even though both ignore the
    // terminate signal.
    QTRY_VERIFY_WITH_TIMEOUT(!ProcessAlive(pids[0]) && !ProcessAlive(pids[1]), 5000);
  }

  void stopKillsAnEngineThatIgnoresTerminateWhileWindowsRepaint() {
    Shell shell;
    QTemporaryDir engine;
    WriteLongEngine(engine.path(), true);
    OpenDeckWithEngine(shell, engine, "stubborn.dck", "X\r\n");
    // A second editor whose repaints are counted while the stop goes on; the deck window is made
    // active again for the run.
    shell.Command("New1");
    auto* other = qobject_cast<TEditForm*>(shell.Active());
    QVERIFY(other);
    shell.main->MdiArea()->setActiveSubWindow(shell.main->Windows().OfKind(kDeckWindow).front());
    shell.Command("Calculate1");
    const QStringList pids = EnginePids(engine.path());
    QVERIFY(ProcessAlive(pids[0]));

    PaintCounter counter;
    other->Editor->viewport()->installEventFilter(&counter);
    QElapsedTimer clock;
    clock.start();
    shell.Command("Stop1");
    const qint64 stopTook = clock.elapsed();
    QVERIFY2(stopTook < 1000, qPrintable(QString::number(stopTook)));  // Stop returns at once
    // While the engine shrugs off the terminate signal the window repaints.
    int repaintsWhileStopping = 0, rounds = 0;
    // Each asked-for repaint comes while the engine still runs; a busy
    // machine may take a while to deliver it.
    for (; rounds < 3 && ProcessAlive(pids[0]); ++rounds) {
      // A round counts only when the repaint arrives within 500 ms and the engine is still alive
      // after it.
      const int before = counter.paints;
      other->Editor->viewport()->update();
      if (QTest::qWaitFor([&] { return counter.paints > before; }, 500) && ProcessAlive(pids[0]))
        ++repaintsWhileStopping;
    }
    // At least two rounds means the engine outlived the terminate signal for a while, and every
    // round must have repainted.
    QVERIFY(rounds >= 2);
    QCOMPARE(repaintsWhileStopping, rounds);
    QVERIFY(shell.WaitForRun(15000));  // then it is killed
    // At least a second passes between Stop and the end, so the engine was not killed at once; no
    // notice follows a stop.
    QVERIFY(clock.elapsed() >= 1000);
    QTRY_VERIFY_WITH_TIMEOUT(!ProcessAlive(pids[0]) && !ProcessAlive(pids[1]), 5000);
    QVERIFY(shell.services.notices.empty());
    QVERIFY(!shell.main->Action("Stop1")->isEnabled());
  }

  void theRunStatusStaysAndLocksTheDecksWindows() {
    Shell shell;
    QTemporaryDir engine;
    WriteScript(engine.filePath("SOLVIK.exe"), "sleep 2\n");
    OpenDeckWithEngine(shell, engine, "slow.dck", "X\r\n");
    // The run status label is found by its object name.
    auto* status = shell.main->findChild<QLabel*>(QStringLiteral("RunStatus"));
    QVERIFY(status);
    bool shown = false, keptOverAMenuTip = false;
    QStringList enabledDuringRun;
    QTimer::singleShot(400, [&] {
      shown = status->isVisible() && status->text().startsWith("SOLVIK is running on ");
      // What a menu item's status tip does as the mouse passes over it.
      shell.main->statusBar()->showMessage(QStringLiteral("Opens a file"));
      QCoreApplication::processEvents();
      // The label must stay visible through a status bar message.
      keptOverAMenuTip = status->isVisible();
      // These commands must all be disabled while the run goes on; any found enabled is recorded
      // for the failure message.
      for (const char* name : {"Open1", "Calculate1", "RunTable1", "EditPANORAfile1"})
        if (QAction* action = shell.main->Action(QLatin1String(name)); action && action->isEnabled())
          enabledDuringRun << QLatin1String(name);
    });
    QVERIFY(shell.CommandAndWait("Calculate1"));
    QVERIFY(shown);
    QVERIFY(keptOverAMenuTip);
    QVERIFY2(enabledDuringRun.isEmpty(), qPrintable(enabledDuringRun.join(u' ')));
    // After the run the label is hidden and Open is available again.
    QVERIFY(!status->isVisible());
    QVERIFY(shell.main->Action("Open1")->isEnabled());
  }

  void theDeckIsOneQuotedArgumentAndTheFormFaceAddsZtx() {
    for (const bool formOnly : {false, true}) {
      // The face name passed to Shell; PANORA is the face that adds /ZTX.
      Shell shell(formOnly ? QStringLiteral("PANORA") : QStringLiteral("velmoran"));
      QTemporaryDir engine;
      const QString argsFile = engine.filePath("args.txt");
      // Prints each argument on a line of its own, so a path split at its space would show as two
      // lines.
      WriteScript(engine.filePath("SOLVIK.exe"), "printf '%s\\n' \"$@\" > '" + argsFile.toUtf8() + "'\n");
      shell.state.settings.Paths.EngineDir = FromQ(engine.path());
      QDir(shell.folder.QPath()).mkpath("my runs");
      shell.folder.WriteBytes("my runs/deck.dck", "X\r\n");
      shell.main->Find<FileCommands>()->ReadaFile(shell.folder.File("my runs/deck.dck"), false);
      shell.Runs().Calculate1Click();
      QVERIFY(shell.WaitForRun());
      // The deck path, space included, as one argument, followed by /ZTX only for the PANORA face.
      const QString expected = shell.folder.File("my runs/deck.dck") + "\n" + QLatin1String(formOnly ? "/ZTX\n" : "");
      QCOMPARE(ReadText(argsFile), expected);
    }
  }

  void aMissingEngineAsksForItsFolder() {
    Shell shell;
    shell.state.settings.Paths.EngineDir = "/no/such/folder";
    shell.folder.WriteBytes("deck.dck", "X\r\n");
    shell.main->Find<FileCommands>()->ReadaFile(shell.folder.File("deck.dck"), false);
    // No folder answer is queued, so the folder prompt is cancelled: one prompt, no notice, and
    // EngineDir now holds the shell's own folder.
    QVERIFY(shell.CommandAndWait("Calculate1"));  // cancelled: nothing happens
    QCOMPARE(shell.services.folderTitles.size(), 1u);
    QVERIFY(shell.services.notices.empty());
    QCOMPARE(ToQ(shell.state.settings.Paths.EngineDir), shell.folder.QPath());  // fell back to the program folder

    QTemporaryDir engine;
    WriteScript(engine.filePath("SOLVIK.exe"), "echo ran > \"${1%%.*}.LST\"\n");
    // Answers the next folder prompt with the engine's folder, which the settings then keep.
    shell.services.folderAnswers.push_back(engine.path());
    QVERIFY(shell.CommandAndWait("Calculate1"));
    QCOMPARE(ToQ(shell.state.settings.Paths.EngineDir), engine.path());
    QVERIFY(shell.main->Action("Listing1")->isEnabled());

    // An engine in the program folder runs without a question.
    Shell local;
    local.state.settings.Paths.EngineDir = "/no/such/folder";
    // SOLVIK.exe placed in the shell's own folder is found there without a prompt, despite the bad
    // EngineDir.
    WriteScript(local.folder.File("SOLVIK.exe"), "echo ran > \"${1%%.*}.LST\"\n");
    local.folder.WriteBytes("deck.dck", "X\r\n");
    local.main->Find<FileCommands>()->ReadaFile(local.folder.File("deck.dck"), false);
    QVERIFY(local.CommandAndWait("Calculate1"));
    QVERIFY(local.services.folderTitles.empty());
    QVERIFY(local.main->Action("Listing1")->isEnabled());
  }

  void cancellingTheSaveQuestionStopsTheRun() {
    Shell shell;
    QTemporaryDir engine;
    WriteScript(engine.filePath("SOLVIK.exe"), "echo ran > \"${1%%.*}.LST\"\n");
    OpenDeckWithEngine(shell, engine, "deck.dck", "X\r\n");
    QTest::keyClicks(qobject_cast<TEditForm*>(shell.Active())->Editor, "changed");
    // Cancel at the save question stops the run before the engine writes a listing.
    shell.services.noticeAnswers = {kButtonCancel};
    QVERIFY(shell.CommandAndWait("Calculate1"));
    QCOMPARE(shell.services.notices.back().kind, 7);
    QVERIFY(!QFile::exists(shell.folder.File("deck.LST")));
    // No runs the engine on the deck as it is on disk and leaves the file unsaved.
    shell.services.noticeAnswers = {kButtonNo};
    QVERIFY(shell.CommandAndWait("Calculate1"));
    QVERIFY(QFile::exists(shell.folder.File("deck.LST")));
    QCOMPARE(shell.folder.ReadBytes("deck.dck"), QByteArray("X\r\n"));  // not saved
  }

  void startFailuresAndDocuments() {
    Shell shell;
    // A program that does not exist gives a not-found notice naming the whole command line.
    QVERIFY(!shell.main->Find<RunCommands>()->RunProgramOK("/no/such/program arg"));
    QCOMPARE(shell.services.LastNoticeText(), QStringLiteral("File /no/such/program arg was not found."));
    QCOMPARE(shell.services.notices.back().kind, 0);

    shell.folder.WriteBytes("plain", "not a program\n");
    const QString plain = shell.folder.File("plain");
    // A file that exists but is not a program gives an error notice with a number.
    QVERIFY(!shell.main->Find<RunCommands>()->RunProgramOK(plain + " x"));
    QCOMPARE(shell.services.LastNoticeText(), "Error 5 encountered while trying to call " + plain + " x");

    shell.folder.WriteBytes("notes.txt", "hello\n");
    // A document given without arguments is handed to the document opener and counts as a success.
    QVERIFY(shell.main->Find<RunCommands>()->RunProgramOK(shell.folder.File("notes.txt")));
    QCOMPARE(shell.services.openedDocuments.back(), shell.folder.File("notes.txt"));
  }

  void toolLaunchersAndCommands() {
    Shell shell;
    const std::string start = WorkingDirectory();
    shell.state.settings.Paths.LombexDir = "/no/such/folder";
    shell.Command("LOMBEX");  // the folder prompt, cancelled
    QCOMPARE(shell.services.folderTitles.size(), 1u);
    QVERIFY(shell.services.notices.empty());

    QTemporaryDir tools;
    const QString marker = tools.filePath("started.txt");
    WriteScript(tools.filePath("LOMBEX"), "pwd > '" + marker.toUtf8() + "'\n");
    // The trailing slash in the folder setting is accepted.
    shell.state.settings.Paths.LombexDir = FromQ(tools.path()) + "/";
    shell.Command("LOMBEX");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 5000);
    // canonicalPath is compared because the temporary folder may be reached through a link.
    QCOMPARE(ReadText(marker).trimmed(), QDir(tools.path()).canonicalPath());  // started in its folder
    QCOMPARE(WorkingDirectory(), start);                                       // and the program's folder is back

    shell.state.settings.Paths.QuilDir = FromQ(tools.path());
    shell.Command("QUIL1");
    // The tools folder holds no QUIL, so the start fails with a numbered error notice.
    QCOMPARE(shell.services.LastNoticeText(), QStringLiteral("Error 2 encountered while trying to call QUIL"));

    // With FrontEndChoice set, the Utilities menu relabels this item when it is about to show.
    shell.state.FrontEndChoice = true;
    Q_EMIT shell.main->Menu("Utilities1")->aboutToShow();
    QCOMPARE(shell.main->Action("KAPRIN1")->text(), QStringLiteral("OMWELAT"));

    // A rebuild command whose program does not exist gives an execute error naming the command.
    shell.state.settings.Commands.Rebuild = "/no/such/make all";
    shell.Command("RebuildSOLVIK1");
    QCOMPARE(shell.services.LastNoticeText(),
             QStringLiteral("Error 2 encountered while trying to execute /no/such/make all"));

    Shell panora(QStringLiteral("PANORA"));
    const QString userMarker = tools.filePath("user.txt");
    WriteScript(tools.filePath("user.sh"), "echo user > '" + userMarker.toUtf8() + "'\n");
    // The answer to the input prompt is stored as the user command and then run.
    panora.services.inputAnswers.push_back(tools.filePath("user.sh"));
    panora.Command("UserCommand1");
    QCOMPARE(panora.services.inputPrompts.back(), QStringLiteral("Execute User Command"));
    QCOMPARE(ToQ(panora.state.settings.Commands.UserCommand), tools.filePath("user.sh"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(userMarker), 5000);
  }

  void theProgressWindowThrottlesAndIgnoresInput() {
    Shell shell;
    TCompiling* progress = &shell.main->Progress();
    progress->ShowInFront();
    QElapsedTimer sinceShown;
    sinceShown.start();
    // A positive number is shown as the line being read.
    progress->Update(12);
    QCOMPARE(progress->Number->text(), QStringLiteral("12"));
    QCOMPARE(progress->Label1->text(), QStringLiteral("Reading line "));
    progress->Update(13);  // too soon after the last
    // A machine that stalled between the two updates rightly shows the second.
    if (sinceShown.elapsed() < ProgressThrottle::kIntervalMs) QCOMPARE(progress->Number->text(), QStringLiteral("12"));
    // Waits long enough that the next update is not throttled.
    QTest::qWait(120);
    // A negative number switches to the run label and shows its absolute value, so -3 shows 3.
    progress->Update(-3);
    QCOMPARE(progress->Label1->text(), QStringLiteral("SOLVIK Run "));
    QCOMPARE(progress->Number->text(), QStringLiteral("3"));
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    // sendEvent returning true means the progress window took the key.
    QVERIFY(QCoreApplication::sendEvent(progress, &key));  // taken and dropped
  }
};

QTEST_MAIN(CalculateTest)
#include "CalculateTest.moc"
