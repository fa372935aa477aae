/*
 * Tests TIndexDlg, which reads an index file of projects into headings and a list, shows each
 * entry's picture, and passes the chosen entry's file to the callback given at construction.
 * LoadIndex must succeed before the list is used. OK, a double click and Help act on the current
 * row. The last tests open the dialog from the main window, by command or as a file named at
 * start, with ScriptedServices answering its modal run.
 */
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "ProgramFolder.h"
#include "core/shell/AppState.h"
#include "ui/formdeck/FormDeckCommands.h"
#include "ui/help/AddHelpDlg.h"
#include "ui/help/IndexDlg.h"
#include "ui/shell/FileCommands.h"
#include "ui/shell/HelpCommands.h"
#include "ui/shell/ScriptedServices.h"
#include "ui/shell/Startup.h"
#include "ui/shell/VelmoranForm.h"
#include "ui/shell/WindowRegistry.h"

using namespace velmoran;

namespace {

// An item view needs the press of the first click before a double click.
void DoubleClickRow(QListWidget* list, int row) {
  // The centre of the row's rectangle lands inside that item; events go to the viewport, the
  // widget on which an item view takes mouse input.
  const QPoint at = list->visualItemRect(list->item(row)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

const QString kProjects = QStringLiteral(VELMORAN_FIXTURES "/help/projects");

QString Fixture(const QString& name) { return kProjects + QLatin1Char('/') + name; }

// Copies the projects fixture into a folder a test may change.
void CopyProjects(const QString& to) {
  // The sub folder must exist first, since QFile::copy makes no folders; it also refuses to
  // overwrite, which never arises in a new temporary folder.
  QDir().mkpath(to + "/sub");
  for (const char* name : {"PROJECTS.IDX", "ROOM.DCK", "room.bmp", "sub/HOUSE.PNR", "House notes.txt", "SYSTEM.HLP"})
    QFile::copy(Fixture(QLatin1String(name)), to + QLatin1Char('/') + QLatin1String(name));
}

}  // namespace

class IndexDlgTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // init runs before each test function, so every test starts from the root folder.
  void init() {
    // Relative names must not depend on the working directory.
    QDir::setCurrent(QDir::rootPath());
  }

  void listsHeadingsAndEntries() {
    ScriptedServices services;
    TIndexDlg dialog(services, Fixture("PROJECTS.IDX"), nullptr);
    QVERIFY(dialog.LoadIndex());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Select Project"));
    QCOMPARE(dialog.Label1->text(), QStringLiteral("Demo projects"));
    QCOMPARE(dialog.Label2->text(), QStringLiteral("of the test folder"));
    QCOMPARE(dialog.Label3->text(), QStringLiteral("Choose one"));
    // Four entries follow the three heading lines; OK and Help stay disabled until a row is
    // chosen, and the picture is drawn scaled to the label.
    QCOMPARE(dialog.theList->count(), 4);
    QCOMPARE(dialog.theList->item(1)->text(), QStringLiteral("House with notes"));
    QVERIFY(!dialog.OKBtn->isEnabled());
    QVERIFY(!dialog.HelpBtn->isEnabled());
    QVERIFY(dialog.Image1->hasScaledContents());
  }

  void selectionEnablesButtonsAndShowsThePicture() {
    ScriptedServices services;
    TIndexDlg dialog(services, Fixture("PROJECTS.IDX"), nullptr);
    QVERIFY(dialog.LoadIndex());
    const struct {
      int row;
      bool ok, help, picture;
    } cases[] = {
        {0, true, false, true},    // deck and bitmap separated by a comma, no help field
        {1, true, true, false},    // relative folder part, missing picture, help name with blanks
        {2, false, false, false},  // the entry's file is missing: no picture although it exists
        {3, true, true, true},
    };
    for (const auto& c : cases) {
      dialog.theList->setCurrentRow(c.row);
      // The row number is the failure message, so a mismatch names its entry.
      QVERIFY2(dialog.OKBtn->isEnabled() == c.ok, qPrintable(QString::number(c.row)));
      QVERIFY2(dialog.HelpBtn->isEnabled() == c.help, qPrintable(QString::number(c.row)));
      const bool shown = !dialog.Image1->pixmap().isNull();
      QVERIFY2(shown == c.picture, qPrintable(QString::number(c.row)));
    }
    dialog.theList->setCurrentRow(0);
    // Row 0's bitmap is held at its own size of 8 by 6 pixels, although the label draws it scaled.
    QCOMPARE(dialog.Image1->pixmap().size(), QSize(8, 6));
  }

  void okOpensTheEntryWhileBusy() {
    ScriptedServices services;
    QStringList opened;
    bool busyMeanwhile = false;
    // The callback needs the dialog, which does not exist yet when the lambda is made, so it reads
    // it through self, set just after construction; it records whether the dialog reports busy
    // while the file is opened.
    TIndexDlg* self = nullptr;
    TIndexDlg dialog(services, Fixture("PROJECTS.IDX"), [&](const QString& file) {
      opened << file;
      busyMeanwhile = self->IsBusy();
    });
    self = &dialog;
    QVERIFY(dialog.LoadIndex());
    dialog.theList->setCurrentRow(1);
    QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    // The folder part of a relative entry is joined once to the index folder.
    QCOMPARE(opened, QStringList{Fixture("sub/HOUSE.PNR")});
    // Busy lasts only for the callback; OK then accepts the dialog.
    QVERIFY(busyMeanwhile);
    QVERIFY(!dialog.IsBusy());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(services.notices.empty());
  }

  void vanishedFileKeepsTheDialogOpen() {
    QTemporaryDir dir;
    // A copy in a temporary folder lets the entry's file be removed after the selection enabled
    // OK, showing that OK checks the file again when clicked.
    CopyProjects(dir.path());
    ScriptedServices services;
    QStringList opened;
    TIndexDlg dialog(services, dir.filePath("PROJECTS.IDX"), [&](const QString& file) { opened << file; });
    QVERIFY(dialog.LoadIndex());
    dialog.show();
    dialog.theList->setCurrentRow(0);
    QVERIFY(dialog.OKBtn->isEnabled());
    QVERIFY(QFile::remove(dir.filePath("ROOM.DCK")));
    QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    QVERIFY(opened.isEmpty());
    QCOMPARE(services.notices.size(), 1u);
    // This message has no closing full stop, unlike the other not-found notices; the failure beeps
    // once and the dialog stays open.
    QCOMPARE(services.LastNoticeText(), "File " + dir.filePath("ROOM.DCK") + " was not found");
    QCOMPARE(services.notices.back().kind, 0);
    QCOMPARE(services.beeps, 1);
    QVERIFY(dialog.isVisible());

    // A double click does the same and closes the dialog either way.
    DoubleClickRow(dialog.theList, 0);
    // The double click repeats the notice and then rejects the dialog.
    QCOMPARE(services.notices.size(), 2u);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
  }

  void doubleClickOpensAndCloses() {
    ScriptedServices services;
    QStringList opened;
    TIndexDlg dialog(services, Fixture("PROJECTS.IDX"), [&](const QString& file) { opened << file; });
    QVERIFY(dialog.LoadIndex());
    dialog.show();
    DoubleClickRow(dialog.theList, 0);
    QCOMPARE(opened, QStringList{Fixture("ROOM.DCK")});
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
  }

  void helpShowsTheEntrysHelpText() {
    ScriptedServices services;
    QString title, text;
    // onModal takes the place of the modal run and its return value becomes the result; the
    // reference form of dynamic_cast throws std::bad_cast if any other dialog is shown.
    services.onModal = [&](QDialog& shown) {
      auto& help = dynamic_cast<TAddHelpDlg&>(shown);
      title = help.windowTitle();
      text = help.Memo1->toPlainText();
      return int(QDialog::Accepted);
    };
    TIndexDlg dialog(services, Fixture("PROJECTS.IDX"), nullptr);
    QVERIFY(dialog.LoadIndex());
    dialog.theList->setCurrentRow(1);
    QTest::mouseClick(dialog.HelpBtn, Qt::LeftButton);
    QCOMPARE(services.modalDialogs, std::vector<QString>{"AddHelpDlg"});
    QCOMPARE(title, QStringLiteral("Help for House with notes"));
    QCOMPARE(text, QStringLiteral("The house model.  It has two rooms and a roof.\n\nSettings:\n  walls\n  windows"));

    // A help file for the desktop's viewer goes there instead.
    services.Clear();
    // Row 3 names SYSTEM.HLP, which goes to the desktop rather than to a dialog.
    dialog.theList->setCurrentRow(3);
    QTest::mouseClick(dialog.HelpBtn, Qt::LeftButton);
    QVERIFY(services.modalDialogs.empty());
    QCOMPARE(services.openedDocuments, std::vector<QString>{Fixture("SYSTEM.HLP")});
  }

  void mainWindowOpensTheChosenEntry() {
    testing::ProgramFolder folder;
    AppState state;
    ScriptedServices services;
    auto main = StartVelmoran(state, services, {QStringLiteral("velmoran"), folder.QPath(), {}});
    QVERIFY(main);
    services.Clear();
    // The script picks the first row and presses OK inside the modal run; the deck opened that way
    // becomes the newest entry of the recent files.
    services.onModal = [](QDialog& shown) {
      auto& dialog = dynamic_cast<TIndexDlg&>(shown);
      dialog.theList->setCurrentRow(0);
      dialog.OKBtnClick();
      return dialog.result();
    };
    main->Find<HelpCommands>()->ShowIndexDialog(Fixture("PROJECTS.IDX"));
    QCOMPARE(services.modalDialogs, std::vector<QString>{"IndexDlg"});
    QCOMPARE(state.recentFiles.entries().back(), FromQ(Fixture("ROOM.DCK")));

    // An index file that cannot be read is named in a notice; no dialog.
    services.Clear();
    main->Find<HelpCommands>()->ShowIndexDialog(folder.File("NONE.IDX"));
    QVERIFY(services.modalDialogs.empty());
    QCOMPARE(services.LastNoticeText(), "File " + folder.File("NONE.IDX") + " was not found.");
  }

  void anIndexFileNamedAtStartOpensItsDialog() {
    for (const char* invoked : {"velmoran", "PANORA"}) {
      testing::ProgramFolder folder;
      AppState state;
      ScriptedServices services;
      QStringList headings;
      services.onModal = [&headings](QDialog& shown) {
        // The pointer form of dynamic_cast skips the AboutBox that startup shows first; rejecting
        // closes the index without opening any entry.
        if (auto* dialog = dynamic_cast<TIndexDlg*>(&shown)) headings << dialog->Label1->text();
        return static_cast<int>(QDialog::Rejected);
      };
      auto main = StartVelmoran(state, services, {QLatin1String(invoked), folder.QPath(), {Fixture("PROJECTS.IDX")}});
      QVERIFY(main);
      QCOMPARE(services.modalDialogs, (std::vector<QString>{"AboutBox", "IndexDlg"}));
      QVERIFY2(services.notices.empty(), qPrintable(services.LastNoticeText()));
      QCOMPARE(headings, QStringList{"Demo projects"});
      QVERIFY(main->Windows().All().isEmpty());  // not shown as text
    }
  }
};

// QTEST_MAIN makes the program's main, and the moc include supplies the meta-object code that
// Q_OBJECT needs for a class defined in this source file.
QTEST_MAIN(IndexDlgTest)
#include "IndexDlgTest.moc"
