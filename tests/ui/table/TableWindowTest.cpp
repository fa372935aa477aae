// The parametric table through the program's menus: a table made from the
// demo deck's constants, filled with Alter, run with two runs at a time and a
// failed run run again; the grid's editing and clipboard; the shape dialogs.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QtTest>

#include "ShellFixture.h"
#include "core/common/Files.h"
#include "core/shell/WindowKind.h"
#include "core/table/RunQueue.h"
#include "core/table/RunSettings.h"
#include "core/table/TableFile.h"
#include "platform/ProcessRunner.h"
#include "platform/QtText.h"
#include "ui/table/AlterValuesDlg.h"
#include "ui/table/NewTableDlg.h"
#include "ui/table/RunMonitor.h"
#include "ui/table/TableCommands.h"
#include "ui/table/TableForm.h"
#include "ui/table/TableWindow.h"

using namespace velmoran;
using velmoran::testing::Shell;

namespace {

template <class T>
T* Child(QWidget& parent, const char* name) {
  return parent.findChild<T*>(QLatin1String(name));
}

// Picks variables in the New Table dialog (in this order) and a run count.
void PickVariables(QDialog& dialog, const QStringList& names, int runs) {
  auto* src = Child<QListWidget>(dialog, "SrcList");
  for (const QString& name : names) {
    const auto found = src->findItems(name, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(name));
    src->clearSelection();
    found.first()->setSelected(true);
    Child<QPushButton>(dialog, "IncludeBtn")->click();
  }
  Child<QLineEdit>(dialog, "Runs")->setText(QString::number(runs));
}

// Fills one variable in the Alter dialog and presses OK.
void AlterFill(QDialog& dialog, const QString& variable, int first, int last, double from, double second,
               FillMode mode) {
  auto& alter = static_cast<TAlterValuesDlg&>(dialog);
  auto* list = Child<QListWidget>(dialog, "ListBox");
  list->setCurrentItem(list->findItems(variable, Qt::MatchExactly).value(0));
  Child<QLineEdit>(dialog, "FirstRunV")->setText(QString::number(first));
  Child<QLineEdit>(dialog, "LastRunV")->setText(QString::number(last));
  Child<QLineEdit>(dialog, "FirstValue")->setText(QString::number(from));
  Child<QLineEdit>(dialog, "IncorLast")->setText(QString::number(second));
  alter.SetMode(mode);
  alter.OKBtnClick();
}

QStringList Column(const TTableForm& form, int column) {
  QStringList cells;
  for (int r = 1; r <= form.Table().Runs(); ++r) cells << form.GetS(column, r);
  return cells;
}

bool WaitUntil(const std::function<bool()>& done, int ms = 60000) {
  QDeadlineTimer deadline(ms);
  while (!done() && !deadline.hasExpired()) QTest::qWait(10);
  return done();
}

// Whether the process whose id a file holds has ended (a zombie has).
bool ProcessGone(const QString& pidFile) {
  QFile file(pidFile);
  if (!file.open(QIODevice::ReadOnly)) return false;
  bool ok = false;
  const qint64 pid = file.readAll().trimmed().toLongLong(&ok);
  if (!ok) return false;
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return true;
  const QByteArray fields = stat.readAll();  // "pid (name) state ..."
  const qsizetype name = fields.lastIndexOf(')');
  return name > 0 && fields.size() > name + 2 && fields[name + 2] == 'Z';
}

}  // namespace

class TableWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void aTableOfTheDemoDeckRunsTwoAtATimeAndAFailedRunRunsAgainAlone() {
    Shell shell;
    shell.state.settings.Paths.EngineDir = VELMORAN_PROGRAM_DIR;
    const QString deck = shell.folder.File("ROOM.DCK");
    // The demo deck with finer steps, so that each run lasts long enough to be watched.
    QFile demo(QStringLiteral(VELMORAN_PROGRAM_DIR "/demo/ROOM.DCK"));
    QVERIFY(demo.open(QIODevice::ReadOnly));
    QByteArray text = demo.readAll();
    QVERIFY(text.contains("SIMULATION 0 48 0.25"));
    text.replace("SIMULATION 0 48 0.25", "SIMULATION 0 48 0.005");
    QFile copy(deck);
    QVERIFY(copy.open(QIODevice::WriteOnly));
    copy.write(text);
    copy.close();
    shell.main->Find<FileCommands>()->ReadaFile(deck, false);
    auto* tables = shell.main->Find<TableCommands>();
    QVERIFY(tables);

    shell.services.onModal = [](QDialog& dialog) {
      PickVariables(dialog, {QStringLiteral("TSET"), QStringLiteral("TAU")}, 5);
      static_cast<TNewTableDlg&>(dialog).OKBtnClick();
      return dialog.result();
    };
    shell.Command("NewTable1");
    TTableWindow* window = tables->TableWindow();
    QVERIFY(window);
    QCOMPARE(shell.Active(), window);
    QCOMPARE(window->Caption(), shell.folder.File("ROOM.TBL"));
    QCOMPARE(shell.main->Action("Table1")->text(), "Table " + shell.folder.File("ROOM.TBL"));
    QVERIFY(window->IsModified());
    const TTableForm& form = window->Form();
    QCOMPARE(form.GetS(1, 0), QStringLiteral("TSET"));
    QCOMPARE(form.GetS(2, 0), QStringLiteral("TAU"));
    QCOMPARE(Column(form, 1), QStringList(5, QStringLiteral("Enter value")));

    // "Last Value" 10 to 20 over 5 runs; TAU 8 in runs 1 to 4 and 0 in run 5,
    // which the engine refuses (a division by zero).
    shell.services.onModal = [](QDialog& dialog) {
      AlterFill(dialog, QStringLiteral("TSET"), 1, 5, 10, 20, FillMode::kLastValue);
      return dialog.result();
    };
    shell.Command("AlterTable1");
    QCOMPARE(Column(form, 1), (QStringList{"10.000", "12.500", "15.000", "17.500", "20.000"}));
    shell.services.onModal = [](QDialog& dialog) {
      AlterFill(dialog, QStringLiteral("TAU"), 1, 4, 8, 0, FillMode::kIncrement);
      return dialog.result();
    };
    shell.Command("AlterTable1");
    shell.services.onModal = [](QDialog& dialog) {
      AlterFill(dialog, QStringLiteral("TAU"), 5, 5, 0, 0, FillMode::kIncrement);
      return dialog.result();
    };
    shell.Command("AlterTable1");
    QCOMPARE(Column(form, 2), (QStringList{"8.000", "8.000", "8.000", "8.000", "0.0"}));

    // Two simultaneous runs from the setting; the monitor counts them.
    SetSimultaneousRuns(shell.state.settings.Paths, 2);
    shell.services.notices.clear();
    shell.Command("RunTable1");
    QVERIFY2(shell.services.notices.empty(), qPrintable(shell.services.LastNoticeText()));
    TRunMonitor* monitor = tables->Monitor();
    QVERIFY(monitor);
    QCOMPARE(Child<QSpinBox>(*monitor, "Simultaneous")->value(), 2);
    QVERIFY(WaitUntil([&] { return !monitor->IsRunning(); }));
    QCOMPARE(monitor->Queue().PeakRunning(), 2);
    const QueueCounts counts = monitor->Queue().Counts();
    QCOMPARE(counts.done, 4);
    QCOMPARE(counts.failed, 1);
    QCOMPARE(Child<QLabel>(*monitor, "Done")->text(), QStringLiteral("4"));
    QCOMPARE(Child<QLabel>(*monitor, "Failed")->text(), QStringLiteral("1"));
    auto* failedList = Child<QListWidget>(*monitor, "FailedList");
    QCOMPARE(failedList->count(), 1);
    QVERIFY2(failedList->item(0)->text().startsWith(QStringLiteral("Run 5: *** ERROR")),
             qPrintable(failedList->item(0)->text()));

    // One set of output files per run; the run values went into the decks.
    for (const char* base : {"ROOM", "ROOM1", "ROOM2", "ROOM3"}) {
      QVERIFY2(QFileInfo::exists(shell.folder.File(QString::fromLatin1(base) + ".OUT")), base);
      QVERIFY2(QFileInfo::exists(shell.folder.File(QString::fromLatin1(base) + ".LST")), base);
    }
    QFile deck3(shell.folder.File("ROOM2.TMP"));
    QVERIFY(deck3.open(QIODevice::ReadOnly));
    const QByteArray deck3Text = deck3.readAll();
    QVERIFY(deck3Text.contains("TSET=1.5000E+01\r\n"));
    QVERIFY(deck3Text.contains("TAU=8.0000E+00\r\n"));
    deck3.close();

    // The user mends run 5's deck and runs it again alone.
    const QDateTime firstListing = QFileInfo(shell.folder.File("ROOM.LST")).lastModified();
    QFile deck5(shell.folder.File("ROOM4.TMP"));
    QVERIFY(deck5.open(QIODevice::ReadOnly));
    QByteArray mended = deck5.readAll();
    deck5.close();
    mended.replace("TAU=0.0000E+00", "TAU=4");
    QVERIFY(mended.contains("TAU=4"));
    QVERIFY(deck5.open(QIODevice::WriteOnly | QIODevice::Truncate));
    deck5.write(mended);
    deck5.close();
    QTest::qWait(20);
    failedList->setCurrentRow(0);
    Child<QPushButton>(*monitor, "RunAgainBtn")->click();
    QVERIFY(WaitUntil([&] { return !monitor->IsRunning(); }));
    QCOMPARE(monitor->Queue().Counts().done, 5);
    QCOMPARE(monitor->Queue().Counts().failed, 0);
    QCOMPARE(QFileInfo(shell.folder.File("ROOM.LST")).lastModified(), firstListing);
    QVERIFY(QFileInfo::exists(shell.folder.File("ROOM4.OUT")));

    // Closing the monitor removes the run decks.
    monitor->close();
    Shell::Settle();
    QVERIFY(QDir(shell.folder.QPath()).entryList({QStringLiteral("*.TMP")}).isEmpty());

    // The table saves under its name, and opens again from File Open.
    shell.Command("Save1");
    QVERIFY(!window->IsModified());
    QVERIFY(QFileInfo::exists(shell.folder.File("ROOM.TBL")));
    window->Dispose();
    Shell::Settle();
    QVERIFY(!tables->TableWindow());
    shell.main->Find<FileCommands>()->ReadaFile(shell.folder.File("ROOM.TBL"), false);
    QVERIFY(tables->TableWindow());
    QCOMPARE(Column(tables->TableWindow()->Form(), 1), (QStringList{"10.000", "12.500", "15.000", "17.500", "20.000"}));
  }

  // Engines that would run for minutes, each with a child of its own: Stop
  // ends both runs and their children and starts no further run; a stopped
  // run runs again, Resume takes the whole table up again, and closing the window while it goes asks, ends it and
  // removes the run decks.
  void theMonitorStopsItsRunsAndAsksBeforeClosingWhileTheyGo() {
    Shell shell;
    const QString engine = shell.folder.File("hang.sh");
    // The child's number appears whole or not at all: an engine stopped
    // while writing it would leave an empty file that names no process.
    shell.folder.WriteBytes("hang.sh",
                            "#!/bin/sh\nsleep 300 &\necho $! > \"$1.new\" && mv \"$1.new\" \"$1.child\"\nwait\n");
    QVERIFY(QFile::setPermissions(engine, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    TableRunPlan plan;
    const auto runDeck = [&](int run) { return shell.folder.File(QStringLiteral("D%1.TMP").arg(run)); };
    const auto child = [&](int run) { return runDeck(run) + QStringLiteral(".child"); };
    for (int r = 1; r <= 3; ++r) {
      shell.folder.WriteBytes(QStringLiteral("D%1.TMP").arg(r), "deck\r\n");
      plan.runDecks.push_back(FromQ(runDeck(r)));
    }
    plan.engine = FromQ(engine);
    plan.workingDirectory = shell.folder.Path();
    plan.simultaneous = 2;
    auto* monitor = new TRunMonitor(shell.services, plan, TableRunners(plan.workingDirectory));
    monitor->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<TRunMonitor> alive(monitor);
    monitor->show();
    monitor->Start();
    QVERIFY(WaitUntil([&] { return QFileInfo::exists(child(1)) && QFileInfo::exists(child(2)); }, 10000));
    QCOMPARE(Child<QLabel>(*monitor, "Running")->text(), QStringLiteral("2"));
    QCOMPARE(Child<QLabel>(*monitor, "Queued")->text(), QStringLiteral("1"));

    Child<QPushButton>(*monitor, "StopBtn")->click();
    QVERIFY(WaitUntil([&] { return !monitor->IsRunning(); }, 10000));
    QVERIFY(WaitUntil([&] { return ProcessGone(child(1)) && ProcessGone(child(2)); }, 5000));
    const QueueCounts counts = monitor->Queue().Counts();
    QCOMPARE(counts.failed, 2);
    QCOMPARE(counts.queued, 1);
    QCOMPARE(counts.done, 0);
    QVERIFY(!QFileInfo::exists(child(3)));  // nothing started after Stop
    auto* failedList = Child<QListWidget>(*monitor, "FailedList");
    QCOMPARE(failedList->count(), 2);
    QCOMPARE(failedList->item(0)->text(), QStringLiteral("Run 1: stopped"));
    QCOMPARE(failedList->item(1)->text(), QStringLiteral("Run 2: stopped"));
    QVERIFY2(shell.services.notices.empty(), qPrintable(shell.services.LastNoticeText()));

    auto* resume = Child<QPushButton>(*monitor, "ResumeBtn");
    QVERIFY(resume->isEnabled());

    QVERIFY(QFile::remove(child(1)));
    failedList->setCurrentRow(0);
    Child<QPushButton>(*monitor, "RunAgainBtn")->click();
    QVERIFY(monitor->IsRunning());
    QVERIFY(!resume->isEnabled());
    QVERIFY(WaitUntil([&] { return QFileInfo::exists(child(1)); }, 10000));

    // Stopped again, the table is taken up where it was left: the stopped
    // runs first, as many at once as may go.
    Child<QPushButton>(*monitor, "StopBtn")->click();
    QVERIFY(WaitUntil([&] { return !monitor->IsRunning(); }, 10000));
    QVERIFY(QFile::remove(child(1)) && QFile::remove(child(2)));
    resume->click();
    QVERIFY(monitor->IsRunning());
    QVERIFY(WaitUntil([&] { return QFileInfo::exists(child(1)) && QFileInfo::exists(child(2)); }, 10000));
    QCOMPARE(monitor->Queue().Counts().queued, 1);
    QCOMPARE(failedList->count(), 0);
    QVERIFY(!QFileInfo::exists(child(3)));
    shell.services.noticeAnswers = {kButtonYes};
    monitor->close();
    QCOMPARE(shell.services.LastNoticeText(), QStringLiteral("The table is still running. Stop it?"));
    Shell::Settle();
    QVERIFY(alive.isNull());
    QVERIFY(WaitUntil([&] { return ProcessGone(child(1)) && ProcessGone(child(2)); }, 5000));
    for (int r = 1; r <= 3; ++r) QVERIFY2(!QFileInfo::exists(runDeck(r)), qPrintable(runDeck(r)));
  }

  void theGridTypesCopiesPastesAndAsksBeforeClosing() {
    Shell shell;
    ParamTable table = NewParamTable("/tmp/D.DCK", {"A", "B", "C"}, 3);
    table.fileName = FromQ(shell.folder.File("D.TBL"));
    auto* window = new TTableWindow(shell.services, std::move(table));
    shell.main->Windows().Add(window);
    TTableForm& form = window->Form();
    QTableView* grid = form.Grid();

    // Typing: a number is stored as typed, an empty text is the blank, a word changes nothing.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    grid->edit(grid->currentIndex());
    auto* editor = grid->findChild<QLineEdit*>();
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("Enter value"));
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "2.5");
    QCOMPARE(form.Table().columns[0].Value(1), 2.5);
    QTest::keyClicks(editor, "x");
    QCOMPARE(form.Table().columns[0].Value(1), 2.5);
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(grid->currentIndex().row(), 1);  // Enter moves one row down
    Shell::Settle();                          // the first editor goes
    grid->edit(grid->currentIndex());
    editor = grid->findChild<QLineEdit*>();
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("Enter value"));
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(form.GetS(1, 2), QStringLiteral(" "));
    QVERIFY(window->IsModified());

    // Copy of two rows by two columns; Paste of a three-column line into the
    // last column fills only that column; a bad number names its cell.
    form.SelectCells(1, 1, 2, 2);
    shell.Command("Copy1");
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("2.5000\tEnter value\r\n \tEnter value"));
    QApplication::clipboard()->setText(QStringLiteral("1\t2\t3\r\n4\t5\t6\r\n"));
    form.SelectCells(3, 2, 3, 2);
    shell.Command("Paste1");
    QCOMPARE(Column(form, 3), (QStringList{"Enter value", "1.0000", "4.000"}));
    QApplication::clipboard()->setText(QStringLiteral("7\n8\nlots\n9"));
    form.SelectCells(2, 1, 2, 1);
    shell.Command("Paste1");
    QCOMPARE(shell.services.LastNoticeText(), QStringLiteral("Bad number in row 3 column 2"));
    QCOMPARE(Column(form, 2), (QStringList{"7.000", "8.000", "Enter value"}));
    form.SelectCells(2, 1, 3, 3);
    shell.Command("Cut1");
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("7.000\tEnter value\r\n8.000\t1.0000\r\nEnter value\t4.000"));
    QCOMPARE(Column(form, 2), QStringList(3, QStringLiteral("Enter value")));

    // A click on the run numbers beeps and selects nothing.
    const int beeps = shell.services.beeps;
    QTest::mouseClick(grid->verticalHeader()->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
    QCOMPARE(shell.services.beeps, beeps + 1);

    // Closing asks; Cancel keeps the window, Yes saves it.
    shell.services.noticeAnswers = {kButtonCancel};
    window->close();
    Shell::Settle();
    QVERIFY(shell.main->Windows().All().contains(window));
    QCOMPARE(shell.services.LastNoticeText(), shell.folder.File("D.TBL") + " has been changed.  Save it?");
    shell.services.noticeAnswers = {kButtonYes};
    window->close();
    Shell::Settle();
    QVERIFY(QFileInfo::exists(shell.folder.File("D.TBL")));
  }

  void theShapeDialogsChangeTheOpenTable() {
    Shell shell;
    const QString deck = shell.folder.File("ROOM.DCK");
    QVERIFY(QFile::copy(QStringLiteral(VELMORAN_PROGRAM_DIR "/demo/ROOM.DCK"), deck));
    shell.main->Find<FileCommands>()->ReadaFile(deck, false);
    auto* tables = shell.main->Find<TableCommands>();
    shell.services.onModal = [](QDialog& dialog) {
      PickVariables(dialog, {QStringLiteral("TAU"), QStringLiteral("TSET")}, 5);
      static_cast<TNewTableDlg&>(dialog).OKBtnClick();
      return dialog.result();
    };
    shell.Command("NewTable1");
    TTableWindow* window = tables->TableWindow();
    QVERIFY(window);
    shell.services.onModal = [](QDialog& dialog) {
      AlterFill(dialog, QStringLiteral("TAU"), 1, 5, 1, 1, FillMode::kIncrement);
      return dialog.result();
    };
    shell.Command("AlterTable1");

    // Insert 2 runs after run 3 of 5.
    shell.services.onModal = [](QDialog& dialog) {
      Child<QLineEdit>(dialog, "RowsEdit")->setText(QStringLiteral("2"));
      Child<QRadioButton>(dialog, "InsertButton")->setChecked(true);
      Child<QRadioButton>(dialog, "AfterRow")->setChecked(true);
      Child<QLineEdit>(dialog, "AfterRowEdit")->setText(QStringLiteral("3"));
      static_cast<TInsertRunsDlg&>(dialog).OKBtnClick();
      return dialog.result();
    };
    shell.Command("InsertDeleteRuns1");
    QCOMPARE(Column(window->Form(), 1),
             (QStringList{"1.0000", "2.0000", "3.0000", "Enter value", "Enter value", "4.000", "5.000"}));
    QCOMPARE(window->Form().Grid()->model()->rowCount(), 7);

    // Insert/Delete Vars lists the table's variables in column order and the
    // deck's other constants; a variable taken out and put back later starts unset.
    QStringList shownDst, shownSrc;
    shell.services.onModal = [&](QDialog& dialog) {
      auto* dst = Child<QListWidget>(dialog, "DstList");
      auto* src = Child<QListWidget>(dialog, "SrcList");
      for (int i = 0; i < dst->count(); ++i) shownDst << dst->item(i)->text();
      for (int i = 0; i < src->count(); ++i) shownSrc << src->item(i)->text();
      dst->clearSelection();
      dst->item(0)->setSelected(true);
      Child<QPushButton>(dialog, "ExcludeBtn")->click();
      static_cast<TNewTableDlg&>(dialog).OKBtnClick();
      return dialog.result();
    };
    shell.Command("InsertDeleteVars1");
    QCOMPARE(shownDst, (QStringList{"TAU", "TSET"}));
    QVERIFY(!shownSrc.contains(QStringLiteral("TAU")) && shownSrc.contains(QStringLiteral("HEATMAX")));
    QCOMPARE(window->Form().Table().Variables(), 1);
    shell.services.onModal = [](QDialog& dialog) {
      PickVariables(dialog, {QStringLiteral("TAU"), QStringLiteral("PI")}, 1);
      static_cast<TNewTableDlg&>(dialog).OKBtnClick();
      return dialog.result();
    };
    shell.Command("InsertDeleteVars1");
    QCOMPARE(window->Form().GetS(1, 0), QStringLiteral("TSET"));
    QCOMPARE(window->Form().GetS(2, 0), QStringLiteral("TAU"));
    QCOMPARE(window->Form().GetS(3, 0), QStringLiteral("PI"));
    QCOMPARE(Column(window->Form(), 2), QStringList(7, QStringLiteral("Enter value")));

    // Deleting every run closes the table window.
    shell.services.onModal = [](QDialog& dialog) {
      Child<QLineEdit>(dialog, "RowsEdit")->setText(QStringLiteral("7"));
      Child<QRadioButton>(dialog, "DeleteButton")->setChecked(true);
      static_cast<TInsertRunsDlg&>(dialog).OKBtnClick();
      return dialog.result();
    };
    shell.Command("InsertDeleteRuns1");
    Shell::Settle();
    QVERIFY(!tables->TableWindow());
  }

  // A table opened from its file and changed by a dialog or the clipboard is
  // modified: Save writes the change and closing asks before it goes.
  void editsOfAnOpenedTableAreSavedAndAskedAbout() {
    Shell shell;
    const QString deck = shell.folder.File("ROOM.DCK");
    QVERIFY(QFile::copy(QStringLiteral(VELMORAN_PROGRAM_DIR "/demo/ROOM.DCK"), deck));
    ParamTable table = NewParamTable(FromQ(deck), {"TAU", "TSET"}, 3);
    const QString file = shell.folder.File("ROOM.TBL");
    QVERIFY(!SaveTable(table, FromQ(file)));
    shell.main->Find<FileCommands>()->ReadaFile(file, false);
    TTableWindow* window = shell.main->Find<TableCommands>()->TableWindow();
    QVERIFY(window);
    QVERIFY(!window->IsModified());

    shell.services.onModal = [](QDialog& dialog) {
      AlterFill(dialog, QStringLiteral("TAU"), 1, 3, 2, 1, FillMode::kIncrement);
      return dialog.result();
    };
    shell.Command("AlterTable1");
    QVERIFY(window->IsModified());
    QVERIFY(window->isWindowModified());
    shell.Command("Save1");
    QVERIFY(!window->IsModified());
    QCOMPARE(ReadTableFile(FromQ(file)).table->columns[0].Value(3), 4.0);

    QApplication::clipboard()->setText(QStringLiteral("7\n8\n"));
    window->Form().SelectCells(2, 1, 2, 1);
    shell.Command("Paste1");
    QVERIFY(window->isWindowModified());
    shell.services.noticeAnswers = {kButtonYes};
    window->close();
    Shell::Settle();
    QCOMPARE(shell.services.LastNoticeText(), file + " has been changed.  Save it?");
    QCOMPARE(ReadTableFile(FromQ(file)).table->columns[1].Value(2), 8.0);
  }

  // A table taller than the window area gets a vertical scroll bar only: the
  // window is widened by the bar rather than losing a column's edge to it.
  void aTallTableScrollsOnlyUpAndDown() {
    Shell shell;
    ParamTable table = NewParamTable(FromQ(shell.folder.File("D.DCK")), {"A", "B", "C", "D"}, 2000);
    QVERIFY(!SaveTable(table, FromQ(shell.folder.File("D.TBL"))));
    auto* tables = shell.main->Find<TableCommands>();
    QVERIFY(tables->OpenTableWindow(shell.folder.File("D.TBL")));
    Shell::Settle();
    QTableView* grid = tables->TableWindow()->Form().Grid();
    QVERIFY(grid->verticalScrollBar()->isVisible());
    QVERIFY(!grid->horizontalScrollBar()->isVisible());
  }

  // A new table takes its deck's name: a table file already there is not
  // replaced without a question.
  void aNewTableAsksBeforeReplacingATableFile() {
    Shell shell;
    const QString file = shell.folder.File("D.TBL");
    shell.folder.WriteBytes("D.TBL", "an older study");
    ParamTable table = NewParamTable(FromQ(shell.folder.File("D.DCK")), {"A"}, 2);
    table.fileName = FromQ(file);
    table.modified = true;
    auto* window = new TTableWindow(shell.services, std::move(table));
    shell.main->Windows().Add(window);
    QCOMPARE(shell.Active(), window);

    shell.services.noticeAnswers = {kButtonNo};
    shell.Command("Save1");
    QCOMPARE(shell.services.LastNoticeText(), file + " already exists.  Replace it?");
    QCOMPARE(ReadFileBytes(FromQ(file)), std::optional<std::string>("an older study"));
    QVERIFY(window->IsModified());
    shell.services.noticeAnswers = {kButtonYes};
    shell.Command("Save1");
    QVERIFY(!window->IsModified());
    QVERIFY(ReadTableFile(FromQ(file)).table);

    // Saved once, the file is the table's own.
    window->Form().SelectCells(1, 1, 1, 1);
    window->Form().Clear();
    shell.services.notices.clear();
    shell.Command("Save1");
    QVERIFY2(shell.services.notices.empty(), qPrintable(shell.services.LastNoticeText()));
    QVERIFY(!window->IsModified());
  }

  // A long column goes through the clipboard whole: no cell is cut short
  // and no run left out, both ways.
  void aLongColumnCopiesAndPastesWhole() {
    Shell shell;
    ParamTable table = NewParamTable("/tmp/D.DCK", {"A", "B"}, 6000);
    table.fileName = FromQ(shell.folder.File("D.TBL"));
    auto* window = new TTableWindow(shell.services, std::move(table));
    shell.main->Windows().Add(window);
    TTableForm& form = window->Form();
    QString text;
    for (int r = 1; r <= 6000; ++r) text += QString::number(1000000 + r) + QLatin1Char('\n');
    QVERIFY(text.size() > 40000);
    QApplication::clipboard()->setText(text);
    form.SelectCells(1, 1, 1, 1);
    shell.Command("Paste1");
    QVERIFY2(shell.services.notices.empty(), qPrintable(shell.services.LastNoticeText()));
    for (int r : {1, 4681, 4682, 6000}) QCOMPARE(form.Table().columns[0].Value(r), 1000000.0 + r);

    form.SelectCells(1, 1, 1, 6000);
    shell.Command("Copy1");
    form.SelectCells(2, 1, 2, 1);
    shell.Command("Paste1");
    QVERIFY2(shell.services.notices.empty(), qPrintable(shell.services.LastNoticeText()));
    QCOMPARE(form.Table().columns[1].Value(6000), 1006000.0);
  }

  void aDeckWithoutConstantsMakesNoTable() {
    Shell shell;
    const QString deck = shell.folder.File("BARE.DCK");
    QFile f(deck);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("EQUATIONS 1\r\nY = TIME\r\nSIMULATION 0 1 1\r\nEND\r\n");
    f.close();
    shell.main->Find<FileCommands>()->ReadaFile(deck, false);
    shell.Command("NewTable1");
    QCOMPARE(shell.services.LastNoticeText(), "File " + deck + " does not have any SOLVIK Constant statements.");
    const auto& dialogs = shell.services.modalDialogs;
    QVERIFY(std::find(dialogs.begin(), dialogs.end(), QStringLiteral("NewTableDlg")) == dialogs.end());
    QVERIFY(!shell.main->Find<TableCommands>()->TableWindow());
  }
};

QTEST_MAIN(TableWindowTest)
#include "TableWindowTest.moc"
