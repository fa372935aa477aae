// A listing or output file above the large-file size opens in the mapped
// viewer: it shows, scrolls, finds and copies like the editor-based one.
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QtTest>

#include "ShellFixture.h"
#include "core/shell/WindowKind.h"
#include "core/viewer/LineIndex.h"
#include "ui/print/WindowPrint.h"
#include "ui/shell/FindDialog.h"
#include "ui/shell/LargeTextView.h"
#include "ui/shell/ViewForm.h"

using namespace velmoran;
using velmoran::testing::Shell;

namespace {

// "row N: ..." lines, padded to pass the large-file size.
QByteArray LargeOutput(int& rows) {
  QByteArray text;
  text.reserve(static_cast<qsizetype>(kLargeTextFileBytes) + (1 << 20));
  rows = 0;
  while (text.size() <= static_cast<qsizetype>(kLargeTextFileBytes)) {
    text += "row " + QByteArray::number(rows) + ": " + QByteArray(60, 'x') + "\r\n";
    ++rows;
  }
  text += "the Needle in the last line";  // no line end
  ++rows;
  return text;
}

}  // namespace

class LargeViewerTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void aLargeFileOpensMappedAndFinds() {
    Shell shell;
    int rows = 0;
    const QByteArray text = LargeOutput(rows);
    shell.folder.WriteBytes("big.out", text);
    auto* window = qobject_cast<TViewForm*>(
        shell.main->Find<FileCommands>()->OpenViewer(shell.folder.File("big.out"), kOutputWindow));
    QVERIFY(window);
    TLargeTextView* view = window->LargeViewer;
    QVERIFY(view);
    QVERIFY(window->Viewer->document()->isEmpty());  // nothing loaded into an editor
    QCOMPARE(view->File()->Lines().LineCount(), static_cast<std::size_t>(rows));
    QCOMPARE(view->File()->Lines().Line(1), std::string_view("row 1: " + std::string(60, 'x')));
    window->resize(500, 300);
    QApplication::processEvents();
    QVERIFY(view->verticalScrollBar()->maximum() > rows - 40);

    // Find, Search Again, and upwards.
    window->FindDialog->SetFindText(QStringLiteral("row 100000:"));
    window->FindDialog->SetDown(true);
    window->Find();
    QCOMPARE(view->SelectedText(), std::string_view("row 100000:"));
    QVERIFY(view->FirstVisibleLine() <= 100000 && 100000 < view->FirstVisibleLine() + 40);
    window->FindDialog->SetFindText(QStringLiteral("needle"));
    window->SearchAgain(false);
    QCOMPARE(view->SelectedText(), std::string_view("Needle"));
    QCOMPARE(view->File()->Lines().LineOf(view->Selection().start), static_cast<std::size_t>(rows - 1));
    const int beeps = shell.services.beeps;
    window->SearchAgain(false);  // nothing further down
    QCOMPARE(shell.services.beeps, beeps + 1);
    window->FindDialog->SetFindText(QStringLiteral("row 7:"));
    window->FindDialog->SetDown(false);
    window->Find();
    QCOMPARE(view->File()->Lines().LineOf(view->Selection().start), std::size_t{7});
    QCOMPARE(view->FirstVisibleLine(), std::size_t{0});

    window->EditCopy();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("row 7:"));

    // What shows is the file's lines at the scroll position.
    view->ScrollToLine(5000);
    QApplication::processEvents();
    QCOMPARE(view->FirstVisibleLine(), std::size_t{5000});
    const QImage shot = window->grab().toImage();
    QVERIFY(!shot.isNull());
    QVERIFY(PrintDocumentFor(*window));  // printed line by line from the mapped file
  }

  // A new run cuts the listing short and writes it again while it is
  // shown: the viewer goes on, and what was cut reads as zeros, where
  // reading it used to end the program.
  void aLargeFileCutShortWhileShownDoesNotEndTheProgram() {
    Shell shell;
    int rows = 0;
    shell.folder.WriteBytes("run.lst", LargeOutput(rows));
    auto* window = qobject_cast<TViewForm*>(
        shell.main->Find<FileCommands>()->OpenViewer(shell.folder.File("run.lst"), kListingWindow));
    QVERIFY(window);
    QVERIFY(window->LargeViewer);
    QFile file(shell.folder.File("run.lst"));
    QVERIFY(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
    file.write("new run\r\n");
    file.close();
    window->LargeViewer->ScrollToLine(static_cast<std::size_t>(rows) - 10);
    QVERIFY(!window->grab().toImage().isNull());
    const std::string_view text = window->LargeViewer->File()->Text();
    QCOMPARE(text.back(), '\0');
    QCOMPARE(text.substr(0, 9), std::string_view("new run\r\n"));
    window->FindDialog->SetFindText(QStringLiteral("needle"));
    window->FindDialog->SetDown(true);
    window->Find();  // a pass over every byte, cut or not
    QCOMPARE(window->LargeViewer->SelectedText(), std::string_view());
  }

  void aSmallFileStaysInTheEditor() {
    Shell shell;
    shell.folder.WriteBytes("small.out", "TIME X\r\n0 1\r\n");
    auto* window = qobject_cast<TViewForm*>(
        shell.main->Find<FileCommands>()->OpenViewer(shell.folder.File("small.out"), kOutputWindow));
    QVERIFY(window);
    QVERIFY(!window->LargeViewer);
    QCOMPARE(window->Viewer->toPlainText(), QStringLiteral("TIME X\n0 1"));
  }
};

QTEST_MAIN(LargeViewerTest)
#include "LargeViewerTest.moc"
