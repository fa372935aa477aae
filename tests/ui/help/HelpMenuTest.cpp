/*
 * Tests the help menu of a main window started by StartVelmoran. Each help command finds its file
 * in the program folder whatever its letter case and hands it to the desktop through the
 * ScriptedServices. The Website command opens kWebSiteAddress, and failures become notices. When
 * started under the name PANORA, the help index looks for a help file named after that program
 * instead.
 */
#include <QAction>
#include <QtTest>

#include "ProgramFolder.h"
#include "core/help/HelpFiles.h"
#include "core/shell/AppState.h"
#include "ui/formdeck/FormDeckCommands.h"
#include "ui/shell/FileCommands.h"
#include "ui/shell/HelpCommands.h"
#include "ui/shell/ScriptedServices.h"
#include "ui/shell/Startup.h"
#include "ui/shell/VelmoranForm.h"
#include "ui/shell/WindowRegistry.h"

using namespace velmoran;
using velmoran::testing::ProgramFolder;

class HelpMenuTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void helpFilesOpenFromTheProgramFolderInAnyCase() {
    ProgramFolder folder;
    for (const char* name : {"velmoran.hlp", "TYPEINDX.HLP", "Error.Hlp", "types.hlp"})
      folder.WriteBytes(QLatin1String(name), "?_");
    AppState state;
    ScriptedServices services;
    // StartVelmoran takes the invoked program name, the program folder and the files to open at
    // start, none here; Clear then drops what startup recorded, so only the commands' effects are
    // compared.
    auto main = StartVelmoran(state, services, {QStringLiteral("velmoran"), folder.QPath(), {}});
    QVERIFY(main);
    services.Clear();
    main->Action("SOLVIKIndex1")->trigger();
    main->Action("SOLVIKIndex2")->trigger();
    main->Action("SOLVIKErrorMessges1")->trigger();
    main->Find<HelpCommands>()->TypesIndex1Click();
    // The documents keep the letter case written on disk, in the order the commands ran.
    QCOMPARE(services.openedDocuments, (std::vector<QString>{folder.File("velmoran.hlp"), folder.File("TYPEINDX.HLP"),
                                                             folder.File("Error.Hlp"), folder.File("types.hlp")}));
    QVERIFY(services.notices.empty());

    main->Action("Website")->trigger();
    QCOMPARE(services.openedWebAddresses, std::vector<QString>{QLatin1String(kWebSiteAddress)});
  }

  void formOnlyFaceOpensItsOwnHelpOrNamesTheMissingFile() {
    ProgramFolder folder;
    folder.WriteBytes("VELMORAN.HLP", "?_");
    AppState state;
    ScriptedServices services;
    auto main = StartVelmoran(state, services, {QStringLiteral("PANORA"), folder.QPath(), {}});
    QVERIFY(main);
    services.Clear();
    main->Action("SOLVIKIndex1")->trigger();
    QVERIFY(services.openedDocuments.empty());
    QCOMPARE(services.notices.size(), 1u);
    // The missing file is named as PANORA.HLP in upper case and reported once, as a kind 0 notice
    // with one beep; nothing is opened.
    QCOMPARE(services.LastNoticeText(), "File " + folder.File("PANORA.HLP") + " was not found.");
    QCOMPARE(services.notices.back().kind, 0);
    QCOMPARE(services.beeps, 1);

    folder.WriteBytes("Panora.hlp", "?_");
    main->Action("SOLVIKIndex1")->trigger();
    QCOMPARE(services.openedDocuments, std::vector<QString>{folder.File("Panora.hlp")});
  }

  void desktopThatCannotOpenIsReported() {
    ProgramFolder folder;
    folder.WriteBytes("Error.Hlp", "?_");
    AppState state;
    ScriptedServices services;
    auto main = StartVelmoran(state, services, {QStringLiteral("velmoran"), folder.QPath(), {}});
    QVERIFY(main);
    services.Clear();
    // With desktopOpens false, the document and the web address are each reported in a notice of
    // their own.
    services.desktopOpens = false;
    main->Find<HelpCommands>()->SOLVIKErrorMessges1Click();
    QCOMPARE(services.LastNoticeText(), "No program could open the file " + folder.File("Error.Hlp") + ".");
    main->Find<HelpCommands>()->WebSiteClick();
    QCOMPARE(services.LastNoticeText(), "No web browser could open " + QLatin1String(kWebSiteAddress) + ".");
  }
};

QTEST_MAIN(HelpMenuTest)
#include "HelpMenuTest.moc"
