// Printing to a PDF file through the Qt printing system, read back with
// pdftotext -layout: page count, title line and page number on every page,
// wrap points, tab columns, CR, BS and the page break at a form feed.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/recording_desktop.h"
#include "platform/tests/temp_tree.h"
#include "print/print_request.h"
#include "print/qt/qt_print_backend.h"
#include "print/qt/tests/pdf_text.h"

namespace vyx::testing {
namespace {

using Pages = std::vector<std::vector<std::string>>;

// Gives a test its own temporary directory mapped as drive C:, so C:\fixture.txt is fixture.txt in
// tree_. drives_ is built from tree_ and must be declared after it.
class PdfPrint : public ::testing::Test {
 protected:
  // Runs before the first fixture object is built, so the application exists by the time backend_
  // is constructed.
  static void SetUpTestSuite() { EnsureGuiApplication(); }
  PdfPrint() : drives_("C=" + tree_.root()) {}

  // An overload that the tests call by hand; gtest itself calls only the SetUp without arguments.
  void SetUp(PrintRequest& r, const std::string& pdf, const std::string& title) {
    r.backend = &backend_;
    r.queue_name = QtPrintBackend::kPdfQueueName;
    r.output_file = tree_.Path(pdf);
    r.page_title = title;
    r.face_name = "Courier";
    r.point_size = 10;
    r.tab_width = 8;
  }

  // Prints texts as one job (as the list print does).
  int PrintTexts(const std::vector<std::string>& texts, const std::string& pdf, const std::string& title) {
    // One request object goes through open, print and close. A failing step returns its code at
    // once, without asking for the close.
    PrintRequest r;
    SetUp(r, pdf, title);
    r.document_name = "texts";
    r.operation = kOpenJobOperation;
    if (const int rc = RunPrintRequest(r); rc != 0) return rc;
    for (const std::string& text : texts) {
      r.text = text;
      r.operation = kPrintTextOperation;
      if (const int rc = RunPrintRequest(r); rc != 0) return rc;
    }
    r.operation = kCloseJobOperation;
    return RunPrintRequest(r);
  }

  int PrintFile(const std::string& dos_name, const std::string& pdf, const std::string& title) {
    PrintRequest r;
    SetUp(r, pdf, title);
    r.document_name = dos_name;
    r.operation = kPrintFileOperation;
    return RunPrintRequest(r);
  }

  // How many characters of the font fit on a line of the page.
  std::size_t CharactersPerLine() {
    // 400 characters are far more than fit, so the line wraps and the first printed line is a full
    // one. The title is empty so that no header comes before it. The result is 0 when the PDF
    // cannot be read.
    std::string probe;
    while (probe.size() < 400) probe += "0123456789";
    EXPECT_EQ(PrintTexts({probe + "\r\n"}, "probe.pdf", ""), 0);
    const Pages pages = PdfPages(tree_.Path("probe.pdf"), TypewriterCharWidth(10));
    if (pages.empty() || pages[0].empty()) return 0;
    return pages[0][0].size();
  }

  TempTree tree_;
  ScopedDriveMap drives_;
  RecordingDesktop desktop_;
  QtPrintBackend backend_;
};

// The number is padded to four places: page 1 gives "Page:    1".
std::string Header(int page) {
  char line[64];
  std::snprintf(line, sizeof line, "Fixture title  Page: %4d", page);
  return line;
}

TEST_F(PdfPrint, AFixtureFileComesOutAsLaidOut) {
  const std::size_t columns = CharactersPerLine();
  // A4 less half an inch of margin each side, 10-point typewriter font.
  ASSERT_GE(columns, 80u);
  ASSERT_LE(columns, 95u);

  std::string pattern;
  // A running alphabet, so that a character lost or doubled at a wrap point would show.
  for (char c = 'a'; pattern.size() < 3 * columns; c = c == 'z' ? 'a' : static_cast<char>(c + 1)) pattern += c;
  // A line that exactly fills the width must not be followed by an empty one.
  const std::string exact(columns, '=');
  // Has to wrap into three lines: with 87 columns, 179 characters give 87, 87 and 5.
  const std::string long_line = pattern.substr(0, 2 * columns + 5);
  // With tabs every 8 columns, A, BB and C land at 8, 16 and 24. The CR puts "head" over the
  // blanks before "tail". Two backspaces take "abc" and three blanks from column 6 back to 4,
  // where the X goes.
  std::string text = "TABS:\tA\tBB\tC\r\n"
                     "      tail\rhead\r\n"
                     "abc   \b\bX\r\n" +
                     exact + "\r\nafter-exact\r\n" + long_line + "\r\nbefore-ff\r\n\fafter-ff\r\n";
  // Numbered lines run over several pages, so a line lost or repeated at a page break breaks the
  // count.
  for (int i = 1; i <= 200; ++i) {
    char line[16];
    std::snprintf(line, sizeof line, "L%03d\r\n", i);
    text += line;
  }
  tree_.Write("fixture.txt", text);
  ASSERT_EQ(PrintFile("C:\\fixture.txt", "fixture.pdf", "Fixture title"), 0);
  EXPECT_TRUE(desktop_.errors().empty());

  const Pages pages = PdfPages(tree_.Path("fixture.pdf"), TypewriterCharWidth(10));
  ASSERT_GE(pages.size(), 3u);
  const std::vector<std::string> first{Header(1),
                                       "C:\\fixture.txt",
                                       "",
                                       "TABS:   A       BB      C",
                                       "head  tail",
                                       "abc X",
                                       exact,
                                       "after-exact",
                                       long_line.substr(0, columns),
                                       long_line.substr(columns, columns),
                                       long_line.substr(2 * columns),
                                       "before-ff"};
  EXPECT_EQ(pages[0], first);

  // The form feed: a page without header, then the numbered lines; every
  // later page has the header with the next page number.
  const std::vector<std::string>& second = pages[1];
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(second[0], "after-ff");
  // "after-ff" and rows - 1 numbered lines fill this page.
  const std::size_t rows = second.size();  // a full page of lines
  ASSERT_GT(rows, 10u);
  int next = 1;
  for (std::size_t i = 1; i < second.size(); ++i) {
    char line[16];
    std::snprintf(line, sizeof line, "L%03d", next++);
    EXPECT_EQ(second[i], line);
  }
  for (std::size_t p = 2; p < pages.size(); ++p) {
    const std::vector<std::string>& page = pages[p];
    ASSERT_GE(page.size(), 4u) << "page " << p + 1;
    // The page after the form feed does not count in the numbering: the third page, p = 2, is
    // headed as page 2.
    EXPECT_EQ(page[0], Header(static_cast<int>(p))) << "page " << p + 1;
    EXPECT_EQ(page[1], "C:\\fixture.txt");
    EXPECT_EQ(page[2], "");
    // The last page may be shorter than the others.
    if (p + 1 < pages.size()) {
      EXPECT_EQ(page.size(), rows) << "page " << p + 1;
    }
    for (std::size_t i = 3; i < page.size(); ++i) {
      char line[16];
      std::snprintf(line, sizeof line, "L%03d", next++);
      EXPECT_EQ(page[i], line) << "page " << p + 1;
    }
  }
  EXPECT_EQ(next, 201);
  // Pages after the second hold rows - 3 numbered lines each.
  const std::size_t per_page = rows - 3;
  // The quotient is rounded up. With 60 rows the second page holds 59 numbered lines, 141 are left
  // at 57 a page, which takes 3 more pages, 5 in all.
  const std::size_t left = 200 - (rows - 1);
  EXPECT_EQ(pages.size(), 2 + (left + per_page - 1) / per_page);
  EXPECT_EQ(PdfPageCount(tree_.Path("fixture.pdf")), static_cast<int>(pages.size()));
  // Written under a temporary name and renamed: nothing else is left.
  EXPECT_EQ(tree_.List(), (std::vector<std::string>{"fixture.pdf", "fixture.txt", "probe.pdf"}));
}

TEST_F(PdfPrint, AFailedPrintLeavesAnOldFileAsItWas) {
  tree_.Write("old.pdf", "old contents");
  tree_.Write("wide.txt", "ok\r\n");
  // A margin wider than the page fails the job before anything is written.
  PrintRequest r;
  SetUp(r, "old.pdf", "T");
  r.left_margin = 99;
  r.point_size = 72;
  r.document_name = "C:\\wide.txt";
  r.operation = kPrintFileOperation;
  EXPECT_NE(RunPrintRequest(r), 0);
  EXPECT_EQ(desktop_.errors(), std::vector<std::string>{"Left margin greater than text width."});
  EXPECT_EQ(tree_.Read("old.pdf"), "old contents");
  // The full listing would also show a temporary file left behind.
  EXPECT_EQ(tree_.List(), (std::vector<std::string>{"old.pdf", "wide.txt"}));
}

TEST_F(PdfPrint, AnUnwritableDirectoryIsReportedWithItsReturnCode) {
  // The missing directory already fails the open, and its return code 3 appears in the message as
  // RetCode.
  ASSERT_EQ(PrintTexts({"x\r\n"}, "missing-dir/out.pdf", "T"), 3);
  EXPECT_EQ(desktop_.errors(), std::vector<std::string>{"DevOpenDC failed:\nRetCode = 3\nPath not found.\n"});
}

TEST_F(PdfPrint, TheQueueListHasThePdfQueueLast) {
  const std::vector<PrintQueueInfo> queues = backend_.Queues();
  ASSERT_FALSE(queues.empty());
  EXPECT_EQ(queues.back().name, QtPrintBackend::kPdfQueueName);
  EXPECT_EQ(queues.back().comment, "print to PDF file");
  const std::vector<PrintDeviceInfo> devices = backend_.Devices();
  EXPECT_EQ(devices.size(), queues.size());
  EXPECT_FALSE(backend_.DefaultQueue().empty());
}

TEST_F(PdfPrint, JobPropertiesSetForTheQueueShapeItsPages) {
  ASSERT_EQ(PrintTexts({"portrait\r\n"}, "portrait.pdf", "T"), 0);
  // The first job was printed with the queue's initial layout. Only the orientation changes here,
  // so the landscape page must be as high as the portrait page is wide.
  QPageLayout layout = backend_.JobLayout(QtPrintBackend::kPdfQueueName);
  layout.setOrientation(QPageLayout::Landscape);
  backend_.SetJobLayout(QtPrintBackend::kPdfQueueName, layout);
  ASSERT_EQ(PrintTexts({"landscape\r\n"}, "landscape.pdf", "T"), 0);
  const auto [pw, ph] = PdfPageSize(tree_.Path("portrait.pdf"));
  const auto [lw, lh] = PdfPageSize(tree_.Path("landscape.pdf"));
  EXPECT_LT(pw, ph);
  EXPECT_GT(lw, lh);
  EXPECT_DOUBLE_EQ(pw, lh);
}

TEST_F(PdfPrint, AnUnknownTypefaceIsRefused) {
  PrintRequest r;
  SetUp(r, "font.pdf", "T");
  r.face_name = "No Such Typeface Anywhere";
  r.operation = kOpenJobOperation;
  EXPECT_NE(RunPrintRequest(r), 0);
  // The first line is SelectFont's own text, and 1304 is the error code it returned with it.
  EXPECT_EQ(desktop_.errors(), std::vector<std::string>{"Unable to match the typeface\nWinGetLastError = 1304\n"
                                                        "Name not found, possible forms mismatch.\n"});
  // No output under the target name, since the job was not committed.
  EXPECT_FALSE(tree_.Exists("font.pdf"));
}

}  // namespace
}  // namespace vyx::testing
