// The print engine's operations: opening a job on a queue (defaults,
// driver and printer names), its failures with their explanations, and
// printing a whole file (operation 111), and the PDF files a job refuses
// to write.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>

#include "platform/recording_desktop.h"
#include "platform/tests/temp_tree.h"
#include "print/tests/print_test_helpers.h"

namespace vyx::testing {
namespace {

// The jobs set no font, size or number of copies, so the values checked are the ones the engine
// fills in. A queue's driver name is split at its dot: the part before it becomes the driver, the
// part after it the device. IBMNULL has no dot and so gives an empty device.
TEST(PrintJob, OpenAppliesTheDefaultsAndSplitsTheQueuesNames) {
  FakeBackend backend;
  backend.queues[0].printers = "LASER,OTHER";
  backend.queues.push_back({"NULLQ", "No driver device", "LASER", "IBMNULL", "PMPRINT", ""});
  for (const char* queue : {"LPT1Q", "NULLQ"}) {
    PrintRequest r;
    r.backend = &backend;
    r.queue_name = queue;
    r.operation = kOpenJobOperation;
    ASSERT_EQ(RunPrintRequest(r), 0) << queue;
    EXPECT_EQ(r.state, 1);
    const FakeDocumentLog& log = backend.last();
    EXPECT_EQ(log.font.face_name, "Courier");
    EXPECT_EQ(log.font.points, 12);
    EXPECT_EQ(log.open.copies, 1);
    EXPECT_EQ(log.open.printer, "LASER");
    if (std::string_view(queue) == "LPT1Q") {
      EXPECT_EQ(log.open.driver, "LASERJET");
      EXPECT_EQ(log.open.device, "HP LaserJet 4");
      EXPECT_EQ(log.open.driver_data, "props");
    } else {
      EXPECT_EQ(log.open.driver, "IBMNULL");
      EXPECT_EQ(log.open.device, "");
    }
    // The same request carries the job from one operation to the next: its state is 1 while the
    // job is open and 2 once it is closed.
    r.operation = kCloseJobOperation;
    EXPECT_EQ(RunPrintRequest(r), 0);
    EXPECT_EQ(r.state, 2);
    EXPECT_TRUE(log.ended);
  }
}

// queue_name stays empty, which sends the open to the spooler's default; LPT1Q;more is cut at the
// semicolon to LPT1Q.
TEST(PrintJob, AnEmptyQueueNameTakesTheDefaultQueueWithoutItsSemicolon) {
  FakeBackend backend;
  backend.default_queue = "LPT1Q;more";
  PrintRequest r;
  r.backend = &backend;
  r.operation = kOpenJobOperation;
  ASSERT_EQ(RunPrintRequest(r), 0);
  EXPECT_EQ(backend.last().open.queue, "LPT1Q");
}

TEST(PrintJob, FontAttributesGiveTheFontInWholePoints) {
  FakeBackend backend;
  PrintRequest r;
  r.backend = &backend;
  r.queue_name = "LPT1Q";
  r.use_font_attributes = 1;
  r.font_attributes.face_name = "DejaVu Serif";
  r.font_attributes.selection = 0x20;
  // Sixteen bits of fraction: 10.5 * 65536 is 688128. The font gets the whole part alone, 688128
  // >> 16 = 10, so the half point is dropped and not rounded up.
  r.point_size = static_cast<int32_t>(10.5 * 65536);
  r.operation = kOpenJobOperation;
  ASSERT_EQ(RunPrintRequest(r), 0);
  EXPECT_EQ(backend.last().font.face_name, "DejaVu Serif");
  EXPECT_EQ(backend.last().font.points, 10);
  EXPECT_EQ(backend.last().font.selection, 0x20);
}

// One way for a job to fail. arrange changes the backend, the request or both; as a plain function
// pointer it takes only lambdas without captures. message is the complete text, compared with the
// request's error_text and with what the desktop showed.
struct FailureCase {
  const char* name;
  void (*arrange)(FakeBackend&, PrintRequest&);
  std::string message;
};

class PrintJobFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(PrintJobFailure, IsExplainedAndLeavesTheJobClosed) {
  const FailureCase& c = GetParam();
  RecordingDesktop desktop;
  FakeBackend backend;
  PrintRequest r;
  SetUpRequest(r, backend, {});
  // Must follow SetUpRequest, which would otherwise put LPT1Q and the margin back over what the
  // case has changed.
  c.arrange(backend, r);
  r.operation = kOpenJobOperation;
  int rc = RunPrintRequest(r);
  // The open went through, as in EndOfDocument, so the failure is expected at the close. The text
  // in between has to print without an error, or the case would be testing the wrong step.
  if (rc == 0) {
    r.text = "text\r\n";
    r.operation = kPrintTextOperation;
    rc = RunPrintRequest(r);
    ASSERT_EQ(rc, 0);
    r.operation = kCloseJobOperation;
    rc = RunPrintRequest(r);
  }
  EXPECT_NE(rc, 0);
  EXPECT_EQ(r.state, 2);
  EXPECT_EQ(r.error_text, c.message);
  EXPECT_EQ(desktop.errors(), std::vector<std::string>{c.message});
  // A closed job prints nothing more and says nothing more.
  r.operation = kPrintTextOperation;
  EXPECT_NE(RunPrintRequest(r), 0);
  EXPECT_EQ(desktop.errors().size(), 1u);
}

// In the messages WinGetLastError is in lower-case hexadecimal (0x205F as 205f) and RetCode in
// decimal. The left margin of 25 is too wide because the fake page holds 19 characters a line.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintJobFailure,
    ::testing::Values(
        FailureCase{"UnknownQueue", [](FakeBackend&, PrintRequest& r) { r.queue_name = "NOPE"; },
                    "SplQueryQueue Error\nRetCode = 2150\nThe printer queue does not exist.\n"},
        FailureCase{"NoDefaultQueue",
                    [](FakeBackend& b, PrintRequest& r) {
                      r.queue_name.clear();
                      // Nothing stands before the semicolon, so cutting there leaves an empty
                      // name, which counts as no default queue.
                      b.default_queue = ";";
                    },
                    "No default queue defined: please define one or use the -q option\n"},
        FailureCase{"JobProperties",
                    [](FakeBackend& b, PrintRequest&) { b.job_properties_error = DeviceError{"", 0, 87}; },
                    "DevPostDeviceModes failedRetCode = 87\nInvalid parameter.\n"},
        FailureCase{"OpenDevice",
                    [](FakeBackend& b, PrintRequest&) { b.open_error = DeviceError{"", 0x205F, 5}; },
                    "DevOpenDC failed:\nWinGetLastError = 205f\nInvalid data on DevOpenDC.\nRetCode = 5\n"
                    "Access is denied.\n"},
        FailureCase{"Typeface",
                    [](FakeBackend& b, PrintRequest&) {
                      // An error that brings its own text and two zero codes is shown as that text
                      // alone, with no heading and no code lines.
                      b.font_error = DeviceError{"Unable to match the typeface\n", 0, 0};
                    },
                    "Unable to match the typeface\n"},
        FailureCase{"LeftMarginWiderThanThePage", [](FakeBackend&, PrintRequest& r) { r.left_margin = 25; },
                    "Left margin greater than text width."},
        FailureCase{"EndOfDocument",
                    [](FakeBackend& b, PrintRequest&) { b.end_error = DeviceError{"", 0x4008, 0}; },
                    "DevEscape ENDDOC failed: 0\nWinGetLastError = 4008\n"
                    "Spooler print job has been aborted or redirected to a file.\n"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

class PrintFileOperation : public ::testing::Test {
 protected:
  PrintFileOperation() : drives_("C=" + tree_.root()) {}

  // Runs one whole-file job and returns its result. host_path, when given, is the file that is
  // read, while dos_name remains the name shown.
  int PrintFile(const std::string& dos_name, const std::atomic<int16_t>* stop = nullptr,
                const std::string& host_path = {}) {
    PrintRequest r;
    SetUpRequest(r, backend_, {});
    r.document_name = dos_name;
    r.host_path = host_path;
    // Comes after SetUpRequest so that the PDF queue replaces LPT1Q; a test that sets pdf_ has to
    // add that queue to the backend.
    if (!pdf_.empty()) {
      r.queue_name = std::string(kPdfQueueName);
      r.output_file = pdf_;
    }
    r.operation = kPrintFileOperation;
    r.stop = stop;
    const int rc = RunPrintRequest(r);
    document_ = r.document_name;
    return rc;
  }

  // Declared before drives_, whose initializer reads tree_.root(). Members are destroyed in
  // reverse order, so the mapping goes before the tree it points to.
  TempTree tree_;
  ScopedDriveMap drives_;
  RecordingDesktop desktop_;
  FakeBackend backend_;
  std::string document_;
  std::string pdf_;  // a host path: printed into a PDF file
};

// The drive letter is put in upper case and the rest keeps the spelling of the request, although
// the file on disk is Notes.txt: the lookup ignores case, but the name shown is not taken from the
// disk.
TEST_F(PrintFileOperation, PrintsTheFileUnderItsFullNameInOneJob) {
  tree_.MakeDir("docs");
  tree_.Write("docs/Notes.txt", "first\r\nsecond\r\n");
  ASSERT_EQ(PrintFile("c:\\docs\\notes.txt"), 0);
  EXPECT_EQ(document_, "C:\\docs\\notes.txt");
  EXPECT_EQ(backend_.last().open.document_name, "C:\\docs\\notes.txt");
  EXPECT_EQ(backend_.last().pages,
            (std::vector<std::vector<std::string>>{{"T  Page:    1", "C:\\docs\\notes.txt", "", "first", "second"}}));
  EXPECT_TRUE(backend_.last().ended);
}

TEST_F(PrintFileOperation, AKnownHostPathIsPrintedUnderTheNameShown) {
  tree_.Write("real.txt", "the real file\r\n");
  ASSERT_EQ(PrintFile("C:\\shown\\name.txt", nullptr, tree_.Path("real.txt")), 0);
  EXPECT_EQ(backend_.last().pages, (std::vector<std::vector<std::string>>{
                                       {"T  Page:    1", "C:\\shown\\name.txt", "", "the real file"}}));
  // C:\real.txt exists, yet the job fails with 2: a given host path is final and there is no
  // falling back on the name.
  EXPECT_EQ(PrintFile("C:\\real.txt", nullptr, tree_.Path("gone.txt")), 2);
}

TEST_F(PrintFileOperation, APageBreakAcrossTheFilesChunksStillGetsItsHeader) {
  // Wide pages, so that no line wraps: 7 lines under each header. Line 805
  // ends page 115, and its CR is the last byte of the first 8192-byte
  // chunk of the file, its LF the first of the second.
  backend_.geometry.page_width = 10000;
  std::string content = std::string(151, 'f') + "\r\n";
  char line[16];
  for (int i = 2; i <= 900; ++i) {
    std::snprintf(line, sizeof line, "line%04d\r\n", i);
    content += line;
  }
  // Guards the arithmetic above: if a line's length changed, the page break would miss the chunk
  // boundary and the test would pass without testing it.
  ASSERT_EQ(content.substr(8191, 2), "\r\n");
  tree_.Write("big.txt", content);
  ASSERT_EQ(PrintFile("C:\\big.txt"), 0);
  const auto& pages = backend_.last().pages;
  // 900 lines at 7 a page fill 128 pages with 896 lines and leave 4 for page 129.
  ASSERT_EQ(pages.size(), 129u);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    char header[32];
    std::snprintf(header, sizeof header, "T  Page: %4zu", p + 1);
    ASSERT_GE(pages[p].size(), 4u) << "page " << p + 1;
    EXPECT_EQ(pages[p][0], header) << "page " << p + 1;
    EXPECT_EQ(pages[p][1], "C:\\big.txt") << "page " << p + 1;
  }
  // Index 115 is page 116, the first after the break in question, and entry 3 is the row just
  // below its three header rows.
  EXPECT_EQ(pages[115][3], "line0806");
  EXPECT_EQ(pages.back().back(), "line0900");
}

// A missing file gives 2 and an unmapped drive 15, for which the message has no line of
// explanation.
TEST_F(PrintFileOperation, FailuresToOpenTheFileAreExplained) {
  EXPECT_EQ(PrintFile("C:\\missing.txt"), 2);
  EXPECT_EQ(PrintFile("Q:\\unmapped.txt"), 15);
  EXPECT_EQ(desktop_.errors(), (std::vector<std::string>{"DosOpen failed:\nRetCode = 2\nFile not found.\n",
                                                         "DosQueryPathInfo failed:\nRetCode = 15\n"}));
  EXPECT_EQ(backend_.document_count(), 0u);
}

// Into a PDF file: never over the file being printed (by its name, a
// link, another path or a second name), nor over a fifo, a directory or a
// file that is read-only; such a job opens no document and every file
// stays as it was. A writable file is printed into.
TEST_F(PrintFileOperation, APdfFileThatMustNotBeWrittenIsRefusedBeforeAnythingIsOpened) {
  backend_.queues.push_back({std::string(kPdfQueueName), "print to PDF file", "PDF", "PDF", "", ""});
  tree_.Write("notes.txt", "notes\r\n");
  tree_.Symlink(tree_.Path("notes.txt"), "link.pdf");
  tree_.Symlink(tree_.root(), "alias");
  // A hard link has no target to follow: that second.pdf is notes.txt shows in the identity of the
  // file, not in its path.
  ASSERT_EQ(link(tree_.Path("notes.txt").c_str(), tree_.Path("second.pdf").c_str()), 0);
  ASSERT_EQ(mkfifo(tree_.Path("fifo.pdf").c_str(), 0644), 0);
  tree_.MakeDir("dir.pdf");
  tree_.Write("readonly.pdf", "old", 0444);
  const struct {
    const char* target;
    std::string message;
  } cases[] = {
      {"notes.txt", "The PDF file C:\\notes.txt is the file being printed.\n"},
      {"link.pdf", "The PDF file C:\\link.pdf is the file being printed.\n"},
      {"alias/notes.txt", "The PDF file C:\\notes.txt is the file being printed.\n"},  // shown by its real name
      {"second.pdf", "The PDF file C:\\second.pdf is the file being printed.\n"},
      {"fifo.pdf", "The PDF file C:\\fifo.pdf is not a regular file.\n"},
      {"dir.pdf", "The PDF file C:\\dir.pdf is not a regular file.\n"},
      {"readonly.pdf", "The PDF file C:\\readonly.pdf is read-only.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    desktop_.Clear();
    pdf_ = tree_.Path(c.target);
    EXPECT_EQ(PrintFile("C:\\notes.txt"), 5);
    EXPECT_EQ(desktop_.errors(), std::vector<std::string>{c.message + "RetCode = 5\nAccess is denied.\n"});
    EXPECT_EQ(backend_.document_count(), 0u);
  }
  EXPECT_EQ(tree_.Read("notes.txt"), "notes\r\n");
  EXPECT_EQ(tree_.Read("readonly.pdf"), "old");
  EXPECT_EQ(tree_.Mode("readonly.pdf") & 07777, 0444u);
  struct stat fifo {};
  // lstat does not follow links, so this holds only if a fifo is still there and was not replaced
  // by a regular file.
  EXPECT_TRUE(lstat(tree_.Path("fifo.pdf").c_str(), &fifo) == 0 && S_ISFIFO(fifo.st_mode));

  tree_.Write("old.pdf", "an old print");
  pdf_ = tree_.Path("old.pdf");
  EXPECT_EQ(PrintFile("C:\\notes.txt"), 0);
  EXPECT_EQ(backend_.last().open.output_file, tree_.Path("old.pdf"));
}

// The flag is set before the job starts, yet the first page still comes out. Stopping is no
// failure: the result is 0 and the document is ended.
TEST_F(PrintFileOperation, TheStopFlagEndsTheFileEarlyWithThePagesSoFar) {
  std::string content;
  for (int i = 0; i < 5000; ++i) content += "line " + std::to_string(i) + "\r\n";
  tree_.Write("long.txt", content);
  const std::atomic<int16_t> stop{1};
  ASSERT_EQ(PrintFile("C:\\long.txt", &stop), 0);
  EXPECT_TRUE(backend_.last().ended);
  // At 7 lines a page the whole file would need 715 pages, so a count under 500 shows that it was
  // cut short.
  EXPECT_LT(backend_.last().pages.size(), 5000u / 10);
  EXPECT_EQ(backend_.last().pages[0][0], "T  Page:    1");
}

}  // namespace
}  // namespace vyx::testing
