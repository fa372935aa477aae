/*
 * Drives each authoring dialog against a copy of the demo form deck shown in a QPlainTextEdit,
 * with ScriptedServices answering file, colour and modal requests and recording beeps and notices.
 * After OK, each test reads back the editor's lines and, where it matters, parses them with
 * ParseFormDeck to check that the form sees what was written. DemoSource keeps the folder and the
 * editor together, so file names written by a dialog resolve against the copied files. Some tests
 * show the dialog and wait for it to be active, because focus can only be checked in an active
 * window.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest>

#include "core/common/Files.h"
#include "core/common/TextFile.h"
#include "core/formdeck/DeckParser.h"
#include "platform/QtText.h"
#include "ui/authoring/AddPictureDlg.h"
#include "ui/authoring/AssignDlg.h"
#include "ui/authoring/BackColorDlg.h"
#include "ui/authoring/FileInputDlg.h"
#include "ui/authoring/MakeGroupDlg.h"
#include "ui/authoring/SourceText.h"
#include "ui/authoring/TextInputDlg.h"
#include "ui/authoring/ValueInputDlg.h"
#include "ui/shell/ScriptedServices.h"

using namespace velmoran;

namespace {

// The demo folder is reached relative to the fixtures folder.
const QString kDemo = QStringLiteral(VELMORAN_FIXTURES "/../../demo");

// The demo form deck in a folder of its own, its Source in an editor.
struct DemoSource {
  QTemporaryDir folder;
  QPlainTextEdit editor;

  // Only the files the deck needs are copied: the deck itself, the data file for drop-downs, and
  // the picture. The modified flag is cleared after loading so that each test can check whether a
  // dialog changed the text.
  DemoSource() {
    for (const char* name : {"HOUSE.PNR", "WALLS.DAT", "HOUSEPIC.BMP"})
      QFile::copy(kDemo + "/" + QString::fromLatin1(name), folder.filePath(QString::fromLatin1(name)));
    editor.setPlainText(Original());
    editor.document()->setModified(false);
  }
  // The deck's text as the Source editor shows it.
  QString Original() const {
    // A missing deck reads as an empty text rather than failing here.
    return ToEditorText(SplitTextFile(ReadFileBytes(FromQ(folder.filePath("HOUSE.PNR"))).value_or("")).text);
  }
  QStringList Lines() const { return editor.toPlainText().split('\n'); }
  // A line that is not present gives -1, so the callers check with QVERIFY(x > 0) where the result
  // matters.
  int LineOf(const QString& text) const { return static_cast<int>(Lines().indexOf(text)); }
  // With selectLines n > 0, the cursor moves down n - 1 blocks and then to the end of the last
  // one, so exactly n whole lines are selected. For example, n = 3 covers line, line + 1 and line
  // + 2. With 0, the caret sits at the start of the line.
  void PutCaret(int line, int selectLines = 0) {
    QTextCursor cursor(editor.document()->findBlockByNumber(line));
    if (selectLines > 0) {
      cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, selectLines - 1);
      cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    }
    editor.setTextCursor(cursor);
  }
  // What the form makes of the Source now.
  FormDeck Form() const {
    std::vector<std::string> lines;
    for (const QString& line : Lines()) lines.push_back(ToBytes(line));
    // Parses against the copied folder, so pictures and data files named in the deck are looked up
    // on disk there.
    return ParseFormDeck(lines, DiskFileAccess(FromQ(folder.path())));
  }
};

// Matches on a substring of the item's main text, so a longer directive text still matches a short
// search text.
const FormItem* FindItem(const FormDeck& form, ItemKind kind, const std::string& text) {
  for (const FormItem& item : form.items) {
    if (item.kind == kind && item.MainText().find(text) != std::string::npos) return &item;
  }
  return nullptr;
}

void SelectVariable(QListWidget& box, const QString& name) {
  const auto found = box.findItems(name, Qt::MatchExactly);
  QVERIFY(!found.isEmpty());
  box.setCurrentItem(found.first());
}

}  // namespace

class AuthoringDialogsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void everyDialogAddsWhatTheFormThenShows() {
    DemoSource demo;
    ScriptedServices services;

    // A value input for an equation; an empty limit keeps the dialog open.
    {
      TValueInputDlg dialog(services, demo.editor);
      QCOMPARE(dialog.windowTitle(), QStringLiteral("Enter or Modify Input Value"));
      QCOMPARE(dialog.VariableBox->count(), 9);
      QCOMPARE(dialog.VariableBox->currentRow(), 0);
      QCOMPARE(dialog.FontBox2->currentText(), QStringLiteral("ARIAL"));
      SelectVariable(*dialog.VariableBox, "HOUR");
      QCOMPARE(dialog.AddEdit->text(), QStringLiteral("0"));
      QCOMPARE(dialog.MultEdit->text(), QStringLiteral("1"));
      dialog.Edit1->setText("Hour of the day");
      dialog.PrimaryEdit->setText("h");
      dialog.SEcondaryEdit->setText("h");
      dialog.MaxValueEdit->setText("24");
      dialog.ColorBox3->setCurrentText("NAVY");
      dialog.OKBtn->click();
      QCOMPARE(services.beeps, 1);
      QCOMPARE(dialog.result(), 0);
      QVERIFY(!demo.editor.document()->isModified());
      dialog.MinValueEdit->setText("0");
      dialog.OKBtn->click();
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    // The dialog writes the colour line above the equation and the directive below it. The
    // directive's fields are name, primary unit, secondary unit, add 0, multiply 1, minimum 0,
    // maximum 24 and a trailing 0.
    const int hour = demo.LineOf("HOUR = TIME - 24*INT(TIME/24)");
    QCOMPARE(demo.Lines()[hour - 1], QStringLiteral("*|<COLOR3> NAVY"));
    QCOMPARE(demo.Lines()[hour + 1], QStringLiteral("*|Hour of the day|h|h|0|1|0|24|0"));
    QVERIFY(demo.editor.document()->isModified());

    // A drop-down for another equation, its file from the browse dialog.
    {
      // The answer is queued before the dialog exists, so the browse click inside the dialog takes
      // it from the queue.
      services.fileAnswers.push_back(FileDialogAnswer{demo.folder.filePath("WALLS.DAT"), 0});
      TFileInputDlg dialog(services, demo.editor);
      SelectVariable(*dialog.VariableBox, "NIGHT");
      dialog.Edit1->setText("Night");
      dialog.BrowseBtn->click();
      QCOMPARE(dialog.FileNameEdit->text(), demo.folder.filePath("WALLS.DAT"));
      // The browsed full path is replaced with the bare name, so the written directive names
      // WALLS.DAT as found in the deck's folder.
      dialog.FileNameEdit->setText("WALLS.DAT");
      dialog.DisplaySpin->setValue(1);
      dialog.ValueSpin->setValue(2);
      dialog.OKBtn->click();
    }
    QCOMPARE(services.fileRequests.back().filters,
             QStringList({"Text Files (*.txt)", "Data Files (*.dat)", "All Files (*.*)"}));
    QCOMPARE(demo.Lines()[demo.LineOf("NIGHT = MAX(GT(HOUR,NIGHTSTART), LT(HOUR,6))") + 1],
             QStringLiteral("*|<Night|WALLS.DAT|1|2|0"));

    // A text line and a picture at the caret.
    demo.PutCaret(demo.LineOf("*|*Building and climate"));
    {
      TTextInputDlg dialog(services, demo.editor);
      dialog.Edit1->setText("Made by the author");
      dialog.OKBtn->click();
    }
    const int text = demo.LineOf("*|*Made by the author");
    QVERIFY(text > 0);
    QCOMPARE(demo.Lines()[text + 1], QStringLiteral("*|*Building and climate"));

    demo.PutCaret(text);
    {
      TAddPictureDlg dialog(services, demo.editor);
      dialog.Edit1->setText("HOUSEPIC.BMP");
      dialog.AlignBox->setCurrentText("Right");
      dialog.OKBtn->click();
    }
    QCOMPARE(demo.Lines()[text], QStringLiteral("*|<PICTURE> HOUSEPIC.BMP Right"));

    // A group around three lines of the first constants.
    const int floor = demo.LineOf("FLOOR = 120");
    // Selecting 3 lines from FLOOR puts the opening marker at floor and the three lines at floor +
    // 1 to floor + 3, so the closing marker lands at floor + 4.
    demo.PutCaret(floor, 3);
    {
      TMakeGroupDlg dialog(services, demo.editor, Qt::white);
      dialog.GroupNameEdit->setText("SIZE");
      dialog.DescriptionEdit->setText("Size of the house");
      dialog.OKBtn->click();
    }
    QCOMPARE(demo.Lines()[floor], QStringLiteral("*|[SIZE | Size of the house"));
    QCOMPARE(demo.Lines()[floor + 1], QStringLiteral("FLOOR = 120"));
    QCOMPARE(demo.Lines()[floor + 4], QStringLiteral("*|]"));

    // The results file becomes a file chosen from a list.
    {
      TAssignDlg dialog(services, demo.editor);
      QCOMPARE(dialog.FileRefBox->currentText(), QStringLiteral("10"));
      QVERIFY(dialog.OpenFile->isChecked());
      QCOMPARE(dialog.Description->text(), QStringLiteral("Table of results"));
      QCOMPARE(dialog.FileNameEdit->text(), QStringLiteral("HOUSE.O1"));
      // Switching to a file reference shows the display spin, which a plain open-file choice does
      // not need.
      dialog.FileReference->setChecked(true);
      QVERIFY(!dialog.DisplaySpin->isHidden());
      dialog.FileNameEdit->setText("WALLS.DAT");
      dialog.DisplaySpin->setValue(1);
      dialog.FileSpin->setValue(1);
      dialog.OKBtn->click();
    }
    const int assign = demo.LineOf("ASSIGN \"WALLS.DAT\" 10");
    QVERIFY(assign > 0);
    QCOMPARE(demo.Lines()[assign + 1], QStringLiteral("*|<Table of results|WALLS.DAT|1|1|0"));

    // The background, chosen in the colour dialog.
    {
      TBackColorDlg dialog(services);
      // The colour is queued before the modal runs. Clicking the swatch inside onModal takes it,
      // just as a person picking it would.
      services.colourAnswers.push_back(QColor(255, 255, 192));
      services.onModal = [](QDialog& shown) {
        static_cast<TBackColorDlg&>(shown).ColorSwatch->click();
        return int(QDialog::Accepted);
      };
      QVERIFY(EditBackgroundColour(services, dialog, demo.editor));
      // Cleared so that later modals in this test are not answered by the swatch click.
      services.onModal = nullptr;
    }
    // A count of exactly 1, together with the check on the old spelling, shows that the background
    // line was replaced rather than added.
    QCOMPARE(demo.Lines().count(QStringLiteral("*|<BACKGROUND> RGB(255,255,192)")), 1);
    QVERIFY(!demo.Lines().contains(QStringLiteral("*|<BACKGROUND>rgb(250,250,245)")));

    // Switching to the form: it reads without a complaint and shows each one.
    const FormDeck form = demo.Form();
    // The notices are printed before the assertions, so a failing run shows what the parser
    // complained about.
    for (const Notice& notice : form.notices) qWarning("%s", notice.text.c_str());
    QCOMPARE(form.errorCode, 0);
    QVERIFY(form.notices.empty());
    QVERIFY(FindItem(form, ItemKind::kNumericInput, "Hour of the day"));
    QVERIFY(FindItem(form, ItemKind::kDropDown, "Night"));
    QVERIFY(FindItem(form, ItemKind::kTextLine, "Made by the author"));
    QVERIFY(FindItem(form, ItemKind::kPicture, "HOUSEPIC.BMP"));
    QVERIFY(FindItem(form, ItemKind::kSection, "SIZE"));
    QVERIFY(FindItem(form, ItemKind::kDropDown, "Table of results"));
    QCOMPARE(form.background, std::optional<Colour>(Colour{255, 255, 192}));

    // Every edit is one step of the editor's undo.
    for (int step = 0; step < 7; ++step) demo.editor.undo();
    QCOMPARE(demo.editor.toPlainText(), demo.Original());
  }

  // The form shows deck text byte for byte as Latin-1, as the Source does:
  // letters such as "ä" or "°" typed in a dialog must read back the same, in
  // the form and in the dialog, and an existing "m²" must survive an OK.
  void accentedTextsReadBackAsTyped() {
    DemoSource demo;
    ScriptedServices services;
    // The text is typed as Unicode and must come back as the same characters both through the form
    // parser, via ToBytes, and through the dialog.
    const QString name = QString::fromUtf8("Wärme am Tag");
    const QString unit = QString::fromUtf8("°C");
    {
      TValueInputDlg dialog(services, demo.editor);
      SelectVariable(*dialog.VariableBox, "TOUT");
      dialog.Edit1->setText(name);
      dialog.PrimaryEdit->setText(unit);
      dialog.SEcondaryEdit->setText(QString::fromUtf8("°F"));
      dialog.MinValueEdit->setText("-40");
      dialog.MaxValueEdit->setText("40");
      dialog.OKBtn->click();
    }
    demo.PutCaret(demo.LineOf("*|*Building and climate"));
    {
      TTextInputDlg dialog(services, demo.editor);
      dialog.Edit1->setText(QString::fromUtf8("Größe des Hauses"));
      dialog.OKBtn->click();
    }
    demo.PutCaret(demo.LineOf("FLOOR = 120"));
    {
      TMakeGroupDlg dialog(services, demo.editor, Qt::white);
      dialog.GroupNameEdit->setText("MASSE");
      dialog.DescriptionEdit->setText(QString::fromUtf8("Maße"));
      dialog.OKBtn->click();
    }
    const QString directive = QString::fromUtf8("*|Wärme am Tag|°C|°F|0|1|-40|40|0");
    QVERIFY(demo.Lines().contains(directive));
    QVERIFY(demo.Lines().contains(QString::fromUtf8("*|*Größe des Hauses")));
    QVERIFY(demo.Lines().contains(QString::fromUtf8("*|[MASSE | Maße")));

    const FormDeck form = demo.Form();
    QCOMPARE(form.errorCode, 0);
    const FormItem* value = FindItem(form, ItemKind::kNumericInput, ToBytes(name));
    QVERIFY(value);
    QCOMPARE(FromBytes(value->As<NumericInput>().units[0]), unit);
    QVERIFY(FindItem(form, ItemKind::kTextLine, ToBytes(QString::fromUtf8("Größe"))));

    // Opened again, the dialog shows what was written and OK keeps it.
    {
      TValueInputDlg dialog(services, demo.editor);
      SelectVariable(*dialog.VariableBox, "TOUT");
      QCOMPARE(dialog.Edit1->text(), name);
      QCOMPARE(dialog.PrimaryEdit->text(), unit);
      dialog.OKBtn->click();
    }
    // A count of 1 after reopening shows that OK rewrote the existing directive instead of adding
    // a second one.
    QCOMPARE(demo.Lines().count(directive), 1);
  }

  // A deck written elsewhere may name its files in Latin-1; a name the
  // author leaves as it is goes back byte for byte, and a chosen one as the
  // file system spells it.
  void fileNamesTheAuthorKeepsAreNotRewritten() {
    // The deck holds the raw byte \xE4 in both file names, as a Latin-1 deck would, and the
    // dialogs must show it as that Latin-1 letter.
    const std::string deck =
        "*PANORA\nEQUATIONS 1\nWALL = 1\n*|<Wall|W\xE4nde.dat|1|2|0\nASSIGN \"Erg\xE4nzung.txt\" 12\n*|?Results|0";
    QPlainTextEdit editor;
    editor.setPlainText(ToEditorText(deck));
    ScriptedServices services;
    {
      TFileInputDlg dialog(services, editor);
      QCOMPARE(dialog.FileNameEdit->text(), QString::fromLatin1("W\xE4nde.dat"));
      dialog.DisplaySpin->setValue(3);
      dialog.OKBtn->click();
    }
    {
      TAssignDlg dialog(services, editor);
      QCOMPARE(dialog.FileNameEdit->text(), QString::fromLatin1("Erg\xE4nzung.txt"));
      dialog.HelpSpin->setValue(4);
      dialog.OKBtn->click();
    }
    // Only the changed spin fields differ afterwards: 3 in the drop-down and 4 in the help line.
    // Both unchanged names keep their single byte.
    QCOMPARE(FromEditorText(editor.toPlainText()),
             std::string("*PANORA\nEQUATIONS 1\nWALL = 1\n*|<Wall|W\xE4nde.dat|3|2|0\nASSIGN \"Erg\xE4nzung.txt\" "
                         "12\n*|?Results|4"));

    // A name typed or browsed anew is written as the file system spells it.
    {
      TAssignDlg dialog(services, editor);
      dialog.FileNameEdit->setText(QString::fromUtf8("Ergänzung 2.txt"));
      dialog.OKBtn->click();
    }
    // A newly typed ä is written as its UTF-8 bytes \xC3\xA4 rather than as the Latin-1 byte used
    // by the kept names.
    QVERIFY(FromEditorText(editor.toPlainText()).find("ASSIGN \"Erg\xC3\xA4nzung 2.txt\" 12") != std::string::npos);
  }

  // The units colour starts as the deck has it: an input added with the
  // fonts left as shown does not recolour the units of every later input.
  void valueInputLeftAsShownKeepsTheUnitsColour() {
    DemoSource demo;
    ScriptedServices services;
    const int linesBefore = static_cast<int>(demo.Lines().size());
    {
      TValueInputDlg dialog(services, demo.editor);
      SelectVariable(*dialog.VariableBox, "TOUT");
      dialog.Edit1->setText("Outdoor air");
      dialog.PrimaryEdit->setText("C");
      dialog.MinValueEdit->setText("-30");
      dialog.MaxValueEdit->setText("30");
      dialog.OKBtn->click();
    }
    // Exactly one new line means no font or colour lines were written for fonts left as shown.
    QCOMPARE(static_cast<int>(demo.Lines().size()), linesBefore + 1);
    const FormDeck form = demo.Form();
    const FormItem* added = FindItem(form, ItemKind::kNumericInput, "Outdoor air");
    QVERIFY(added);
    // The units colour comes from the style the deck already gives the new input.
    QCOMPARE(form.styles[static_cast<std::size_t>(added->style)].Level(3).colour, (Colour{0, 0, 160}));
  }

  void notLinkedDropsTheFileInputAndHidesItsFields() {
    DemoSource demo;
    ScriptedServices services;
    TAssignDlg dialog(services, demo.editor);
    dialog.NotLinked->setChecked(true);
    QVERIFY(dialog.Description->isHidden());
    QVERIFY(dialog.DisplaySpin->isHidden());
    dialog.OKBtn->click();
    const int assign = demo.LineOf("ASSIGN \"HOUSE.O1\" 10");
    QVERIFY(assign > 0);
    // The file-input directive that followed the ASSIGN line is removed, so the next line is
    // whatever came after it.
    QCOMPARE(demo.Lines()[assign + 1], QStringLiteral("*|{OPTIONS|Options"));
  }

  void backgroundIsInsertedAsLineTwoWhenTheDeckHasNone() {
    QPlainTextEdit editor;
    editor.setPlainText("*PANORA\nCONSTANTS 1\nA = 1");
    ScriptedServices services;
    TBackColorDlg dialog(services);
    services.onModal = [](QDialog& shown) {
      auto& colours = static_cast<TBackColorDlg&>(shown);
      // The deck has none: the dialog starts on white.
      if (colours.ColorText->text() != "WHITE") return int(QDialog::Rejected);
      return int(QDialog::Accepted);
    };
    QVERIFY(EditBackgroundColour(services, dialog, editor));
    // With no background line in the deck, the new one goes in directly after the first line.
    QCOMPARE(editor.toPlainText(), QStringLiteral("*PANORA\n*|<BACKGROUND> RGB(255,255,255)\nCONSTANTS 1\nA = 1"));
    // A rejected dialog returns false and leaves the four lines as they were.
    services.onModal = [](QDialog&) { return int(QDialog::Rejected); };
    QVERIFY(!EditBackgroundColour(services, dialog, editor));
    QCOMPARE(editor.document()->blockCount(), 4);
  }

  void pictureIsShownOnlyWhenItsFileExists() {
    DemoSource demo;
    ScriptedServices services;
    TAddPictureDlg dialog(services, demo.editor);
    dialog.Edit1->setText(demo.folder.filePath("NONE.BMP"));
    dialog.ShowFileBtn->click();
    // For a missing file, no figure dialog is opened at all.
    QVERIFY(services.modalDialogs.empty());
    dialog.Edit1->setText(demo.folder.filePath("HOUSEPIC.BMP"));
    services.onModal = [](QDialog& shown) {
      auto& figure = static_cast<TShowFigDlg&>(shown);
      // Returns 0 unless the figure's pixmap loaded, so the file has to actually load as a
      // picture.
      return figure.Image1->pixmap().isNull() ? 0 : int(QDialog::Accepted);
    };
    dialog.ShowFileBtn->click();
    QCOMPARE(services.modalDialogs, std::vector<QString>{"ShowFigDlg"});
    // With no justification chosen the picture is put on the left.
    dialog.OKBtn->click();
    // The caret is at the start of a new editor, so the picture line becomes the first line.
    QCOMPARE(demo.Lines()[0], "*|<PICTURE> " + demo.folder.filePath("HOUSEPIC.BMP") + " Left");
  }

  // The form reads a picture's name only to its first blank. A picture in
  // the deck's folder whose path has a blank goes in by its name from there;
  // one the form could not read is refused and the dialog stays open.
  void pictureWithABlankIsWrittenFromTheDeckFolderOrRefused() {
    QTemporaryDir root;
    // The deck folder's own path contains a blank. A picture below it is still accepted when its
    // path relative to that folder has none, such as pics/house.bmp, but not my pics/house.bmp.
    const QString decks = root.filePath("my decks");
    QVERIFY(QDir().mkpath(decks + "/pics") && QDir().mkpath(decks + "/my pics"));
    QVERIFY(QFile::copy(kDemo + "/HOUSEPIC.BMP", decks + "/pics/house.bmp"));
    QVERIFY(QFile::copy(kDemo + "/HOUSEPIC.BMP", decks + "/my pics/house.bmp"));
    QPlainTextEdit editor;
    const QString original = QStringLiteral("*PANORA\nCONSTANTS 1\nA = 1\nEND");
    editor.setPlainText(original);
    ScriptedServices services;
    TAddPictureDlg dialog(services, editor, decks);
    // The dialog is shown and made active so that the focus returned to Edit1 after the refusal
    // can be checked.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    const QString blank = decks + "/my pics/house.bmp";
    dialog.Edit1->setText(blank);
    dialog.OKBtn->click();
    QCOMPARE(services.notices.size(), std::size_t(1));
    QCOMPARE(services.notices[0].text,
             "The picture's file name must not contain blanks: " + FromQ(blank) +
                 "\nRename the file, or keep it in the deck's folder or below it under a name without blanks.");
    QCOMPARE(dialog.result(), 0);
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.Edit1->hasFocus());
    QCOMPARE(editor.toPlainText(), original);

    dialog.Edit1->setText(decks + "/pics/house.bmp");
    dialog.OKBtn->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(editor.toPlainText().split('\n')[0], QStringLiteral("*|<PICTURE> pics/house.bmp Left"));
    std::vector<std::string> lines;
    for (const QString& line : editor.toPlainText().split('\n')) lines.push_back(ToBytes(line));
    // Parsing from the deck folder proves that the relative name resolves, since the picture's
    // width comes from the file.
    const FormDeck form = ParseFormDeck(lines, DiskFileAccess(FromQ(decks)));
    QVERIFY(form.notices.empty());
    const FormItem* picture = FindItem(form, ItemKind::kPicture, "pics/house.bmp");
    QVERIFY(picture);
    QVERIFY(picture->As<Picture>().width > 0);
  }

  // A line longer than the form reads of a line would come back cut. OK
  // refuses it, naming its length and the limit, and the dialog stays with
  // the field to shorten in focus; nothing is written.
  void linesLongerThanTheFormReadsAreRefused() {
    DemoSource demo;
    ScriptedServices services;
    // With 300 letters the lengths come out as follows: the value directive is 2 + 300 + 13 = 315,
    // the drop-down is 3 + 300 + 16 = 319, and the ASSIGN line is 8 + 300 + 4 = 312. All of them
    // are over 255.
    const QString longText(300, QLatin1Char('N'));
    // Expects exactly one notice with the length and limit, the dialog still open with result 0,
    // focus on the field to shorten and the editor unmodified. It then clears the services so that
    // the next check starts from no notices.
    auto refused = [&](QDialog& dialog, QWidget* focus, const std::string& length) {
      QCOMPARE(services.notices.size(), std::size_t(1));
      QCOMPARE(QString::fromStdString(services.notices[0].text),
               QString::fromStdString("The line this would write is " + length +
                                      " characters long, but a form reads at most 255 characters of a line. "
                                      "Shorten the fields."));
      QCOMPARE(dialog.result(), 0);
      QVERIFY(dialog.isVisible());
      QVERIFY(focus->hasFocus());
      QVERIFY(!demo.editor.document()->isModified());
      services.Clear();
    };
    {
      TValueInputDlg dialog(services, demo.editor);
      dialog.show();
      QVERIFY(QTest::qWaitForWindowActive(&dialog));
      SelectVariable(*dialog.VariableBox, "HOUR");
      dialog.Edit1->setText(longText);
      dialog.MinValueEdit->setText("0");
      dialog.MaxValueEdit->setText("24");
      // Focus is put on OK first, so that focus landing on the field afterwards can only come from
      // the refusal.
      dialog.OKBtn->setFocus();
      dialog.OKBtn->click();
      refused(dialog, dialog.Edit1, "315");  // "*|" + name + "|||0|1|0|24|0"
      dialog.Edit1->setText("Hour of the day");
      dialog.OKBtn->click();
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    // Reset after the accepted value input, so the next refusal check can see that nothing more
    // was written.
    demo.editor.document()->setModified(false);
    {
      TFileInputDlg dialog(services, demo.editor);
      dialog.show();
      QVERIFY(QTest::qWaitForWindowActive(&dialog));
      SelectVariable(*dialog.VariableBox, "NIGHT");
      dialog.Edit1->setText(longText);
      dialog.FileNameEdit->setText("WALLS.DAT");
      dialog.OKBtn->setFocus();
      dialog.OKBtn->click();
      refused(dialog, dialog.Edit1, "319");  // "*|<" + name + "|WALLS.DAT|0|0|0"
    }
    {
      TAssignDlg dialog(services, demo.editor);
      dialog.show();
      QVERIFY(QTest::qWaitForWindowActive(&dialog));
      dialog.NotLinked->setChecked(true);
      dialog.FileNameEdit->setText(longText);
      dialog.OKBtn->setFocus();
      dialog.OKBtn->click();
      refused(dialog, dialog.FileNameEdit, "312");  // "ASSIGN \"" + file + "\" 10"
      dialog.FileNameEdit->setText("HOUSE.O1");
      dialog.FileReference->setChecked(true);
      // The over-long description is refused in the same way and focus goes to the description
      // field. The notices were not cleared, so only their presence is checked.
      dialog.Description->setText(longText);
      dialog.OKBtn->setFocus();
      dialog.OKBtn->click();
      QVERIFY(!services.notices.empty());
      QVERIFY(dialog.Description->hasFocus());
    }
  }
};

QTEST_MAIN(AuthoringDialogsTest)
#include "AuthoringDialogsTest.moc"
