/*
 * Qt Test cases for printing: the TPrintDlg window chooser, the PrintDocumentsJob layout of
 * documents on pages, and the printing of forms, tables, plots and open windows. Each test prints
 * to a PDF file in the shared temporary folder dir_. The helpers run pdfinfo, pdftotext, pdftoppm,
 * pdfimages and pdffonts through Run and parse their output for page counts, page text, word boxes
 * in points and rendered frame edges. Run returns an empty string when a tool does not finish, so
 * a missing tool shows up as missing text, not as a crash. FakePlot and Text build documents
 * directly, while the Shell tests go through real windows and commands.
 */
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "ShellFixture.h"
#include "core/print/PrintJob.h"
#include "core/shell/WindowKind.h"
#include "core/table/TableModel.h"
#include "ui/formdeck/PANORAForm.h"
#include "ui/print/PrintCommands.h"
#include "ui/print/PrintDlg.h"
#include "ui/print/WindowPrint.h"
#include "ui/print/render/PrintCanvas.h"
#include "ui/print/render/PrintFiles.h"
#include "ui/print/render/PrintRun.h"
#include "ui/shell/EditForm.h"
#include "ui/table/TableForm.h"
#include "ui/table/TablePrintDocument.h"

using namespace velmoran;
using velmoran::testing::Shell;

namespace {

// A plot as the job sees one: a block of a known share of the page height
// with a mark at its top.
class FakePlot : public PrintDocument {
 public:
  // mark is printed at the block's top and serves as its caption. share is the fraction of the
  // page height the block takes.
  FakePlot(QString mark, double share) : mark_(std::move(mark)), share_(share) {}
  int Kind() const override { return kPlotWindow; }
  QString Caption() const override { return mark_; }
  // For example, 0.7 of the page height, truncated to an integer. The job compares this with the
  // room left on the page.
  int PrintHeight(PrintCanvas& canvas) const override { return int(canvas.State().pageHeight * share_); }
  // Draws a 100-wide box and the mark at the current y, then advances y by the same height so the
  // next document starts below the block.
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

// Lines are prefix plus a three-digit zero-padded number: prefix "TEXT " and i = 7 give "TEXT
// 007". Padding lets tests find each line without one matching another ("TEXT 001" is not inside
// "TEXT 010").
std::shared_ptr<const PrintDocument> Text(const QString& caption, const QString& prefix, int count,
                                          int kind = kDeckWindow) {
  QStringList lines;
  for (int i = 1; i <= count; ++i) lines << prefix + QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
  return std::make_shared<TextPrintDocument>(kind, caption, lines);
}

// True only when the file opened and every byte was written.
bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Waits up to 60 seconds and returns standard output as UTF-8. On a timeout, or when the program
// cannot start, the result is empty.
QString Run(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  if (!process.waitForFinished(60000)) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of each page of a PDF file.
QStringList Pages(const QString& pdf) {
  // The count comes from pdfinfo's "Pages:" line, then pdftotext extracts each page alone with -f
  // and -l. With no match, the list is empty.
  const QString info = Run(QStringLiteral("pdfinfo"), {pdf});
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
  QStringList pages;
  for (int p = 1; m.hasMatch() && p <= m.captured(1).toInt(); ++p)
    pages << Run(QStringLiteral("pdftotext"),
                 {QStringLiteral("-f"), QString::number(p), QStringLiteral("-l"), QString::number(p),
                  QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  return pages;
}

// The "Page size:" figures from pdfinfo in points, such as "595 x 842" for portrait A4. Empty if
// the line is missing.
QString PageSize(const QString& pdf) {
  const QString info = Run(QStringLiteral("pdfinfo"), {pdf});
  return QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+ x [\\d.]+)")).match(info).captured(1);
}

// Full-page mode puts the painter's origin at the paper corner instead of the printable area's
// corner, so margins come only from the job.
void SetPdf(QPrinter& printer, const QString& file, bool landscape = false) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  printer.setFullPage(true);
}

// A fixed version and date, so page text can be searched for "VELMORAN Ver. 3.067" and
// "13.12.2026".
PrintJobOptions Options() {
  PrintJobOptions options;
  options.version = QStringLiteral("3.067");
  options.date = QStringLiteral("13.12.2026");
  return options;
}

// Item texts in list order.
QStringList Texts(const QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

// A word of a PDF page and its box, in points.
struct Word {
  QString text;
  // In points from the page's top-left as pdftotext reports them, with y growing downward.
  double xMin, yMin, xMax, yMax;
};

// Word boxes of one page from pdftotext -bbox, in output order. The text is taken raw, without
// undoing any markup escapes.
QList<Word> Words(const QString& pdf, int page) {
  const QString html =
      Run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                        QString::number(page), QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  // Static, so the pattern is compiled once for all calls.
  static const QRegularExpression word(QStringLiteral(
      "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
  QList<Word> words;
  for (auto m = word.globalMatch(html); m.hasNext();) {
    const auto w = m.next();
    words.append({w.captured(5), w.captured(1).toDouble(), w.captured(2).toDouble(), w.captured(3).toDouble(),
                  w.captured(4).toDouble()});
  }
  return words;
}

// Exact, case-sensitive matches only.
QList<Word> WordsNamed(const QList<Word>& words, const QString& text) {
  QList<Word> out;
  for (const Word& w : words)
    if (w.text == text) out.append(w);
  return out;
}

// A page rendered by pdftoppm in grey, 50 pixels per inch.
QImage RenderedPage(const QString& pdf, int page, const QString& prefix) {
  // -singlefile makes pdftoppm write prefix.pgm with no page suffix. If the tool fails, the image
  // is null.
  Run(QStringLiteral("pdftoppm"),
      {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), QStringLiteral("-r"),
       QStringLiteral("50"), QStringLiteral("-gray"), QStringLiteral("-singlefile"), pdf, prefix});
  return QImage(prefix + QStringLiteral(".pgm"));
}

// A plot frame on a rendered page: the columns of its left and right edges
// (the longest dark vertical runs; gridlines are light, curves slanted) and
// the row of its top edge.
struct FrameEdges {
  // -1 means no edge was found.
  int left = -1, right = -1, top = -1;
};
// For each column, finds the longest run of pixels with grey below 100 and where it starts.
// Columns whose run reaches 90% of the longest are edges: the first is left, and gives top, and
// the last is right. For example, a longest run of 400 sets the threshold at 360.
FrameEdges FindFrame(const QImage& image) {
  std::vector<int> runs(static_cast<std::size_t>(image.width())), tops(runs.size());
  for (int x = 0; x < image.width(); ++x) {
    int run = 0;
    for (int y = 0; y < image.height(); ++y) {
      run = qGray(image.pixel(x, y)) < 100 ? run + 1 : 0;
      if (run > runs[static_cast<std::size_t>(x)]) {
        runs[static_cast<std::size_t>(x)] = run;
        tops[static_cast<std::size_t>(x)] = y - run + 1;
      }
    }
  }
  const int longest = *std::max_element(runs.begin(), runs.end());
  FrameEdges edges;
  for (int x = 0; x < image.width(); ++x) {
    // Integer arithmetic: 399 * 9 / 10 is 359.
    if (runs[static_cast<std::size_t>(x)] < longest * 9 / 10) continue;
    // Only the first qualifying column sets top, so the top row comes from the left edge.
    if (edges.left < 0) edges = {x, x, tops[static_cast<std::size_t>(x)]};
    edges.right = x;
  }
  return edges;
}

// Twelve long-named columns, each printed as 7.00, 123456.50 and -40.25. Together they are too
// wide for one row across A4.
ParamTable WideTable() {
  std::vector<std::string> names;
  for (int c = 1; c <= 12; ++c) names.push_back("VARIABLE_NAME_" + std::to_string(c));
  ParamTable table = NewParamTable("ROOM.DCK", names, 3);
  table.fileName = "/runs/ROOM.TBL";
  for (int c = 0; c < 12; ++c) {
    table.columns[static_cast<std::size_t>(c)].format = {1, 2};  // fixed-point, two decimals
    table.columns[static_cast<std::size_t>(c)].SetValue(1, 7);
    table.columns[static_cast<std::size_t>(c)].SetValue(2, 123456.5);
    table.columns[static_cast<std::size_t>(c)].SetValue(3, -40.25);
  }
  return table;
}

}  // namespace

class PrintTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // dir_ lives as long as the test object, so every test's PDF stays in one folder under its own
  // file name.
  void initTestCase() { QVERIFY(dir_.isValid()); }

  // Index 1 starts the listing, the current window, on the Print list; the rest wait on the other
  // list.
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
    // OK is enabled because the Print list is not empty.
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
    // Selected follows the Print list's order and maps each entry back to its own document.
    QVERIFY(chosen[0] == documents[1] && chosen[1] == documents[3] && chosen[2] == documents[0]);

    // With every entry included, nothing is left to include, so both include buttons turn off.
    dialog.IncAllBtn->click();
    QCOMPARE(dialog.SrcList->count(), 0);
    QVERIFY(!dialog.IncludeBtn->isEnabled() && !dialog.IncAllBtn->isEnabled());
    QVERIFY(dialog.ExcludeBtn->isEnabled() && dialog.OKBtn->isEnabled());

    // Moving everything back leaves nothing to print, so OK turns off along with both exclude
    // buttons.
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

  // -1 names no current window, so the Print list starts empty and OK is off.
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
    // The drop goes through the model, as a drag would deliver it. The dropped entry must still
    // map to documents[1].
    QVERIFY(dialog.DstList->model()->dropMimeData(data, Qt::MoveAction, 0, 0, {}));
    delete data;
    from->removeRow(1);  // what the drag does to its source once the drop took it
    QCOMPARE(Texts(dialog.DstList), QStringList{QStringLiteral("ROOM.LST")});
    QVERIFY(dialog.OKBtn->isEnabled());
    QCOMPARE(dialog.Selected().size(), std::size_t(1));
    QVERIFY(dialog.Selected()[0] == documents[1]);
  }

  // OK prints every chosen window in one job. Three deck lines and two listing lines fit on one
  // page under one header.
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
    // The deck's last line comes before the listing's first, in the order of the Print list.
    QVERIFY(pages[0].indexOf(QStringLiteral("DECK LINE 003")) < pages[0].indexOf(QStringLiteral("LISTING LINE 001")));

    // A printer that cannot be written keeps the dialog open with a message.
    SetPdf(printer, dir_.filePath(QStringLiteral("no/such/folder/x.pdf")));
    // The output folder does not exist, so the job fails, the dialog is not accepted and one error
    // notice is shown.
    TPrintDlg failing(services, documents, 0, &printer);
    failing.OKBtn->click();
    QVERIFY(failing.result() != QDialog::Accepted);
    QCOMPARE(services.notices.size(), std::size_t(1));
    QCOMPARE(services.notices[0].kind, int(kNoticeError));
  }

  // The printer's output file is the same path as the deck being printed. The job must refuse,
  // report that path, and leave the file's bytes unchanged.
  void APdfFileNeverReplacesADocumentItPrints() {
    ScriptedServices services;
    const QString deck = dir_.filePath(QStringLiteral("kept.dck"));
    QVERIFY(WriteFile(deck, "DECK LINE 001\r\n"));
    QPrinter printer(QPrinter::HighResolution);
    SetPdf(printer, deck);  // a slip in the file name of the print set-up
    PrintDocuments documents{Text(deck, QStringLiteral("DECK LINE "), 1)};
    TPrintDlg dialog(services, documents, 0, &printer);
    dialog.IncAllBtn->click();
    dialog.OKBtn->click();
    QVERIFY(dialog.result() != QDialog::Accepted);
    QCOMPARE(services.notices.size(), std::size_t(1));
    QVERIFY(services.LastNoticeText().contains(deck));
    QFile file(deck);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("DECK LINE 001\r\n"));
  }

  // A printer with no name and no output file makes OK open the print set-up first. Printing then
  // goes to the file chosen there, with no notice.
  void OkWithNoPrinterAndNoFileAsksWhereToPrint() {
    ScriptedServices services;
    const QString pdf = dir_.filePath(QStringLiteral("chosen.pdf"));
    // What Qt gives on a system without printers: a PDF writer with no file.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString());
    QVERIFY(printer.printerName().isEmpty());
    // The user picks a PDF file in the printer set-up.
    services.onModal = [&](QDialog& dialog) {
      dialog.accept();
      if (auto* setup = qobject_cast<QPrintDialog*>(&dialog)) setup->printer()->setOutputFileName(pdf);
      return int(QDialog::Accepted);
    };
    PrintDocuments documents{Text(QStringLiteral("ROOM.DCK"), QStringLiteral("DECK LINE "), 3)};
    TPrintDlg dialog(services, documents, 0, &printer);
    dialog.OKBtn->click();
    QCOMPARE(services.modalDialogs, std::vector<QString>{QStringLiteral("PrintSetupDlg")});
    QVERIFY(services.notices.empty());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(Pages(pdf).join(QString()).contains(QStringLiteral("DECK LINE 003")));
  }

  // Ninety text lines fill pages 1 and 2. The 0.7-page plot does not fit in what is left, so it
  // takes page 3, and the listing begins page 4.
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
      // The version header appears only on page 1, while the date and page number appear on every
      // page.
      QCOMPARE(pages[p].contains(QStringLiteral("VELMORAN Ver. 3.067")), p == 0);
    }
    // Every line once, in order, no line lost at the break.
    const QString all = pages.join(QString());
    // Each line must appear after the one before it, so order is checked as well as presence.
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

  // After three text lines, a 0.3-page plot fits on page 1. A plot ends its page, so the second
  // plot opens page 2, and nothing follows it, so no blank third page appears.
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

  // The margin is an eleventh of the page's long side. In landscape that is the width, and the
  // shorter page fits fewer lines, so 120 lines need more pages than in portrait.
  void LandscapeTakesTheMarginFromTheWidth() {
    QPrinter printer(QPrinter::HighResolution);
    const QString portraitPdf = dir_.filePath(QStringLiteral("portrait.pdf"));
    const QString landscapePdf = dir_.filePath(QStringLiteral("landscape.pdf"));
    SetPdf(printer, landscapePdf, true);
    {
      PrintCanvas canvas(printer, Options());
      // The canvas is begun and ended directly, only to read its page state.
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
    // The PDF page sizes in points confirm that the orientation reached the file.
    QCOMPARE(PageSize(landscapePdf), QStringLiteral("842 x 595"));
    QCOMPARE(PageSize(portraitPdf), QStringLiteral("595 x 842"));
    QVERIFY(Pages(landscapePdf).size() > Pages(portraitPdf).size());
  }

  // OpenForPrint with false prints the form as shown, and with true prints its source. Both go
  // into one job on one page.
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
    // The source's text begins with "*PANORA", so everything before it is the printed form.
    const int sourceStart = page.indexOf(QStringLiteral("*PANORA"));
    QVERIFY(sourceStart > 0);
    const QString printedForm = page.left(sourceStart);
    for (const char* shown : {"Print check form", "Width of the room", "4.5", "Shown section", "Height shown"})
      QVERIFY2(printedForm.contains(QLatin1String(shown)), shown);
    // Hidden items and hidden sections are left out of the form.
    QVERIFY(!printedForm.contains(QStringLiteral("Depth hidden")));
    QVERIFY(!printedForm.contains(QStringLiteral("Extra inputs")));
    // The Source holds every line, hidden ones too.
    QVERIFY(page.mid(sourceStart).contains(QStringLiteral("*|#*|Depth hidden")));
    // The picture is in the job.
    QVERIFY(Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).contains(QStringLiteral("image")));

    // A file that does not exist gives no document and an error notice.
    QVERIFY(!OpenForPrint(dir_.filePath(QStringLiteral("none.dck")).toStdString(), false, notice));
    QCOMPARE(notice.kind, int(kNoticeError));
  }

  // Windows print their current contents: the editor's edited text instead of the saved file, and
  // a form field's typed value instead of the value in the file.
  void WindowsPrintWhatTheyShowNow() {
    Shell shell;
    const QString deck = dir_.filePath(QStringLiteral("ROOM.DCK"));
    QVERIFY(WriteFile(deck, "SAVED LINE\r\n"));
    shell.main->Find<FileCommands>()->ReadaFile(deck, false);
    auto* editor = qobject_cast<TEditForm*>(shell.Active());
    QVERIFY(editor);
    editor->Editor->setPlainText(QStringLiteral("EDITED LINE\nSECOND LINE"));
    const QString form = dir_.filePath(QStringLiteral("FORM.PNR"));
    QVERIFY(QFile::copy(QStringLiteral(VELMORAN_FIXTURES "/print/FORM.PNR"), form));
    // The picture file is copied beside the form so the form finds it in the same folder.
    QVERIFY(QFile::copy(QStringLiteral(VELMORAN_FIXTURES "/print/RED.BMP"), dir_.filePath(QStringLiteral("RED.BMP"))));
    shell.main->Find<FileCommands>()->ReadaFile(form, false);
    auto* panora = qobject_cast<TPANORAForm*>(shell.Active());
    QVERIFY(panora);
    QCOMPARE(panora->Tag(), int(kFormWindow));
    QLineEdit* width = nullptr;
    // The field showing 4.5 is found by its text. If several show it, the last one found is used.
    for (QLineEdit* field : panora->findChildren<QLineEdit*>())
      if (field->text() == QStringLiteral("4.5")) width = field;
    QVERIFY(width);
    width->setFocus();
    // Selecting all first makes the typed text replace 4.5, giving 6.25.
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

  // A table of twelve wide columns, followed by a one-line listing, must print on one page.
  void TableColumnGroupsRepeatTheHeader() {
    const QString pdf = dir_.filePath(QStringLiteral("table.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    SetPdf(printer, pdf);
    auto table = std::make_shared<TablePrintDocument>(QStringLiteral("/runs/ROOM.TBL"), WideTable());
    QVERIFY(
        PrintDocumentsJob(printer, {table, Text(QStringLiteral("AFTER.LST"), QStringLiteral("AFTER "), 1)}, Options()));
    QCOMPARE(Pages(pdf).size(), 1);
    const QList<Word> words = Words(pdf, 1);
    QCOMPARE(WordsNamed(words, QStringLiteral("/runs/ROOM.TBL")).size(), 1);
    // Twelve wide columns do not fit across A4: they come in groups one below
    // the other, none crossing the right margin, each with its own header row.
    QList<double> groupTops;
    QList<Word> headers;
    for (int c = 1; c <= 12; ++c) {
      const QList<Word> header = WordsNamed(words, QStringLiteral("VARIABLE_NAME_%1").arg(c));
      QCOMPARE(header.size(), 1);
      // The right margin is half of the long side over 11: 842 / 11 / 2 = 38 in integer division,
      // so each header must end before x = 557.
      QVERIFY(header[0].xMax < 595 - 842 / 11 / 2);
      // A header whose top is more than 1 point below the last group's top starts a new group.
      if (groupTops.isEmpty() || header[0].yMin > groupTops.last() + 1) groupTops << header[0].yMin;
      headers << header[0];
    }
    QVERIFY2(groupTops.size() >= 2, qPrintable(QString::number(groupTops.size())));
    // Each value stands under its column's header, right-aligned with the
    // other values of the column, within the group of that header.
    const QList<Word> sevens = WordsNamed(words, QStringLiteral("7.00"));
    const QList<Word> larges = WordsNamed(words, QStringLiteral("123456.50"));
    const QList<Word> negatives = WordsNamed(words, QStringLiteral("-40.25"));
    QCOMPARE(sevens.size(), 12);
    QCOMPARE(larges.size(), 12);
    QCOMPARE(negatives.size(), 12);
    for (const Word& header : headers) {
      // A value counts as under a header when it lies within the header's horizontal span (plus or
      // minus 0.5) and within 60 points below it. When none is found, the returned word has xMax
      // -1.
      const auto under = [&header](const QList<Word>& list) {
        for (const Word& w : list)
          if (w.xMin >= header.xMin - 0.5 && w.xMax <= header.xMax + 0.5 && w.yMin > header.yMin &&
              w.yMin < header.yMin + 60)
            return w;
        return Word{{}, 0, 0, -1, 0};
      };
      const Word seven = under(sevens), large = under(larges), negative = under(negatives);
      QVERIFY2(seven.xMax > 0 && large.xMax > 0 && negative.xMax > 0, qPrintable(header.text));
      QVERIFY(std::abs(seven.xMax - large.xMax) < 0.5 && std::abs(negative.xMax - large.xMax) < 0.5);
      // Right alignment puts the narrower 7.00 with its left edge more than 5 points to the right
      // of 123456.50.
      QVERIFY(seven.xMin > large.xMin + 5);
      QVERIFY(seven.yMin < large.yMin && large.yMin < negative.yMin);
    }
    // Headers are bold; the next document starts below the last row.
    QVERIFY(Run(QStringLiteral("pdffonts"), {pdf}).contains(QStringLiteral("Bold")));
    // pdftotext splits "AFTER 001" into two words, so "001" marks the listing's line.
    const QList<Word> after = WordsNamed(words, QStringLiteral("001"));
    QCOMPARE(after.size(), 1);
    for (const Word& w : negatives) QVERIFY(after[0].yMin > w.yMax);
  }

  // The sample plot must be scaled so its client area fills the printable width, with the plot
  // ending its page in both orientations.
  void PlotFillsThePrintableWidthInBothOrientations() {
    for (const bool landscape : {false, true}) {
      const QString name = landscape ? QStringLiteral("plot-landscape") : QStringLiteral("plot-portrait");
      const QString pdf = dir_.filePath(name + QStringLiteral(".pdf"));
      QPrinter printer(QPrinter::HighResolution);
      SetPdf(printer, pdf, landscape);
      Notice notice;
      auto plot = OpenForPrint(VELMORAN_FIXTURES "/plot/two_series.VPL", false, notice);
      QVERIFY2(plot, notice.text.c_str());
      QCOMPARE(plot->Kind(), int(kPlotWindow));
      QVERIFY(PrintDocumentsJob(printer, {plot, Text(QStringLiteral("AFTER.LST"), QStringLiteral("AFTER "), 1)},
                                Options()));
      // The plot is followed by a page break.
      const QStringList pages = Pages(pdf);
      QCOMPARE(pages.size(), 2);
      QVERIFY2(pages[0].contains(QStringLiteral("Plot 2: from HOUSE.PLT")), qPrintable(pages[0]));
      QVERIFY(pages[0].contains(QStringLiteral("TIME h")) && !pages[0].contains(QStringLiteral("AFTER")));
      QVERIFY(pages[1].contains(QStringLiteral("AFTER 001")) && pages[1].contains(QStringLiteral("Page 2")));

      // The client area (500 x 340, frame from (100, 20) to (400, 225))
      // fills the printable width; in landscape the page width gives the
      // margin and the smaller of the two scales wins.
      const double w = landscape ? 842 : 595, h = landscape ? 595 : 842;
      // Portrait: (595 - 842/11) / 500 is about 1.037. Landscape: the height gives (595 - 76.5) /
      // 340, about 1.525, against about 1.531 from the width, so 1.525 wins.
      const double s = landscape ? std::min((h - w / 11) / 340, (w - w / 11) / 500) : (w - h / 11) / 500;
      // The left margin is half of the long side over 11, about 38.3 points. In portrait, the
      // frame's left edge should then be near 38.3 + 103.7 = 142 points.
      const double left = std::max(w, h) / 11 / 2;
      const QImage image = RenderedPage(pdf, 1, dir_.filePath(name));
      QVERIFY(!image.isNull());
      // Pixels per point: at 50 pixels per inch this is about 0.69.
      const double perPoint = image.width() / w;
      const FrameEdges frame = FindFrame(image);
      QVERIFY2(std::abs(frame.left / perPoint - (left + 100 * s)) < 3, qPrintable(QString::number(frame.left)));
      QVERIFY2(std::abs(frame.right / perPoint - (left + 400 * s)) < 3, qPrintable(QString::number(frame.right)));
      // The caption stands above the frame.
      const QList<Word> title = WordsNamed(Words(pdf, 1), QStringLiteral("HOUSE.PLT"));
      QCOMPARE(title.size(), 1);
      // The caption's bottom must lie above the frame's top edge, within 1 point.
      QVERIFY(title[0].yMax < frame.top / perPoint + 1);
    }
  }

  // Opens a deck, a listing, a form, a plot, a picture and a table grid. The scripted dialog then
  // picks them in a set order, and the job must print all of them in that order, with the plot
  // ending its page and the picture alone on the last page.
  void PrintCommandPrintsEveryKindOfWindowAsOneJob() {
    Shell shell;
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const auto put = [&work](const char* name, const QByteArray& bytes) {
      QVERIFY(WriteFile(work.filePath(QLatin1String(name)), bytes));
    };
    QByteArray deck, listing;
    for (int i = 1; i <= 40; ++i) deck += "DECK LINE " + QByteArray::number(i) + "\r\n";
    for (int i = 1; i <= 30; ++i) listing += "LISTING LINE " + QByteArray::number(i) + "\r\n";
    put("ROOM.DCK", deck);
    put("ROOM.LST", listing);
    for (const char* name : {"print/FORM.PNR", "print/RED.BMP", "plot/two_series.VPL", "table/THREE_BY_TWO.TBL"})
      QVERIFY(QFile::copy(QStringLiteral(VELMORAN_FIXTURES "/") + QLatin1String(name),
                          work.filePath(QFileInfo(QLatin1String(name)).fileName())));
    // A deck or form deck opened closes the companions of the one before.
    shell.main->Find<FileCommands>()->ReadaFile(work.filePath(QStringLiteral("FORM.PNR")), false);
    shell.main->Find<FileCommands>()->ReadaFile(work.filePath(QStringLiteral("ROOM.DCK")), false);
    shell.main->Find<FileCommands>()->ReadaFile(work.filePath(QStringLiteral("ROOM.LST")), false);
    shell.main->Find<FileCommands>()->ReadaFile(work.filePath(QStringLiteral("two_series.VPL")), false);
    shell.main->Find<FileCommands>()->ReadaFile(work.filePath(QStringLiteral("RED.BMP")), false);
    // A table grid in a plain frame prints through the grid.
    auto* grid = new TTableForm(shell.services, ParamTable{});
    QVERIFY(grid->ReadTable(work.filePath(QStringLiteral("THREE_BY_TWO.TBL"))));
    auto* table = new TChildForm(kTableWindow);
    table->setWidget(grid);
    table->setWindowTitle(work.filePath(QStringLiteral("THREE_BY_TWO.TBL")));
    shell.main->Windows().Add(table);
    // The text of cell (1, 0) marks where the table's text lies in the printed pages.
    const QString firstName = QString::fromStdString(GetS(grid->Table(), 1, 0));

    auto* commands = shell.main->Find<PrintCommands>();
    QVERIFY(commands);
    const QString pdf = dir_.filePath(QStringLiteral("windows-job.pdf"));
    SetPdf(commands->Printer(), pdf);
    QStringList listed, current;
    // Records both lists as the dialog opens, then drives it. Any other dialog is rejected.
    shell.services.onModal = [&](QDialog& dialog) {
      auto* print = qobject_cast<TPrintDlg*>(&dialog);
      if (!print) return int(QDialog::Rejected);
      current = Texts(print->DstList);
      listed = Texts(print->SrcList) + current;
      // As a person would: everything back, then one by one in the order wanted.
      print->ExAllBtn->click();
      for (const char* name :
           {"ROOM.DCK", "ROOM.LST", "FORM.PNR", "THREE_BY_TWO.TBL", "Plot 2: from HOUSE.PLT", "RED.BMP"}) {
        const auto found = print->SrcList->findItems(QLatin1String(name), Qt::MatchExactly);
        // A name that is missing or listed twice rejects the dialog, so the job never prints.
        if (found.size() != 1) return int(QDialog::Rejected);
        print->SrcList->clearSelection();
        found[0]->setSelected(true);
        print->IncludeBtn->click();
      }
      print->OKBtn->click();
      return print->result();
    };
    // The "Print1" command opens the print dialog through the services.
    shell.Command("Print1");
    QCOMPARE(shell.services.modalDialogs.back(), QStringLiteral("PrintDlg"));
    // The active window starts on the Print list; the plot's caption has a colon and stays whole.
    QCOMPARE(current, QStringList{QStringLiteral("THREE_BY_TWO.TBL")});
    QVERIFY2(listed.contains(QStringLiteral("Plot 2: from HOUSE.PLT")), qPrintable(listed.join(QLatin1Char('|'))));

    const QStringList pages = Pages(pdf);
    QVERIFY2(pages.size() >= 3, qPrintable(pages.join(QStringLiteral("\n=====\n"))));
    for (int p = 0; p < pages.size(); ++p) {
      QVERIFY2(pages[p].contains(QStringLiteral("Page %1").arg(p + 1)), qPrintable(pages[p]));
      // The version header appears on the first page only.
      QCOMPARE(pages[p].contains(QStringLiteral("VELMORAN Ver. ")), p == 0);
    }
    const QString all = pages.join(QString());
    int last = -1;
    for (const QString& mark : {QStringLiteral("DECK LINE 40"), QStringLiteral("LISTING LINE 30"),
                                QStringLiteral("Width of the room"), firstName, QStringLiteral("HOUSE.PLT")}) {
      QVERIFY2(all.indexOf(mark) > last, qPrintable(mark));
      last = all.indexOf(mark);
    }
    // The plot ends its page; the diagram comes alone on the last one.
    int plotPage = -1;
    for (int p = 0; p < pages.size(); ++p)
      if (pages[p].contains(QStringLiteral("HOUSE.PLT"))) plotPage = p;
    // The plot's page must be second to last, leaving the picture a page of its own.
    QCOMPARE(plotPage, pages.size() - 2);
    // If the table text shares the plot's page, it must come before the plot's caption.
    QVERIFY(!pages[plotPage].contains(firstName) ||
            pages[plotPage].indexOf(firstName) < pages[plotPage].indexOf(QStringLiteral("HOUSE.PLT")));
    const QString lastPageImages =
        Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), QStringLiteral("-f"), QString::number(pages.size()),
                                          QStringLiteral("-l"), QString::number(pages.size()), pdf});
    QVERIFY2(lastPageImages.contains(QStringLiteral("image")), qPrintable(lastPageImages));
    // The last page holds none of the deck's or listing's lines.
    QVERIFY(!pages.last().contains(QStringLiteral("LINE")));
  }

 private:
  QTemporaryDir dir_;
};

QTEST_MAIN(PrintTest)
#include "PrintTest.moc"
