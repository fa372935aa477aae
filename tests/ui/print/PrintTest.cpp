#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "ShellFixture.h"
#include "core/print/PrintJob.h"
#include "core/shell/WindowKind.h"
#include "ui/formdeck/PANORAForm.h"
#include "ui/print/PrintDlg.h"
#include "ui/print/WindowPrint.h"
#include "ui/print/render/PrintCanvas.h"
#include "ui/print/render/PrintFiles.h"
#include "ui/print/render/PrintRun.h"
#include "ui/shell/EditForm.h"

using namespace velmoran;
using velmoran::testing::Shell;

namespace {

// A plot as the job sees one: a block of a known share of the page height
// with a mark at its top.
class FakePlot : public PrintDocument {
 public:
  FakePlot(QString mark, double share) : mark_(std::move(mark)), share_(share) {}
  int Kind() const override { return kPlotWindow; }
  QString Caption() const override { return mark_; }
  int PrintHeight(PrintCanvas& canvas) const override { return int(canvas.State().pageHeight * share_); }
  void Print(PrintCanvas& canvas) const override {
    PrintState& state = canvas.State();
    canvas.Draw().drawRect(state.LeftMargin(), state.y, 100, PrintHeight(canvas));
    canvas.DrawTextAt(state.LeftMargin(), state.y, mark_);
    state.y += PrintHeight(canvas);
  }

 private:
  QString mark_;
  double share_;
};

std::shared_ptr<const PrintDocument> Text(const QString& caption, const QString& prefix, int count,
                                          int kind = kDeckWindow) {
  QStringList lines;
  for (int i = 1; i <= count; ++i) lines << prefix + QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
  return std::make_shared<TextPrintDocument>(kind, caption, lines);
}

QString Run(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  if (!process.waitForFinished(60000)) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of each page of a PDF file.
QStringList Pages(const QString& pdf) {
  const QString info = Run(QStringLiteral("pdfinfo"), {pdf});
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
  QStringList pages;
  for (int p = 1; m.hasMatch() && p <= m.captured(1).toInt(); ++p)
    pages << Run(QStringLiteral("pdftotext"),
                 {QStringLiteral("-f"), QString::number(p), QStringLiteral("-l"), QString::number(p),
                  QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  return pages;
}

QString PageSize(const QString& pdf) {
  const QString info = Run(QStringLiteral("pdfinfo"), {pdf});
  return QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+ x [\\d.]+)")).match(info).captured(1);
}

void SetPdf(QPrinter& printer, const QString& file, bool landscape = false) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  printer.setFullPage(true);
}

PrintJobOptions Options() {
  PrintJobOptions options;
  options.version = QStringLiteral("3.067");
  options.date = QStringLiteral("13.12.2026");
  return options;
}

QStringList Texts(const QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

}  // namespace

class PrintTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QVERIFY(dir_.isValid()); }

  void DialogListsShortNamesAndTheCurrentWindow() {
    ScriptedServices services;
    PrintDocuments documents{Text(QStringLiteral("/runs/a.b/ROOM.DCK"), QStringLiteral("D"), 1),
                             Text(QStringLiteral("C:\\RUNS\\ROOM.LST"), QStringLiteral("L"), 1, kListingWindow),
                             Text(QStringLiteral("runs\\ROOM.O01"), QStringLiteral("O"), 1, kOutputWindow),
                             Text(QStringLiteral("NOTES.TXT"), QStringLiteral("N"), 1, kTextWindow)};
    TPrintDlg dialog(services, documents, 1);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Select Windows to Print"));
    // A caption with a colon stays whole; others lose their folders.
    QCOMPARE(Texts(dialog.DstList), QStringList{QStringLiteral("C:\\RUNS\\ROOM.LST")});
    QCOMPARE(Texts(dialog.SrcList),
             (QStringList{QStringLiteral("ROOM.DCK"), QStringLiteral("ROOM.O01"), QStringLiteral("NOTES.TXT")}));
    QVERIFY(dialog.OKBtn->isEnabled());

    // ">" takes the selected entries from the last upwards and selects the
    // entry now at the first one's place.
    dialog.SrcList->item(0)->setSelected(true);
    dialog.SrcList->item(2)->setSelected(true);
    dialog.IncludeBtn->click();
    QCOMPARE(Texts(dialog.DstList), (QStringList{QStringLiteral("C:\\RUNS\\ROOM.LST"), QStringLiteral("NOTES.TXT"),
                                                 QStringLiteral("ROOM.DCK")}));
    QCOMPARE(Texts(dialog.SrcList), QStringList{QStringLiteral("ROOM.O01")});
    QVERIFY(dialog.SrcList->item(0)->isSelected());
    const PrintDocuments chosen = dialog.Selected();
    QCOMPARE(chosen.size(), std::size_t(3));
    QVERIFY(chosen[0] == documents[1] && chosen[1] == documents[3] && chosen[2] == documents[0]);

    dialog.IncAllBtn->click();
    QCOMPARE(dialog.SrcList->count(), 0);
    QVERIFY(!dialog.IncludeBtn->isEnabled() && !dialog.IncAllBtn->isEnabled());
    QVERIFY(dialog.ExcludeBtn->isEnabled() && dialog.OKBtn->isEnabled());

    dialog.ExAllBtn->click();
    QCOMPARE(dialog.DstList->count(), 0);
    QCOMPARE(dialog.SrcList->count(), 4);
    QVERIFY(!dialog.OKBtn->isEnabled());
    QVERIFY(!dialog.ExcludeBtn->isEnabled() && !dialog.ExAllBtn->isEnabled());

    // "<" with nothing selected moves nothing.
    dialog.DstList->addItem(dialog.SrcList->takeItem(0));
    dialog.ExcludeBtn->click();
    QCOMPARE(dialog.DstList->count(), 1);
  }

  void DraggedEntriesKeepTheirWindow() {
    ScriptedServices services;
    PrintDocuments documents{Text(QStringLiteral("ROOM.DCK"), QStringLiteral("D"), 1),
                             Text(QStringLiteral("ROOM.LST"), QStringLiteral("L"), 1, kListingWindow)};
    TPrintDlg dialog(services, documents, -1);
    QVERIFY(!dialog.OKBtn->isEnabled());
    QVERIFY(dialog.SrcList->dragEnabled() && dialog.DstList->acceptDrops());
    QAbstractItemModel* from = dialog.SrcList->model();
    QMimeData* data = from->mimeData({from->index(1, 0)});
    QVERIFY(data);
    QVERIFY(dialog.DstList->model()->dropMimeData(data, Qt::MoveAction, 0, 0, {}));
    delete data;
    from->removeRow(1);  // what the drag does to its source once the drop took it
    QCOMPARE(Texts(dialog.DstList), QStringList{QStringLiteral("ROOM.LST")});
    QVERIFY(dialog.OKBtn->isEnabled());
    QCOMPARE(dialog.Selected().size(), std::size_t(1));
    QVERIFY(dialog.Selected()[0] == documents[1]);
  }

  void OkPrintsTheChosenWindowsAsOneJob() {
    ScriptedServices services;
    const QString pdf = dir_.filePath(QStringLiteral("ok.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    SetPdf(printer, pdf);
    PrintDocuments documents{Text(QStringLiteral("ROOM.DCK"), QStringLiteral("DECK LINE "), 3),
                             Text(QStringLiteral("ROOM.LST"), QStringLiteral("LISTING LINE "), 2, kListingWindow)};
    TPrintDlg dialog(services, documents, 0, &printer);
    dialog.IncAllBtn->click();
    dialog.OKBtn->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QStringList pages = Pages(pdf);
    QCOMPARE(pages.size(), 1);
    QVERIFY(pages[0].contains(QStringLiteral("VELMORAN Ver. 3.067")));
    QVERIFY(pages[0].contains(QStringLiteral("Page 1")));
    QVERIFY(pages[0].indexOf(QStringLiteral("DECK LINE 003")) < pages[0].indexOf(QStringLiteral("LISTING LINE 001")));

    // A printer that cannot be written keeps the dialog open with a message.
    SetPdf(printer, dir_.filePath(QStringLiteral("no/such/folder/x.pdf")));
    TPrintDlg failing(services, documents, 0, &printer);
    failing.OKBtn->click();
    QVERIFY(failing.result() != QDialog::Accepted);
    QCOMPARE(services.notices.size(), std::size_t(1));
    QCOMPARE(services.notices[0].kind, int(kNoticeError));
  }

  void PageBreaksFootersAndPlots() {
    const QString pdf = dir_.filePath(QStringLiteral("breaks.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    SetPdf(printer, pdf);
    // A long text runs over two pages; the plot, taller than what is left,
    // starts a page of its own; the next document starts on a fresh page.
    QVERIFY(PrintDocumentsJob(printer,
                              {Text(QStringLiteral("LONG.DCK"), QStringLiteral("TEXT "), 90),
                               std::make_shared<FakePlot>(QStringLiteral("PLOTMARK"), 0.7),
                               Text(QStringLiteral("AFTER.LST"), QStringLiteral("AFTER "), 2, kListingWindow)},
                              Options()));
    const QStringList pages = Pages(pdf);
    QVERIFY2(pages.size() == 4, qPrintable(pages.join(QStringLiteral("\n=====\n"))));
    for (int p = 0; p < pages.size(); ++p) {
      QVERIFY2(pages[p].contains(QStringLiteral("Page %1").arg(p + 1)), qPrintable(pages[p]));
      QVERIFY(pages[p].contains(QStringLiteral("13.12.2026")));
      QCOMPARE(pages[p].contains(QStringLiteral("VELMORAN Ver. 3.067")), p == 0);
    }
    // Every line once, in order, no line lost at the break.
    const QString all = pages.join(QString());
    int last = -1;
    for (int i = 1; i <= 90; ++i) {
      const QString line = QStringLiteral("TEXT %1").arg(i, 3, 10, QLatin1Char('0'));
      QCOMPARE(all.count(line), 1);
      QVERIFY(all.indexOf(line) > last);
      last = all.indexOf(line);
    }
    QVERIFY(pages[0].contains(QStringLiteral("TEXT 001")) && pages[1].contains(QStringLiteral("TEXT 090")));
    QVERIFY(pages[2].contains(QStringLiteral("PLOTMARK")));
    QVERIFY(!pages[2].contains(QStringLiteral("TEXT ")) && !pages[2].contains(QStringLiteral("AFTER")));
    QVERIFY(pages[3].contains(QStringLiteral("AFTER 001")));
  }

  void APlotThatFitsStaysAndTheJobEndsWithoutAnEmptyPage() {
    const QString pdf = dir_.filePath(QStringLiteral("fits.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    SetPdf(printer, pdf);
    QVERIFY(PrintDocumentsJob(printer,
                              {Text(QStringLiteral("ROOM.DCK"), QStringLiteral("TEXT "), 3),
                               std::make_shared<FakePlot>(QStringLiteral("FIRSTPLOT"), 0.3),
                               std::make_shared<FakePlot>(QStringLiteral("LASTPLOT"), 0.3)},
                              Options()));
    const QStringList pages = Pages(pdf);
    QCOMPARE(pages.size(), 2);
    QVERIFY(pages[0].contains(QStringLiteral("TEXT 003")) && pages[0].contains(QStringLiteral("FIRSTPLOT")));
    QVERIFY(pages[1].contains(QStringLiteral("LASTPLOT")) && pages[1].contains(QStringLiteral("Page 2")));
  }

  void LandscapeTakesTheMarginFromTheWidth() {
    QPrinter printer(QPrinter::HighResolution);
    const QString portraitPdf = dir_.filePath(QStringLiteral("portrait.pdf"));
    const QString landscapePdf = dir_.filePath(QStringLiteral("landscape.pdf"));
    SetPdf(printer, landscapePdf, true);
    {
      PrintCanvas canvas(printer, Options());
      QVERIFY(canvas.Begin());
      const PrintState& state = canvas.State();
      QVERIFY(state.pageWidth > state.pageHeight);
      QCOMPARE(state.margin, state.pageWidth / 11);
      canvas.End();
    }
    const PrintDocuments text{Text(QStringLiteral("LONG.DCK"), QStringLiteral("TEXT "), 120)};
    QVERIFY(PrintDocumentsJob(printer, text, Options()));
    QPrinter portrait(QPrinter::HighResolution);
    SetPdf(portrait, portraitPdf);
    QVERIFY(PrintDocumentsJob(portrait, text, Options()));
    QCOMPARE(PageSize(landscapePdf), QStringLiteral("842 x 595"));
    QCOMPARE(PageSize(portraitPdf), QStringLiteral("595 x 842"));
    QVERIFY(Pages(landscapePdf).size() > Pages(portraitPdf).size());
  }

  void FormPrintsShownItemsWithTheirValues() {
    const QString pdf = dir_.filePath(QStringLiteral("form.pdf"));
    Notice notice;
    auto form = OpenForPrint(VELMORAN_FIXTURES "/print/FORM.PNR", false, notice);
    QVERIFY2(form, notice.text.c_str());
    QCOMPARE(form->Kind(), int(kFormWindow));
    auto source = OpenForPrint(VELMORAN_FIXTURES "/print/FORM.PNR", true, notice);
    QVERIFY(source);
    QPrinter printer(QPrinter::HighResolution);
    SetPdf(printer, pdf);
    QVERIFY(PrintDocumentsJob(printer, {form, source}, Options()));
    const QStringList pages = Pages(pdf);
    QCOMPARE(pages.size(), 1);
    const QString page = pages[0];
    const int sourceStart = page.indexOf(QStringLiteral("*PANORA"));
    QVERIFY(sourceStart > 0);
    const QString printedForm = page.left(sourceStart);
    for (const char* shown : {"Print check form", "Width of the room", "4.5", "Shown section", "Height shown"})
      QVERIFY2(printedForm.contains(QLatin1String(shown)), shown);
    QVERIFY(!printedForm.contains(QStringLiteral("Depth hidden")));
    QVERIFY(!printedForm.contains(QStringLiteral("Extra inputs")));
    // The Source holds every line, hidden ones too.
    QVERIFY(page.mid(sourceStart).contains(QStringLiteral("*|#*|Depth hidden")));
    // The picture is in the job.
    QVERIFY(Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).contains(QStringLiteral("image")));

    QVERIFY(!OpenForPrint(dir_.filePath(QStringLiteral("none.dck")).toStdString(), false, notice));
    QCOMPARE(notice.kind, int(kNoticeError));
  }

  void WindowsPrintWhatTheyShowNow() {
    Shell shell;
    const QString deck = dir_.filePath(QStringLiteral("ROOM.DCK"));
    {
      QFile file(deck);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("SAVED LINE\r\n");
    }
    shell.main->Find<FileCommands>()->ReadaFile(deck, false);
    auto* editor = qobject_cast<TEditForm*>(shell.Active());
    QVERIFY(editor);
    editor->Editor->setPlainText(QStringLiteral("EDITED LINE\nSECOND LINE"));
    const QString form = dir_.filePath(QStringLiteral("FORM.PNR"));
    QVERIFY(QFile::copy(QStringLiteral(VELMORAN_FIXTURES "/print/FORM.PNR"), form));
    QVERIFY(QFile::copy(QStringLiteral(VELMORAN_FIXTURES "/print/RED.BMP"), dir_.filePath(QStringLiteral("RED.BMP"))));
    shell.main->Find<FileCommands>()->ReadaFile(form, false);
    auto* panora = qobject_cast<TPANORAForm*>(shell.Active());
    QVERIFY(panora);
    QCOMPARE(panora->Tag(), int(kFormWindow));
    QLineEdit* width = nullptr;
    for (QLineEdit* field : panora->findChildren<QLineEdit*>())
      if (field->text() == QStringLiteral("4.5")) width = field;
    QVERIFY(width);
    width->setFocus();
    width->selectAll();
    QTest::keyClicks(width, QStringLiteral("6.25"));

    const QString pdf = dir_.filePath(QStringLiteral("windows.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    SetPdf(printer, pdf);
    QVERIFY(PrintDocumentsJob(printer, {PrintDocumentFor(*editor), PrintDocumentFor(*panora)}, Options()));
    const QString page = Pages(pdf).join(QString());
    QVERIFY(page.contains(QStringLiteral("EDITED LINE")) && page.contains(QStringLiteral("SECOND LINE")));
    QVERIFY(!page.contains(QStringLiteral("SAVED LINE")));
    QVERIFY(page.contains(QStringLiteral("6.25")));
    QVERIFY(!page.contains(QStringLiteral("Depth hidden")));
  }

 private:
  QTemporaryDir dir_;
};

QTEST_MAIN(PrintTest)
#include "PrintTest.moc"
