// A person makes a form deck from the demo deck with units, opens it as a
// form, runs it as it came and again with a changed value. With
// VELMORAN_SCREENSHOTS set to a folder, the windows are saved there.
#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "ShellFixture.h"
#include "core/shell/WindowKind.h"
#include "ui/decktools/DeckToolsCommands.h"
#include "ui/decktools/MakePANORADlg.h"
#include "ui/formdeck/FormControls.h"
#include "ui/formdeck/FormView.h"
#include "ui/formdeck/PANORAForm.h"

using namespace velmoran;
using velmoran::testing::Shell;

namespace {

TInput* InputAfter(TPANORAForm* form, const QString& description) {
  QWidget* canvas = form->Form()->widget();
  for (TDescriptor* d : canvas->findChildren<TDescriptor*>()) {
    if (d->text().trimmed() != description) continue;
    for (TInput* input : canvas->findChildren<TInput*>())
      if (input->Item() == d->Item()) return input;
  }
  return nullptr;
}

void Snap(QWidget& window, const char* name) {
  const QByteArray folder = qgetenv("VELMORAN_SCREENSHOTS");
  if (folder.isEmpty()) return;
  QCoreApplication::processEvents();
  window.grab().save(QString::fromLocal8Bit(folder) + "/" + QLatin1String(name) + ".png");
}

// The table's rows without the header, as text.
QList<QByteArray> Rows(const QByteArray& table) { return table.split('\n').mid(2); }

}  // namespace

class MakeFormDeckTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void formDeckMadeFromTheDemoDeckRunsAlike() {
    Shell shell;
    shell.main->resize(1100, 800);
    shell.main->show();
    shell.state.settings.Paths.EngineDir = VELMORAN_PROGRAM_DIR;
    const QString deck = shell.folder.File("HEATING.DCK");
    QVERIFY(QFile::copy(QStringLiteral(VELMORAN_PROGRAM_DIR "/demo/HEATING.DCK"), deck));
    QAction* make = shell.main->Action("MakePANORAfile1");
    QVERIFY(make && make->isVisible());
    QVERIFY(!make->isEnabled());  // no deck editor yet

    shell.main->Find<FileCommands>()->ReadaFile(deck, false);
    QCOMPARE(shell.Active()->Tag(), kDeckWindow);
    QVERIFY(make->isEnabled());
    Snap(*shell.main, "10-deck");

    // The plain deck's run, kept aside.
    QVERIFY(shell.CommandAndWait("Calculate1"));
    const QByteArray plain = shell.folder.ReadBytes("HEATING.PLT");
    QVERIFY2(plain.startsWith("TIME TOUT U3_1 U1_1 U1_2 U1_3 U2_1\n"), plain.left(80).constData());

    const QString formDeck = shell.folder.File("HEATING.PNR");
    shell.services.Clear();
    shell.services.fileAnswers = {FileDialogAnswer{formDeck, 0}};
    bool shown = false;
    shell.services.onModal = [&](QDialog& dialog) {
      auto* make = qobject_cast<TMakePANORADlg*>(&dialog);
      if (!make) return int(QDialog::Accepted);
      shown = true;
      // Header and card start as the settings say; this person wants neither.
      [&] {
        QVERIFY(make->Header->isChecked());
        QVERIFY(make->Simulationcard->isChecked());
        QCOMPARE(make->UnitBox->count(), 3);
        QCOMPARE(make->UnitBox->item(1)->text(), QStringLiteral("TYPE 1 HEATED ROOM"));
        QCOMPARE(make->UnitBox->currentRow(), 0);
        // The schedule's scale is a constant input; its periods are numbers.
        QCOMPARE(make->InpBox->item(0)->text(), QStringLiteral(" Scale factor of the profile"));
        make->InpBox->item(0)->setSelected(true);

        make->UnitBox->setCurrentRow(1);
        QCOMPARE(make->ParBox->count(), 5);
        QCOMPARE(make->InpBox->item(0)->text(), QStringLiteral("*Outdoor air temperature"));
        make->InpBox->item(0)->setSelected(true);  // connected: it keeps no selection
        QVERIFY(!make->InpBox->item(0)->isSelected());
        make->ParBox->setFocus();
        make->AllClick();
        QCOMPARE(make->ParBox->selectedItems().size(), 5);
        make->ParBox->item(0)->setSelected(false);  // the mode stays as it is
        make->ParBox->item(3)->setSelected(false);

        // Back on the first unit its choice is still there.
        make->UnitBox->setCurrentRow(0);
        QVERIFY(make->InpBox->item(0)->isSelected());
        make->UnitBox->setCurrentRow(1);
        QCOMPARE(make->ParBox->selectedItems().size(), 3);
        make->Header->setChecked(false);
        make->Simulationcard->setChecked(false);
        make->show();
        Snap(*make, "11-make-panora-file");
      }();
      make->OKBtn->click();
      return make->result();
    };
    shell.Command("MakePANORAfile1");
    QVERIFY(shown);
    QCOMPARE(shell.services.fileRequests.size(), 1u);
    QCOMPARE(shell.services.fileRequests[0].fileName, formDeck);
    QVERIFY2(shell.services.notices.empty(), qPrintable(shell.services.LastNoticeText()));
    const QByteArray made = shell.folder.ReadBytes("HEATING.PNR");
    QVERIFY(made.startsWith("*PANORA\r\nSIMULATION 0 48 0.25\r\n"));
    QVERIFY(made.contains("\r\nCONSTANTS  1\r\nSCALE=2500\r\n"));
    QVERIFY2(made.contains("\r\nUNIT 1 TYPE 1 LIVING ROOM\r\nPARAMETERS  5\r\n2 UA CAPACITY 12 TSET\r\n"),
             made.constData());

    // Opened as a form, it runs as the plain deck did.
    QFile::rename(shell.folder.File("HEATING.PLT"), shell.folder.File("PLAIN.PLT"));
    shell.services.Clear();
    shell.main->Find<FileCommands>()->ReadaFile(formDeck, false);
    auto* form = qobject_cast<TPANORAForm*>(shell.Active());
    QVERIFY(form);
    QVERIFY2(shell.services.notices.empty(), qPrintable(shell.services.LastNoticeText()));
    TInput* ua = InputAfter(form, "Heat loss coefficient of the walls");
    QVERIFY(ua);
    QCOMPARE(ua->text(), QStringLiteral("120"));
    QVERIFY(InputAfter(form, "Scale factor of the profile"));
    QVERIFY(shell.CommandAndWait("Calculate1"));
    QCOMPARE(shell.folder.ReadBytes("HEATING.PLT"), plain);

    // A leakier room needs more heat.
    ua->selectAll();
    QTest::keyClicks(ua, "240");
    Snap(*shell.main, "12-form-changed");
    shell.services.noticeAnswers = {kButtonYes};
    QVERIFY(shell.CommandAndWait("Calculate1"));
    const QByteArray changed = shell.folder.ReadBytes("HEATING.PLT");
    QVERIFY(!changed.isEmpty());
    QVERIFY(changed != plain);
    QVERIFY(!shell.folder.ReadBytes("HEATING.LST").contains("*** ERROR"));
    QVERIFY(Rows(changed).size() == Rows(plain).size());
    Snap(*shell.main, "13-after-run");
  }

  void formDeckWithTheCardShowsItsChoices() {
    Shell shell;
    shell.state.settings.Paths.EngineDir = VELMORAN_PROGRAM_DIR;
    const QString deck = shell.folder.File("HEATING.DCK");
    QVERIFY(QFile::copy(QStringLiteral(VELMORAN_PROGRAM_DIR "/demo/HEATING.DCK"), deck));
    shell.main->Find<FileCommands>()->ReadaFile(deck, false);
    // Unsaved edits are offered for saving first; Cancel ends the command.
    auto* editor = shell.Active()->findChild<QPlainTextEdit*>();
    QVERIFY(editor);
    editor->appendPlainText("* one more line");
    shell.services.Clear();
    shell.services.noticeAnswers = {kButtonCancel};
    shell.main->Find<DeckToolsCommands>()->MakePANORAfile1Click();
    QCOMPARE(shell.services.notices.size(), 1u);
    QVERIFY(shell.services.modalDialogs.empty());
    shell.services.noticeAnswers = {kButtonNo};
    const QString formDeck = shell.folder.File("CARD.PNR");
    shell.services.fileAnswers = {FileDialogAnswer{formDeck, 0}};
    shell.main->Find<DeckToolsCommands>()->MakePANORAfile1Click();
    QCOMPARE(shell.services.modalDialogs.back(), QStringLiteral("MakePANORADlg"));
    // Accepted at once by the scripted services: nothing was written.
    QVERIFY(!QFile::exists(formDeck));

    shell.services.onModal = [](QDialog& dialog) {
      if (auto* make = qobject_cast<TMakePANORADlg*>(&dialog)) make->OKBtn->click();
      return dialog.result();
    };
    shell.main->Find<DeckToolsCommands>()->MakePANORAfile1Click();
    const QByteArray made = shell.folder.ReadBytes("CARD.PNR");
    QVERIFY(made.contains("*|* Form deck made from a SOLVIK deck\r\n"));
    QVERIFY(made.contains("\r\nSIMULATION START STOP STEP\r\n"));
    QVERIFY(!made.contains("SIMULATION 0 48"));

    shell.services.Clear();
    shell.main->Find<FileCommands>()->ReadaFile(formDeck, false);
    auto* form = qobject_cast<TPANORAForm*>(shell.Active());
    QVERIFY(form);
    QVERIFY2(shell.services.notices.empty(), qPrintable(shell.services.LastNoticeText()));
    QVERIFY(shell.CommandAndWait("Calculate1"));
    const QByteArray table = shell.folder.ReadBytes("CARD.PLT");
    // Four weeks from the first hour of January, hour by hour.
    QCOMPARE(Rows(table).size(), 672 + 1);  // and the empty piece after the last line end
    QVERIFY(table.split('\n').value(2).startsWith("1.000000E+00 "));
  }
};

QTEST_MAIN(MakeFormDeckTest)
#include "MakeFormDeckTest.moc"
