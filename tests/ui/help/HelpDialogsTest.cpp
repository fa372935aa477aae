/*
 * Tests the help dialogs: THelpDlg shows one topic of a deck's help file, TAddHelpDlg shows a text
 * file whose selection can be copied, and TDisplayFileDlg shows a file's lines. Each test first
 * builds a dialog directly and reads its widgets. It then calls ShowTopicHelp, ShowHelpText or
 * ShowFileDialog with a ScriptedServices, which records modal dialogs, notices and documents
 * handed to the desktop instead of showing them.
 */
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include "ProgramFolder.h"
#include "ui/help/AddHelpDlg.h"
#include "ui/help/DisplayFileDlg.h"
#include "ui/help/HelpDlg.h"
#include "ui/shell/ScriptedServices.h"

using namespace velmoran;

namespace {

// Fixture folders under the path the build passes in VELMORAN_FIXTURES; the topics folder holds
// the deck and its help file.
const QString kTopics = QStringLiteral(VELMORAN_FIXTURES "/help/topics");
const QString kProjects = QStringLiteral(VELMORAN_FIXTURES "/help/projects");

}  // namespace

class HelpDialogsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void topicHelpShowsTheTopicOfTheDecksHelpFile() {
    // The deck's help file is found in any letter case beside it.
    const QString deck = kTopics + "/ROOM.PNR";
    // Each case pairs a topic number with the exact text shown: topic 3 keeps its line breaks and
    // indentation, topic 0 gets the entry message, and topic 7, absent from the file, gets the
    // topic message.
    const struct {
      int topic;
      QString shown;
    } cases[] = {
        {12, "The wall thickness in metres."},
        {1, "The first input."},  // not the earlier topic 12
        {3, "Values:\n  low = 1\n  high = 9\n\nPick one."},
        {0, "Help is not available for this entry."},
        {7, "Help is not available for this topic"},
    };
    for (const auto& c : cases) {
      THelpDlg dialog("Wall", deck, c.topic);
      QCOMPARE(dialog.Info1->toPlainText(), c.shown);
      QCOMPARE(dialog.windowTitle(), QStringLiteral("Wall"));
      QVERIFY(dialog.Info1->isReadOnly());
      QCOMPARE(dialog.Info1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }
    // The help file's name is the deck's name up to its first dot, so HOUSE.V2.PNR looks for
    // HOUSE.HLP, and the miss is reported inside the dialog's text.
    THelpDlg missing("Wall", kTopics + "/HOUSE.V2.PNR", 1);
    QCOMPARE(missing.Info1->toPlainText(), "File " + kTopics + "/HOUSE.HLP was not found.");

    ScriptedServices services;
    // Through ShowTopicHelp the dialog is run by the services, which record it by the name
    // HelpDlg.
    ShowTopicHelp(services, "Wall", deck, 12, nullptr);
    QCOMPARE(services.modalDialogs, std::vector<QString>{"HelpDlg"});
  }

  void helpTextDialogReflowsAndCopiesTheSelection() {
    ScriptedServices services;
    TAddHelpDlg dialog(services, "House", nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Help for House"));
    QVERIFY(dialog.SetupFile(kProjects + "/House notes.txt"));
    QVERIFY(dialog.Memo1->isReadOnly());
    QVERIFY(!dialog.CopyBtn->isEnabled());
    QTextCursor cursor = dialog.Memo1->textCursor();
    // Selecting characters 4 to 9 of the notes gives the five-letter word house; CopyBtn is
    // enabled only while a selection exists, and it copies that selection to the clipboard.
    cursor.setPosition(4);
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    dialog.Memo1->setTextCursor(cursor);
    QVERIFY(dialog.CopyBtn->isEnabled());
    QTest::mouseClick(dialog.CopyBtn, Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("house"));
    cursor.clearSelection();
    dialog.Memo1->setTextCursor(cursor);
    QVERIFY(!dialog.CopyBtn->isEnabled());
  }

  void helpTextDialogRefusesOrHandsOver() {
    QTemporaryDir dir;
    ScriptedServices services;

    QFile big(dir.filePath("big.txt"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    // One character more than the 60000 allowed: SetupFile returns false and names both counts in
    // a notice.
    big.write(QByteArray(60001, 'x'));
    big.close();
    TAddHelpDlg tooLarge(services, "Big", nullptr);
    QVERIFY(!tooLarge.SetupFile(big.fileName()));
    QCOMPARE(services.LastNoticeText(),
             QStringLiteral("This file contains 60001 characters.  The maximum is 60000 characters.  Sorry..."));

    services.Clear();
    TAddHelpDlg missing(services, "None", nullptr);
    // A missing text file is not a failure: SetupFile returns true and the memo shows a fixed
    // message, with no notice.
    QVERIFY(missing.SetupFile(dir.filePath("none.txt")));
    QCOMPARE(missing.Memo1->toPlainText(), QStringLiteral("Help information is not available for this subject."));
    QVERIFY(services.notices.empty());

    // A help file for the desktop's viewer: nothing to show here; a desktop
    // that cannot open it is reported.
    services.desktopOpens = false;
    // A .HLP name goes to the desktop instead of a dialog; with desktopOpens false the services
    // report the failure as a notice.
    ShowHelpText(services, "System", kProjects + "/SYSTEM.HLP", nullptr);
    QVERIFY(services.modalDialogs.empty());
    QCOMPARE(services.openedDocuments, std::vector<QString>{kProjects + "/SYSTEM.HLP"});
    QCOMPARE(services.LastNoticeText(), "No program could open the file " + kProjects + "/SYSTEM.HLP.");
  }

  void displayFileShowsTheLines() {
    TDisplayFileDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Display File"));
    QVERIFY(dialog.LoadFile(kProjects + "/ROOM.DCK"));
    QCOMPARE(dialog.ViewFile->toPlainText(),
             QStringLiteral("* A tiny deck for the index tests\nCONSTANTS 1\nA = 1\nEND"));
    QVERIFY(dialog.ViewFile->isReadOnly());
    QTest::mouseClick(dialog.CancelBtn, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    ScriptedServices services;
    // ShowFileDialog returns the dialog's result when the file loads, and Rejected with a notice
    // and no dialog when it does not.
    QCOMPARE(ShowFileDialog(services, kProjects + "/ROOM.DCK", nullptr), int(QDialog::Accepted));
    QCOMPARE(services.modalDialogs, std::vector<QString>{"DisplayFileDlg"});
    services.Clear();
    QCOMPARE(ShowFileDialog(services, kProjects + "/NONE.DCK", nullptr), int(QDialog::Rejected));
    QVERIFY(services.modalDialogs.empty());
    QCOMPARE(services.LastNoticeText(), "File " + kProjects + "/NONE.DCK was not found.");
  }
};

QTEST_MAIN(HelpDialogsTest)
#include "HelpDialogsTest.moc"
