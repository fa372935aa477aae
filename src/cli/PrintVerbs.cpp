// velmoran-cli print: documents printed as one job into a PDF file, for
// reports made by scripts.
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <cstdio>
#include <memory>

#include "cli/Verbs.h"
#include "core/print/PrintJob.h"
#include "core/shell/AppState.h"
#include "platform/QtText.h"
#include "ui/print/render/PrintFiles.h"
#include "ui/print/render/PrintRun.h"

namespace velmoran::cli {
namespace {

// Values bound to the print verb's options; paper starts as A4, and source counts --source flags,
// though their positions in the parse order, not this count, decide which file is a Source.
struct PrintArgs {
  std::vector<std::string> files;
  std::string out;
  bool landscape = false;
  std::string paper = "A4";
  int source = 0;
};

// Fonts and the PDF writer need a Gui application; the command line has no
// screen, so it runs on the offscreen platform.
void EnsureGuiApplication() {
  if (QGuiApplication::instance()) return;
  // argv must outlive the application, hence static; "-platform offscreen" picks the offscreen
  // platform through the command line.
  static int argc = 3;
  static char name[] = "velmoran-cli";
  static char platformFlag[] = "-platform";
  static char platform[] = "offscreen";
  static char* argv[] = {name, platformFlag, platform, nullptr};
  // Qt's own remarks (a missing runtime folder, font substitutions) are no
  // notices of this program.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg || type == QtCriticalMsg) fprintf(stderr, "%s\n", qPrintable(message));
  });
  static QGuiApplication app(argc, argv);
}

int PrintJobToPdf(VerbContext& c, const PrintArgs& args, const std::vector<bool>& sourceMode) {
  // Checked before the Gui application starts or any document opens; a notice from
  // PdfReplacesDocument ends the job.
  if (auto notice = PdfReplacesDocument(args.out, args.files)) return c.Report(*notice);
  EnsureGuiApplication();
  PrintDocuments documents;
  // sourceMode has one entry per file in the same order, so sourceMode[i] says whether file i
  // opens as its Source.
  for (std::size_t i = 0; i < args.files.size(); ++i) {
    Notice notice;
    auto document = OpenForPrint(args.files[i], sourceMode[i], notice);
    // The first document that cannot be opened stops the job with its notice, before the PDF is
    // begun.
    if (!document) return c.Report(notice);
    documents.push_back(std::move(document));
  }
  // The previous file stays when the job cannot be written.
  QSaveFile file(ToQ(args.out));
  // Returning before commit() below discards whatever was written so far.
  if (!file.open(QIODevice::WriteOnly))
    return c.Report({"Cannot write " + args.out + ": " + FromQ(file.errorString()), kNoticeError, true});
  {
    // The writer sits in an inner block so it is destroyed before commit() runs.
    QPdfWriter writer(&file);
    writer.setCreator(QStringLiteral("VELMORAN"));
    // The PDF title is the first document's name; FILE is required, so front() has an element.
    writer.setTitle(ToQ(args.files.front()));
    // The transform below turns every accepted spelling into Letter or A4, so a plain comparison
    // is enough.
    writer.setPageSize(QPageSize(args.paper == "Letter" ? QPageSize::Letter : QPageSize::A4));
    writer.setPageOrientation(args.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    PrintJobOptions options;
    options.version = QLatin1String(kVersionText);
    options.date = PrintDateText();
    if (!PrintDocumentsJob(writer, documents, options))
      return c.Report({"Cannot print to " + args.out + ".", kNoticeError, true});
  }
  if (!file.commit())
    return c.Report({"Cannot write " + args.out + ": " + FromQ(file.errorString()), kNoticeError, true});
  return kExitOk;
}

const VerbRegistration print{
    {"print", "", "Prints documents as one job into a PDF file, each as the program would open it",
     [](CLI::App& cmd) -> VerbBody {
       auto args = std::make_shared<PrintArgs>();
       CLI::Option* files =
           cmd.add_option("FILE", args->files, "the documents, in the order they are printed")->required();
       CLI::Option* source = cmd.add_flag("--source", args->source, "prints the form deck named next as its Source");
       cmd.add_option("--out", args->out, "the PDF file to write")->required();
       cmd.add_flag("--landscape", args->landscape, "prints across the paper");
       cmd.add_option("--paper", args->paper, "A4 (the default) or Letter")
           ->check(CLI::IsMember({"A4", "Letter"}, CLI::ignore_case))
           ->transform([](std::string value) {
             return CLI::detail::to_lower(value) == "letter" ? std::string("Letter") : std::string("A4");
           });
       // cmd is captured so the body can read its parse order once parsing is done.
       return [args, files, source, &cmd](VerbContext& c) {
         // --source belongs to the file named after it.
         std::vector<bool> sourceMode;
         bool pending = false;
         // parse_order() lists options as they were met, one entry per value; --source a.frm b.dat
         // gives source, files, files and so sourceMode {true, false}.
         for (const CLI::Option* option : cmd.parse_order()) {
           if (option == source) pending = true;
           if (option != files) continue;
           sourceMode.push_back(pending);
           pending = false;
         }
         // A --source with no file after it leaves pending set, and a count that differs from the
         // files means the order could not be matched; both are usage errors.
         if (pending || sourceMode.size() != args->files.size()) {
           c.err << "--source must stand before the form deck it names\n";
           return kExitUsage;
         }
         return PrintJobToPdf(c, *args, sourceMode);
       };
     }}};

}  // namespace
}  // namespace velmoran::cli
