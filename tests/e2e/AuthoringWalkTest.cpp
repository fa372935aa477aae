// An author opens the demo form deck's Source, adds each kind of item through
// the PANORA menu's commands, switches to the form and sees them there.
// With VELMORAN_SCREENSHOTS set to a folder, the main window is saved there
// after each step.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTextBlock>
#include <QtTest>

#include "ShellFixture.h"
#include "ui/authoring/AddPictureDlg.h"
#include "ui/authoring/AssignDlg.h"
#include "ui/authoring/AuthoringCommands.h"
#include "ui/authoring/BackColorDlg.h"
#include "ui/authoring/FileInputDlg.h"
#include "ui/authoring/MakeGroupDlg.h"
#include "ui/authoring/TextInputDlg.h"
#include "ui/authoring/ValueInputDlg.h"
#include "ui/formdeck/FormControls.h"
#include "ui/formdeck/FormView.h"
#include "ui/formdeck/PANORAForm.h"

using namespace velmoran;
using velmoran::testing::Shell;

namespace {

// Does nothing unless VELMORAN_SCREENSHOTS is set. Pending events are processed first so the grab
// holds the latest paint, and the picture is saved as name.png in that folder.
void Snap(QWidget& window, const char* name) {
  const QByteArray folder = qgetenv("VELMORAN_SCREENSHOTS");
  if (folder.isEmpty()) return;
  QCoreApplication::processEvents();
  window.grab().save(QString::fromLocal8Bit(folder) + "/" + QLatin1String(name) + ".png");
}

// Puts the caret on a line of the Source, selecting `lines` lines from it.
void PutCaret(QPlainTextEdit& editor, const QString& text, int lines = 0) {
  // Finds the first line equal to the whole text; indexes from the split match block numbers
  // because each newline starts a new block.
  const int line = static_cast<int>(editor.toPlainText().split('\n').indexOf(text));
  // A QVERIFY2 failure here returns from this helper only; the failure is recorded and the caller
  // goes on.
  QVERIFY2(line >= 0, qPrintable(text));
  QTextCursor cursor(editor.document()->findBlockByNumber(line));
  if (lines > 0) {
    // Moving Down lines - 1 and then to EndOfBlock selects whole lines: lines = 4 covers the start
    // line and the three after it.
    cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, lines - 1);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  }
  editor.setTextCursor(cursor);
}

template <class Widget>
QStringList Texts(QWidget* canvas) {
  // findChildren searches the whole tree below canvas; a group box has a title instead of text,
  // hence the branch.
  QStringList texts;
  for (Widget* w : canvas->findChildren<Widget*>()) {
    if constexpr (std::is_same_v<Widget, QGroupBox>)
      texts << w->title();
    else
      texts << w->text();
  }
  return texts;
}

}  // namespace

class AuthoringWalkTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void authorAddsEachItemAndSeesItInTheForm() {
    Shell shell;
    // The demo deck and the files its items refer to are copied side by side into the scratch
    // folder.
    for (const char* name : {"HOUSE.PNR", "HOUSEPIC.BMP", "HOUSE.HLP", "HOUSE.O1", "WALLS.DAT"})
      QVERIFY(QFile::copy(QStringLiteral(VELMORAN_PROGRAM_DIR "/demo/") + QLatin1String(name),
                          shell.folder.File(QLatin1String(name))));
    // A list of result files for the ASSIGN's drop-down: shown name, file.
    QFile list(shell.folder.File("OUTFILES.TXT"));
    QVERIFY(list.open(QIODevice::WriteOnly));
    // A count line, then one shown name and file per line, separated by a comma.
    list.write("2\r\nThis run,HOUSE.O1\r\nComparison run,HOUSE.O2\r\n");
    list.close();
    shell.main->resize(1100, 800);
    shell.main->show();

    // The PANORA menu offers the authoring items, off until a form deck is open.
    QMenu* menu = shell.main->Menu("PANORA1");
    // Emitting aboutToShow lets the menu update its actions as it would just before opening,
    // without actually opening it.
    QMetaObject::invokeMethod(menu, "aboutToShow");
    QVERIFY(shell.main->Action("ValueInput")->isVisible());
    QVERIFY(!shell.main->Action("ValueInput")->isEnabled());

    // The scripted answer for the file dialog that the open command raises.
    shell.services.fileAnswers = {FileDialogAnswer{shell.folder.File("HOUSE.PNR"), 0}};
    shell.Command("EditPANORAfile1");
    auto* window = qobject_cast<TPANORAForm*>(shell.Active());
    QVERIFY(window);
    QVERIFY(window->ShowsSource());
    QMetaObject::invokeMethod(menu, "aboutToShow");
    for (const char* name :
         {"Background1", "SimpleText1", "AddFigure1", "ValueInput", "DropdownInput1", "Assign1", "Group1"}) {
      QVERIFY2(shell.main->Action(QLatin1String(name))->isVisible(), name);
      QVERIFY2(shell.main->Action(QLatin1String(name))->isEnabled(), name);
    }
    QPlainTextEdit& source = *window->Editor;
    Snap(*shell.main, "01-source");
    // The menu is popped up and given 50 ms to paint, so the screenshot shows it open.
    menu->popup(shell.main->mapToGlobal(QPoint(160, 20)));
    QTest::qWait(50);
    Snap(*menu, "00-panora-menu");
    menu->hide();

    // Each dialog is filled in as the author would, then OK.
    shell.services.onModal = [&](QDialog& dialog) -> int {
      if (auto* value = qobject_cast<TValueInputDlg*>(&dialog)) {
        const auto found = value->VariableBox->findItems("HOUR", Qt::MatchExactly);
        if (found.isEmpty()) return QDialog::Rejected;
        value->VariableBox->setCurrentItem(found.first());
        value->Edit1->setText("Hour of the day");
        value->PrimaryEdit->setText("h");
        value->SEcondaryEdit->setText("h");
        value->MinValueEdit->setText("0");
        value->MaxValueEdit->setText("24");
        value->SameBox->setChecked(true);
      } else if (auto* file = qobject_cast<TFileInputDlg*>(&dialog)) {
        const auto found = file->VariableBox->findItems("NIGHT", Qt::MatchExactly);
        if (found.isEmpty()) return QDialog::Rejected;
        file->VariableBox->setCurrentItem(found.first());
        file->Edit1->setText("Night");
        file->FileNameEdit->setText("WALLS.DAT");
        file->DisplaySpin->setValue(1);
        file->ValueSpin->setValue(2);
      } else if (auto* text = qobject_cast<TTextInputDlg*>(&dialog)) {
        text->Edit1->setText("Made by the author");
        text->ColorBox->setCurrentText("RED");
      } else if (auto* picture = qobject_cast<TAddPictureDlg*>(&dialog)) {
        picture->Edit1->setText("HOUSEPIC.BMP");
        picture->AlignBox->setCurrentText("Right");
      } else if (auto* group = qobject_cast<TMakeGroupDlg*>(&dialog)) {
        group->GroupNameEdit->setText("SIZE");
        group->DescriptionEdit->setText("Size of the house");
      } else if (auto* assign = qobject_cast<TAssignDlg*>(&dialog)) {
        assign->FileReference->setChecked(true);
        assign->Description->setText("Results file");
        assign->FileNameEdit->setText("OUTFILES.TXT");
        assign->DisplaySpin->setValue(1);
        assign->FileSpin->setValue(2);
      } else if (auto* colour = qobject_cast<TBackColorDlg*>(&dialog)) {
        // No show, screenshot or OK here: the dialog is accepted directly after the swatch takes
        // its colour from colourAnswers, which is set just before the Background1 command.
        colour->ColorSwatch->click();  // the colour dialog answers from the script
        dialog.accept();
        return QDialog::Accepted;
      }
      // The other dialogs are shown so they can be grabbed; then OK is clicked and the result it
      // sets is passed back.
      dialog.show();
      Snap(dialog, qPrintable(dialog.objectName()));
      dialog.findChild<QPushButton*>("OKBtn")->click();
      return dialog.result();
    };

    // Each command inserts at the caret, so the order matters. The picture goes after the text
    // line that SimpleText1 added, Group1 takes the four lines selected from FLOOR = 120, and
    // Assign1 runs with no caret move after Group1.
    shell.Command("ValueInput");
    shell.Command("DropdownInput1");
    PutCaret(source, "*|*Building and climate");
    shell.Command("SimpleText1");
    PutCaret(source, "*|*Made by the author");
    shell.Command("AddFigure1");
    PutCaret(source, "FLOOR = 120", 4);
    shell.Command("Group1");
    shell.Command("Assign1");
    // Queued before Background1, whose dialog takes it through the swatch click.
    shell.services.colourAnswers = {QColor(255, 255, 192)};
    shell.Command("Background1");
    Snap(*shell.main, "02-source-edited");

    const QStringList lines = source.toPlainText().split('\n');
    QVERIFY(lines.contains("*|Hour of the day|h|h|0|1|0|24|0"));
    QVERIFY(lines.contains("*|<Night|WALLS.DAT|1|2|0"));
    QVERIFY(lines.contains("*|<COLOR1> RED"));
    QVERIFY(lines.contains("*|<PICTURE> HOUSEPIC.BMP Right"));
    QVERIFY(lines.contains("*|[SIZE | Size of the house"));
    QVERIFY(lines.contains("ASSIGN \"OUTFILES.TXT\" 10"));
    QVERIFY(lines.contains("*|<Results file|OUTFILES.TXT|1|2|0"));
    // The deck's own background line is replaced where it stands.
    QCOMPARE(lines.count("*|<BACKGROUND> RGB(255,255,192)"), 1);
    QVERIFY(lines.filter("BACKGROUND>rgb(250,250,245)").isEmpty());
    QVERIFY(shell.services.notices.empty());

    // The form.
    window->TabControl->setCurrentIndex(0);
    QVERIFY(!window->ShowsSource());
    QVERIFY2(shell.services.notices.empty(), qPrintable(shell.services.LastNoticeText()));
    QWidget* canvas = window->Form()->widget();
    Snap(*shell.main, "03-form");
    QVERIFY(Texts<TDescriptor>(canvas).filter("Hour of the day").size() == 1);
    QVERIFY(Texts<TDescriptor>(canvas).filter("Night").size() >= 1);
    QVERIFY(Texts<TDescriptor>(canvas).filter("Results file").size() == 1);
    QVERIFY2(Texts<QLabel>(canvas).filter("Made by the author").size() == 1,
             qPrintable(Texts<QLabel>(canvas).join("|")));
    QVERIFY(!canvas->findChildren<TmyImage*>().isEmpty());
    bool listed = false;
    // Comparison run appears only in OUTFILES.TXT, so finding it in any drop-down shows that the
    // ASSIGN's list was read.
    for (TFileInput* box : canvas->findChildren<TFileInput*>()) listed = listed || box->findText("Comparison run") >= 0;
    QVERIFY(listed);
    QVERIFY2(Texts<QGroupBox>(canvas).filter("Size of the house").size() == 1,
             qPrintable(Texts<QGroupBox>(canvas).join("|")));
    // The form's background comes from the replaced BACKGROUND line.
    QCOMPARE(canvas->palette().color(QPalette::Window), QColor(255, 255, 192));
    for (Tmygroupbox* group : canvas->findChildren<Tmygroupbox*>()) {
      // Checks which descriptors the group holds: two named ones inside, and Room set point
      // outside.
      if (group->title().contains("Size of the house")) {
        const QStringList inside = Texts<TDescriptor>(group);
        QVERIFY2(inside.contains("Heated floor area") && inside.contains("Storey height") &&
                     !inside.contains("Room set point"),
                 qPrintable(inside.join("|")));
      }
    }
  }
};

QTEST_MAIN(AuthoringWalkTest)
#include "AuthoringWalkTest.moc"
