/*
 * Tests the setup dialog against a scratch program folder that holds an engine options file, whose
 * lines start with a Y or N flag. Each test makes a Setup, which loads settings from the folder's
 * defaults file as at start-up, builds a TSetupDlg over them with scripted services and calls
 * FormActivate to load the controls. It then changes controls and presses OK, Cancel or Store.
 * Checks cover the settings in memory, the rewritten options file and its .BAK copy, the defaults
 * file, the SettingsChanged signal and the notices. The last test goes through the running shell,
 * where open windows take the new values and a restart reads them back.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>
#include <QtTest>

#include "ProgramFolder.h"
#include "ShellFixture.h"
#include "core/setup/SetupValues.h"
#include "core/shell/AppState.h"
#include "ui/formdeck/FormControls.h"
#include "ui/formdeck/FormView.h"
#include "ui/formdeck/PANORAForm.h"
#include "ui/setup/ColourSwatch.h"
#include "ui/setup/SetupDlg.h"
#include "ui/shell/EditForm.h"
#include "ui/shell/ScriptedServices.h"

using namespace velmoran;
using velmoran::testing::ProgramFolder;

namespace {

const QByteArray kOptions =
    "SOLVIK engine options\r\n"
    "Y Display simulation status\r\n"
    "N Write engine header\r\n"
    "N Write printer labels\r\n"
    "Y Write output units\r\n"
    "Y Check for unlinked subroutines\r\n"
    "Y Check input-output connections\r\n"
    "N Print warning messages\r\n"
    "a ninth line\r\n";

// A bitmap of the given size: red on the left half, blue on the right.
QString WriteBitmap(const ProgramFolder& folder, const QString& name, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::red);
  // Paints the right part blue from width / 2; width - width / 2 still covers the last column when
  // the width is odd. For 32 x 16, columns 16 to 31 are blue.
  QPainter(&image).fillRect(width / 2, 0, width - width / 2, height, Qt::blue);
  const QString path = folder.File(name);
  // The save result is not checked; callers only pass the returned path on.
  image.save(path, "BMP");
  return path;
}

// A program folder with its settings as the program holds them after start-up.
struct Setup {
  // The scratch folder that serves as the program directory.
  ProgramFolder folder;
  AppState state;
  // Scripted prompts that take queued answers and record notices, file requests and modal dialogs.
  ScriptedServices services;

  Setup() {
    folder.WriteBytes("CNFGSV.SLV", kOptions);
    state.ProgramDir = folder.Path();
    // The settings are dereferenced without a check, so reading the defaults file must yield them
    // here.
    state.settings = *ReadDefaultsFile(folder.Path()).settings;
  }
};

}  // namespace

class SetupDlgTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void pagesAndTabs() {
    Setup s;
    TSetupDlg dialog(s.services, s.state);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("VELMORAN Setup"));
    QStringList tabs;
    for (int i = 0; i < dialog.TabSet->count(); ++i) tabs << dialog.TabSet->tabText(i);
    QCOMPARE(tabs, (QStringList{"Config", "PANORA", "Compile", "Directories", "Links", "Font"}));
    QCOMPARE(dialog.TabSet->shape(), QTabBar::RoundedSouth);
    // Index 4 is the fifth tab, and selecting it switches the Notebook to the page named after it.
    dialog.TabSet->setCurrentIndex(4);
    QCOMPARE(dialog.Notebook->currentWidget()->objectName(), QStringLiteral("Links"));
    // Before the first activation the boxes hold the form's initial texts.
    QCOMPARE(dialog.findChild<QLineEdit*>("KAPRINX")->text(), QStringLiteral("C:\\SOLVIK15\\KAPRIN40"));
    QCOMPARE(dialog.findChild<QLineEdit*>("Build")->text(),
             QStringLiteral("\\F32\\BIN\\MAKE.EXE /S /F MAKSLV.DAT UPDATE"));
    QCOMPARE(dialog.findChild<QCheckBox*>("CheckInputOutput")->text(),
             QStringLiteral("Check Input-Output Connections"));
  }

  void activationLoadsEveryControl() {
    Setup s;
    Settings& settings = s.state.settings;
    // A Units of 2 is expected to show as the English choice being checked.
    settings.General.Units = 2;
    settings.General.IncludeHeader = 0;
    settings.General.FontSize = 0;
    settings.General.FontIndex = 3;
    settings.Commands.UserCommand = "run me";
    settings.Paths.QuilDir = "/opt/quil";
    settings.Paths.ButtonEntries[1] = "/usr/bin/viewer";
    settings.Paths.EditorColours[2] = 0x0000FF;  // red
    settings.Paths.EditorStyles[3] = 3;
    // The bitmap file exists before the dialog is built, so activation can load it as button 1's
    // glyph.
    settings.ButtonGlyphFiles[1] = FromQ(WriteBitmap(s.folder, "g.bmp", 16, 16));
    s.state.FrontEndChoice = true;

    TSetupDlg dialog(s.services, s.state);
    dialog.FormActivate();
    // Units 2 shows as English, IncludeHeader 0 leaves Header unchecked, and FrontEndChoice set
    // shows as Simulationcard.
    QVERIFY(dialog.English->isChecked());
    QVERIFY(!dialog.Header->isChecked());
    QVERIFY(dialog.Simulationcard->isChecked());
    QCOMPARE(dialog.SizeSpin->value(), 10);  // a stored 0 shows as 10
    QCOMPARE(dialog.FontBox->count(), 5);
    // FontIndex 3 picks the fourth of the five fonts offered.
    QCOMPARE(dialog.FontBox->currentText(), QStringLiteral("Terminal"));
    QCOMPARE(dialog.DOSCommand->text(), QStringLiteral("run me"));
    // The engine folder is box 0, and QuilDir is box 4.
    QCOMPARE(dialog.Directories[4]->text(), QStringLiteral("/opt/quil"));
    QCOMPARE(dialog.LinkFiles[1]->text(), QStringLiteral("/usr/bin/viewer"));
    // Only row 1 has a glyph file, so only its button gets an icon.
    QVERIFY(!dialog.SpeedButtons[1]->icon().isNull());
    QVERIFY(dialog.SpeedButtons[0]->icon().isNull());
    QCOMPARE(dialog.KaprinLabel->text(), QStringLiteral("OMWELAT"));
    QCOMPARE(dialog.ColorBoxes[2]->Colour(), QColor(Qt::red));
    QCOMPARE(dialog.StyleBoxes[3]->currentText(), QStringLiteral("Underline"));
    QList<bool> checks;
    for (QCheckBox* box : dialog.Options) checks << box->isChecked();
    QCOMPARE(checks, (QList<bool>{true, false, false, true, true, true, false}));
    QVERIFY(s.services.notices.empty());
  }

  // Cancel applies exactly like OK: the records in memory, the engine options
  // file with its backup, and the signal with the units that were in force.
  void cancelAndOkApplyTheValues() {
    // Each button gets a fresh Setup and must meet the same expectations.
    for (const char* button : {"OKBtn", "CancelBtn"}) {
      Setup s;
      // Read now to show that neither OK nor Cancel rewrites the defaults file.
      const QByteArray dftBefore = s.folder.ReadBytes("VELMORAN.DFT");
      TSetupDlg dialog(s.services, s.state);
      // The spy is attached before activation, so any emission during loading would be counted
      // too.
      QSignalSpy changed(&dialog, &TSetupDlg::SettingsChanged);
      dialog.FormActivate();
      dialog.English->setChecked(true);
      dialog.Header->setChecked(false);
      dialog.SizeSpin->setValue(14);
      dialog.FontBox->setCurrentIndex(4);
      dialog.Directories[0]->setText("/opt/engine");
      dialog.LinkFiles[0]->setText("/usr/bin/sheet");
      dialog.Compile->setText("cc -c");
      dialog.Options[1]->setChecked(true);   // line 3 on
      dialog.Options[6]->setChecked(true);   // line 8 on
      dialog.Options[0]->setChecked(false);  // line 2 off
      dialog.findChild<QPushButton*>(QLatin1String(button))->click();

      // Cancel also ends the dialog as Accepted.
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
      const Settings& settings = s.state.settings;
      QCOMPARE(settings.General.Units, 2);
      QCOMPARE(settings.General.IncludeHeader, 0);
      QCOMPARE(settings.General.FontSize, 14);
      QCOMPARE(settings.General.FontIndex, 4);
      QCOMPARE(settings.Paths.EngineDir, std::string("/opt/engine"));
      QCOMPARE(settings.Paths.ButtonEntries[0], std::string("/usr/bin/sheet"));
      QCOMPARE(settings.Commands.Compile, std::string("cc -c"));
      QCOMPARE(changed.count(), 1);
      // One emission per close, whose argument is 1 while the stored Units is now 2.
      QCOMPARE(changed.at(0).at(0).toInt(), 1);

      // The backup holds the original nine lines untouched.
      QCOMPARE(s.folder.ReadBytes("CNFGSV.BAK"), kOptions);
      QCOMPARE(s.folder.ReadBytes("CNFGSV.SLV"), QByteArray("SOLVIK engine options\r\n"
                                                            "N Display simulation status\r\n"
                                                            "Y Write engine header\r\n"
                                                            "N Write printer labels\r\n"
                                                            "Y Write output units\r\n"
                                                            "Y Check for unlinked subroutines\r\n"
                                                            "Y Check input-output connections\r\n"
                                                            "Y Print warning messages\r\n"));
      // Only Store writes the defaults file.
      QCOMPARE(s.folder.ReadBytes("VELMORAN.DFT"), dftBefore);
    }
  }

  // The settings keep at most 255 characters of a command, folder or link:
  // the fields take no more, so what OK keeps is what the field showed.
  void longTextsAreKeptAsShown() {
    Setup s;
    TSetupDlg dialog(s.services, s.state);
    dialog.FormActivate();
    // Five characters plus 300, so 305 in all, more than any field takes.
    const QString longText = QStringLiteral("/opt/") + QString(300, QLatin1Char('x'));
    QList<QLineEdit*> edits{dialog.Compile, dialog.Build, dialog.DOSCommand};
    for (QLineEdit* edit : dialog.Directories) edits << edit;
    for (QLineEdit* edit : dialog.LinkFiles) edits << edit;
    for (QLineEdit* edit : edits) {
      // Selecting all first makes the typing replace the loaded text instead of adding to it.
      edit->selectAll();
      QTest::keyClicks(edit, longText);
    }
    dialog.OKBtn->click();
    const Settings& settings = s.state.settings;
    QCOMPARE(ToQ(settings.Commands.Compile), dialog.Compile->text());
    QCOMPARE(ToQ(settings.Commands.UserCommand), dialog.DOSCommand->text());
    QCOMPARE(ToQ(settings.Paths.EngineDir), dialog.Directories[0]->text());
    QCOMPARE(ToQ(settings.Paths.TablonDir), dialog.Directories[5]->text());
    QCOMPARE(ToQ(settings.Paths.ButtonEntries[3]), dialog.LinkFiles[3]->text());
    // What survives is "/opt/" followed by 250 x characters.
    QCOMPARE(dialog.Directories[0]->text(), longText.left(255));
  }

  // A person changes the font, the engine folder, a link application with a
  // bitmap and two engine options, presses Store and starts again.
  void storedValuesComeBackAfterARestart() {
    Setup s;
    // A 32 x 16 bitmap, so the button gets both a normal and a disabled glyph.
    const QString bitmap = WriteBitmap(s.folder, "link.bmp", 32, 16);
    {
      TSetupDlg dialog(s.services, s.state);
      dialog.FormActivate();
      dialog.FontBox->setCurrentIndex(0);
      dialog.SizeSpin->setValue(16);
      dialog.Directories[0]->setText(s.folder.QPath() + "/engine");
      dialog.LinkFiles[2]->setText("/usr/bin/plotter");
      // The file prompt opened by the speed button takes this queued answer.
      s.services.fileAnswers.push_back(FileDialogAnswer{bitmap, 0});
      dialog.SpeedButtons[2]->click();
      dialog.Options[2]->setChecked(true);
      dialog.Options[3]->setChecked(false);
      dialog.Store->click();
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    QVERIFY(s.services.notices.empty());
    // Store also writes the backup of the original options file.
    QCOMPARE(s.folder.ReadBytes("CNFGSV.BAK"), kOptions);

    Setup restarted;  // a fresh start in a fresh folder, with the stored files
    // The defaults and options files are copied into the new folder before its settings are read
    // again.
    restarted.folder.WriteBytes("VELMORAN.DFT", s.folder.ReadBytes("VELMORAN.DFT"));
    restarted.folder.WriteBytes("CNFGSV.SLV", s.folder.ReadBytes("CNFGSV.SLV"));
    restarted.state.settings = *ReadDefaultsFile(restarted.folder.Path()).settings;
    TSetupDlg again(restarted.services, restarted.state);
    again.FormActivate();
    // Index 0 of the font box is Arial.
    QCOMPARE(again.FontBox->currentText(), QStringLiteral("Arial"));
    QCOMPARE(again.SizeSpin->value(), 16);
    QCOMPARE(again.Directories[0]->text(), s.folder.QPath() + "/engine");
    QCOMPARE(again.LinkFiles[2]->text(), QStringLiteral("/usr/bin/plotter"));
    // The glyph path comes back through the stored defaults alone.
    QCOMPARE(restarted.state.settings.ButtonGlyphFiles[2], FromQ(bitmap));
    QVERIFY(!again.SpeedButtons[2]->icon().isNull());
    QVERIFY(again.Options[2]->isChecked());
    QVERIFY(!again.Options[3]->isChecked());
  }

  void bitmapChooserSetsTheGlyphAtOnce() {
    Setup s;
    const QString wide = WriteBitmap(s.folder, "wide.bmp", 32, 16);
    TSetupDlg dialog(s.services, s.state);
    dialog.FormActivate();
    // Queued before the click so the chooser the button opens takes this path.
    s.services.fileAnswers.push_back(FileDialogAnswer{wide, 0});
    dialog.SpeedButtons[0]->click();
    QCOMPARE(s.services.fileRequests.back().title,
             QStringLiteral("Select a bitmap for the button (16 x 16 or 32 x 16 pixels)"));
    QCOMPARE(s.services.fileRequests.back().defaultSuffix, QStringLiteral("bmp"));
    QCOMPARE(s.services.fileRequests.back().filters, QStringList{QStringLiteral("Bitmaps (*.bmp)")});
    // Changed before OK or Cancel.
    QCOMPARE(s.state.settings.ButtonGlyphFiles[0], FromQ(wide));
    // A 32-pixel-wide bitmap gives two glyphs: the right half is the disabled one.
    const QIcon icon = dialog.SpeedButtons[0]->icon();
    // Pixel (8, 8) of each 16 x 16 image falls in the middle of its half: red for Normal and blue
    // for Disabled.
    QCOMPARE(icon.pixmap(16, 16, QIcon::Normal).toImage().pixelColor(8, 8), QColor(Qt::red));
    QCOMPARE(icon.pixmap(16, 16, QIcon::Disabled).toImage().pixelColor(8, 8), QColor(Qt::blue));
    // A cancelled choice keeps the bitmap.
    s.services.fileAnswers.push_back(std::nullopt);
    dialog.SpeedButtons[0]->click();
    QCOMPARE(s.state.settings.ButtonGlyphFiles[0], FromQ(wide));
    // A link row with a program and no bitmap is applied without a 0x01 byte.
    dialog.LinkFiles[1]->setText("/usr/bin/view");
    dialog.OKBtn->click();
    QCOMPARE(s.state.settings.Paths.ButtonEntries[1], std::string("/usr/bin/view"));
    // A row with no bitmap stores the program alone.
    QCOMPARE(StoredButtonEntry(s.state.settings, 1), std::string("/usr/bin/view"));
    // Row 0's stored entry is the 0x01 byte followed by the bitmap path.
    QCOMPARE(StoredButtonEntry(s.state.settings, 0), "\x01" + FromQ(wide));
  }

  void swatchesAndStyleBoxes() {
    Setup s;
    TSetupDlg dialog(s.services, s.state);
    dialog.FormActivate();
    // Answers are used in order: the first click takes the colour, and the second is cancelled.
    s.services.colourAnswers.push_back(QColor(10, 20, 30));
    s.services.colourAnswers.push_back(std::nullopt);
    QTest::mouseClick(dialog.ColorBoxes[1], Qt::LeftButton);
    QTest::mouseClick(dialog.ColorBoxes[2], Qt::LeftButton);
    QCOMPARE(dialog.ColorBoxes[1]->Colour(), QColor(10, 20, 30));
    dialog.StyleBoxes[0]->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, so the signal is emitted here to run the dialog's
    // handler.
    Q_EMIT dialog.StyleBoxes[0]->activated(2);
    QCOMPARE(s.state.settings.Paths.EditorStyles[0], 2);  // stored when chosen
    // Kept so the cancelled prompt on swatch 2 can be shown to leave the colour as it was.
    const auto colour2 = s.state.settings.Paths.EditorColours[2];
    dialog.OKBtn->click();
    // The stored value puts red in the low byte: QColor(10, 20, 30) becomes 0x1E140A, with 0x1E =
    // 30 blue, 0x14 = 20 green and 0x0A = 10 red.
    QCOMPARE(s.state.settings.Paths.EditorColours[1], 0x1E140Au);
    QCOMPARE(s.state.settings.Paths.EditorColours[2], colour2);
  }

  void customColoursAreTheFormDeckColours() {
    // The scripted colour prompt records nothing, so look at what is offered
    // through a prompt of our own.
    struct Recording : ScriptedServices {
      QList<QColor> offered;
      QColor initial;
      std::optional<QColor> ChooseColour(const QColor& start, const QList<QColor>& custom) override {
        initial = start;
        offered = custom;
        // Cancels, so the dialog's colours stay as they are.
        return std::nullopt;
      }
    } services;
    Setup s;
    TSetupDlg dialog(services, s.state);
    dialog.FormActivate();
    // Argument 4 opens the prompt for ColorBoxes[3], whose colour is passed as the start.
    dialog.Color1BoxMouseDown(4);
    // Fourteen custom colours are offered; entry 1 is pure red and entry 9 is (0, 0, 128).
    QCOMPARE(services.offered.size(), 14);
    QCOMPARE(services.offered[1], QColor(255, 0, 0));
    QCOMPARE(services.offered[9], QColor(0, 0, 128));
    QCOMPARE(services.initial, dialog.ColorBoxes[3]->Colour());
  }

  void missingOptionsFileGivesTheNoticeAndKeepsTheRest() {
    Setup s;
    QFile::remove(s.folder.File("CNFGSV.SLV"));
    TSetupDlg dialog(s.services, s.state);
    dialog.FormActivate();
    // Activation gives exactly one information notice for the missing file.
    QCOMPARE(s.services.notices.size(), std::size_t(1));
    QCOMPARE(s.services.notices[0],
             (Notice{"Please put the CNFGSV.SLV file in the VELMORAN directory", kNoticeInformation, true}));
    // The option boxes are disabled when there is no file to load them from.
    QVERIFY(!dialog.Options[0]->isEnabled());
    dialog.SizeSpin->setValue(20);
    dialog.OKBtn->click();
    QCOMPARE(s.state.settings.General.FontSize, 20);
    // OK neither creates the options file nor gives a second notice, yet the font size still
    // applies.
    QVERIFY(!QFile::exists(s.folder.File("CNFGSV.SLV")));
    QCOMPARE(s.services.notices.size(), std::size_t(1));
  }

  void optionsFileThatCannotBeRewrittenStaysAndValuesStillApply() {
    Setup s;
    // A non-empty folder named CNFGSV.BAK stands in the way of the backup file.
    QDir(s.folder.QPath()).mkpath("CNFGSV.BAK/in-the-way");
    TSetupDlg dialog(s.services, s.state);
    dialog.FormActivate();
    dialog.Options[6]->setChecked(true);
    dialog.English->setChecked(true);
    dialog.CancelBtn->click();
    // Closing gives one error notice saying the options are unchanged, the file keeps its original
    // bytes and the Units change still applies.
    QCOMPARE(s.services.notices.size(), std::size_t(1));
    QCOMPARE(s.services.notices[0].kind, int(kNoticeError));
    QVERIFY(s.services.LastNoticeText().contains("are unchanged"));
    QCOMPARE(s.folder.ReadBytes("CNFGSV.SLV"), kOptions);
    QCOMPARE(s.state.settings.General.Units, 2);
  }

  // File > Setup in the running program: the open windows take over the
  // units, the font and the colours; Store keeps them for the next start.
  void setupCommandReachesOpenWindowsAndStoreOutlivesARestart() {
    velmoran::testing::Shell shell;
    shell.folder.WriteBytes("CNFGSV.SLV", kOptions);
    // A PANORA deck with the one constant LEN = 3, which its form shows as 3.00 before the switch
    // to English units.
    const QByteArray deck = "*PANORA\r\nCONSTANTS 1\r\nLEN = 3\r\n*|Length|m|ft|0|2|0|99.00|1\r\nEND\r\n";
    shell.folder.WriteBytes("one.pnr", deck);
    shell.folder.WriteBytes("two.pnr", deck);
    shell.folder.WriteBytes("plain.dck", "CONSTANTS 1\r\nX = 1\r\nEND\r\n");
    auto& files = *shell.main->Find<FileCommands>();
    files.ReadaFile(shell.folder.File("one.pnr"), false);
    // Active() returns the window just opened, so each pointer names one of the four windows.
    auto* one = qobject_cast<TPANORAForm*>(shell.Active());
    files.ReadaFile(shell.folder.File("two.pnr"), false);
    auto* two = qobject_cast<TPANORAForm*>(shell.Active());
    shell.folder.WriteBytes("three.pnr", deck);
    shell.services.fileAnswers.push_back(FileDialogAnswer{shell.folder.File("three.pnr"), 0});
    // Opens three.pnr through the menu command; the form is expected to show its source.
    shell.Command("EditPANORAfile1");
    auto* source = qobject_cast<TPANORAForm*>(shell.Active());
    files.ReadaFile(shell.folder.File("plain.dck"), false);
    auto* editor = qobject_cast<TEditForm*>(shell.Active());
    QVERIFY(one && two && source && editor && one != two);
    QVERIFY(source->ShowsSource());
    // The colour of the deck line "LEN = 3" in the Source: the keyword colour.
    auto keywordColour = [source] {
      // Block 2 is the third deck line, "LEN = 3".
      const QTextBlock line = source->Editor->document()->findBlockByNumber(2);
      const auto formats = line.layout()->formats();
      // With no formats the result is an invalid colour, so the comparison fails instead of
      // reading an empty list.
      return formats.isEmpty() ? QColor() : formats.front().format.foreground().color();
    };
    auto shown = [](TPANORAForm* form) { return form->Form()->widget()->findChild<TInput*>()->text(); };
    QCOMPARE(shown(one), QStringLiteral("3.00"));

    // Cleared so only the dialogs and notices from Setup are counted.
    shell.services.Clear();
    shell.services.onModal = [](QDialog& d) {
      // Cast without a check; the modalDialogs check afterwards confirms that only SetupDlg was
      // shown.
      auto& dialog = static_cast<TSetupDlg&>(d);
      dialog.FormActivate();
      dialog.English->setChecked(true);
      dialog.FontBox->setCurrentIndex(4);  // Times New Roman
      dialog.SizeSpin->setValue(17);
      // Box 3 sets the keyword colour the Source view uses, as checked below.
      dialog.ColorBoxes[3]->SetColour(QColor(0, 128, 0));
      dialog.Options[0]->setChecked(false);
      dialog.Options[1]->setChecked(true);
      dialog.Store->click();
      return dialog.result();
    };
    shell.Command("Setup1");
    QCOMPARE(shell.services.modalDialogs, std::vector<QString>{QStringLiteral("SetupDlg")});
    QVERIFY2(shell.services.notices.empty(), qPrintable(shell.services.LastNoticeText()));
    // Both forms show feet; the editors take the font.
    QCOMPARE(shown(one), QStringLiteral("6.00"));
    QCOMPARE(shown(two), QStringLiteral("6.00"));
    QCOMPARE(editor->Editor->font().pointSize(), 17);
    QCOMPARE(editor->Editor->font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(source->Editor->font().pointSize(), 17);
    QCOMPARE(keywordColour(), QColor(0, 128, 0));
    QCOMPARE(shell.folder.ReadBytes("CNFGSV.BAK"), kOptions);

    // The same dialog object serves the next Setup.
    TSetupDlg* first = shell.main->findChild<TSetupDlg*>();
    shell.Command("Setup1");
    QCOMPARE(shell.main->findChildren<TSetupDlg*>().size(), 1);
    QCOMPARE(shell.main->findChild<TSetupDlg*>(), first);

    // A new start of the program in the same folder finds every value.
    AppState state;
    ScriptedServices services;
    // Starts a new program over the same folder with fresh state and services.
    auto restarted = StartVelmoran(state, services, {QStringLiteral("velmoran"), shell.folder.QPath(), {}});
    QVERIFY(restarted);
    services.onModal = [](QDialog& d) {
      auto& dialog = static_cast<TSetupDlg&>(d);
      dialog.FormActivate();
      const bool ok = dialog.English->isChecked() && dialog.FontBox->currentText() == "Times New Roman" &&
                      dialog.SizeSpin->value() == 17 && dialog.ColorBoxes[3]->Colour() == QColor(0, 128, 0) &&
                      !dialog.Options[0]->isChecked() && dialog.Options[1]->isChecked();
      dialog.CancelBtn->click();
      // The result code carries the outcome of the checks made inside the dialog.
      return ok ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    services.Clear();
    restarted->Action("Setup1")->trigger();
    QCOMPARE(services.modalDialogs, std::vector<QString>{QStringLiteral("SetupDlg")});
    // The font size stored by the earlier Store is loaded at start-up.
    QCOMPARE(state.settings.General.FontSize, 17);
  }
};

QTEST_MAIN(SetupDlgTest)
#include "SetupDlgTest.moc"
