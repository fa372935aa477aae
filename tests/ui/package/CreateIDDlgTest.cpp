// The Create PANORA Distributable dialog driven as a person would: the last
// OK's values come back, empty fields are refused, a missing folder is asked
// for, and OK writes the package.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "ProgramFolder.h"
#include "ShellFixture.h"
#include "core/package/Distributable.h"
#include "core/shell/AppState.h"
#include "ui/package/CreateIDDlg.h"
#include "ui/shell/ScriptedServices.h"

using namespace velmoran;
using velmoran::testing::ProgramFolder;

namespace {

// A program folder holding a form deck whose picture and data file lie in
// folders of their own.
struct Package {
  ProgramFolder folder;
  AppState state;
  ScriptedServices services;
  QTemporaryDir target;

  Package() {
    state.ProgramDir = folder.Path();
    state.settings = *ReadDefaultsFile(folder.Path()).settings;
    QDir(folder.QPath()).mkpath("decks/pics");
    QFile::copy(QStringLiteral(VELMORAN_PROGRAM_DIR "/demo/HOUSEPIC.BMP"), folder.File("decks/pics/front view.bmp"));
    folder.WriteBytes("decks/walls.dat", "2\r\nConcrete, 1.4\r\nBrick, 0.8\r\n");
    folder.WriteBytes("decks/ROOM.PNR",
                      "*PANORA\r\n*|<PICTURE> \"pics/front view.bmp\" LEFT\r\nCONSTANTS 1\r\nCOND = 1.4\r\n"
                      "*|<Wall|walls.dat|1|2|0\r\nEND\r\n");
  }
  QString Deck() const { return folder.File("decks/ROOM.PNR"); }
  QStringList Packaged() const { return QDir(target.path()).entryList(QDir::Files, QDir::Name); }
  void Fill(TCreateIDDlg& dialog, const QString& title, const QString& author, const QString& dir) const {
    dialog.TitleEdit->setText(title);
    dialog.AuthorEdit->setText(author);
    dialog.theDirEdit->setText(dir);
    dialog.thelist->setPlainText("  " + Deck() + "\n\n");
    dialog.CreateDistribCB->setChecked(false);
  }
};

}  // namespace

class CreateIDDlgTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void showsTheControlsAndTheLastOk() {
    Package p;
    TCreateIDDlg fresh(p.services, p.state);
    fresh.FormActivate();
    QCOMPARE(fresh.windowTitle(), QStringLiteral("Create PANORA Distributable"));
    QVERIFY(!fresh.EncodeCB->isEnabled());
    QVERIFY(!fresh.EncodeCB->isChecked());
    QVERIFY(fresh.CreateDistribCB->isChecked());
    QVERIFY(fresh.TitleEdit->text().isEmpty());

    p.folder.WriteBytes("PANORAID.DFT", "House\r\nJ. Smith\r\n/tmp/pkg/\r\n0\r\n2\r\n/a/HOUSE.PNR\r\n/b/ROOM.DCK\r\n");
    TCreateIDDlg dialog(p.services, p.state);
    dialog.thelist->setPlainText("left over");
    dialog.FormActivate();
    QCOMPARE(dialog.TitleEdit->text(), QStringLiteral("House"));
    QCOMPARE(dialog.AuthorEdit->text(), QStringLiteral("J. Smith"));
    QCOMPARE(dialog.theDirEdit->text(), QStringLiteral("/tmp/pkg/"));
    QCOMPARE(dialog.thelist->toPlainText(), QStringLiteral("/a/HOUSE.PNR\n/b/ROOM.DCK"));
  }

  void browseAndTheFolderDialogFillTheList() {
    Package p;
    TCreateIDDlg dialog(p.services, p.state);
    dialog.thelist->setPlainText("/kept.PNR");
    FileDialogAnswer chosen{"/x/A.PNR", 0, {"/x/A.PNR", "/x/B.DCK"}};
    p.services.fileAnswers = {chosen, std::nullopt};
    dialog.BrowseBtn->click();
    dialog.BrowseBtn->click();  // cancelled: nothing added
    QCOMPARE(dialog.thelist->toPlainText(), QStringLiteral("/kept.PNR\n/x/A.PNR\n/x/B.DCK"));
    const FileDialogRequest& request = p.services.fileRequests.front();
    QCOMPARE(request.title, QStringLiteral("Select PANORA files to include"));
    QCOMPARE(request.filters, (QStringList{"PANORA files (*.PNR)", "SOLVIK files  (*.DCK)", "All files (*.*)"}));
    QVERIFY(request.multiple);

    // Entering the folder edit offers the folder dialog; the chosen folder
    // ends with a separator. Focus coming back as the dialog closes does not
    // ask again.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    p.services.folderAnswers = {p.target.path()};
    dialog.TitleEdit->setFocus();
    QTest::mouseClick(dialog.theDirEdit, Qt::LeftButton);
    QCOMPARE(p.services.folderTitles.size(), std::size_t(1));
    QCOMPARE(dialog.theDirEdit->text(), QDir::toNativeSeparators(p.target.path()) + QDir::separator());
    dialog.TitleEdit->setFocus(Qt::ActiveWindowFocusReason);
    dialog.theDirEdit->setFocus(Qt::ActiveWindowFocusReason);
    QCOMPARE(p.services.folderTitles.size(), std::size_t(1));
    dialog.hide();
  }

  void emptyTitleOrAuthorIsRefusedWithABeep() {
    Package p;
    TCreateIDDlg dialog(p.services, p.state);
    p.Fill(dialog, "   ", "Me", p.target.path());
    dialog.OKBtn->click();
    QCOMPARE(p.services.beeps, 1);
    QCOMPARE(dialog.result(), 0);
    QCOMPARE(dialog.TitleEdit->selectedText(), QStringLiteral("   "));
    // The dialog's state was kept before the refusal.
    QCOMPARE(p.folder.ReadBytes("PANORAID.DFT").left(8), QByteArray("   \r\nMe\r"));
    QVERIFY(p.Packaged().isEmpty());

    dialog.TitleEdit->setText("House");
    dialog.AuthorEdit->clear();
    dialog.OKBtn->click();
    QCOMPARE(p.services.beeps, 2);
    QCOMPARE(dialog.result(), 0);
    QVERIFY(p.Packaged().isEmpty());
    QVERIFY(p.services.notices.empty());
  }

  void aMissingFolderIsAskedForFirst() {
    Package p;
    const QString missing = p.target.filePath("new/package");
    {
      // No: nothing can be written there, and the dialog says so and stays.
      TCreateIDDlg dialog(p.services, p.state);
      p.Fill(dialog, "House", "Me", missing);
      p.services.noticeAnswers = {kButtonNo};
      dialog.OKBtn->click();
      QCOMPARE(p.services.notices.size(), std::size_t(2));
      QCOMPARE(p.services.notices[0], (Notice{FromQ("Directory " + missing + " does not exist.  Create new directory?"),
                                              kNoticeWarningYesNo, false}));
      QCOMPARE(p.services.notices[1].kind, int(kNoticeError));
      QVERIFY(!QDir(missing).exists());
      QCOMPARE(dialog.result(), 0);
    }
    {
      // A folder below a file cannot be made: the error, and nothing else.
      p.services.Clear();
      p.folder.WriteBytes("a file", "x");
      QFile::remove(p.folder.File("PANORAID.DFT"));
      const QString impossible = p.folder.File("a file/package");
      TCreateIDDlg dialog(p.services, p.state);
      p.Fill(dialog, "House", "Me", impossible);
      dialog.OKBtn->click();
      QCOMPARE(p.services.notices.size(), std::size_t(2));
      QCOMPARE(p.services.notices[1], (Notice{FromQ("Cannot create directory " + impossible), kNoticeError, true}));
      QVERIFY(!QFile::exists(p.folder.File("PANORAID.DFT")));
      QCOMPARE(dialog.result(), 0);
    }
    {
      // Yes: the folder is made and the package written into it.
      p.services.Clear();
      TCreateIDDlg dialog(p.services, p.state);
      p.Fill(dialog, "House", "Me", missing);
      dialog.OKBtn->click();
      QCOMPARE(p.services.notices.size(), std::size_t(1));
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
      QVERIFY(QFile::exists(missing + "/ROOM.PNR"));
    }
  }

  // The decks alone: each with its picture and data file, no program and no
  // settings, the settings in memory untouched. Reopening shows the last OK.
  void okWritesTheDecksAndTheirFiles() {
    Package p;
    const Settings before = p.state.settings;
    TCreateIDDlg dialog(p.services, p.state);
    p.Fill(dialog, "House", "J. Smith", p.target.path() + "/");
    dialog.OKBtn->click();
    QVERIFY2(p.services.notices.empty(), qPrintable(p.services.LastNoticeText()));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(p.Packaged(), (QStringList{"ROOM.PNR", "front_view.bmp", "walls.dat"}));
    QVERIFY(QFile(p.target.filePath("ROOM.PNR")).open(QIODevice::ReadOnly));
    QFile deck(p.target.filePath("ROOM.PNR"));
    deck.open(QIODevice::ReadOnly);
    QVERIFY(deck.readAll().contains("*|<PICTURE> front_view.bmp LEFT\r\n"));
    QVERIFY(p.state.settings == before);
    QCOMPARE(dialog.LastResult().written.size(), std::size_t(3));

    TCreateIDDlg again(p.services, p.state);
    again.FormActivate();
    QCOMPARE(again.TitleEdit->text(), QStringLiteral("House"));
    QCOMPARE(again.AuthorEdit->text(), QStringLiteral("J. Smith"));
    QCOMPARE(again.theDirEdit->text(), p.target.path() + "/");
    QCOMPARE(again.thelist->toPlainText(), p.Deck());
  }

  // Files a deck names that are not there are listed before anything is
  // written: No keeps the dialog and writes nothing, Yes makes the package
  // without them.
  void missingNamedFilesAreAskedAboutFirst() {
    Package p;
    p.folder.WriteBytes("decks/HALL.PNR",
                        "*PANORA\r\n*|<PICTURE> pics/gone.bmp\r\nCONSTANTS 1\r\nCOND = 1.4\r\n"
                        "*|<Wall|lost.dat|1|2|0\r\nASSIGN HALL.O1 10\r\nEND\r\n");
    const std::string hall = FromQ(p.folder.File("decks/HALL.PNR"));
    const Notice question = MissingFilesQuestion({{hall, "pics/gone.bmp"}, {hall, "lost.dat"}});
    QVERIFY(question.text.find("pics/gone.bmp  (in " + hall + ")\nlost.dat  (in " + hall + ")") != std::string::npos);
    TCreateIDDlg dialog(p.services, p.state);
    p.Fill(dialog, "House", "Me", p.target.path() + "/");
    dialog.thelist->appendPlainText(p.folder.File("decks/HALL.PNR"));
    p.services.noticeAnswers = {kButtonNo};
    dialog.OKBtn->click();
    QCOMPARE(p.services.notices, std::vector<Notice>{question});
    QCOMPARE(dialog.result(), 0);
    QVERIFY(p.Packaged().isEmpty());

    p.services.Clear();
    p.services.noticeAnswers = {kButtonYes};
    dialog.OKBtn->click();
    QCOMPARE(p.services.notices, std::vector<Notice>{question});
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(p.Packaged(), (QStringList{"HALL.PNR", "ROOM.PNR", "front_view.bmp", "walls.dat"}));
    QCOMPARE(dialog.LastResult().missing.size(), std::size_t(2));
  }

  // Two different data files of one name would leave one deck with the
  // other's data: the error names both, and nothing is written.
  void differentFilesOfOneNameAreRefused() {
    Package p;
    QDir(p.folder.QPath()).mkpath("other");
    p.folder.WriteBytes("other/walls.dat", "1\r\nWood, 0.1\r\n");
    p.folder.WriteBytes("other/KITCHEN.PNR", "*PANORA\r\nASSIGN walls.dat 10\r\nEND\r\n");
    TCreateIDDlg dialog(p.services, p.state);
    p.Fill(dialog, "House", "Me", p.target.path() + "/");
    dialog.thelist->appendPlainText(p.folder.File("other/KITCHEN.PNR"));
    dialog.OKBtn->click();
    QVERIFY2(p.services.notices.size() == 1, qPrintable(p.services.LastNoticeText()));
    QCOMPARE(p.services.notices[0],
             (Notice{FromQ("Two different files would go into the package as walls.dat: " +
                           p.folder.File("decks/walls.dat") + " and " + p.folder.File("other/walls.dat") +
                           ". Nothing was written; rename one of them."),
                     kNoticeError, true}));
    QCOMPARE(dialog.result(), 0);
    QVERIFY(p.Packaged().isEmpty());
  }

  // From the PANORA menu with the runtime files: the program goes in as
  // PANORA with its run bit and a settings file naming no absolute folder;
  // the running program takes the package as its engine folder.
  void theMenuCommandMakesAFullPackage() {
    velmoran::testing::Shell shell;
    QTemporaryDir target;
    shell.folder.WriteBytes("CNFGSV.SLV", "options\r\n");
    shell.folder.WriteBytes("ROOM.PNR", "*PANORA\r\nCONSTANTS 1\r\nCOND = 1.4\r\nEND\r\n");
    shell.services.Clear();
    shell.services.onModal = [&](QDialog& d) {
      auto& dialog = static_cast<TCreateIDDlg&>(d);
      dialog.FormActivate();
      dialog.TitleEdit->setText("Room");
      dialog.AuthorEdit->setText("Tester");
      dialog.theDirEdit->setText(target.path() + "/");
      dialog.thelist->setPlainText(shell.folder.File("ROOM.PNR"));
      dialog.OKBtn->click();
      return dialog.result();
    };
    shell.main->Action("PANORA1")->menu()->aboutToShow();
    QVERIFY(shell.main->Action("CreateDistributable1")->isEnabled());
    shell.Command("CreateDistributable1");
    QCOMPARE(shell.services.modalDialogs, std::vector<QString>{QStringLiteral("CreateIDDlg")});
    QVERIFY2(shell.services.notices.empty(), qPrintable(shell.services.LastNoticeText()));
    const QString panora = target.filePath(QString::fromStdString(PackageProgramName()));
    QVERIFY(QFile::exists(panora));
    QVERIFY(QFileInfo(panora).isExecutable());
    QVERIFY(QFile::exists(target.filePath("ROOM.PNR")));
    QVERIFY(QFile::exists(target.filePath("CNFGSV.SLV")));
    const DefaultsRead packaged = ReadDefaultsFile(FromQ(target.path()));
    QVERIFY(packaged.settings);
    QCOMPARE(packaged.settings->Paths.EngineDir, std::string());
    QCOMPARE(QDir(QString::fromStdString(shell.state.settings.Paths.EngineDir)), QDir(target.path()));
  }
};

QTEST_MAIN(CreateIDDlgTest)
#include "CreateIDDlgTest.moc"
