/*
 * Opens decks in the test shell and checks that the files of a run beside the deck are found and
 * set into the Input, Listing, Output, Table and Diagram items without being opened. A deck
 * matched by name takes its listing, output, plot data and picture from files sharing its base
 * name, in any case of letters. Another deck clears what the first one set and closes its run
 * viewers, while refreshing outputs reloads the viewers that are open. Other cases show how a full
 * stop in the folder cuts the base, how a deck is known by its first line, how Input brings the
 * deck back, which files move the working directory and the form-only face's warning.
 */
#include <QMenu>
#include <QPlainTextEdit>
#include <QtTest>

#include "ShellFixture.h"
#include "core/common/Files.h"
#include "core/shell/WindowKind.h"
#include "ui/shell/DiagramForm.h"
#include "ui/shell/EditForm.h"
#include "ui/shell/ViewForm.h"

using namespace velmoran;
using velmoran::testing::Shell;

namespace {

// Captions of the Output submenu, one entry per output file found for the deck.
QStringList OutputItems(Shell& shell) {
  QStringList items;
  for (QAction* a : shell.main->Menu("Output1")->actions()) items << a->text();
  return items;
}

}  // namespace

class RunFilesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void aDecksRunFilesAreListedAndReplaced() {
    Shell shell;
    auto& f = shell.folder;
    f.WriteBytes("house.dck", "CONSTANTS 0\r\n");
    // The listing is found in upper case and house.OUT2 counts as an output; other.out does not
    // share the base, so it is left out.
    f.WriteBytes("HOUSE.LST", "listing\r\n");
    f.WriteBytes("house.out", "TIME X\r\n");
    f.WriteBytes("house.OUT2", "TIME Y\r\n");
    f.WriteBytes("house.plt", "TIME Z\r\n");
    f.WriteBytes("other.dck", "CONSTANTS 0\r\n");
    f.WriteBytes("other.out", "TIME W\r\n");

    shell.main->Find<FileCommands>()->ReadaFile(f.File("house.dck"), false);
    QCOMPARE(shell.main->Action("Input1")->text(), "Input " + f.File("house.dck"));
    QVERIFY(shell.main->Action("Input1")->isEnabled());
    QCOMPARE(shell.main->Action("Listing1")->text(), "Listing " + f.File("HOUSE.LST"));
    QVERIFY(shell.main->Action("Listing1")->isEnabled());
    QVERIFY(shell.main->Action("Output1")->isEnabled());
    QCOMPARE(OutputItems(shell), (QStringList{"house.OUT2", "house.out"}));
    QCOMPARE(ToQ(shell.main->Workspace().PlotDataFile()), f.File("house.plt"));
    QVERIFY(!shell.main->Action("Table1")->isEnabled());
    QVERIFY(!shell.main->Action("Diagram1")->isEnabled());
    // Finding run files only fills the menus: the deck is the one window open.
    QCOMPARE(shell.Captions(), QStringList{f.File("house.dck")});  // nothing shown but the deck
    QCOMPARE(ToQ(shell.main->Workspace().InputDeckName()), f.File("house.dck"));

    // Opening the listing and an output file from the menu.
    shell.Command("Listing1");
    QCOMPARE(shell.Active()->Tag(), static_cast<int>(kListingWindow));
    QCOMPARE(qobject_cast<TViewForm*>(shell.Active())->Viewer->toPlainText(), QStringLiteral("listing"));
    // The last Output item is house.out, by the order checked above.
    shell.main->Menu("Output1")->actions().last()->trigger();
    QCOMPARE(shell.Active()->Tag(), static_cast<int>(kOutputWindow));
    QCOMPARE(shell.Active()->Caption(), QStringLiteral("house.out"));

    // Another deck replaces them.
    shell.main->Find<FileCommands>()->ReadaFile(f.File("other.dck"), false);
    // Settle lets the closed viewers of the first deck go before the menus and window lists are
    // checked.
    Shell::Settle();
    QCOMPARE(shell.main->Action("Input1")->text(), "Input " + f.File("other.dck"));
    QCOMPARE(shell.main->Action("Listing1")->text(), QStringLiteral("Listing"));
    QVERIFY(!shell.main->Action("Listing1")->isEnabled());
    QCOMPARE(OutputItems(shell), QStringList{"other.out"});
    QCOMPARE(shell.main->Workspace().PlotDataFile(), std::string());
    QVERIFY(shell.main->Windows().OfKind(kListingWindow).isEmpty());
    QVERIFY(shell.main->Windows().OfKind(kOutputWindow).isEmpty());
  }

  void outputViewersThatWereOpenComeBackWithNewContents() {
    Shell shell;
    auto& f = shell.folder;
    f.WriteBytes("deck.dck", "X\r\n");
    f.WriteBytes("deck.out", "old\r\n");
    shell.main->Find<FileCommands>()->ReadaFile(f.File("deck.dck"), false);
    shell.main->Menu("Output1")->actions().first()->trigger();
    f.WriteBytes("deck.out", "new\r\n");
    // Refreshing reloads the output viewer already open, so there is still one viewer and it shows
    // the new text.
    shell.main->Workspace().RefreshOutputs(f.File("deck.dck"), false);
    Shell::Settle();
    const QList<TChildForm*> outputs = shell.main->Windows().OfKind(kOutputWindow);
    QCOMPARE(outputs.size(), 1);
    QCOMPARE(qobject_cast<TViewForm*>(outputs.front())->Viewer->toPlainText(), QStringLiteral("new"));

    // An output file that vanished gives the warning.
    QFile::remove(f.File("deck.out"));
    shell.main->Menu("Output1")->actions().first()->trigger();
    QCOMPARE(shell.services.LastNoticeText(), f.File("deck.out") + " no longer exists");
    QCOMPARE(shell.services.notices.back().kind, 2);
  }

  // The base is cut at the first full stop of the whole path: for a.b/deck.dck it is the folder
  // plus a, so a.LST is chosen over a.b/deck.lst.
  void aFullStopInTheFolderCutsTheBase() {
    Shell shell;
    auto& f = shell.folder;
    QDir(f.QPath()).mkpath("a.b");
    f.WriteBytes("a.b/deck.dck", "X\r\n");
    f.WriteBytes("a.b/deck.lst", "beside the deck\r\n");
    f.WriteBytes("a.LST", "cut at the first full stop\r\n");
    shell.main->Find<FileCommands>()->ReadaFile(f.File("a.b/deck.dck"), false);
    QCOMPARE(shell.main->Action("Listing1")->text(), "Listing " + f.File("a.LST"));
  }

  void diagramsOpenAndOtherFileKindsShowAsText() {
    Shell shell;
    auto& f = shell.folder;
    // A 20 by 10 picture sharing the deck's base opens as a diagram window as soon as the deck is
    // read.
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    picture.save(f.File("pic.bmp"));
    f.WriteBytes("pic.dck", "X\r\n");
    shell.main->Find<FileCommands>()->ReadaFile(f.File("pic.dck"), false);
    Shell::Settle();
    const QList<TChildForm*> diagrams = shell.main->Windows().OfKind(kDiagramWindow);
    QCOMPARE(diagrams.size(), 1);
    QCOMPARE(qobject_cast<TDiagramForm*>(diagrams.front())->Picture().size(), QSize(20, 10));
    QCOMPARE(shell.main->Action("Diagram1")->text(), "Diagram " + f.File("pic.bmp"));

    // A file whose first line marks a form deck counts as one whatever its name.
    f.WriteBytes("form.txt", "*panora\r\n");
    shell.main->Find<FileCommands>()->ReadaFile(f.File("form.txt"), false);
    QCOMPARE(shell.main->Action("Input1")->text(), "Input " + f.File("form.txt"));

    // A listing opened directly is viewed.
    f.WriteBytes("run.lst", "text\r\n");
    shell.main->Find<FileCommands>()->ReadaFile(f.File("run.lst"), false);
    QCOMPARE(shell.Active()->Tag(), static_cast<int>(kListingWindow));
  }

  void inputBringsTheDeckBackOrReopensIt() {
    Shell shell;
    auto& f = shell.folder;
    f.WriteBytes("deck.dck", "X\r\n");
    shell.main->Find<FileCommands>()->ReadaFile(f.File("deck.dck"), false);
    TChildForm* deck = shell.Active();
    f.WriteBytes("run.lst", "text\r\n");
    shell.main->Find<FileCommands>()->ReadaFile(f.File("run.lst"), false);
    // Input brings the deck window forward while it is open and reads the deck again from its file
    // once it has been closed.
    shell.Command("Input1");
    QCOMPARE(shell.Active(), deck);
    deck->close();
    Shell::Settle();
    shell.Command("Input1");
    QVERIFY(shell.Active());
    QCOMPARE(shell.Active()->FileName(), f.File("deck.dck"));
  }

  void aDecksFolderBecomesTheWorkingDirectory() {
    Shell shell;
    QDir(shell.folder.QPath()).mkpath("runs");
    shell.folder.WriteBytes("runs/deck.dck", "X\r\n");
    shell.folder.WriteBytes("notes.txt", "text\r\n");
    shell.main->Find<FileCommands>()->ReadaFile(shell.folder.File("runs/deck.dck"), false);
    // Opening a deck moves the working directory to its folder; opening another kind of file does
    // not move it.
    QCOMPARE(ToQ(WorkingDirectory()), shell.folder.File("runs"));
    shell.main->Find<FileCommands>()->ReadaFile(shell.folder.File("notes.txt"), false);  // other files leave it
    QCOMPARE(ToQ(WorkingDirectory()), shell.folder.File("runs"));
  }

  void formOnlyFaceWarnsAboutOtherFiles() {
    // The form-only face is started, and Clear drops the startup notices so the last notice is the
    // warning about the deck.
    Shell shell(QStringLiteral("PANORA"));
    shell.services.Clear();
    shell.folder.WriteBytes("deck.dck", "X\r\n");
    shell.main->Find<FileCommands>()->ReadaFile(shell.folder.File("deck.dck"), false);
    QCOMPARE(shell.services.LastNoticeText(), shell.folder.File("deck.dck") + " is not a PANORA file.");
    QCOMPARE(shell.main->Windows().All().size(), 1);  // opened all the same
  }
};

QTEST_MAIN(RunFilesTest)
#include "RunFilesTest.moc"
