#include "core/print/PrintJob.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmoran {
namespace {

// Records what the job asks of the page: "F<page>" for a footer, "N" for
// a new page.
class RecordingSink : public PageSink {
 public:
  void PrintFooter(const PrintState& state) override { events.push_back("F" + std::to_string(state.page)); }
  void NewPage() override { events.push_back("N"); }
  std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST(PrintMargin, LongerSideOverEleven) {
  EXPECT_EQ(MarginFor(9917, 14032), 1275);  // A4 portrait at 1200 dpi
  EXPECT_EQ(MarginFor(14032, 9917), 1275);  // landscape takes the width
  RecordingSink sink;
  PrintJob job(sink, 14032, 9917, 100);
  EXPECT_EQ(job.State().margin, 1275);
  EXPECT_EQ(job.State().LeftMargin(), 637);
  EXPECT_EQ(job.State().BottomLimit(), 9917 - 1275);
}

TEST(PrintTexts, HeaderAndFooter) {
  EXPECT_EQ(HeaderText("3.067"), "VELMORAN Ver. 3.067");
  EXPECT_EQ(FooterText(12), "Page 12");
}

TEST(PrintJobAdvance, BreaksWhenThePositionRunsIntoTheBottomMargin) {
  RecordingSink sink;
  PrintJob job(sink, 1100, 2200, 100);  // margin 200, bottom limit 2000
  job.Start();
  EXPECT_EQ(job.State().y, 50);  // the header line
  job.SkipHeader();
  EXPECT_EQ(job.State().y, 350);
  job.State().y = 1900;
  EXPECT_FALSE(job.Advance(100));  // exactly on the limit still fits
  EXPECT_EQ(job.State().y, 2000);
  EXPECT_TRUE(job.Advance(100));
  EXPECT_EQ(job.State().y, 300);  // margin plus the height
  EXPECT_EQ(job.State().page, 2);
  EXPECT_EQ(sink.events, Events{"F1"});
  job.Touch();  // the next line is drawn: now the page starts
  job.Touch();
  EXPECT_EQ(sink.events, (Events{"F1", "N"}));
  job.Finish();
  EXPECT_EQ(sink.events, (Events{"F1", "N", "F2"}));
  EXPECT_FALSE(job.State().printing);
}

TEST(PrintJobAdvance, WholeBlocksAndPageEnds) {
  RecordingSink sink;
  PrintJob job(sink, 1100, 2200, 100);
  job.Start();
  job.SkipHeader();
  job.Touch();
  job.State().y = 1500;
  // A block taller than what is left starts on a new page ...
  EXPECT_TRUE(job.MakeRoom(600));
  EXPECT_EQ(job.State().y, 200);
  EXPECT_EQ(job.State().page, 2);
  job.Touch();
  // ... and a page end right after it leaves the page closed: the job ends
  // without an empty last page and without a second footer.
  job.State().y += 600;
  job.BreakPage();
  job.Advance(200);  // the gap after a document does not open a page
  job.BreakPage();   // nor does a second page end
  job.Finish();
  EXPECT_EQ(sink.events, (Events{"F1", "N", "F2"}));
  EXPECT_EQ(job.State().page, 3);
}

TEST(PrintJobAdvance, FreshPageGivesAllItHas) {
  RecordingSink sink;
  PrintJob job(sink, 1100, 2200, 100);
  job.Start();
  job.BreakPage();
  // Taller than a whole page: breaking again would only waste a page.
  EXPECT_FALSE(job.MakeRoom(5000));
  EXPECT_EQ(sink.events, Events{"F1"});

  // Nor does a first page with only the header above the top margin.
  RecordingSink first;
  PrintJob fresh(first, 1100, 2200, 10);
  fresh.Start();
  fresh.SkipHeader();
  fresh.Touch();
  EXPECT_LT(fresh.State().y, fresh.State().margin);
  EXPECT_FALSE(fresh.MakeRoom(2100));
  EXPECT_TRUE(first.events.empty());
  fresh.State().y = fresh.State().margin + 1;
  EXPECT_TRUE(fresh.MakeRoom(2100));
}

TEST(PrintRoutines, ByWindowKind) {
  struct Case {
    int kind;
    PrintRoutine routine;
    bool gap;
  };
  for (const Case& c : {Case{1000, PrintRoutine::kText, true}, Case{7000, PrintRoutine::kText, true},
                        Case{3000, PrintRoutine::kText, true}, Case{6000, PrintRoutine::kText, true},
                        Case{2000, PrintRoutine::kForm, true}, Case{2100, PrintRoutine::kFormSource, true},
                        Case{4000, PrintRoutine::kPlot, false}, Case{5000, PrintRoutine::kTable, true},
                        Case{8000, PrintRoutine::kDiagram, true}, Case{0, PrintRoutine::kNone, false},
                        Case{4100, PrintRoutine::kNone, false}}) {
    EXPECT_EQ(PrintRoutineFor(c.kind), c.routine) << c.kind;
    EXPECT_EQ(GapAfter(c.kind), c.gap) << c.kind;
  }
}

TEST(PrintKindForFile, AsTheProgramWouldOpenIt) {
  struct Case {
    const char* path;
    bool marker;
    bool source;
    int kind;
  };
  for (const Case& c : {Case{"a/ROOM.DCK", false, false, 1000}, Case{"a/room.dck", false, true, 1000},
                        Case{"HOUSE.PNR", false, false, 2000}, Case{"HOUSE.pnr", false, true, 2100},
                        Case{"HOUSE.PNX", false, false, 2000}, Case{"HOUSE.TXT", true, false, 2000},
                        Case{"ROOM.LST", false, false, 3000}, Case{"ROOM.O01", false, false, 6000},
                        Case{"ROOM.PLT", false, false, 6000}, Case{"ROOM.VPL", false, false, 4000},
                        Case{"ROOM.TBL", false, false, 5000}, Case{"ROOM.bmp", false, false, 8000},
                        Case{"MOD.FOR", false, false, 7000}, Case{"/home/j.o/README", false, false, 7000}}) {
    EXPECT_EQ(PrintKindForFile(c.path, c.marker, c.source), c.kind) << c.path;
  }
}

TEST(PrintListName, ShortensPathsButKeepsCaptionsWithAColon) {
  EXPECT_EQ(PrintListName("C:\\RUNS\\ROOM.DCK"), "C:\\RUNS\\ROOM.DCK");
  EXPECT_EQ(PrintListName("Plot: ROOM.O01"), "Plot: ROOM.O01");
  EXPECT_EQ(PrintListName("runs\\ROOM.LST"), "ROOM.LST");
  EXPECT_EQ(PrintListName("/home/j.smith/runs/ROOM.DCK"), "ROOM.DCK");
  EXPECT_EQ(PrintListName("NoName1.DCK"), "NoName1.DCK");
  EXPECT_EQ(PrintListName("runs\\"), "");
}

TEST(PlotPrintScale, PortraitAndLandscape) {
  // Portrait: the width less a margin of the height.
  EXPECT_DOUBLE_EQ(PlotPrintScale(1000, 2200, 400, 300, false), (1000.0 - 200.0) / 400);
  // Landscape: the smaller of the height and the width rule, both from the width.
  EXPECT_DOUBLE_EQ(PlotPrintScale(2200, 1000, 400, 300, true), (1000.0 - 200.0) / 300);
  EXPECT_DOUBLE_EQ(PlotPrintScale(2200, 1000, 800, 100, true), (2200.0 - 200.0) / 800);
  EXPECT_EQ(PlotPrintHeight(300, 2.5), 750);
  EXPECT_EQ(PlotPrintHeight(3, 0.5), 2);
}

}  // namespace
}  // namespace velmoran
