/*
 * Tests that the Deck tab of a PANORA form shows exactly the text that Save would write, and
 * shades the lines that differ from the file on disk. The test opens kDeck through the shell's
 * Edit PANORA file command, answering its file dialog in advance. It switches between the form tab
 * (0) and the Deck tab (2) and types into the first numeric input. It then checks the pane's
 * lines, shaded lines and summary, confirms the file is untouched until Save, and compares the
 * saved bytes with the text the tab showed.
 */
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextBlock>
#include <QtTest>

#include "ShellFixture.h"
#include "ui/formdeck/DeckPreviewPane.h"
#include "ui/formdeck/FormControls.h"
#include "ui/formdeck/FormView.h"
#include "ui/formdeck/PANORAForm.h"

using namespace velmoran;
using velmoran::testing::Shell;

namespace {

// Seven CRLF-ended lines, numbered in the trailing comments so that block indexes and shaded-line
// numbers in the test can be matched to them. Each value line (3, 5) is followed by its "*|"
// description line.
const char* const kDeck =
    "*PANORA\r\n"                                  // 1
    "CONSTANTS 2\r\n"                              // 2
    "TAU = 8\r\n"                                  // 3
    "*|Time constant|h|min|0|60|0.1|100.00|3\r\n"  // 4
    "TSET = 20\r\n"                                // 5
    "*|Set point|C|F|17.7778|1.8|-10|40.0|4\r\n"   // 6
    "END\r\n";                                     // 7

// Collects the form's numeric inputs in deck order, so that index 0 is TAU whatever order
// findChildren returns them in.
QList<TInput*> NumericInputs(TPANORAForm* form) {
  QList<TInput*> inputs;
  for (TInput* input : form->Form()->widget()->findChildren<TInput*>())
    if (input->IsNumeric()) inputs << input;
  std::sort(inputs.begin(), inputs.end(), [](TInput* a, TInput* b) { return a->Item() < b->Item(); });
  return inputs;
}

// The 1-based numbers of the shaded lines.
QList<int> Marked(DeckPreviewPane* pane) {
  // Each extra selection is one shaded line; blockNumber is 0-based, hence the +1 to match the
  // numbering in kDeck.
  QList<int> lines;
  for (const QTextEdit::ExtraSelection& mark : pane->Lines->extraSelections())
    lines << mark.cursor.block().blockNumber() + 1;
  return lines;
}

}  // namespace

class DeckTabTest : public QObject {
  Q_OBJECT

 private slots:
  void theDeckTabShowsWhatSaveWrites() {
    Shell shell;
    shell.folder.WriteBytes("room.pnr", kDeck);
    shell.services.fileAnswers.push_back(FileDialogAnswer{shell.folder.File("room.pnr"), 0});
    shell.Command("EditPANORAfile1");
    auto* form = qobject_cast<TPANORAForm*>(shell.Active());
    QVERIFY(form);
    QCOMPARE(form->TabControl->count(), 3);
    QCOMPARE(form->TabControl->tabText(2), QStringLiteral("Deck"));
    auto* pane = form->findChild<DeckPreviewPane*>();
    QVERIFY(pane);

    // Nothing typed yet: a save would write the values in full, and nothing else.
    form->TabControl->setCurrentIndex(2);
    QVERIFY(form->ShowsPreview());
    // One block per deck line: the seven lines of kDeck.
    QCOMPARE(pane->Lines->document()->blockCount(), 7);
    QCOMPARE(pane->Lines->document()->findBlockByNumber(2).text(), QStringLiteral("TAU = 8.0000000000000E+00"));
    QCOMPARE(Marked(pane), (QList<int>{3, 5}));

    // A value typed in the form: its line changes, and the tab follows the typing.
    form->TabControl->setCurrentIndex(0);
    // Index 0 in deck order is TAU; value() gives null if no numeric input was found, which the
    // next check catches.
    TInput* tau = NumericInputs(form).value(0);
    QVERIFY(tau);
    tau->selectAll();
    QTest::keyClicks(tau, "12");
    form->TabControl->setCurrentIndex(2);
    QCOMPARE(Marked(pane), (QList<int>{3, 5}));
    const QString line3 = pane->Lines->document()->findBlockByNumber(2).text();
    QVERIFY2(line3.startsWith("TAU = 1.2"), qPrintable(line3));
    QVERIFY(pane->Summary->text().contains("2 lines"));
    // Nothing was written by looking.
    QCOMPARE(shell.folder.ReadBytes("room.pnr"), QByteArray(kDeck));

    // Save writes exactly what the tab showed.
    const QString shown = pane->Lines->toPlainText();
    // Save is issued from the form tab, so the file is written from the form's values rather than
    // from the preview text.
    form->TabControl->setCurrentIndex(0);
    shell.Command("Save1");
    // The file has CRLF line ends and a final line end; these are converted to "\n" and the last
    // character chopped to match toPlainText, which ends without one.
    QCOMPARE(QString::fromLatin1(shell.folder.ReadBytes("room.pnr")).replace("\r\n", "\n").chopped(1), shown);
    form->TabControl->setCurrentIndex(2);
    // After the save, the file equals the preview, so no line differs and nothing is shaded.
    QCOMPARE(Marked(pane), QList<int>{});
  }
};

QTEST_MAIN(DeckTabTest)
#include "DeckTabTest.moc"
