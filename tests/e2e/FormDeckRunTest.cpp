// A person fills in the demo form deck, switches units and runs it.
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QtTest>

#include "ShellFixture.h"
#include "core/shell/WindowKind.h"
#include "ui/formdeck/FormControls.h"
#include "ui/formdeck/FormView.h"
#include "ui/formdeck/PANORAForm.h"

using namespace velmoran;
using velmoran::testing::Shell;

namespace {

// Returns the input tied to the descriptor label whose text exactly matches, pairing them by equal
// Item(); the first matching label with a matching input wins, and null comes back if none is
// found.
TInput* InputAfter(TPANORAForm* form, const QString& description) {
  QWidget* canvas = form->Form()->widget();
  for (TDescriptor* d : canvas->findChildren<TDescriptor*>()) {
    if (d->text() != description) continue;
    for (TInput* input : canvas->findChildren<TInput*>())
      if (input->Item() == d->Item()) return input;
  }
  return nullptr;
}

// Returns the first check box on the form canvas whose caption equals the given text, or null if
// none does.
QCheckBox* CheckBox(TPANORAForm* form, const QString& caption) {
  for (QCheckBox* box : form->Form()->widget()->findChildren<QCheckBox*>())
    if (box->text() == caption) return box;
  return nullptr;
}

}  // namespace

class FormDeckRunTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void theDemoFormRunsOnWhatItShows() {
    Shell shell(QStringLiteral("PANORA"));
    shell.state.settings.Paths.EngineDir = VELMORAN_PROGRAM_DIR;
    // Copies the deck and its companion files into the shell's folder, so the run writes its
    // backup, listing and changed deck there instead of into the demo folder.
    for (const char* name : {"HOUSE.PNR", "HOUSEPIC.BMP", "HOUSE.HLP", "HOUSE.O1", "WALLS.DAT"})
      QVERIFY(QFile::copy(QStringLiteral(VELMORAN_PROGRAM_DIR "/demo/") + QLatin1String(name),
                          shell.folder.File(QLatin1String(name))));
    const QString deck = shell.folder.File("HOUSE.PNR");
    // Clears earlier notices so the check below sees only what reading the deck raised.
    shell.services.Clear();
    shell.main->Find<FileCommands>()->ReadaFile(deck, false);
    auto* form = qobject_cast<TPANORAForm*>(shell.Active());
    QVERIFY(form);
    QVERIFY2(shell.services.notices.empty(), qPrintable(shell.services.LastNoticeText()));

    TInput* setPoint = InputAfter(form, "Room set point");
    QVERIFY(setPoint);
    setPoint->selectAll();
    QTest::keyClicks(setPoint, "22");
    // A click toggles the box; the reread at the end expects it unchecked.
    CheckBox(form, "Lower the set point at night")->click();
    shell.Command("EngUnits");
    // Switching units converts the shown value: 22 °C is 22 × 1.8 + 32 = 71.6 °F.
    QCOMPARE(setPoint->text(), QStringLiteral("71.6"));

    // A single scripted Yes answers the save prompt; the size check below shows it was the only
    // notice.
    shell.services.noticeAnswers = {kButtonYes};
    QVERIFY(shell.CommandAndWait("Calculate1"));
    QCOMPARE(shell.services.notices.front().text,
             "Do you wish to save file " + FromQ(deck) + " before calling SOLVIK?");
    QCOMPARE(shell.services.notices.size(), 1u);  // nothing else went wrong
    QVERIFY(QFile::exists(shell.folder.File("HOUSE.BAK")));
    QVERIFY(shell.main->Action("Listing1")->isEnabled());

    // The engine ran on what the form showed.
    const QByteArray written = shell.folder.ReadBytes("HOUSE.PNR");
    // The saved deck holds 22, the value in the original units, even though the form showed 71.6.
    QVERIFY2(written.contains("TSET = 2.2000000000000E+01\r\n"), written.constData());
    QVERIFY(written.contains("*|#*|[SETBACK|Night setback\r\n"));
    QVERIFY(written.contains("\r\n*|[NOSETBACK\r\n"));
    const QByteArray listing = shell.folder.ReadBytes("HOUSE.LST");
    QVERIFY(listing.contains("TSET"));
    QVERIFY(!listing.contains("*** ERROR"));

    // The deck reads back as the same form.
    form->close();
    Shell::Settle();
    shell.main->Find<FileCommands>()->ReadaFile(deck, false);
    auto* again = qobject_cast<TPANORAForm*>(shell.Active());
    QVERIFY(again);
    // The reread form again shows Fahrenheit, so the unit choice outlasts closing and reopening.
    QCOMPARE(InputAfter(again, "Room set point")->text(), QStringLiteral("71.6"));
    QVERIFY(!CheckBox(again, "Lower the set point at night")->isChecked());
    QVERIFY(!again->DCKChanged());
  }
};

QTEST_MAIN(FormDeckRunTest)
#include "FormDeckRunTest.moc"
