/*
 * Drives the editor shell end to end through its command names, dialogs and a fake services
 * object, checking how document windows are created, edited, searched, commented, saved, closed
 * and opened. Each test builds its own Shell fixture over a scratch folder and issues commands
 * such as New1 or Save1 by name. It then reads results back from the editor text, the files on
 * disk, and the notices, file requests and beeps that the fake services record. Answers to
 * questions are queued beforehand in noticeAnswers and fileAnswers and are consumed in order as
 * the code asks. The helpers in the anonymous namespace find the active editor window, type text
 * through real key events and set a selection.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <system_error>

#include "ShellFixture.h"
#include "core/common/Files.h"
#include "core/shell/WindowKind.h"
#include "platform/QtText.h"
#include "ui/shell/EditForm.h"
#include "ui/shell/FindDialog.h"

using namespace velmoran;
using velmoran::testing::Shell;

namespace {

// Returns null when the active subwindow is not a TEditForm, because qobject_cast yields nullptr
// on a type mismatch; this is why several tests check the result with QVERIFY before using it.
TEditForm* Editor(Shell& shell) { return qobject_cast<TEditForm*>(shell.Active()); }

// Types through real key events rather than setting the text, so the editor's modified flag, undo
// stack and Return handling see what a user would type. Focus is set first so the events reach the
// editor. Each newline becomes one Return between the split pieces, so "a\nb" sends a, Return, b,
// and an empty string sends nothing.
void Type(QPlainTextEdit* editor, const QString& text) {
  editor->setFocus();
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (i > 0) QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, lines[i]);
  }
}

// Puts the anchor at start and the cursor at end, so passing start greater than end gives a
// backwards selection. Positions are document offsets in which each line break counts as one.
void Select(QPlainTextEdit* editor, int start, int end) {
  QTextCursor cursor = editor->textCursor();
  cursor.setPosition(start);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  editor->setTextCursor(cursor);
}

}  // namespace

// Each private slot is one test and builds its own Shell, so no state passes between tests except
// the process current directory, which some of them change.
class DocumentsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void newTypeSaveAndReopenFromTheRecentList() {
    Shell shell;
    // The current folder is moved to the scratch folder so that a window named only NoName1.DCK is
    // written there and can be read back by that bare name.
    QDir::setCurrent(shell.folder.QPath());
    shell.Command("New1");
    TEditForm* editor = Editor(shell);
    QVERIFY(editor);
    QCOMPARE(editor->Caption(), QStringLiteral("NoName1.DCK"));
    QCOMPARE(editor->Tag(), static_cast<int>(kDeckWindow));
    // The typed text has no final newline, yet the saved bytes below end every line with CR LF,
    // the last one included.
    Type(editor->Editor, "CONSTANTS 1\nA = 1");
    QVERIFY(editor->IsModified());
    shell.Command("Save1");
    QVERIFY(shell.services.fileRequests.empty());  // named windows save without a dialog
    QVERIFY(!editor->IsModified());
    QCOMPARE(shell.folder.ReadBytes("NoName1.DCK"), QByteArray("CONSTANTS 1\r\nA = 1\r\n"));

    // Closed and reopened from the recent list.
    const QString path = shell.folder.File("NoName1.DCK");
    // Reading the saved path records it in the recent files; the File menu's last action is then
    // expected to be that entry, with the path at the end of its label.
    shell.main->Find<FileCommands>()->ReadaFile(path, false);
    editor->close();
    Shell::Settle();
    QAction* recent = shell.main->Menu("File1")->actions().last();
    QVERIFY(recent->text().endsWith(path));
    // Triggering the entry opens a new window whose plain text uses LF breaks with no trailing
    // newline, and whose caption is the full path rather than the bare name.
    recent->trigger();
    QVERIFY(Editor(shell));
    QCOMPARE(Editor(shell)->Editor->toPlainText(), QStringLiteral("CONSTANTS 1\nA = 1"));
    QCOMPARE(Editor(shell)->Caption(), path);
  }

  void findReplaceAndSearchAgainThroughTheDialogs() {
    Shell shell;
    shell.Command("New1");
    TEditForm* editor = Editor(shell);
    editor->Editor->setPlainText("alpha beta\nALPHA gamma alphabet\nalpha");
    editor->Editor->moveCursor(QTextCursor::Start);

    shell.Command("Find1");
    QVERIFY(editor->FindDialog->isVisible());
    editor->FindDialog->FindEdit->setText("alpha");
    // Whole word is on but match case is off, so ALPHA at 11 matches and alphabet at 23 does not.
    editor->FindDialog->WholeWord->setChecked(true);
    QTest::mouseClick(editor->FindDialog->FindNext, Qt::LeftButton);
    QCOMPARE(editor->Editor->textCursor().selectionStart(), 0);
    shell.Command("SearchAgain1");  // F3: ALPHA, case ignored
    QCOMPARE(editor->Editor->textCursor().selectionStart(), 11);
    shell.Command("SearchAgain1");  // the whole word skips "alphabet"
    QCOMPARE(editor->Editor->textCursor().selectionStart(), 32);
    // A search past the last hit is reported only as one beep, which the fake services count.
    const int beeps = shell.services.beeps;
    shell.Command("SearchAgain1");
    QCOMPARE(shell.services.beeps, beeps + 1);  // no more hits

    // The search text went to the replace dialog too.
    shell.Command("Replace1");
    // Opening Replace carries over the Find dialog's search text.
    QCOMPARE(editor->ReplaceDialog->FindText(), QStringLiteral("alpha"));
    editor->Editor->moveCursor(QTextCursor::Start);
    editor->ReplaceDialog->ReplaceEdit->setText("omega");
    // With both match case and whole word on, only the lowercase alpha at 0 and the one at 32
    // qualify.
    editor->ReplaceDialog->MatchCase->setChecked(true);
    editor->ReplaceDialog->WholeWord->setChecked(true);
    QTest::mouseClick(editor->ReplaceDialog->FindNext, Qt::LeftButton);
    // Replace acts on the selection FindNext made and then selects the next hit. That hit is the
    // alpha at 32, because ALPHA and alphabet are excluded.
    QTest::mouseClick(editor->ReplaceDialog->ReplaceButton, Qt::LeftButton);
    QCOMPARE(editor->Editor->toPlainText(), QStringLiteral("omega beta\nALPHA gamma alphabet\nalpha"));
    QCOMPARE(editor->Editor->textCursor().selectedText(), QStringLiteral("alpha"));  // the next hit
    editor->Editor->moveCursor(QTextCursor::Start);
    // Replace All starts again from the document start, and the only lowercase whole-word alpha
    // left is the one on the last line.
    QTest::mouseClick(editor->ReplaceDialog->ReplaceAll, Qt::LeftButton);
    QCOMPARE(editor->Editor->toPlainText(), QStringLiteral("omega beta\nALPHA gamma alphabet\nomega"));
    editor->Editor->undo();  // one step takes Replace All back
    QCOMPARE(editor->Editor->toPlainText(), QStringLiteral("omega beta\nALPHA gamma alphabet\nalpha"));
  }

  void replaceAllKeepsCharactersBeyondOneByte() {
    Shell shell;
    shell.Command("New1");
    TEditForm* editor = Editor(shell);
    QVERIFY(editor);
    const QString text =
        QString::fromUtf8("price 5 \u20AC \xE2\x86\x92 price\nr\xC3\xA9sum\xC3\xA9 \xF0\x9F\x98\x80 price");
    // The text mixes ASCII with UTF-8 sequences of several bytes placed before, between and after
    // the three hits, so an offset counted in bytes rather than in QString units would put later
    // replacements in the wrong place.
    editor->Editor->setPlainText(text);
    editor->Editor->moveCursor(QTextCursor::Start);
    shell.Command("Replace1");
    editor->ReplaceDialog->FindEdit->setText("price");
    editor->ReplaceDialog->ReplaceEdit->setText("cost");
    // Replace All runs here with no FindNext and no match options, and all three occurrences
    // become cost.
    QTest::mouseClick(editor->ReplaceDialog->ReplaceAll, Qt::LeftButton);
    QCOMPARE(editor->Editor->toPlainText(),
             QString::fromUtf8("cost 5 \u20AC \xE2\x86\x92 cost\nr\xC3\xA9sum\xC3\xA9 \xF0\x9F\x98\x80 cost"));
    // One undo restores the exact original, so Replace All is recorded as a single edit step.
    editor->Editor->undo();
    QCOMPARE(editor->Editor->toPlainText(), text);
  }

  void charactersBeyondOneByteAreFoundOnlyAsThemselves() {
    Shell shell;
    shell.Command("New1");
    TEditForm* editor = Editor(shell);
    QVERIFY(editor);
    // Pasted quotes and dashes, which the file cannot hold, are put right.
    const QString text = QString::fromUtf8("A = \u201Cx\u201D \u2013 \u201Cy\u201D");
    // Every non-ASCII character in this text is a single QString unit, so text offsets equal
    // character counts.
    editor->Editor->setPlainText(text);
    editor->Editor->moveCursor(QTextCursor::Start);
    shell.Command("Find1");
    editor->FindDialog->FindEdit->setText(QString::fromUtf8("\u201D"));
    QTest::mouseClick(editor->FindDialog->FindNext, Qt::LeftButton);
    // The hit at 6 follows the four characters of "A = ", a different non-ASCII character at 4 and
    // x at 5. A hit at 4 would mean that other character had been treated as equal to the one
    // searched for.
    QCOMPARE(editor->Editor->textCursor().selectionStart(), 6);
    shell.Command("Replace1");
    editor->Editor->moveCursor(QTextCursor::Start);
    editor->ReplaceDialog->FindEdit->setText(QString::fromUtf8("\u201C"));
    editor->ReplaceDialog->ReplaceEdit->setText("\"");
    // Only the characters equal to the find text are replaced; the different characters around
    // them stay, as the expected text shows.
    QTest::mouseClick(editor->ReplaceDialog->ReplaceAll, Qt::LeftButton);
    QCOMPARE(editor->Editor->toPlainText(), QString::fromUtf8("A = \"x\u201D \u2013 \"y\u201D"));
    editor->Editor->moveCursor(QTextCursor::Start);
    editor->ReplaceDialog->FindEdit->setText(QString::fromUtf8("\u2013"));
    editor->ReplaceDialog->ReplaceEdit->setText("-");
    // FindNext from the start selects the one matching character, and Replace swaps just that hit.
    QTest::mouseClick(editor->ReplaceDialog->FindNext, Qt::LeftButton);
    QTest::mouseClick(editor->ReplaceDialog->ReplaceButton, Qt::LeftButton);
    QCOMPARE(editor->Editor->toPlainText(), QString::fromUtf8("A = \"x\u201D - \"y\u201D"));
  }

  void commentKeepsCharactersBeyondOneByte() {
    Shell shell;
    shell.Command("New1");
    TEditForm* editor = Editor(shell);
    QVERIFY(editor);
    const QString text = QString::fromUtf8("A = 5 \u20AC\nB = \xE2\x86\x92 2");
    editor->Editor->setPlainText(text);
    // The selection covers the whole text, so both lines are commented.
    Select(editor->Editor, 0, static_cast<int>(text.size()));
    // The first call puts the two-character prefix, star and backslash, in front of each selected
    // line; the second call, on those commented lines, takes it back off. The multi-byte
    // characters survive both directions.
    editor->Comment1Click();
    QCOMPARE(editor->Editor->toPlainText(), QString::fromUtf8("*\\A = 5 \u20AC\n*\\B = \xE2\x86\x92 2"));
    editor->Comment1Click();
    QCOMPARE(editor->Editor->toPlainText(), text);
  }

  void commentAndUncommentARange() {
    Shell shell;
    shell.Command("New1");
    TEditForm* editor = Editor(shell);
    editor->Editor->setPlainText("A = 1\n*\\B = 2\nC = 3\nD = 4");
    // The popup and its Comment1 action are found by object name beneath the editor.
    QMenu* popup = editor->Editor->findChild<QMenu*>("PopupMenu1");
    QAction* comment = popup->findChild<QAction*>("Comment1");
    Select(editor->Editor, 2, 15);  // from line 1 into line 3
    // The action's enabled state and label are set when the menu is about to show, so the test
    // emits that signal by hand before each check.
    Q_EMIT popup->aboutToShow();
    QVERIFY(comment->isEnabled());
    QCOMPARE(comment->text(), QStringLiteral("Comment"));
    comment->trigger();
    QCOMPARE(editor->Editor->toPlainText(), QStringLiteral("*\\A = 1\n*\\*\\B = 2\n*\\C = 3\nD = 4"));
    Q_EMIT popup->aboutToShow();
    QCOMPARE(comment->text(), QStringLiteral("Undo Comment"));
    comment->trigger();
    QCOMPARE(editor->Editor->toPlainText(), QStringLiteral("A = 1\n*\\B = 2\nC = 3\nD = 4"));
    // Moving to the end leaves no selection, and the next showing disables the action.
    editor->Editor->moveCursor(QTextCursor::End);
    Q_EMIT popup->aboutToShow();
    QVERIFY(!comment->isEnabled());  // nothing selected
  }

  void saveAsDekChangesTheKindAndTheMenu() {
    Shell shell;
    shell.folder.WriteBytes("notes.txt", "CONSTANTS 1\r\nA = 1\r\n");
    shell.main->Find<FileCommands>()->ReadaFile(shell.folder.File("notes.txt"), false);
    TEditForm* editor = Editor(shell);
    // A .txt file opens as a text window, and Calculate is disabled for it.
    QCOMPARE(editor->Tag(), static_cast<int>(kTextWindow));
    QVERIFY(!shell.main->Action("Calculate1")->isEnabled());

    const QString dek = shell.folder.File("model.dek");
    // The queued answer picks the .dek path together with filter index 2.
    shell.services.fileAnswers.push_back(FileDialogAnswer{dek, 2});
    shell.Command("Saveas1");
    // The request records what the dialog was given: the current file name, the filter matching
    // its extension, and a request to confirm overwriting.
    const FileDialogRequest& request = shell.services.fileRequests.back();
    QCOMPARE(request.fileName, shell.folder.File("notes.txt"));
    QCOMPARE(request.filterIndex, 9);  // ".TXT": the all-files filter
    QVERIFY(request.confirmOverwrite);
    // After the save the window is on the new path with the old file's bytes, and both the Input
    // label and Calculate follow the new extension.
    QCOMPARE(editor->FileName(), dek);
    QCOMPARE(shell.folder.ReadBytes("model.dek"), QByteArray("CONSTANTS 1\r\nA = 1\r\n"));
    QCOMPARE(shell.main->Action("Input1")->text(), QStringLiteral("Input ") + dek);
    QVERIFY(shell.main->Action("Calculate1")->isEnabled());  // a .DEK runs

    // Save as again starts from the .DEK row: the window becomes a deck.
    shell.services.fileAnswers.push_back(std::nullopt);
    shell.Command("Saveas1");
    QCOMPARE(shell.services.fileRequests.back().filterIndex, 2);
    QCOMPARE(editor->Tag(), static_cast<int>(kDeckWindow));
  }

  void aFailedSaveAsKeepsTheWindowOnItsFile() {
    Shell shell;
    shell.folder.WriteBytes("a.dck", "A\r\n");
    const QString deck = shell.folder.File("a.dck");
    shell.main->Find<FileCommands>()->ReadaFile(deck, false);
    TEditForm* editor = Editor(shell);
    // The typed text goes in at the start of the opened file, which is why the final save writes B
    // A.
    Type(editor->Editor, "B ");
    const QString nowhere = shell.folder.File("gone/b.dck");  // a folder that is not there
    shell.services.fileAnswers.push_back(FileDialogAnswer{nowhere, 0});
    // The save fails because the target folder is absent, and the notice names the path that was
    // refused.
    shell.Command("Saveas1");
    QVERIFY(shell.services.LastNoticeText().contains(nowhere));
    // Nothing was written under the new name, so the window still shows its own file.
    QCOMPARE(editor->FileName(), deck);
    QCOMPARE(editor->Caption(), deck);
    // The window stays modified and the Input action still names the old file, so the later Save1
    // writes to the old path.
    QVERIFY(editor->IsModified());
    QCOMPARE(shell.main->Action("Input1")->text(), QStringLiteral("Input ") + deck);
    shell.Command("Save1");
    QCOMPARE(shell.folder.ReadBytes("a.dck"), QByteArray("B A\r\n"));
  }

  void saveLeavesAloneFilesItDidNotChange() {
    Shell shell;
    QDir::setCurrent(shell.folder.QPath());
    shell.folder.WriteBytes("walls.dat", "1 2 3\r\n");
    shell.main->Find<FileCommands>()->ReadaFile(shell.folder.File("walls.dat"), false);
    // Another program rewrites the file the unchanged window shows.
    shell.folder.WriteBytes("walls.dat", "4 5 6\r\n");
    // A second, changed window is created, and Save1 runs while it is active.
    shell.Command("New1");
    Type(Editor(shell)->Editor, "CONSTANTS 1");
    shell.Command("Save1");
    QCOMPARE(shell.folder.ReadBytes("NoName2.DCK"), QByteArray("CONSTANTS 1\r\n"));
    // walls.dat keeps the other program's bytes: its window had no changes, so Save1 left it alone
    // even though it saved the new window.
    QCOMPARE(shell.folder.ReadBytes("walls.dat"), QByteArray("4 5 6\r\n"));

    // An unchanged window whose file went away writes it again.
    QVERIFY(QFile::remove(shell.folder.File("walls.dat")));
    // The same command now writes walls.dat from the window's unchanged text, because the file no
    // longer exists.
    shell.Command("Save1");
    QCOMPARE(shell.folder.ReadBytes("walls.dat"), QByteArray("1 2 3\r\n"));
  }

  // A changed window whose file another program has written since asks
  // before its save replaces that program's work, and so does a new window
  // whose name a file already has.
  void saveAsksBeforeReplacingAnotherProgramsWrite() {
    Shell shell;
    QDir::setCurrent(shell.folder.QPath());
    shell.folder.WriteBytes("walls.dat", "1 2 3\r\n");
    shell.main->Find<FileCommands>()->ReadaFile(shell.folder.File("walls.dat"), false);
    TEditForm* editor = Editor(shell);
    // Typing "0 " at the start marks the window changed, and the file is then rewritten behind its
    // back.
    Type(editor->Editor, "0 ");
    shell.folder.WriteBytes("walls.dat", "4 5 6 7\r\n");
    // The expected question is built as a std::string through FromQ and compared exactly with the
    // recorded notice text.
    const std::string question = FromQ(shell.folder.File("walls.dat")) +
                                 " has been changed by another program since it was read.  Replace it with the "
                                 "text of this window?";

    // No leaves the other program's bytes on disk and the window still modified.
    shell.services.noticeAnswers = {kButtonNo};
    shell.Command("Save1");
    QCOMPARE(shell.services.notices.size(), 1u);
    QCOMPARE(shell.services.notices.back().text, question);
    QCOMPARE(shell.services.notices.back().kind, static_cast<int>(kNoticeWarningYesNo));
    QCOMPARE(shell.folder.ReadBytes("walls.dat"), QByteArray("4 5 6 7\r\n"));
    QVERIFY(editor->IsModified());

    // Yes writes the window's text, which is the content first read with "0 " in front.
    shell.services.noticeAnswers = {kButtonYes};
    shell.Command("Save1");
    QCOMPARE(shell.services.notices.size(), 2u);
    QCOMPARE(shell.folder.ReadBytes("walls.dat"), QByteArray("0 1 2 3\r\n"));
    QVERIFY(!editor->IsModified());

    // Its own writes and a file gone from the disk ask nothing.
    Type(editor->Editor, "9 ");
    shell.Command("Save1");
    QVERIFY(QFile::remove(shell.folder.File("walls.dat")));
    Type(editor->Editor, "8 ");
    shell.Command("Save1");
    QCOMPARE(shell.services.notices.size(), 2u);
    QCOMPARE(shell.folder.ReadBytes("walls.dat"), QByteArray("0 9 8 1 2 3\r\n"));

    // A new window saves under its given name without a dialog; a file of
    // that name, left by an earlier session, is not its own.
    shell.Command("New1");
    TEditForm* fresh = Editor(shell);
    // The new window's name is read from the window itself, so the test does not depend on how new
    // windows are numbered.
    const QString name = fresh->FileName();
    shell.folder.WriteBytes(name, "earlier\r\n");
    Type(fresh->Editor, "later");
    shell.services.noticeAnswers = {kButtonNo};
    shell.Command("Save1");
    // A new window whose name already exists on disk gets the already exists question, and No
    // keeps the earlier file's bytes.
    QCOMPARE(shell.services.notices.back().text, FromQ(name) + " already exists.  Replace it?");
    QCOMPARE(shell.folder.ReadBytes(name), QByteArray("earlier\r\n"));
    shell.services.noticeAnswers = {kButtonYes};
    // With Yes queued, the same save replaces the earlier file with the typed line ended by CR LF.
    shell.Command("Save1");
    QCOMPARE(shell.folder.ReadBytes(name), QByteArray("later\r\n"));
  }

  void closingAModifiedWindowAsksThreeWays() {
    Shell shell;
    QDir::setCurrent(shell.folder.QPath());
    shell.Command("New1");
    TEditForm* editor = Editor(shell);
    Type(editor->Editor, "X");
    shell.services.noticeAnswers = {kButtonCancel};
    // With Cancel answered, close() returns false and the window count stays at 1, so the close
    // was refused.
    QVERIFY(!editor->close());
    QCOMPARE(shell.services.notices.back().text, std::string("NoName1.DCK has been changed.  Save it?"));
    QCOMPARE(shell.services.notices.back().kind, 7);
    QCOMPARE(shell.main->Windows().All().size(), 1);

    shell.services.noticeAnswers = {kButtonYes};
    // Yes saves before closing, and close() returns true.
    QVERIFY(editor->close());
    QCOMPARE(shell.folder.ReadBytes("NoName1.DCK"), QByteArray("X\r\n"));
    Shell::Settle();

    shell.Command("New1");
    Type(Editor(shell)->Editor, "Y");
    // No closes the window without writing, so NoName2.DCK never appears on disk.
    shell.services.noticeAnswers = {kButtonNo};
    QVERIFY(Editor(shell)->close());
    QVERIFY(!QFile::exists(shell.folder.File("NoName2.DCK")));
  }

  void exitCancelledByOneWindowKeepsTheChangesOfTheOthers() {
    Shell shell;
    QDir::setCurrent(shell.folder.QPath());
    shell.Command("New1");
    TEditForm* first = Editor(shell);
    Type(first->Editor, "FIRST");
    shell.Command("New1");
    TEditForm* second = Editor(shell);
    Type(second->Editor, "SECOND");
    // Not saving the first, then cancelling at the second, means staying.
    shell.services.noticeAnswers = {kButtonNo, kButtonCancel};
    // Answers are taken in the order the windows are asked: the first window gets No, then Cancel
    // ends the exit after exactly two notices.
    shell.Command("Exit1");
    Shell::Settle();
    QCOMPARE(shell.services.notices.size(), 2u);
    QCOMPARE(shell.main->Windows().All().size(), 2);
    // The No given to the first window did not discard its changes once the exit was cancelled.
    QVERIFY(first->IsModified());
    QCOMPARE(first->Editor->toPlainText(), QStringLiteral("FIRST"));
    QVERIFY(second->IsModified());

    // Asked again, each is asked once and the program ends.
    shell.services.noticeAnswers = {kButtonNo, kButtonNo};
    // Two No answers let both windows close, and the window list ends up empty.
    shell.Command("Exit1");
    Shell::Settle();
    QCOMPARE(shell.services.notices.size(), 4u);
    QVERIFY(shell.main->Windows().All().isEmpty());
  }

  void aFailedSaveKeepsTheWindowModifiedAndTheOldFile() {
    Shell shell;
    QTemporaryDir other;
    const QString path = other.filePath("deck.dck");
    QFile::remove(path);
    QDir().mkpath(other.filePath("sub"));
    const QString inSub = other.filePath("sub/deck.dck");
    {
      // The inner block closes the QFile so that the bytes are on disk before the window reads
      // them.
      QFile f(inSub);
      f.open(QIODevice::WriteOnly);
      f.write("OLD\r\n");
    }
    shell.main->Find<FileCommands>()->ReadaFile(inSub, false);
    TEditForm* editor = Editor(shell);
    Type(editor->Editor, "NEW ");
    // The folder goes away under the window: the write cannot happen.
    QVERIFY(QDir(other.filePath("sub")).removeRecursively());
    // The failed save raises a notice that names the path, and the window stays modified.
    shell.Command("Save1");
    QVERIFY(shell.services.LastNoticeText().contains(inSub));
    QCOMPARE(shell.services.notices.back().kind, 0);
    QVERIFY(editor->IsModified());

    // A read-only folder: the write fails, the previous file stays whole.
    if (geteuid() == 0) QSKIP("root writes into read-only folders");
    QDir().mkpath(other.filePath("ro"));
    const QString inRo = other.filePath("ro/deck.dck");
    {
      QFile f(inRo);
      f.open(QIODevice::WriteOnly);
      f.write("OLD\r\n");
    }
    shell.main->Find<FileCommands>()->ReadaFile(inRo, false);
    Type(Editor(shell)->Editor, "NEW ");
    // Write permission on the folder is removed only after reading and typing, so the save is the
    // only step refused.
    QFile::setPermissions(other.filePath("ro"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    shell.Command("Save1");
    // Permissions are restored before the checks so that QTemporaryDir can still delete the folder
    // if a check fails.
    QFile::setPermissions(other.filePath("ro"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(Editor(shell)->IsModified());
    QFile f(inRo);
    f.open(QIODevice::ReadOnly);
    // The file still holds its old bytes; a refused save must not truncate it.
    QCOMPARE(f.readAll(), QByteArray("OLD\r\n"));
  }

  void aDeckSaveOnAFullDiskOrOntoAReadOnlyFileKeepsTheOldFile() {
    // The same check runs twice: once with an injected out-of-space error and once with the file
    // itself made read-only.
    for (const bool fullDisk : {true, false}) {
      Shell shell;
      QTemporaryDir other;
      const QString path = other.filePath("deck.dck");
      {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("OLD\r\n");
      }
      shell.main->Find<FileCommands>()->ReadaFile(path, false);
      Type(Editor(shell)->Editor, "NEW ");
      if (fullDisk)
        InjectWriteFault(std::errc::no_space_on_device);
      else
        QFile::setPermissions(path, QFileDevice::ReadOwner);
      shell.Command("Save1");
      // The injected fault is cleared and write permission restored before any check, so a failing
      // check leaves no fault behind for the next pass and the folder stays removable.
      InjectWriteFault(std::nullopt);
      QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
      const QString notice = shell.services.LastNoticeText();
      // The notice must name both the path and the cause, and its text is printed if the check
      // fails.
      QVERIFY2(notice.contains(path) &&
                   notice.contains(QString::fromLatin1(fullDisk ? "No space left on device" : "read-only")),
               qPrintable(notice));
      QVERIFY(Editor(shell)->IsModified());
      QFile f(path);
      f.open(QIODevice::ReadOnly);
      QCOMPARE(f.readAll(), QByteArray("OLD\r\n"));
      // With hidden files listed too, the folder holds only deck.dck, so the failed save left no
      // side file behind.
      QCOMPARE(QDir(other.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"deck.dck"});
    }
  }

  void unreadableFilesOpenNoWindow() {
    Shell shell;
    // A missing file gives one notice, opens no window and adds nothing to the recent list.
    shell.main->Find<FileCommands>()->ReadaFile(shell.folder.File("missing.dck"), false);
    QCOMPARE(shell.services.LastNoticeText(),
             QStringLiteral("Cannot open file ") + shell.folder.File("missing.dck") + ".");
    QVERIFY(shell.main->Windows().All().isEmpty());
    QVERIFY(shell.state.recentFiles.entries().empty());
  }

  void bytesLongLinesAndLineEndsSurviveASave() {
    Shell shell;
    QByteArray binary;
    // binary holds each byte value from 0 to 255 once, in order.
    for (int c = 0; c < 256; ++c) binary += static_cast<char>(c);
    const QByteArray files[] = {
        "one\ntwo\n",                                                    // LF
        "one\r\ntwo",                                                    // no final line end
        QByteArray(300, 'x') + "\r\n" + QByteArray(2000, 'y') + "\r\n",  // long lines
        binary + "\r\n" + binary,                                        // every byte value
        "a\nb\r\nc\rd\n",                                                // mixed
    };
    // Each case gets its own file, f0.txt through f4.txt.
    int n = 0;
    for (const QByteArray& bytes : files) {
      const QString name = QStringLiteral("f%1.txt").arg(n++);
      shell.folder.WriteBytes(name, bytes);
      shell.main->Find<FileCommands>()->ReadaFile(shell.folder.File(name), false);
      TEditForm* editor = Editor(shell);
      QVERIFY(editor);
      QVERIFY(!editor->IsModified());
      // Save on an unchanged window must succeed and leave the bytes exactly as they were,
      // whatever line ends, missing final line end or byte values the file had.
      QVERIFY(editor->Save());
      QCOMPARE(shell.folder.ReadBytes(name), bytes);
    }
  }

  void aFileWithCarriageReturnsAloneShowsItsLines() {
    Shell shell;
    shell.folder.WriteBytes("old.txt", "first\rsecond\rthird\r");
    shell.main->Find<FileCommands>()->ReadaFile(shell.folder.File("old.txt"), false);
    TEditForm* editor = Editor(shell);
    QVERIFY(editor);
    // A lone carriage return counts as a line break on reading. The result is three lines, and the
    // final one opens no empty fourth block.
    QCOMPARE(editor->Editor->blockCount(), 3);
    QCOMPARE(editor->Editor->toPlainText(), QStringLiteral("first\nsecond\nthird"));
    // A new line keeps the file's line ends.
    editor->Editor->moveCursor(QTextCursor::End);
    // The new line is typed after the last block. The save ends every line with a lone carriage
    // return as the file did, the new line included.
    Type(editor->Editor, "\nfourth");
    QVERIFY(editor->Save());
    QCOMPARE(shell.folder.ReadBytes("old.txt"), QByteArray("first\rsecond\rthird\rfourth\r"));
  }

  void anEmptyFileTakesLineEndsAsANewOne() {
    Shell shell;
    // An empty file has no line end to copy, so the save uses CR LF as for a new window and ends
    // the last line as well.
    shell.folder.WriteBytes("new.dck", "");
    shell.main->Find<FileCommands>()->ReadaFile(shell.folder.File("new.dck"), false);
    TEditForm* editor = Editor(shell);
    QVERIFY(editor);
    Type(editor->Editor, "CONSTANTS 1\nEND");
    QVERIFY(editor->Save());
    QCOMPARE(shell.folder.ReadBytes("new.dck"), QByteArray("CONSTANTS 1\r\nEND\r\n"));
  }

  void charactersAFileCannotHoldAreAskedForBeforeASave() {
    Shell shell;
    shell.folder.WriteBytes("price.txt", "Price\r\n");
    shell.main->Find<FileCommands>()->ReadaFile(shell.folder.File("price.txt"), false);
    TEditForm* editor = Editor(shell);
    QVERIFY(editor);
    // Inserting at the end joins the text onto the first line, as the expected bytes starting
    // Price5 show.
    editor->Editor->moveCursor(QTextCursor::End);
    editor->Editor->insertPlainText(
        QString::fromUtf8("5 \u20AC \xF0\x9F\x98\x80 \xC2\xB0"
                          "C"));
    // The question quotes the first character that does not fit.
    const std::string question = FromQ(shell.folder.File("price.txt")) +
                                 " holds characters that cannot be stored in it, such as \"\u20AC\"; each would be "
                                 "written as a substitute byte.  Save it anyway?";
    // No: nothing is written and the window keeps its changes.
    shell.services.noticeAnswers = {kButtonNo};
    shell.Command("Save1");
    QCOMPARE(shell.services.notices.size(), 1u);
    QCOMPARE(shell.services.notices.back().text, question);
    QCOMPARE(shell.folder.ReadBytes("price.txt"), QByteArray("Price\r\n"));
    QVERIFY(editor->IsModified());
    // Yes writes them as substitutes; a Latin-1 character keeps its byte.
    shell.services.noticeAnswers = {kButtonYes};
    // Save() asks through the same notice. With Yes, each character that does not fit becomes the
    // substitute byte, and the four-byte sequence gives two of them. The Latin-1 character keeps
    // its own byte.
    QVERIFY(editor->Save());
    QCOMPARE(shell.folder.ReadBytes("price.txt"), QByteArray("Price5 \x1A \x1A\x1A \xB0"
                                                             "C\r\n"));
    QVERIFY(!editor->IsModified());
    // Text that fits saves without a question.
    editor->Editor->setPlainText(QString::fromLatin1("caf\xE9"));
    QVERIFY(editor->Save());
    QCOMPARE(shell.services.notices.size(), 2u);
  }

  void openAsksTheDeckEditorsFirst() {
    Shell shell;
    shell.folder.WriteBytes("a.dck", "A\r\n");
    shell.main->Find<FileCommands>()->ReadaFile(shell.folder.File("a.dck"), false);
    Type(Editor(shell)->Editor, "changed ");
    shell.services.noticeAnswers = {kButtonCancel};
    // The changed deck window is asked about first, and Cancel stops Open.
    shell.Command("Open1");
    QVERIFY(shell.services.fileRequests.empty());  // Cancel stops Open before its dialog
    QCOMPARE(shell.services.notices.back().kind, 7);

    // Opening another deck from the recent list asks too before the editor goes.
    shell.folder.WriteBytes("b.dck", "B\r\n");
    shell.services.noticeAnswers = {kButtonCancel};
    // Opening through ReadaFile asks the changed editor too. Cancel keeps a.dck as the only
    // window, and No lets b.dck take its place as the only caption.
    shell.main->Find<FileCommands>()->ReadaFile(shell.folder.File("b.dck"), false);
    QCOMPARE(shell.Captions(), QStringList{shell.folder.File("a.dck")});
    shell.services.noticeAnswers = {kButtonNo};
    shell.main->Find<FileCommands>()->ReadaFile(shell.folder.File("b.dck"), false);
    Shell::Settle();
    QCOMPARE(shell.Captions(), QStringList{shell.folder.File("b.dck")});

    // Through Open the editor is asked once: its No holds for the deck chosen.
    shell.folder.WriteBytes("c.dck", "C\r\n");
    Type(Editor(shell)->Editor, "changed ");
    // The notice list is cleared so the count below covers only this Open.
    shell.services.notices.clear();
    shell.services.noticeAnswers = {kButtonNo};
    shell.services.fileAnswers.push_back(FileDialogAnswer{shell.folder.File("c.dck"), 0});
    shell.Command("Open1");
    Shell::Settle();
    QCOMPARE(shell.services.notices.size(), 1u);
    QCOMPARE(shell.Captions(), QStringList{shell.folder.File("c.dck")});
    // The whole Open raises a single notice, and b.dck is not written because No declined the
    // save.
    QCOMPARE(shell.folder.ReadBytes("b.dck"), QByteArray("B\r\n"));
  }

  void openDialogFiltersForEachFace() {
    Shell shell;
    shell.folder.WriteBytes("x.dck", "X\r\n");
    shell.services.fileAnswers.push_back(FileDialogAnswer{shell.folder.File("x.dck"), 0});
    shell.Command("Open1");
    const FileDialogRequest& full = shell.services.fileRequests.back();
    // The full face offers eleven filters, with its deck files first, and requires the chosen file
    // to exist.
    QCOMPARE(full.filters.size(), 11);
    QCOMPARE(full.filters.front(), QStringLiteral("SOLVIK files (*.DCK)"));
    QVERIFY(full.mustExist);
    QCOMPARE(shell.Captions(), QStringList{shell.folder.File("x.dck")});

    // A Shell built with a face name runs a form-only face, whose Open offers one filter and a
    // default suffix.
    Shell panora(QStringLiteral("PANORA"));
    panora.Command("Open1");  // the form-only face runs Open at start-up too
    const FileDialogRequest& formOnly = panora.services.fileRequests.back();
    QCOMPARE(formOnly.filters, QStringList{"PANORA files (*.PNR)"});
    QCOMPARE(formOnly.defaultSuffix, QStringLiteral(".PNR"));
  }

  void editCommandsGoToTheActiveWindow() {
    Shell shell;
    shell.Command("New1");
    TEditForm* first = Editor(shell);
    Type(first->Editor, "first");
    shell.Command("New1");
    TEditForm* second = Editor(shell);
    Type(second->Editor, "second");
    // Activating the first window routes Undo to it. One Undo removes the whole typed word, while
    // the second window keeps its text.
    shell.main->MdiArea()->setActiveSubWindow(first);
    shell.Command("Undo1");
    QCOMPARE(first->Editor->toPlainText(), QString());
    QCOMPARE(second->Editor->toPlainText(), QStringLiteral("second"));
    second->Editor->selectAll();
    // The selection is made in the second window, which is then activated, so Cut removes its
    // text. Paste then puts that text into the reactivated first window.
    shell.main->MdiArea()->setActiveSubWindow(second);
    shell.Command("Cut1");
    QCOMPARE(second->Editor->toPlainText(), QString());
    shell.main->MdiArea()->setActiveSubWindow(first);
    shell.Command("Paste1");
    QCOMPARE(first->Editor->toPlainText(), QStringLiteral("second"));
  }
};

// QTEST_MAIN supplies a main function that creates the application object and runs every private
// slot as a test. The moc include provides the meta-object code for the class declared in this
// .cpp.
QTEST_MAIN(DocumentsTest)
#include "DocumentsTest.moc"
