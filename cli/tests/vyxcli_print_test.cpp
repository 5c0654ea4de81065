// vyxcli --print-list and --print-file: the output list or a file printed
// into a PDF file with the print settings of VYX.INI, read back with
// pdftotext; the PDF files that are refused; and the message when printing
// is not available.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cli/tests/run_vyxcli.h"
#include "platform/tests/temp_tree.h"

extern char** environ;

namespace vyx {
namespace {

using Lines = std::vector<std::string>;

#ifdef VYX_HAVE_PRINT_MODULE

// Blanks runs made one blank, none at the ends: how pdftotext's columns
// are compared with the lines printed.
std::string Squeezed(const std::string& line) {
  std::istringstream words(line);
  std::string word, out;
  while (words >> word) out += (out.empty() ? "" : " ") + word;
  return out;
}

// The non-empty lines of the PDF, squeezed; pages separated by "<page>".
Lines PdfLines(const testing::TempTree& tree, const std::string& pdf) {
  const std::string text = tree.Path("pdf.txt");
  std::vector<std::string> args = {"pdftotext", "-layout", pdf, text};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "pdftotext", nullptr, nullptr, argv.data(), environ) != 0) {
    ADD_FAILURE() << "cannot run pdftotext";
    return {};
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  Lines lines;
  std::istringstream in(tree.Read("pdf.txt"));
  for (std::string line; std::getline(in, line);) {
    for (std::size_t ff; (ff = line.find('\f')) != std::string::npos;) {
      const std::string before = Squeezed(line.substr(0, ff));
      if (!before.empty()) lines.push_back(before);
      lines.push_back("<page>");
      line.erase(0, ff + 1);
    }
    if (const std::string s = Squeezed(line); !s.empty()) lines.push_back(s);
  }
  while (!lines.empty() && lines.back() == "<page>") lines.pop_back();
  return lines;
}

#endif

class VyxcliPrint : public ::testing::Test {
 protected:
  VyxcliPrint() : drives_("C=" + tree_.Path("c")) {
    tree_.MakeDir("c/docs");
    tree_.Write("c/docs/notes.txt", "first line\r\n\tindented\r\n");
    tree_.Write("c/docs/todo.txt", "x");
    tree_.Write("VYX.INI", "[VYX.0]\nPrintTitle=List title\nPrintTabWidth=8\n");
    unsetenv("VYX_PRINTLIB");
  }
  testing::CliRun Run(Lines args) const {
    args.insert(args.begin(), {"--ini", tree_.Path("VYX.INI")});
    return testing::RunVyxcli(args, tree_);
  }

  testing::TempTree tree_;
  testing::ScopedDriveMap drives_;
};

#ifdef VYX_HAVE_PRINT_MODULE  // built with Qt: the printing module is beside vyxcli

TEST_F(VyxcliPrint, PrintListPrintsTheOutputListAfterTheSearch) {
  const std::string pdf = tree_.Path("list.pdf");
  const testing::CliRun run = Run({"--drive", "C", "--pattern", "*.txt", "--print-list", pdf});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const Lines pdf_lines = PdfLines(tree_, pdf);
  ASSERT_GE(pdf_lines.size(), 3u);
  EXPECT_EQ(pdf_lines[0], "List title Page: 1");
  EXPECT_EQ(pdf_lines[1], "VYX V7.5c Search results");
  // The lines of the output list, in order, then the end line.
  Lines printed(pdf_lines.begin() + 2, pdf_lines.end());
  Lines expected;
  std::istringstream out(run.out);
  for (std::string line; std::getline(out, line);) {
    if (const std::string s = Squeezed(line); !s.empty()) expected.push_back(s);
  }
  expected.push_back("*** End of Print ***");
  EXPECT_EQ(printed, expected);
  EXPECT_NE(run.out.find("C:\\docs\\notes.txt"), std::string::npos);
}

TEST_F(VyxcliPrint, PrintFilePrintsTheFileWithoutASearch) {
  const std::string pdf = tree_.Path("notes.pdf");
  tree_.Write("VYX.INI", "[VYX.0]\nPrintTabWidth=8\n");
  const testing::CliRun run = Run({"--print-file", "c:\\DOCS\\notes.txt", pdf});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  const Lines lines = PdfLines(tree_, pdf);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].rfind("VYX V7.5c Output PrintDate: ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("Page: 1"), std::string::npos);
  EXPECT_EQ(lines[1], "C:\\DOCS\\notes.txt");  // the full name, in the case given
  EXPECT_EQ(lines[2], "first line");
  EXPECT_EQ(lines[3], "indented");
}

TEST_F(VyxcliPrint, PrintFileStartsEveryLineOfATextWithLineFeedsAtTheMargin) {
  // Lines of 60 characters ended by LF alone: were a line to go on where the
  // one above it ended, the third would run past the page's edge and wrap.
  const Lines file_lines{std::string(60, 'a'), std::string(60, 'b'), std::string(60, 'c'), std::string(60, 'd')};
  std::string text;
  for (const std::string& line : file_lines) text += line + "\n";
  tree_.Write("c/docs/lf.txt", text);
  const std::string pdf = tree_.Path("lf.pdf");
  const testing::CliRun run = Run({"--print-file", "C:\\docs\\lf.txt", pdf});
  ASSERT_EQ(run.status, 0) << run.err;
  const Lines lines = PdfLines(tree_, pdf);
  ASSERT_EQ(lines.size(), 2 + file_lines.size());
  EXPECT_EQ(lines[1], "C:\\docs\\lf.txt");
  EXPECT_EQ(Lines(lines.begin() + 2, lines.end()), file_lines);
}

TEST_F(VyxcliPrint, AFileThatCannotBePrintedIsReportedAndWritesNothing) {
  const std::string pdf = tree_.Path("none.pdf");
  const testing::CliRun run = Run({"--print-file", "C:\\docs\\missing.txt", pdf});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("DosOpen failed:\nRetCode = 2\nFile not found."), std::string::npos) << run.err;
  EXPECT_FALSE(tree_.Exists("none.pdf"));
}

// The PDF file is never the file printed (by any path or second name), nor
// a fifo, nor a read-only file: refused with a message, and nothing changes.
TEST_F(VyxcliPrint, APdfFileThatMustNotBeWrittenIsRefused) {
  ASSERT_EQ(link(tree_.Path("c/docs/notes.txt").c_str(), tree_.Path("second.pdf").c_str()), 0);
  ASSERT_EQ(mkfifo(tree_.Path("fifo.pdf").c_str(), 0644), 0);
  tree_.Write("readonly.pdf", "an old print", 0444);
  const struct {
    std::string target;
    std::string message;
  } cases[] = {
      {tree_.Path("c/docs/notes.txt"), "VYX: The PDF file C:\\docs\\notes.txt is the file being printed.\nRetCode = 5\n"},
      {tree_.Path("c/docs/../docs/notes.txt"), " is the file being printed.\nRetCode = 5\n"},
      {tree_.Path("second.pdf"), "VYX: The PDF file " + tree_.Path("second.pdf") + " is the file being printed.\n"},
      {tree_.Path("fifo.pdf"), "VYX: The PDF file " + tree_.Path("fifo.pdf") + " is not a regular file.\n"},
      {tree_.Path("readonly.pdf"), "VYX: The PDF file " + tree_.Path("readonly.pdf") + " is read-only.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    const testing::CliRun run = Run({"--print-file", "C:\\docs\\notes.txt", c.target});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  EXPECT_EQ(tree_.Read("c/docs/notes.txt"), "first line\r\n\tindented\r\n");
  EXPECT_EQ(tree_.Read("readonly.pdf"), "an old print");
  EXPECT_EQ(tree_.Mode("readonly.pdf") & 07777, 0444u);
  struct stat fifo {};
  EXPECT_TRUE(lstat(tree_.Path("fifo.pdf").c_str(), &fifo) == 0 && S_ISFIFO(fifo.st_mode));
  EXPECT_EQ(tree_.List(), (Lines{"VYX.INI", "c", "fifo.pdf", "readonly.pdf", "second.pdf", "stderr", "stdin", "stdout"}));
}

#endif

TEST_F(VyxcliPrint, WithoutThePrintingModulePrintingIsNotAvailable) {
  setenv("VYX_PRINTLIB", tree_.Path("no-such-module.so").c_str(), 1);
  const testing::CliRun run = Run({"--print-file", "C:\\docs\\notes.txt", tree_.Path("x.pdf")});
  unsetenv("VYX_PRINTLIB");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("Printing is not available"), std::string::npos) << run.err;
  EXPECT_FALSE(tree_.Exists("x.pdf"));
}

TEST_F(VyxcliPrint, PrintOptionsNeedTheirValues) {
  for (const Lines& args : {Lines{"--print-list"}, Lines{"--print-file", "C:\\a"},
                            Lines{"--print-list", "a.pdf", "--print-file", "C:\\a", "b.pdf"}}) {
    const testing::CliRun run = Run(args);
    EXPECT_EQ(run.status, 2) << args[0];
  }
}

}  // namespace
}  // namespace vyx
