// Printing the output list (Print_Output_Lbox_Proc) and a file (PrintFile)
// from the print settings, on their own threads, with the count of print
// threads and the stop flag.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/recording_desktop.h"
#include "platform/tests/temp_tree.h"
#include "print/list_print.h"
#include "print/tests/fake_print_backend.h"
#include "records/stop_requests.h"

namespace vyx::testing {
namespace {

// Prints through the fake backend, whose log keeps pages as text. stops_ must be declared before
// output_, which is constructed from it. The empty page title keeps headers out of the pages
// unless a test sets one.
class ListPrint : public ::testing::Test {
 protected:
  ListPrint() : output_(stops_) {
    settings_.print_queue = "LPT1Q";
    settings_.use_face_name = 1;
    settings_.face_name = "Courier";
    settings_.point_size = 8;
    settings_.page_title = "";
    backend_.geometry.page_height = 2000;  // 100 lines a page
  }
  void Fill(int lines) {
    for (int i = 1; i <= lines; ++i) output_.AppendOutputLine("Line " + std::to_string(i));
  }
  // Joins the pages of the latest document in order. A document must have been opened, as last()
  // takes the back of the list.
  std::vector<std::string> PrintedLines() {
    std::vector<std::string> lines;
    for (const auto& page : backend_.last().pages) lines.insert(lines.end(), page.begin(), page.end());
    return lines;
  }

  RecordingDesktop desktop_;
  StopRequests stops_;
  OutputList output_;
  ToolActivity tools_;
  FakeBackend backend_;
  PrintSettings settings_;
};

TEST_F(ListPrint, AnEmptyListIsNothingToPrint) {
  EXPECT_NE(Print_Output_Lbox_Proc(settings_, backend_, output_, tools_), 0);
  EXPECT_EQ(desktop_.errors(), std::vector<std::string>{"Nothing to print!"});
  // The refusal comes before a document is opened.
  EXPECT_EQ(backend_.document_count(), 0u);
}

TEST_F(ListPrint, EveryLineIsPrintedWholeThenTheEndLine) {
  Fill(3);
  // 603 characters: at 99 a line they take seven lines, six full ones and one of 9.
  const std::string long_line = "C:\\" + std::string(600, 'n');
  output_.AppendOutputLine(long_line);
  settings_.page_title = "Title";
  backend_.geometry.page_width = 1000;  // 99 characters a line
  ASSERT_EQ(Print_Output_Lbox_Proc(settings_, backend_, output_, tools_), 0);
  const FakeDocumentLog& log = backend_.last();
  EXPECT_EQ(log.open.document_name, "VYX V7.5c Search results");
  EXPECT_EQ(log.open.queue, "LPT1Q");
  EXPECT_EQ(log.font.face_name, "Courier");
  EXPECT_EQ(log.font.points, 8);
  EXPECT_TRUE(log.ended);
  std::vector<std::string> lines = PrintedLines();
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[0], "Title  Page:    1");
  EXPECT_EQ(lines[1], "VYX V7.5c Search results");
  EXPECT_EQ(lines[3], "Line 1");
  EXPECT_EQ(lines[5], "Line 3");
  // The long line comes out whole, wrapped.
  std::string joined;
  // Index 6 follows three header rows and three short lines. The pieces are joined until the full
  // length is reached, or an empty row or the end of the output stops the loop.
  std::size_t i = 6;
  for (; i < lines.size() && !lines[i].empty() && joined.size() < long_line.size(); ++i) joined += lines[i];
  EXPECT_EQ(joined, long_line);
  EXPECT_EQ(lines.back(), "*** End of Print ***");
  EXPECT_EQ(tools_.ulPrintThreadCount, 0);
  EXPECT_TRUE(desktop_.errors().empty());
}

TEST_F(ListPrint, AFailingJobIsReportedByTheEngineAndAgainByTheListPrint) {
  Fill(2);
  // The fake backend has only LPT1Q, so the lookup of this name finds nothing.
  settings_.print_queue = "NOPE";
  EXPECT_NE(Print_Output_Lbox_Proc(settings_, backend_, output_, tools_), 0);
  const std::string message = "SplQueryQueue Error\nRetCode = 2150\nThe printer queue does not exist.\n";
  // The same message is expected twice, once from the engine and once from the list print.
  EXPECT_EQ(desktop_.errors(), (std::vector<std::string>{message, message}));
  EXPECT_EQ(tools_.ulPrintThreadCount, 0);
}

TEST_F(ListPrint, RunsOnItsOwnThreadCountedAndStoppableAndStillClosesTheJob) {
  // So many lines that the job should still be running when the stop flag is set.
  Fill(100000);
  PrintThreads threads(tools_.sTerminatePrintThread);
  ASSERT_EQ(StartListPrint(threads, settings_, backend_, output_, tools_), 1);
  // Wait until it has drawn some lines, then stop it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // document_count is checked first because last() needs at least one document. The loop also ends
  // when the thread finishes early or after 60 seconds, so a failure does not hang the test.
  while ((backend_.document_count() == 0 || backend_.last().draws < 10) && threads.Running() > 0 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(tools_.ulPrintThreadCount, 1);
  tools_.sTerminatePrintThread = 1;
  // Wait before reading the log: while the thread runs, only the draw count is atomic, not the
  // pages or the flags.
  threads.WaitAll();
  EXPECT_EQ(tools_.ulPrintThreadCount, 0);
  EXPECT_EQ(threads.Running(), 0);
  const FakeDocumentLog& log = backend_.last();
  // Stopping cuts the text short but the job is still closed normally: it is ended, not aborted,
  // and holds fewer than 100000 lines.
  EXPECT_TRUE(log.ended);
  EXPECT_FALSE(log.aborted);
  const std::vector<std::string> lines = PrintedLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "Line 1");
  EXPECT_LT(lines.size(), 100000u);
  EXPECT_TRUE(desktop_.errors().empty());
}

TEST_F(ListPrint, PrintFileRunsOnAThreadAndEmptiesTheDocumentName) {
  TempTree tree;
  ScopedDriveMap drives("C=" + tree.root());
  tree.Write("a.txt", "alpha\r\nbeta\r\n");
  settings_.document_name = "C:\\a.txt";
  PrintThreads threads(tools_.sTerminatePrintThread);
  ASSERT_EQ(PrintFile(settings_, backend_, threads, tools_), 1);
  // The setting is empty as soon as PrintFile returns, yet the document opened by the job still
  // carries the name, as checked below.
  EXPECT_EQ(settings_.document_name, "");
  threads.WaitAll();
  // A printed file has no "*** End of Print ***" line, unlike the list.
  EXPECT_EQ(PrintedLines(), (std::vector<std::string>{"alpha", "beta"}));
  EXPECT_EQ(backend_.last().open.document_name, "C:\\a.txt");
  EXPECT_EQ(tools_.ulPrintThreadCount, 0);
}

TEST_F(ListPrint, FaceNameOrFontAttributesDecideTheFont) {
  Fill(1);
  settings_.use_face_name = 0;
  settings_.font_attributes.face_name = "DejaVu Sans Mono";
  // With use_face_name 0 the size is given in the upper 16 bits: 14 << 16 is 917504 and must come
  // out as 14. With a face name, the plain 8 of the fixture comes out as 8.
  settings_.point_size = 14 << 16;
  ASSERT_EQ(Print_Output_Lbox_Proc(settings_, backend_, output_, tools_), 0);
  EXPECT_EQ(backend_.last().font.face_name, "DejaVu Sans Mono");
  EXPECT_EQ(backend_.last().font.points, 14);
}

}  // namespace
}  // namespace vyx::testing
