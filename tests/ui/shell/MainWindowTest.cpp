/*
 * Starts the program through StartVelmoran with a test folder, an AppState and a ScriptedServices
 * that records modal dialogs, notices, answers and beeps instead of showing them, then checks what
 * the user would see. The invoked path picks the face: a name ending in velmoran gives the full
 * menus, one ending in PANORA gives the form-only face with fewer menus and items. Other cases
 * cover the about box, a missing or damaged defaults file, the recent-file list across a run, menu
 * states that follow the active child, command-line parsing, a missing start file and the index
 * file search. Captions and TopMenus turn menus into string lists so a whole menu is checked in
 * one comparison.
 */
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include "ProgramFolder.h"
#include "core/shell/AppState.h"
#include "core/shell/WindowKind.h"
#include "platform/QtText.h"
#include "ui/formdeck/FormDeckCommands.h"
#include "ui/shell/AboutBox.h"
#include "ui/shell/ChildForm.h"
#include "ui/shell/FileCommands.h"
#include "ui/shell/HelpCommands.h"
#include "ui/shell/ScriptedServices.h"
#include "ui/shell/Startup.h"
#include "ui/shell/VelmoranForm.h"
#include "ui/shell/WindowRegistry.h"

using namespace velmoran;
using velmoran::testing::ProgramFolder;

namespace {

// Separators become "-", so where the separators fall is checked along with the captions.
QStringList Captions(QMenu* menu) {
  QStringList captions;
  for (QAction* a : menu->actions()) captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
  return captions;
}

// Top menus are compared by object name, not title, so the accelerator marks in the titles do not
// matter here.
QStringList TopMenus(QMainWindow& window) {
  QStringList names;
  for (QAction* a : window.menuBar()->actions()) names << a->menu()->objectName();
  return names;
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void fullFaceHasEveryMenu() {
    ProgramFolder folder;
    AppState state;
    ScriptedServices services;
    // An invoked path ending in velmoran selects the full face; the empty list means no files are
    // opened at start.
    auto main = StartVelmoran(state, services, {QStringLiteral("/opt/x/velmoran"), folder.QPath(), {}});
    QVERIFY(main);
    QCOMPARE(main->windowTitle(), QStringLiteral("VELMORAN"));
    QVERIFY(main->windowState() & Qt::WindowMaximized);
    // Startup shows the about box once, as the only modal dialog.
    QCOMPARE(services.modalDialogs, std::vector<QString>{QStringLiteral("AboutBox")});
    QVERIFY(!state.FormDeckOnly);
    QCOMPARE(TopMenus(*main), (QStringList{"File1", "Edit1", "SOLVIK1", "PANORA1", "Parametrics1", "Utilities1",
                                           "Plot1", "Windows1", "Help1"}));
    QCOMPARE(Captions(main->Menu("File1")), (QStringList{"&New", "&Open", "&Save", "Save &as", "-", "&Print",
                                                         "Print Setup", "-", "Se&tup", "-", "E&xit"}));
    QCOMPARE(Captions(main->Menu("SOLVIK1")),
             (QStringList{"&Calculate", "&Run Table", "-", "&Compile Module", "&Rebuild SOLVIK", "-",
                          "Execute User Command", "-", "S&top"}));
    QCOMPARE(Captions(main->Menu("Help1")), (QStringList{"VEL&MORAN Index", "&SOLVIK Index", "SOLVIK &Error Messages",
                                                         "-", "&About VELMORAN", "SOLVIK Website"}));
    QCOMPARE(main->Menu("PANORA1")->title(), QStringLiteral("P&ANORA"));
    // Short-cuts are looked up by action object name, so each pair ties a name to the key sequence
    // it must carry.
    const struct {
      const char* name;
      const char* keys;
    } shortcuts[] = {{"New1", "Ctrl+N"},  {"Open1", "Ctrl+O"}, {"Save1", "Ctrl+S"},    {"Print1", "Ctrl+P"},
                     {"Exit1", "Ctrl+Q"}, {"Find1", "Ctrl+F"}, {"SearchAgain1", "F3"}, {"Calculate1", "F8"}};
    for (const auto& s : shortcuts)
      QCOMPARE(main->Action(QLatin1String(s.name))->shortcut(), QKeySequence(QLatin1String(s.keys)));
    // With no deck open, none of the run-file items has a file to show, so all stay off.
    for (const char* name : {"Input1", "Output1", "Listing1", "Table1", "Diagram1"})
      QVERIFY2(!main->Action(QLatin1String(name))->isEnabled(), name);
    QVERIFY(main->Menu("Output1"));
    // No child yet: the document commands are off.
    for (const char* name : {"Save1", "Saveas1", "Print1", "Edit1", "Parametrics1", "RunTable1"})
      QVERIFY2(!main->Action(QLatin1String(name))->isEnabled(), name);
    // Startup makes the program folder the current directory.
    QCOMPARE(QDir::currentPath(), folder.QPath());
  }

  // Units 2 is written to the defaults before startup; later the form-only face shows it as
  // EngUnits checked and SIUnits unchecked.
  void formDeckOnlyFaceHidesEditingCommands() {
    ProgramFolder folder;
    Settings settings = DefaultSettings(folder.Path());
    settings.General.Units = 2;
    folder.WriteDefaults(settings);
    AppState state;
    ScriptedServices services;
    // The invoked name PANORA, not any setting, is what sets FormDeckOnly.
    auto main = StartVelmoran(state, services, {QStringLiteral("/pkg/PANORA"), folder.QPath(), {}});
    QVERIFY(main);
    QVERIFY(state.FormDeckOnly);
    QCOMPARE(main->windowTitle(), QStringLiteral("PANORA"));
    QCOMPARE(TopMenus(*main), (QStringList{"File1", "SOLVIK1", "Parametrics1", "Plot1", "Windows1", "Help1"}));
    QVERIFY(!main->Action("Find1"));  // the Edit menu and its short-cuts are gone
    QCOMPARE(Captions(main->Menu("File1")),
             (QStringList{"&Open", "&Save", "Save &as", "-", "&Print", "Print Setup", "-", "E&xit"}));
    // The two separators next to each other are part of the expected menu and are checked as they
    // stand.
    QCOMPARE(Captions(main->Menu("SOLVIK1")), (QStringList{"&Calculate", "&Run Table", "Primary Units",
                                                           "Secondary Units", "-", "User Command", "-", "-", "S&top"}));
    QVERIFY(main->Action("EngUnits")->isChecked());
    QVERIFY(!main->Action("SIUnits")->isChecked());
    QCOMPARE(Captions(main->Menu("Help1")), (QStringList{"PANORA Help", "-", "About PANORA", "SOLVIK Website"}));
    const QStringList windows = Captions(main->Menu("Windows1"));
    // Items 8 and 9 of the Windows menu are a separator and the about item of the form-only face.
    QCOMPARE(windows.mid(8, 2), (QStringList{"-", "About PANORA"}));
    QCOMPARE(main->Find<HelpCommands>()->AboutBox().ProductName->text(), QStringLiteral("PANORA"));
    QCOMPARE(main->Find<HelpCommands>()->AboutBox().Comments->text(), QStringLiteral("An Editor Program for SOLVIK"));

    // Both short and extended names choose the form-only face.
    AppState other;
    ScriptedServices quiet;
    // A Windows-style path in lower case with .exe still picks the form-only face, so the name
    // match ignores case and the extension.
    QVERIFY(StartVelmoran(other, quiet, {QStringLiteral("C:\\PKG\\panora.exe"), folder.QPath(), {}}));
    QVERIFY(other.FormDeckOnly);
  }

  void aboutBoxShowsNameAndVersion() {
    // Built directly with false and no parent, the box shows the full product name and an empty
    // Bits16 label.
    TAboutBox box(false, nullptr);
    QCOMPARE(box.ProductName->text(), QStringLiteral("VELMORAN"));
    QCOMPARE(box.Comments->text(), QStringLiteral("An Environment Program for SOLVIK"));
    QCOMPARE(box.Bits16->text(), QString());
    QCOMPARE(box.Version->text(), QStringLiteral("Version 3.067    12/10/02"));
  }

  void missingOrDamagedDefaultsStopTheProgram() {
    // The folder is made without the defaults file, so startup must fail with one notice of kind 0
    // and one beep.
    ProgramFolder empty(false);
    AppState state;
    ScriptedServices services;
    QVERIFY(!StartVelmoran(state, services, {QStringLiteral("velmoran"), empty.QPath(), {}}));
    QCOMPARE(services.notices.size(), 1u);
    QCOMPARE(services.LastNoticeText(),
             QStringLiteral("Please copy the VELMORAN.DFT file into the ") + empty.QPath() + " directory.");
    QCOMPARE(services.notices.back().kind, 0);
    QCOMPARE(services.beeps, 1);

    ProgramFolder damaged(false);
    // A defaults file of 100 x bytes counts as damaged; the notice names its full path and the
    // file is left byte for byte as it was.
    damaged.WriteBytes(QStringLiteral("VELMORAN.DFT"), QByteArray(100, 'x'));
    ScriptedServices again;
    AppState state2;
    QVERIFY(!StartVelmoran(state2, again, {QStringLiteral("velmoran"), damaged.QPath(), {}}));
    QVERIFY(again.LastNoticeText().contains(QStringLiteral("damaged")));
    QVERIFY(again.LastNoticeText().contains(damaged.File(QStringLiteral("VELMORAN.DFT"))));
    QCOMPARE(damaged.ReadBytes(QStringLiteral("VELMORAN.DFT")), QByteArray(100, 'x'));  // nothing overwritten
  }

  void recentListRulesAndFile() {
    ProgramFolder folder;
    const QString kept = folder.File(QStringLiteral("kept.dck"));
    folder.WriteBytes(QStringLiteral("kept.dck"), "CONSTANTS 0\r\n");
    const QString gone = folder.File(QStringLiteral("gone.dck"));
    // The recent list file holds gone then kept, and the menu shows kept as 1 and gone as 2, so
    // the file's last line is the most recent.
    folder.WriteBytes(QStringLiteral("VELMORAN.FNL"), (gone + "\r\n" + kept + "\r\n").toUtf8());
    AppState state;
    ScriptedServices services;
    {
      auto main = StartVelmoran(state, services, {QStringLiteral("velmoran"), folder.QPath(), {}});
      QVERIFY(main);
      QStringList file = Captions(main->Menu("File1"));
      // The first 11 items are the fixed File commands from New to Exit; mid(11) leaves the
      // separator and the numbered recent files.
      QCOMPARE(file.mid(11), (QStringList{"-", "1. " + kept, "2. " + gone}));

      // A vanished file gives the warning and leaves the list.
      QAction* goneItem = main->Menu("File1")->actions().last();
      // The last File item is the vanished file; opening it gives a kind 2 notice and drops it
      // from the list.
      main->Find<FileCommands>()->OpenFileItem(goneItem);
      QCOMPARE(services.LastNoticeText(), gone + " no longer exists");
      QCOMPARE(services.notices.back().kind, 2);
      QCOMPARE(Captions(main->Menu("File1")).mid(11), (QStringList{"-", "1. " + kept}));

      // Opening a file moves it to the top without doubling it.
      folder.WriteBytes(QStringLiteral("other.txt"), "text\r\n");
      // Opening other then kept leaves kept at 1 and other at 2, with no second entry for kept;
      // the file is then written oldest first.
      main->Find<FileCommands>()->ReadaFile(folder.File(QStringLiteral("other.txt")), false);
      main->Find<FileCommands>()->ReadaFile(kept, false);
      QCOMPARE(Captions(main->Menu("File1")).mid(11),
               (QStringList{"-", "1. " + kept, "2. " + folder.File(QStringLiteral("other.txt"))}));
    }
    // Saved when the main window goes.
    QCOMPARE(folder.ReadBytes(QStringLiteral("VELMORAN.FNL")),
             (folder.File(QStringLiteral("other.txt")) + "\r\n" + kept + "\r\n").toUtf8());
  }

  void menuFollowsTheActiveChild() {
    ProgramFolder folder;
    AppState state;
    ScriptedServices services;
    auto main = StartVelmoran(state, services, {QStringLiteral("velmoran"), folder.QPath(), {}});
    QVERIFY(main);
    // Windows().Add makes the new child active, and the menu states below follow whichever child
    // is active.
    auto* deck = new TChildForm(kDeckWindow);
    deck->SetFileName(QStringLiteral("/runs/a.dck"));
    main->Windows().Add(deck);
    QVERIFY(main->Action("Calculate1")->isEnabled());
    QVERIFY(main->Action("Replace1")->isEnabled());
    QVERIFY(main->Action("Save1")->isEnabled());

    auto* listing = new TChildForm(kListingWindow);
    main->Windows().Add(listing);
    QVERIFY(!main->Action("Replace1")->isEnabled());
    QVERIFY(!main->Action("Calculate1")->isEnabled());
    QVERIFY(main->Action("Find1")->isEnabled());

    main->MdiArea()->setActiveSubWindow(deck);
    QVERIFY(main->Action("Replace1")->isEnabled());

    auto* source = new TChildForm(kFormSourceWindow);
    source->SetFileName(QStringLiteral("/runs/a.txt"));
    main->Windows().Add(source);
    // A form source window turns Calculate back on, where a listing window turned it off.
    QVERIFY(main->Action("Calculate1")->isEnabled());  // the source tab always runs

    main->MdiArea()->closeAllSubWindows();
    // closeAllSubWindows only schedules the deletions; sending the deferred deletes removes the
    // children so UpdateMenu sees none.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main->UpdateMenu();
    QVERIFY(!main->Action("Save1")->isEnabled());
    QVERIFY(!main->Action("Edit1")->isEnabled());
  }

  void panoraMenuShowsAuthoringItemsOnlyWithAFormDeck() {
    ProgramFolder folder;
    AppState state;
    ScriptedServices services;
    auto main = StartVelmoran(state, services, {QStringLiteral("velmoran"), folder.QPath(), {}});
    QVERIFY(main);
    // Turned off first, so the check after the click shows that PANORA1Click itself enables the
    // item.
    main->Action("CreateDistributable1")->setEnabled(false);
    main->Find<FormDeckCommands>()->PANORA1Click();
    QVERIFY(main->Action("CreateDistributable1")->isEnabled());
    for (const char* name :
         {"Background1", "ValueInput", "DropdownInput1", "Assign1", "Group1", "SimpleText1", "AddFigure1"}) {
      QVERIFY2(main->Action(QLatin1String(name))->isVisible(), name);
      QVERIFY2(!main->Action(QLatin1String(name))->isEnabled(), name);
    }
    QVERIFY(main->Action("EditPANORAfile1")->isVisible());
  }

  void commandLineOptionsAndFiles() {
    // The temporary folder is made current so the relative deck.pnx resolves against a known
    // directory.
    QDir::setCurrent(QDir::tempPath());
    const StartupOptions options = ParseCommandLine(
        {QStringLiteral("/opt/x/PANORA"), QStringLiteral("--key"), QStringLiteral("4242"), QStringLiteral("deck.pnx")},
        QStringLiteral("/opt/x"));
    QCOMPARE(options.invokedPath, QStringLiteral("/opt/x/PANORA"));
    QCOMPARE(options.key, std::optional<int>(4242));
    QCOMPARE(options.files, QStringList{QDir::current().absoluteFilePath("deck.pnx")});
  }

  // A start file that cannot be found gives exactly one notice, opens no window and is not added
  // to the recent list.
  void aFileNamedAtStartThatIsMissingIsReported() {
    ProgramFolder folder;
    const QString missing = folder.QPath() + QStringLiteral("/no such deck.dck");
    AppState state;
    ScriptedServices services;
    auto main = StartVelmoran(state, services, {QStringLiteral("velmoran"), folder.QPath(), {missing}});
    QVERIFY(main);
    QCOMPARE(services.notices.size(), 1u);
    QCOMPARE(services.notices.back().text, "Cannot open file " + FromQ(missing) + ".");
    QVERIFY(main->Windows().All().isEmpty());
    QVERIFY(state.recentFiles.entries().empty());
  }

  void indexFileIsFoundInTheProgramFolder() {
    ProgramFolder folder;
    // Both a.idx and b.IDX are present and b.IDX is the one expected, so the extension match
    // ignores case.
    folder.WriteBytes(QStringLiteral("a.idx"), "x\r\n");
    folder.WriteBytes(QStringLiteral("b.IDX"), "x\r\n");
    AppState state;
    ScriptedServices services;
    auto main = StartVelmoran(state, services, {QStringLiteral("velmoran"), folder.QPath(), {}});
    QVERIFY(main);
    QVERIFY(state.IndexFilePresent);
    QCOMPARE(ToQ(state.IndexFileName), folder.File(QStringLiteral("b.IDX")));
  }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
