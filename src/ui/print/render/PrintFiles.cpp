/*
 * Turns a file on disk into a print document. It first picks a window kind for the file, then
 * reads the file the way that kind's window would: as raw lines for text and form sources, as a
 * parsed and laid-out form deck, as a picture, as a plot or as a table. The openers shown report
 * failure by returning null and filling in the notice. The plot opener comes from elsewhere and
 * receives the same notice.
 */
#include "ui/print/render/PrintFiles.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include "core/common/Files.h"
#include "core/common/Messages.h"
#include "core/common/TextFile.h"
#include "core/formdeck/DeckCipher.h"
#include "core/formdeck/DeckParser.h"
#include "core/formdeck/NumericValues.h"
#include "core/print/PrintJob.h"
#include "core/shell/FileKinds.h"
#include "core/table/TableFile.h"
#include "platform/QtText.h"
#include "ui/diagram/DiagramPicture.h"
#include "ui/formdeck/QtFontMetrics.h"
#include "ui/plot/PlotPrint.h"
#include "ui/table/TablePrintDocument.h"

namespace velmoran {

namespace {

// Converts each byte line with FromBytes. The reserve sizes the list once for all the lines.
QStringList LinesOf(const std::vector<std::string>& lines) {
  QStringList out;
  out.reserve(static_cast<qsizetype>(lines.size()));
  for (const std::string& line : lines) out.append(FromBytes(line));
  return out;
}

std::shared_ptr<const PrintDocument> OpenText(const std::string& path, int kind, std::int32_t key, Notice& notice) {
  const auto bytes = ReadFileBytes(path);
  if (!bytes) {
    notice = CannotOpenFileNotice(path);
    return nullptr;
  }
  std::vector<std::string> lines = SplitLines(*bytes);
  // Lines ended by CR alone print as the editor shows them, one by one.
  if (EndsLinesWithCrOnly(*bytes)) lines = SplitLines(SplitTextFile(*bytes).text);
  // Only kind 2100 files whose names mark them as encoded are decoded, line by line with the key.
  // Every other kind ignores the key.
  if (kind == 2100 && IsEncodedDeckName(path))
    for (std::string& line : lines) line = DecodeLine(line, key);
  return std::make_shared<TextPrintDocument>(kind, ToQ(path), LinesOf(lines));
}

std::shared_ptr<const PrintDocument> OpenForm(const std::string& path, std::int32_t key, Notice& notice) {
  auto deck = std::make_shared<FormDeck>(ReadFormDeck(path, DiskFileAccess(DirectoryOf(path)), key));
  // A parser error and a stopped read both fail. The parser's first notice is reported when it
  // gave one; otherwise a generic error is reported.
  if (deck->errorCode != 0 || deck->stopped) {
    notice = deck->notices.empty() ? Notice{"Cannot read the form deck " + path + ".", kNoticeError, true}
                                   : deck->notices.front();
    return nullptr;
  }
  // The inputs show their values as a freshly opened form shows them.
  for (FormItem& item : deck->items)
    if (item.kind == ItemKind::kNumericInput) {
      NumericInput& input = item.As<NumericInput>();
      input.valueText = NumericDisplayText(input, false);
    }
  LayoutOptions options;
  // Without a primary screen the layout keeps its default screen width.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) options.screenWidth = screen->size().width();
  FormLayout layout = LayoutForm(*deck, QtFontMetrics(), options);
  // The form is printed with secondary units off.
  return std::make_shared<FormPrintDocument>(ToQ(path), std::move(deck), std::move(layout), false);
}

std::shared_ptr<const PrintDocument> OpenTable(const std::string& path, Notice& notice) {
  TableReadResult read = ReadTableFile(path);
  if (!read.table) {
    // The reader's own notice is preferred; the generic error covers a failed read that gives
    // none.
    notice = read.notice ? *read.notice : Notice{"Cannot read the table " + path + ".", kNoticeError, true};
    return nullptr;
  }
  // The caption of a table window is the file it was opened from.
  read.table->fileName = path;
  return std::make_shared<TablePrintDocument>(ToQ(path), std::move(*read.table));
}

}  // namespace

std::shared_ptr<const PrintDocument> OpenForPrint(const std::string& path, bool sourceMode, Notice& notice,
                                                  std::int32_t key) {
  // Existence is checked before the kind is chosen, so a missing file of any kind gets the same
  // cannot-open notice.
  if (!FileFound(path)) {
    notice = CannotOpenFileNotice(path);
    return nullptr;
  }
  // The kind depends on the name, on whether the file carries a form-deck marker, and on
  // sourceMode.
  const int kind = PrintKindForFile(path, HasFormDeckMarker(path), sourceMode);
  switch (PrintRoutineFor(kind)) {
    case PrintRoutine::kText:
    // A form deck's Source is read by the same line opener as plain text; only the kind passed
    // along differs.
    case PrintRoutine::kFormSource: return OpenText(path, kind, key, notice);
    case PrintRoutine::kForm: return OpenForm(path, key, notice);
    case PrintRoutine::kDiagram: {
      const DiagramPicture picture = ReadDiagramPicture(ToQ(path));
      if (!picture.ok()) {
        notice = {"Cannot read the picture " + path + ".", kNoticeError, true};
        return nullptr;
      }
      return std::make_shared<DiagramPrintDocument>(ToQ(path), picture.image);
    }
    case PrintRoutine::kPlot: return OpenPlotForPrint(path, notice);
    case PrintRoutine::kTable: return OpenTable(path, notice);
    case PrintRoutine::kNone: break;
  }
  // kNone, and any routine value the switch does not name, end here.
  notice = {path + " cannot be printed: this program has no print routine for its kind.", kNoticeError, true};
  return nullptr;
}

}  // namespace velmoran
