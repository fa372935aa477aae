/*
 * Qt Test cases for the PANORA form window, run against a shell whose folder holds the sample deck
 * and the data files it names. Each test builds a FormShell, opens room.pnr (or a deck it writes)
 * either as a plain form or through Edit PANORA file with a Source tab, and drives the controls
 * with QTest key and mouse events. It then checks notices, focus, written bytes and menu actions.
 * The shell's services record notices and file requests and hand out queued answers in order, so
 * each test pushes its answers before the command that will ask.
 */
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QtTest>

#include "ShellFixture.h"
#include "core/formdeck/DeckCipher.h"
#include "core/shell/WindowKind.h"
#include "ui/formdeck/FormControls.h"
#include "ui/formdeck/FormView.h"
#include "ui/formdeck/PANORAForm.h"
#include "ui/shell/Compiling.h"

using namespace velmoran;
using velmoran::testing::Shell;

namespace {

// One deck with each kind of input: two numeric constants with units, limits and a help topic, and
// a drop-down over walls.dat. It also has a check box group whose box controls the [EXTRA ... ]
// section and an ASSIGN with a file field. For TAU's description, 0.1 and 100.00 are the limits
// (the notice reads ">= 0.10 and <= 100.00"), and the last field 3 is the topic that F1 shows from
// room.HLP. For TSET, a value v in C shows as (v + 17.7778) * 1.8 in F, so 20 shows as 68.0.
const char* const kDeck =
    "*PANORA\r\n"                                  // 1
    "*|*A test form\r\n"                           // 2
    "CONSTANTS 4\r\n"                              // 3
    "TAU = 8\r\n"                                  // 4
    "*|Time constant|h|min|0|60|0.1|100.00|3\r\n"  // 5
    "TSET = 20\r\n"                                // 6
    "*|Set point|C|F|17.7778|1.8|-10|40.0|4\r\n"   // 7
    "COND = 1.4\r\n"                               // 8
    "*|<Wall material|walls.dat|1|2|6\r\n"         // 9
    "*|{WALLS|Options\r\n"                         // 10
    "*|Extra heating|EXTRA\r\n"                    // 11
    "*|}\r\n"                                      // 12
    "*|[EXTRA|Extra heating\r\n"                   // 13
    "HEATMAX = 30\r\n"                             // 14
    "*|Heater power|kW|BTU/h|0|3412|0|99.9|7\r\n"  // 15
    "*|]\r\n"                                      // 16
    "ASSIGN weather.dat 10\r\n"                    // 17
    "*|?Weather file|0\r\n"                        // 18
    "END\r\n";                                     // 19

// Writes the sample deck and the two files it refers to into the fixture folder before any test
// opens it. walls.dat starts with its count of 3, followed by three named entries.
struct FormShell : Shell {
  explicit FormShell(const QString& name = QStringLiteral("velmoran")) : Shell(name) {
    folder.WriteBytes("walls.dat", "3\r\nConcrete, 1.4\r\nBrick, 0.8\r\nWood, 0.13\r\n");
    folder.WriteBytes("weather.dat", "x\r\n");
    folder.WriteBytes("room.pnr", kDeck);
  }
  TPANORAForm* Open(const QString& name = QStringLiteral("room.pnr")) {
    // Open returns null when the active window is not a form, which each test checks with QVERIFY.
    main->Find<FileCommands>()->ReadaFile(folder.File(name), false);
    return qobject_cast<TPANORAForm*>(Active());
  }
  // The deck opened by Edit PANORA file, which shows its Source.
  TPANORAForm* EditSource() {
    // Queues the answer for the file dialog that EditPANORAfile1 opens, so the command picks
    // room.pnr without user input.
    services.fileAnswers.push_back(FileDialogAnswer{folder.File("room.pnr"), 0});
    Command("EditPANORAfile1");
    return qobject_cast<TPANORAForm*>(Active());
  }
};

template <class T>
QList<T*> Controls(TPANORAForm* form) {
  return form->Form()->widget()->findChildren<T*>();
}

// Numeric inputs only, sorted by deck item so that index 0 is TAU and 1 is TSET; value() gives
// null for an index past the end.
TInput* Input(TPANORAForm* form, int index) {
  QList<TInput*> inputs;
  for (TInput* input : Controls<TInput>(form))
    if (input->IsNumeric()) inputs << input;
  std::sort(inputs.begin(), inputs.end(), [](TInput* a, TInput* b) { return a->Item() < b->Item(); });
  return inputs.value(index);
}

// Returns the first descriptor label whose text matches exactly, or null; tests dereference the
// result, so a missing label fails as a crash rather than a comparison.
TDescriptor* Description(TPANORAForm* form, const QString& text) {
  for (TDescriptor* d : Controls<TDescriptor>(form))
    if (d->text() == text) return d;
  return nullptr;
}

// Leaves a field as a person does: the focus goes to the next control.
void Leave(QWidget* field, QWidget* next) {
  // Focus must first be in the field so that moving it on to the next control triggers the field's
  // leave check.
  field->setFocus(Qt::TabFocusReason);
  next->setFocus(Qt::TabFocusReason);
}

}  // namespace

class FormWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // A form deck opened as a file gets the plain form window: no Source or Deck tabs, and the Input
  // menu item names the deck.
  void aFormDeckOpensAsAForm() {
    FormShell shell;
    TPANORAForm* form = shell.Open();
    QVERIFY(form);
    QCOMPARE(form->Tag(), static_cast<int>(kFormWindow));
    QVERIFY(!form->ShowsTabs());
    QCOMPARE(form->ErrorCode(), 0);
    QCOMPARE(Input(form, 0)->text(), QStringLiteral("8.00"));  // two decimals from "100.00"
    QCOMPARE(Input(form, 1)->text(), QStringLiteral("20.0"));
    QVERIFY(Description(form, "h"));
    QVERIFY(Description(form, "Time constant"));
    QComboBox* list = Controls<TFileInput>(form).value(0);
    QVERIFY(list);
    // Three entries, one for each of the three lines after the count in walls.dat.
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->currentText(), QStringLiteral("Concrete"));
    // The check box of the WALLS group starts checked, so the EXTRA section is shown.
    QCOMPARE(Controls<TGCheckBox>(form).value(0)->isChecked(), true);
    QCOMPARE(Controls<TOpenFile>(form).value(0)->text(), QStringLiteral("weather.dat"));
    QCOMPARE(shell.main->Action("Input1")->text(), "Input " + shell.folder.File("room.pnr"));
    QVERIFY(shell.main->Action("Calculate1")->isEnabled());
    QVERIFY(!shell.main->Action("Find1")->isEnabled());
  }

  // Each case types a value into TAU and leaves it. A non-null message is the notice expected;
  // null means the value is accepted. "100" equals the upper limit, so the limits are inclusive.
  void numericInputsAreCheckedWhenLeft() {
    FormShell shell;
    TPANORAForm* form = shell.Open();
    shell.main->activateWindow();
    QApplication::setActiveWindow(shell.main.get());
    TInput* tau = Input(form, 0);
    TInput* next = Input(form, 1);
    const struct {
      const char* text;
      const char* message;
    } cases[] = {
        {"0", "This parameter must be >= 0.10 and <= 100.00"},
        {"3x", "Illegal character in input"},
        {"", "The input field is empty"},
        {"100", nullptr},
    };
    for (const auto& c : cases) {
      // Cleared per case, so that LastNoticeText and the empty-notices check see only this case.
      shell.services.Clear();
      tau->setFocus(Qt::TabFocusReason);
      tau->setText(QLatin1String(c.text));
      Leave(tau, next);
      if (c.message) {
        QCOMPARE(shell.services.LastNoticeText(), QLatin1String(c.message));
        // A rejected value sets the form's error code to 100, keeps the focus and selects the
        // whole text for retyping.
        QCOMPARE(form->ErrorCode(), 100);
        QCOMPARE(QApplication::focusWidget(), tau);  // the focus stays
        QCOMPARE(tau->selectedText(), tau->text());
        // Reset so that the next case does not start with the error code still set.
        form->Form()->ClearErrorCode();
      } else {
        QVERIFY(shell.services.notices.empty());
      }
    }
  }

  // The file field opens its dialog on a press and, for the keyboard, on
  // Enter, Space or F4; what is chosen is the file the deck assigns.
  void aFileInputOpensItsDialogByMouseOrKey() {
    FormShell shell;
    TPANORAForm* form = shell.Open();
    TOpenFile* field = Controls<TOpenFile>(form).value(0);
    QVERIFY(field);
    // Counts file requests before and after the press, so exactly one dialog must have been asked
    // for. It checks that the first filter is the .DAT one and that the field then shows the
    // queued path.
    const auto choose = [&](const QString& name, const std::function<void()>& press) {
      const std::size_t asked = shell.services.fileRequests.size();
      shell.services.fileAnswers.push_back(FileDialogAnswer{shell.folder.File(name), 0});
      press();
      QCOMPARE(shell.services.fileRequests.size(), asked + 1);
      QCOMPARE(shell.services.fileRequests.back().filters.value(0), QStringLiteral("Data Files (*.DAT)"));
      QCOMPARE(field->text(), shell.folder.File(name));
    };
    choose("a.dat", [&] { QTest::mouseClick(field, Qt::LeftButton); });
    // The field needs focus for the key clicks below to reach it.
    field->setFocus();
    choose("b.dat", [&] { QTest::keyClick(field, Qt::Key_Return); });
    choose("c.dat", [&] { QTest::keyClick(field, Qt::Key_Space); });
    choose("d.dat", [&] { QTest::keyClick(field, Qt::Key_F4); });

    // Other keys neither ask nor type; a cancelled dialog changes nothing.
    const std::size_t asked = shell.services.fileRequests.size();
    QTest::keyClicks(field, "x");
    QCOMPARE(shell.services.fileRequests.size(), asked);
    // An empty answer is a cancelled dialog; the field must keep d.dat.
    shell.services.fileAnswers.push_back(std::nullopt);
    QTest::keyClick(field, Qt::Key_F4);
    QCOMPARE(shell.services.fileRequests.size(), asked + 1);
    QCOMPARE(field->text(), shell.folder.File("d.dat"));

    shell.Command("Save1");
    // The path chosen last replaces the file name in the ASSIGN line, with the unit number 10
    // kept.
    QVERIFY(shell.folder.ReadBytes("room.pnr").contains("ASSIGN " + shell.folder.File("d.dat").toUtf8() + " 10\r\n"));
  }

  void aCheckBoxHidesItsSectionAndTheWriteMarksIt() {
    FormShell shell;
    TPANORAForm* form = shell.Open();
    TDescriptor* weather = Description(form, "Weather file");
    // The y position of a control below the section, taken before unchecking, shows whether the
    // section's space closes up.
    const int before = weather->y();
    Controls<TGCheckBox>(form).value(0)->click();
    QVERIFY(weather->y() < before);  // later items close up
    QVERIFY(form->DCKChanged());

    shell.Command("Save1");
    // Save clears the changed flag.
    QVERIFY(!form->DCKChanged());
    const QByteArray written = shell.folder.ReadBytes("room.pnr");
    // Each line of the hidden section, including its bracket lines, is written behind "*|#". The
    // value line inside it is still rewritten in exponent form.
    QVERIFY(
        written.contains("*|#*|[EXTRA|Extra heating\r\n*|#HEATMAX = 3.0000000000000E+01\r\n"
                         "*|#*|Heater power|kW|BTU/h|0|3412|0|99.9|7\r\n*|#*|]\r\n"));
    QVERIFY(written.contains("TAU = 8.0000000000000E+00\r\n"));
    QVERIFY(written.contains("ASSIGN weather.dat 10\r\n"));
    // The previous file contents are kept as room.BAK, byte for byte.
    QCOMPARE(shell.folder.ReadBytes("room.BAK"), QByteArray(kDeck));

    // The deck reads back as the same form: the box unchecked, the section hidden.
    form->close();
    // Lets the close finish before the same file is opened again.
    Shell::Settle();
    TPANORAForm* again = shell.Open();
    QVERIFY(!Controls<TGCheckBox>(again).value(0)->isChecked());
    QVERIFY(Description(again, "Weather file")->y() < before);
  }

  void secondaryUnitsConvertAndWriteBackInPrimaryUnits() {
    FormShell shell(QStringLiteral("PANORA"));
    shell.folder.WriteBytes("two.pnr", "*PANORA\r\nCONSTANTS 1\r\nLEN = 3\r\n*|Length|m|ft|0|2|0|99.00|1\r\nEND\r\n");
    shell.services.Clear();
    TPANORAForm* form = shell.Open("two.pnr");
    QCOMPARE(Input(form, 0)->text(), QStringLiteral("3.00"));
    // EngUnits sets the unit setting to 2 and redisplays inputs in secondary units. LEN's
    // description gives offset 0 and factor 2, so 3 m shows as (3 + 0) * 2 = 6.00.
    shell.Command("EngUnits");
    QCOMPARE(shell.state.settings.General.Units, 2);
    QCOMPARE(Input(form, 0)->text(), QStringLiteral("6.00"));
    QVERIFY(Description(form, "ft"));
    // Ctrl+A selects the whole text so that the typed "2" replaces it.
    QTest::keyClick(Input(form, 0), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Input(form, 0), "2");
    QVERIFY(form->DCKChanged());
    QVERIFY(form->WriteDeck(shell.folder.File("out.pnr"), false));
    // 2 ft converts back as 2 / 2 - 0 = 1 m, and the deck always gets the primary value.
    QVERIFY(shell.folder.ReadBytes("out.pnr").contains("LEN = 1.0000000000000E+00\r\n"));
    shell.Command("SIUnits");
    QCOMPARE(Input(form, 0)->text(), QStringLiteral("1.00"));
  }

  // In secondary units the limits are converted as well: -10 C and 40 C become (-10 + 17.7778) *
  // 1.8 = 14.0 and (40 + 17.7778) * 1.8 = 104.0 F.
  void secondaryUnitsCheckTheLimitsInThoseUnits() {
    FormShell shell(QStringLiteral("PANORA"));
    TPANORAForm* form = shell.Open();
    QApplication::setActiveWindow(shell.main.get());
    shell.Command("EngUnits");
    TInput* set = Input(form, 1);  // -10 to 40 C
    QCOMPARE(set->text(), QStringLiteral("68.0"));
    shell.services.Clear();
    // Leaving the converted 68.0 unchanged must raise no notice, so converting the value shown
    // back does not fall outside the limits.
    Leave(set, Input(form, 0));  // the value shown is within its limits
    QVERIFY(shell.services.notices.empty());
    set->setFocus(Qt::TabFocusReason);
    set->setText(QStringLiteral("5"));  // -15 C
    Leave(set, Input(form, 0));
    QCOMPARE(shell.services.LastNoticeText(), QStringLiteral("This parameter must be >= 14.0 and <= 104.0"));
    QCOMPARE(QApplication::focusWidget(), set);
  }

  // EngineDir is set so that Calculate could actually run. Two Yes answers are queued, but only
  // one notice may appear: the bad number stops Calculate before any save question or run.
  void aBadNumberInTheFocusedInputStopsCalculateAndClose() {
    FormShell shell;
    shell.state.settings.Paths.EngineDir = VELMORAN_PROGRAM_DIR;
    TPANORAForm* form = shell.Open();
    QApplication::setActiveWindow(shell.main.get());
    TInput* tau = Input(form, 0);
    tau->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tau, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(tau, "3x");
    shell.services.Clear();
    shell.services.noticeAnswers = {kButtonYes, kButtonYes};
    QVERIFY(shell.CommandAndWait("Calculate1"));
    QCOMPARE(shell.services.LastNoticeText(), QStringLiteral("Illegal character in input"));
    QCOMPARE(shell.services.notices.size(), std::size_t{1});  // no save question, no run
    QCOMPARE(shell.folder.ReadBytes("room.pnr"), QByteArray(kDeck));
    // Listing stays disabled because nothing ran.
    QVERIFY(!shell.main->Action("Listing1")->isEnabled());
    QCOMPARE(QApplication::focusWidget(), tau);

    // Closing with Yes to saving keeps the window, since the number cannot be written.
    shell.services.Clear();
    // Yes answers the save question and Ok the error notice that follows. The close is refused and
    // the file is left as it was.
    shell.services.noticeAnswers = {kButtonYes, kButtonOk};
    form->close();
    Shell::Settle();
    QVERIFY(qobject_cast<TPANORAForm*>(shell.Active()) == form);
    QCOMPARE(shell.services.LastNoticeText(), QStringLiteral("Illegal character in input"));
    QCOMPARE(shell.folder.ReadBytes("room.pnr"), QByteArray(kDeck));
  }

  // A text field with the value "Winter" (the "*|*" line). A typed "|" is dropped, since it would
  // split the description into an extra field; the saved line keeps three fields and reads back
  // without error or notice.
  void aTextFieldTakesNoBarSoTheDeckReadsBack() {
    FormShell shell;
    shell.folder.WriteBytes("text.pnr", "*PANORA\r\n*|*Case|Winter|5\r\nEND\r\n");
    TPANORAForm* form = shell.Open("text.pnr");
    QApplication::setActiveWindow(shell.main.get());
    TInput* field = Controls<TInput>(form).value(0);
    QVERIFY(field && !field->IsNumeric());
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClicks(field, "|x");
    QCOMPARE(field->text(), QStringLiteral("Winterx"));
    shell.Command("Save1");
    QVERIFY(shell.folder.ReadBytes("text.pnr").contains("*|*Case|Winterx|5\r\n"));
    form->close();
    Shell::Settle();
    shell.services.Clear();
    TPANORAForm* again = shell.Open("text.pnr");
    QCOMPARE(again->ErrorCode(), 0);
    QVERIFY(shell.services.notices.empty());
  }

  // Edit PANORA file opens the deck with tabs and its Source showing. The editor holds the deck
  // with "\n" line ends and no final line end.
  void theSourceTabParsesOnlyAfterAnEdit() {
    FormShell shell;
    auto* form = shell.EditSource();
    QVERIFY(form);
    QVERIFY(form->ShowsTabs());
    QVERIFY(form->ShowsSource());
    QCOMPARE(form->Tag(), static_cast<int>(kFormSourceWindow));
    QCOMPARE(form->Editor->toPlainText(), QString::fromLatin1(kDeck).replace("\r\n", "\n").chopped(1));
    QVERIFY(!form->DCKChanged());

    form->TabControl->setCurrentIndex(0);
    // The window kind follows the tab: kFormWindow on the form tab, kFormSourceWindow on the
    // Source.
    QCOMPARE(form->Tag(), static_cast<int>(kFormWindow));
    TInput* first = Input(form, 0);
    form->TabControl->setCurrentIndex(1);
    form->TabControl->setCurrentIndex(0);
    // Without an edit, switching tabs keeps the same controls; the form is only rebuilt when the
    // Source text changed.
    QCOMPARE(Input(form, 0), first);  // not built again

    form->TabControl->setCurrentIndex(1);
    QTextCursor cursor = form->Editor->document()->find("TAU = 8");
    // Changing TAU's value in the Source is what makes the next switch to the form rebuild it.
    cursor.insertText("TAU = 9");
    form->TabControl->setCurrentIndex(0);
    Shell::Settle();
    QVERIFY(Input(form, 0) != first);  // built from the edited text
    QCOMPARE(Input(form, 0)->text(), QStringLiteral("9.00"));
    // The rebuilt form is changed and the Source is still unsaved: the rebuild does not write the
    // file.
    QVERIFY(form->Editor->document()->isModified());  // the Source still has to be saved
    QVERIFY(form->DCKChanged());

    // A right click on a description shows its line in the Source.
    TDescriptor* description = Description(form, "Set point");
    // A right click on a description switches to the Source and selects the value line that the
    // description belongs to, the one before its "*|" line.
    QTest::mouseClick(description, Qt::RightButton);
    QVERIFY(form->ShowsSource());
    QCOMPARE(form->Editor->textCursor().selectedText(), QStringLiteral("TSET = 20"));
  }

  // A comment added in the Source and a later check-box change in the form must both appear in the
  // Source text. The form change is merged in rather than the text being regenerated from the
  // file.
  void sourceEditsSurviveAFormChange() {
    FormShell shell;
    auto* form = shell.EditSource();
    QVERIFY(form);
    form->Editor->document()->find("END").insertText("* a note of mine\nEND");
    form->TabControl->setCurrentIndex(0);
    Controls<TGCheckBox>(form).value(0)->click();  // hides EXTRA
    form->TabControl->setCurrentIndex(1);
    const QString text = form->Editor->toPlainText();
    QVERIFY(text.contains("* a note of mine"));
    QVERIFY(text.contains("*|#HEATMAX = 3.0000000000000E+01"));
    QVERIFY(form->Editor->document()->isModified());
  }

  void saveAsNamesTheWindowOnlyAfterTheDeckIsWritten() {
    FormShell shell;
    auto* form = shell.EditSource();
    QVERIFY(form && form->ShowsSource());
    const QString copy = shell.folder.File("copy.pnr");
    const QString nowhere = shell.folder.File("no folder/x.pnr");
    // Tab 1 is the unedited Source, tab 0 the form. In each, a Save As to a writable path renames
    // the window and creates the file. A Save As into a folder that does not exist shows a notice
    // and leaves the window name and the workspace's input deck on the copy.
    for (int tab : {1, 0}) {  // the Source, unedited, and the form
      form->TabControl->setCurrentIndex(tab);
      shell.services.fileAnswers.push_back(FileDialogAnswer{copy, 0});
      shell.Command("Saveas1");
      QCOMPARE(form->FileName(), copy);
      QCOMPARE(form->windowTitle(), copy);
      QVERIFY(QFile::exists(copy));
      shell.services.Clear();
      shell.services.fileAnswers.push_back(FileDialogAnswer{nowhere, 0});
      shell.Command("Saveas1");
      QVERIFY(!shell.services.notices.empty());  // told why
      QCOMPARE(form->FileName(), copy);
      QCOMPARE(form->windowTitle(), copy);
      QCOMPARE(ToQ(shell.main->Workspace().InputDeckName()), copy);
      // Removed so that the next round's QFile::exists check proves a fresh write.
      QFile::remove(copy);
    }
    // A change of the form that could not be written is still a change.
    Controls<TGCheckBox>(form).value(0)->click();
    shell.services.fileAnswers.push_back(FileDialogAnswer{nowhere, 0});
    shell.Command("Saveas1");
    QVERIFY(form->DCKChanged());
  }

  void closingWithSourceEditsSavesTheTextAsEdited() {
    FormShell shell;
    auto* form = shell.EditSource();
    QVERIFY(form && form->ShowsSource());
    // A line added above the inputs, and the window closed from the Source.
    form->Editor->document()->find("CONSTANTS 4").insertText("* a note\nCONSTANTS 4");
    shell.services.noticeAnswers = {kButtonYes};
    form->close();
    Shell::Settle();
    QByteArray expected(kDeck);
    expected.replace("CONSTANTS 4\r\n", "* a note\r\nCONSTANTS 4\r\n");
    QCOMPARE(shell.folder.ReadBytes("room.pnr"), expected);
  }

  // A character the deck file cannot hold is asked about before the Source
  // is saved; switching to the form needs no answer.
  void aSourceSaveAsksBeforeWritingSubstituteBytes() {
    // The euro sign has no byte in the deck's encoding, so saving asks first. No leaves the file
    // as it was and the deck changed. Yes writes the substitute byte the test expects and clears
    // the changed flag, asking once each time.
    FormShell shell;
    auto* form = shell.EditSource();
    QVERIFY(form && form->ShowsSource());
    form->Editor->document()->find("CONSTANTS 4").insertText(QStringLiteral("* price in \u20AC\nCONSTANTS 4"));
    shell.services.Clear();
    shell.services.noticeAnswers = {kButtonNo};
    shell.Command("Save1");
    QCOMPARE(shell.services.notices.size(), 1u);
    QVERIFY(shell.services.LastNoticeText().contains(QStringLiteral("such as \"\u20AC\"")));
    QCOMPARE(shell.folder.ReadBytes("room.pnr"), QByteArray(kDeck));
    QVERIFY(form->DCKChanged());

    shell.services.Clear();
    shell.services.noticeAnswers = {kButtonYes};
    shell.Command("Save1");
    QCOMPARE(shell.services.notices.size(), 1u);
    QVERIFY(shell.folder.ReadBytes("room.pnr").contains("* price in \x1A\r\nCONSTANTS 4"));
    QVERIFY(!form->DCKChanged());
  }

  void saveWritesTheFormOntoItsOwnDeck() {
    FormShell shell;
    TPANORAForm* form = shell.Open();
    // Another deck opened (it becomes the program's input deck), and closed again.
    const QByteArray other = "* another deck\r\nCONSTANTS 1\r\nA = 1\r\nEND\r\n";
    // The other deck, opened and closed, becomes the program's input deck; Save must still write
    // the form to room.pnr and leave other.dck untouched.
    shell.folder.WriteBytes("other.dck", other);
    shell.main->Find<FileCommands>()->ReadaFile(shell.folder.File("other.dck"), false);
    shell.Active()->close();
    Shell::Settle();
    shell.main->Windows().Activate(form);
    QCOMPARE(qobject_cast<TPANORAForm*>(shell.Active()), form);
    Controls<TGCheckBox>(form).value(0)->click();
    shell.Command("Save1");
    QCOMPARE(shell.folder.ReadBytes("other.dck"), other);
    QVERIFY(shell.folder.ReadBytes("room.pnr").contains("*|#*|[EXTRA"));
    QCOMPARE(form->FileName(), shell.folder.File("room.pnr"));
  }

  void anEncodedDeckShowsNoSourceOnARightClick() {
    FormShell shell(QStringLiteral("PANORA"));
    // The deck is encoded with the default key and written as room.pnx. Opened encoded, a right
    // click on a description opens no Source, so the deck's text is not shown.
    const EncodedLines encoded = EncodeLines(SplitLines(kDeck), kDefaultKeyNumber);
    QVERIFY(!encoded.notice);
    shell.folder.WriteBytes("room.pnx", QByteArray::fromStdString(JoinLinesCrLf(encoded.lines)));
    TPANORAForm* form = shell.Open("room.pnx");
    QVERIFY(form);
    QCOMPARE(form->ErrorCode(), 0);
    QTest::mouseClick(Description(form, "Set point"), Qt::RightButton);
    QVERIFY(!form->ShowsTabs());
    QVERIFY(!form->ShowsSource());
    QVERIFY(!form->Editor->toPlainText().contains("TSET"));

    // A plain deck opens its Source at the line.
    TPANORAForm* plain = shell.Open();
    QTest::mouseClick(Description(plain, "Set point"), Qt::RightButton);
    QVERIFY(plain->ShowsSource());
    QCOMPARE(plain->Editor->textCursor().selectedText(), QStringLiteral("TSET = 20"));
  }

  void aSourceThatCannotBeSavedStaysModified() {
    FormShell shell;
    shell.state.settings.Paths.EngineDir = VELMORAN_PROGRAM_DIR;
    auto* form = shell.EditSource();
    QVERIFY(form && form->ShowsSource());
    // File type index 8 in the Save As answer writes the deck encoded, as room.pnx.
    shell.services.fileAnswers.push_back(FileDialogAnswer{shell.folder.File("room.pnx"), 8});
    shell.Command("Saveas1");
    const QByteArray saved = shell.folder.ReadBytes("room.pnx");
    QVERIFY(!saved.isEmpty());
    // A line that the key turns into a line end cannot be written encoded.
    form->Editor->document()->find("CONSTANTS 4").insertText(QStringLiteral("\u00D8\nCONSTANTS 4"));
    shell.services.Clear();
    // The save fails with a notice; the editor stays modified, the form stays changed, and
    // room.pnx keeps the bytes of the earlier encoded save.
    shell.Command("Save1");
    QVERIFY(shell.services.LastNoticeText().contains("cannot be encoded"));
    QVERIFY(form->Editor->document()->isModified());
    QVERIFY(form->DCKChanged());
    QCOMPARE(shell.folder.ReadBytes("room.pnx"), saved);

    // Calculate does not run the deck as it was before the edit.
    shell.services.Clear();
    shell.services.noticeAnswers = {kButtonYes};
    // With Yes to saving first, Calculate hits the same encoding failure and does not run, as
    // Listing stays disabled.
    QVERIFY(shell.CommandAndWait("Calculate1"));
    QVERIFY(shell.services.LastNoticeText().contains("cannot be encoded"));
    QVERIFY(!shell.main->Action("Listing1")->isEnabled());
    QVERIFY(form->Editor->document()->isModified());
  }

  void anEncodedDeckStaysEncodedAndReadsBack() {
    FormShell shell;
    TPANORAForm* form = shell.Open();
    Controls<TGCheckBox>(form).value(0)->click();
    // Saving as type 8 encodes the deck; the plain keyword CONSTANTS must not appear in the bytes.
    shell.services.fileAnswers.push_back(FileDialogAnswer{shell.folder.File("room.pnx"), 8});
    shell.Command("Saveas1");
    const QByteArray encoded = shell.folder.ReadBytes("room.pnx");
    QVERIFY(!encoded.isEmpty());
    QVERIFY(!encoded.contains("CONSTANTS"));
    QCOMPARE(form->FileName(), shell.folder.File("room.pnx"));
    QCOMPARE(ToQ(shell.main->Workspace().InputDeckName()), shell.folder.File("room.pnx"));

    // Written onto itself it is not encoded twice.
    shell.Command("Save1");
    // Save onto an encoded file writes the same bytes again, so the file is not encoded a second
    // time.
    QCOMPARE(shell.folder.ReadBytes("room.pnx"), encoded);

    form->close();
    Shell::Settle();
    TPANORAForm* again = shell.Open("room.pnx");
    QVERIFY(again);
    QCOMPARE(again->ErrorCode(), 0);
    // The encoded deck reads back with the check box unchecked and TAU at 8.00, as saved.
    QVERIFY(!Controls<TGCheckBox>(again).value(0)->isChecked());
    QCOMPARE(Input(again, 0)->text(), QStringLiteral("8.00"));
  }

  void calculateChecksTheFileInputsAndRunsTheCommands() {
    FormShell shell;
    shell.state.settings.Paths.EngineDir = VELMORAN_PROGRAM_DIR;
    // Two shell scripts each append their own name to order.txt, so the file records which ran and
    // in what order. They are made executable for the owner and are named by the BEFORE and AFTER
    // lines inserted before END.
    QTemporaryDir tools;
    const QString marker = tools.filePath("order.txt");
    for (const char* name : {"before", "after"}) {
      QFile f(tools.filePath(QLatin1String(name)));
      f.open(QIODevice::WriteOnly);
      f.write("#!/bin/sh\necho " + QByteArray(name) + " >> '" + marker.toUtf8() + "'\n");
      f.close();
      f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    QByteArray deck(kDeck);
    deck.replace("END\r\n", (QStringLiteral("*|<BEFORE> ") + tools.filePath("before") + "\r\n*|<AFTER> " +
                             tools.filePath("after") + "\r\nEND\r\n")
                                .toUtf8());
    // The weather file now names a file that does not exist, so Calculate must ask whether to go
    // on.
    deck.replace("ASSIGN weather.dat 10", "ASSIGN missing.dat 10");
    shell.folder.WriteBytes("run.pnr", deck);
    TPANORAForm* form = shell.Open("run.pnr");
    QVERIFY(form);

    // Answering No stops Calculate before either script runs, so order.txt is never created.
    shell.services.noticeAnswers = {kButtonNo};
    QVERIFY(shell.CommandAndWait("Calculate1"));
    QCOMPARE(shell.services.LastNoticeText(),
             QStringLiteral("File missing.dat for Weather file was not found. Continue anyway?"));
    QVERIFY(!QFile::exists(marker));  // nothing ran

    // With Yes, BEFORE runs, then the engine, then AFTER; order.txt holds the two names in that
    // order, and Listing becomes enabled.
    shell.services.noticeAnswers = {kButtonYes};
    QVERIFY(shell.CommandAndWait("Calculate1"));
    QFile order(marker);
    QVERIFY(order.open(QIODevice::ReadOnly));
    QCOMPARE(order.readAll(), QByteArray("before\nafter\n"));
    QVERIFY(shell.main->Action("Listing1")->isEnabled());
  }

  void keysMoveTheFocusAndF1OpensTheTopic() {
    FormShell shell;
    // Topics 3 and 4 match the last field of TAU's and TSET's description lines, so F1 on TAU
    // shows topic 3 under TAU's description as title.
    shell.folder.WriteBytes("room.HLP",
                            ".TOPIC = 3\r\nHow fast the room follows the air.\r\n.TOPIC = 4\r\nThe target.\r\n");
    TPANORAForm* form = shell.Open();
    QApplication::setActiveWindow(shell.main.get());
    TInput* tau = Input(form, 0);
    TInput* set = Input(form, 1);
    tau->setFocus(Qt::TabFocusReason);
    // Down and Up move between inputs in deck order; Ctrl+PageDown jumps to the form's last
    // control.
    QTest::keyClick(tau, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), set);
    QTest::keyClick(set, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), tau);
    QTest::keyClick(tau, Qt::Key_Up);  // no wrapping round to the last control
    QCOMPARE(QApplication::focusWidget(), tau);
    QTest::keyClick(tau, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), form->Form()->LastControl());

    QString shownText;
    // Captures the help dialog's title and text instead of showing it; returning 1 closes it as
    // accepted.
    shell.services.onModal = [&](QDialog& dialog) {
      shownText = dialog.windowTitle() + "|" + dialog.findChild<QPlainTextEdit*>()->toPlainText();
      return 1;
    };
    tau->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tau, Qt::Key_F1);
    QCOMPARE(shownText, QStringLiteral("Time constant|How fast the room follows the air."));
  }

  void aLongDeckShowsTheReadingProgress() {
    FormShell shell;
    QByteArray deck("*PANORA\r\nCONSTANTS 3000\r\n");
    for (int i = 0; i < 3000; ++i) deck += "C" + QByteArray::number(i) + " = " + QByteArray::number(i) + "\r\n";
    deck += "*|Last|m|m|0|1|0|9999|0\r\nEND\r\n";
    shell.folder.WriteBytes("long.pnr", deck);
    TPANORAForm* form = shell.Open("long.pnr");
    QVERIFY(form);
    QCOMPARE(form->ErrorCode(), 0);
    QCOMPARE(shell.main->Progress().Label1->text(), QStringLiteral("Reading line "));
    QVERIFY(shell.main->Progress().Number->text().toInt() >= 2000);
    QVERIFY(!shell.main->Progress().isVisible());
  }

  void manyDropDownsOpenWithoutTheirPopupsAndWithProgress() {
    // Styling each drop-down built its popup list at once, which made a form
    // of thousands of them open in quadratic time; the progress window went
    // away before the controls were built.
    FormShell shell;
    QByteArray walls("3\r\nBrick, 0.7\r\nWood, 0.13\r\nGlass, 1.0\r\n");
    shell.folder.WriteBytes("walls.dat", walls);
    // COLOR2 sets the form's text colour to red, and each of the 1500 constants gets a drop-down
    // over walls.dat.
    QByteArray deck("*PANORA\r\n*|<COLOR2>RED\r\nCONSTANTS 1500\r\n");
    for (int i = 0; i < 1500; ++i)
      deck += "D" + QByteArray::number(i) + " = 0.13\r\n*|<Wall " + QByteArray::number(i) + "|walls.dat|1|2|0\r\n";
    deck += "END\r\n";
    shell.folder.WriteBytes("lists.pnr", deck);

    TPANORAForm* form = shell.Open("lists.pnr");
    QVERIFY(form);
    QCOMPARE(form->ErrorCode(), 0);
    QCOMPARE(shell.main->Progress().Label1->text(), QStringLiteral("Reading line "));
    QVERIFY(!shell.main->Progress().isVisible());
    // The build reports as it goes, which the window shows after the reading.
    std::vector<int> reported;
    // Build is called again only to collect its progress reports: one every 256 items, so 1500 /
    // 256 = 5 reports in integer division. Each item spans two deck lines, so the later reports
    // give deck lines past 2500.
    form->Form()->Build(form->Deck(), false, [&](int line) { reported.push_back(line); });
    QCOMPARE(reported.size(), std::size_t{1500 / 256});
    QVERIFY(std::is_sorted(reported.begin(), reported.end()));
    QVERIFY(reported.back() > 2500);  // deck lines, as the reading reports them

    const QList<TFileInput*> lists = form->findChildren<TFileInput*>();
    QCOMPARE(lists.size(), 1500);
    // No list has built its popup view yet; a view would show up as a QAbstractItemView child.
    for (TFileInput* list : lists) QVERIFY(list->findChildren<QAbstractItemView*>().isEmpty());
    // A list that opens gets the form's font and colour then.
    TFileInput* last = lists.last();
    // The popup is built on opening and then takes the list's font and the form's red text colour.
    last->showPopup();
    QCOMPARE(last->view()->font(), last->font());
    QCOMPARE(last->view()->palette().color(QPalette::Text), last->palette().color(QPalette::Text));
    QCOMPARE(last->view()->palette().color(QPalette::Text), QColor(Qt::red));
    last->hidePopup();
  }

  void aLongFormMakesItsControlsAsTheyComeIntoView() {
    // Making every control of a long form at once took seconds to open and
    // to close; the controls out of view are made as they come into view,
    // and keys, units and writes treat them as if they were there.
    FormShell shell(QStringLiteral("PANORA"));
    // Each constant L_i = i + 1 with m/ft factor 2, so item i shows 2 * (i + 1) in ft. Item 0
    // shows 2.00 and the last item 6000.00.
    constexpr int kInputs = 3000;
    QByteArray deck("*PANORA\r\nCONSTANTS 3000\r\n");
    for (int i = 0; i < kInputs; ++i) {
      const QByteArray n = QByteArray::number(i);
      deck += "L" + n + " = " + QByteArray::number(i + 1) + "\r\n*|Length " + n + "|m|ft|0|2|0|99999.00|1\r\n";
    }
    deck += "END\r\n";
    shell.folder.WriteBytes("long.pnr", deck);
    TPANORAForm* form = shell.Open("long.pnr");
    QVERIFY(form);
    QApplication::setActiveWindow(shell.main.get());
    TFormView* view = form->Form();
    const int last = static_cast<int>(form->Deck().items.size()) - 1;
    QCOMPARE(last, kInputs - 1);
    // Only the controls near the top are made on opening, fewer than a quarter of the inputs; the
    // last item is not.
    QVERIFY(view->IsRealized(0));
    QVERIFY(!view->IsRealized(last));
    QVERIFY(Controls<TInput>(form).size() < kInputs / 4);

    // Units switched before an input is made show in it once made.
    shell.Command("EngUnits");
    TInput* first = Input(form, 0);
    QCOMPARE(first->text(), QStringLiteral("2.00"));
    first->setFocus(Qt::TabFocusReason);
    // Ctrl+PageDown must make the last input and focus it, and it shows the units switched before
    // it existed.
    QTest::keyClick(first, Qt::Key_PageDown, Qt::ControlModifier);
    auto* end = qobject_cast<TInput*>(QApplication::focusWidget());
    QVERIFY(end);
    QCOMPARE(end->Item(), last);
    QCOMPARE(end->text(), QStringLiteral("6000.00"));
    // Up from the last input goes to the item before it, which is made on demand as well.
    QTest::keyClick(end, Qt::Key_Up);
    auto* before = qobject_cast<TInput*>(QApplication::focusWidget());
    QVERIFY(before);
    QCOMPARE(before->Item(), last - 1);

    // Tab goes on into the first control not made yet.
    int edge = 0;
    while (view->IsRealized(edge + 1)) ++edge;
    QVERIFY(edge < last - 2);
    TInput* edgeInput = Input(form, edge);
    QCOMPARE(edgeInput->Item(), edge);
    edgeInput->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edgeInput, Qt::Key_Tab);
    auto* next = qobject_cast<TInput*>(QApplication::focusWidget());
    QVERIFY(next);
    QCOMPARE(next->Item(), edge + 1);

    // Scrolling makes what comes into view.
    QScrollBar* bar = view->verticalScrollBar();
    // After scrolling to the middle, every item whose description y lies within the viewport must
    // be made, and more than three are checked.
    bar->setValue(bar->maximum() / 2);
    int inView = 0;
    for (int i = 0; i <= last; ++i) {
      const int y = view->Layout().items[static_cast<std::size_t>(i)].description.y;
      if (y < bar->value() || y > bar->value() + view->viewport()->height()) continue;
      QVERIFY(view->IsRealized(i));
      ++inView;
    }
    QVERIFY(inView > 3);

    // A value typed into a control made late is written like any other.
    QTest::keyClick(end, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(end, "7");
    QVERIFY(form->DCKChanged());
    QVERIFY(form->WriteDeck(shell.folder.File("out.pnr"), false));
    const QByteArray written = shell.folder.ReadBytes("out.pnr");
    QVERIFY(written.contains("L2999 = 3.5000000000000E+00\r\n"));
    QVERIFY(written.contains("L1500 = 1.5010000000000E+03\r\n"));
  }

  void closingAChangedFormAsks() {
    FormShell shell;
    TPANORAForm* form = shell.Open();
    Controls<TGCheckBox>(form).value(0)->click();
    // Cancel to the save question keeps the window open; No closes it without writing, so room.pnr
    // keeps its original bytes.
    shell.services.noticeAnswers = {kButtonCancel};
    QVERIFY(!form->close());
    QCOMPARE(shell.services.LastNoticeText(), shell.folder.File("room.pnr") + " has been changed.  Save it?");
    shell.services.noticeAnswers = {kButtonNo};
    QVERIFY(form->close());
    QCOMPARE(shell.folder.ReadBytes("room.pnr"), QByteArray(kDeck));
  }
};

QTEST_MAIN(FormWindowTest)
#include "FormWindowTest.moc"
