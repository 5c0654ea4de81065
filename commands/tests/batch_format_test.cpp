// The lines of a generated command file: comments in both styles, the
// report lines carried as comments, the in-path and identical markers, and
// command lines that hand every entry over exactly.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "commands/batch_format.h"
#include "platform/tests/temp_tree.h"
#include "records/search_state.h"

namespace vyx {
namespace {

// Splits at CR LF. Text behind the last line end is not returned but fails the expectation, so a
// missing line end shows up in whichever test called this.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
  return lines;
}

TEST(CloseRexxComment, PadsTo72AndNeverOpensAComment) {
  std::string short_line = "/* abc";
  CloseRexxComment(short_line, true);
  // 6 characters plus 66 blanks make 72, and the closing mark follows from there.
  EXPECT_EQ(short_line, "/* abc" + std::string(66, ' ') + "*/\r\n");
  std::string long_line = "/* " + std::string(72, 'x');  // 75 characters
  CloseRexxComment(long_line, false);
  // 75 characters are already past the column, so nothing is padded or cut.
  EXPECT_EQ(long_line, "/* " + std::string(72, 'x') + "*/");
  std::string slash = "/* " + std::string(70, 'x') + "/";
  CloseRexxComment(slash, false);
  EXPECT_EQ(slash, "/* " + std::string(70, 'x') + "/ */");
  std::string rem = "REM x";
  CloseRexxComment(rem, true, BatchStyle::Rem);
  // A REM line needs no closing: it stays as it was, and even the requested line end is not added.
  EXPECT_EQ(rem, "REM x");
}

TEST(CommentLine, BothStyles) {
  EXPECT_EQ(CommentLine(BatchStyle::Rem, "Files: 3"), "REM Files: 3\r\n");
  const std::string rexx = CommentLine(BatchStyle::Rexx, "a */ b /* c");
  // Comment marks inside the text are split by a blank, since REXX comments nest and either mark
  // would upset the closing one.
  EXPECT_TRUE(rexx.starts_with("/* a * / b / * c ")) << rexx;
  // 72 padded characters, then the closing mark and CR LF.
  EXPECT_EQ(rexx.size(), 72u + 4u);
}

// Each style opens with a guard that stops any host but vyxcmd before the
// first command line (the REXX one after the title, which must come first).
TEST(BatchHead, BothStyles) {
  // In a POSIX shell the colon does nothing, echo prints the notice and exit 2 ends the script;
  // the "#" turns the rest of the line into a comment.
  const std::string rem_guard =
      ":;echo This command file runs only under vyxcmd, the command processor of VYX V7.5c, not in a shell.;exit 2 #";
  EXPECT_EQ(Lines(BatchHead(BatchStyle::Rem, "Date: 1.2.2024", "")),
            (std::vector<std::string>{rem_guard, "REM @ECHO OFF", "REM VYX V7.5c Generated Batch File",
                                      "REM Generated:     Date: 1.2.2024", "REM No Template specified."}));
  const std::vector<std::string> rexx = Lines(BatchHead(BatchStyle::Rexx, "Date: 1.2.2024", "D:\\%S%"));
  ASSERT_EQ(rexx.size(), 4u);
  // The title is 38 characters long, so 34 blanks reach column 72.
  EXPECT_EQ(rexx[0], "/* Rexx VYX V7.5c Generated Batch File" + std::string(34, ' ') + "*/");
  EXPECT_EQ(rexx[1],
            "IF ADDRESS() <> 'CMD' THEN DO; SAY 'This command file runs only under vyxcmd, the command processor of "
            "VYX V7.5c, not under' ADDRESS()'.'; EXIT 2; END");
  EXPECT_TRUE(rexx[2].starts_with("/* Generated:     Date: 1.2.2024 "));
  EXPECT_TRUE(rexx[3].starts_with("/* Template: D:\\%S% "));
  // An empty template still gets its line, so the head keeps the same number of lines.
  EXPECT_TRUE(Lines(BatchHead(BatchStyle::Rexx, "", ""))[3].starts_with("/* No template specified. "));
  EXPECT_EQ(BatchTail(BatchStyle::Rem), "REM @ECHO ON\r\n");
  EXPECT_TRUE(BatchTail(BatchStyle::Rexx).starts_with("/* REXX script done. "));
}

TEST(IsBatchReportLine, Leads) {
  // The empty line and the one of two blanks count as report lines, and so do the short texts "ch"
  // and "wi".
  for (const char* line : {"", "Search Report", "Total", "Files Found on each Drive...", "?? File", "!! x",
                           "  Last Write:  1.1.2000", "  ", "Runtime End:", "ch", "wi"}) {
    EXPECT_TRUE(IsBatchReportLine(line)) << line;
  }
  // Leading blanks alone don't make a report line: an indented path stays an entry. The "Line:"
  // and "=>" texts of a search are not report lines either.
  for (const char* line : {"  C:\\indented.txt", "C:\\file.txt", "Line:    1", "=> found", "x"}) {
    EXPECT_FALSE(IsBatchReportLine(line)) << line;
  }
}

// Maps drive C: to a temporary tree for each test. The tests change settings_ between calls of
// Body, and each call builds a new BatchBody, so no comment state carries over from one list to
// the next.
class BatchBodyTest : public ::testing::Test {
 protected:
  BatchBodyTest() {
    tree_.MakeDir("c/dir");
    // The map is made here, after its directory exists, which is why drives_ is an optional.
    drives_.emplace("C=" + tree_.Path("c"));
    settings_.szCommand = "copy";
  }
  // The body lines for items, each file item's host path made from its text.
  std::vector<std::string> Body(const std::vector<std::string>& items, const char* kind = kCmdMakerFiles) {
    BatchBody body(settings_, kind);
    for (const std::string& item : items) {
      // An item with a colon in second place counts as a file; report lines and markers go in with
      // an empty host path.
      const bool file = item.size() > 3 && item[1] == ':';
      std::string host;
      if (file) {
        // substr(3) drops "C:\", so "C:\dir\A.EXE" leads to c/dir/A.EXE in the tree once the
        // backslashes are turned.
        host = tree_.Path("c/" + item.substr(3));
        for (char& ch : host) ch = ch == '\\' ? '/' : ch;
      }
      body.Add(item, host);
    }
    return Lines(body.text());
  }
  testing::TempTree tree_;
  // Declared after tree_ and so destroyed before it: the mapping ends while its directory still
  // exists.
  std::optional<testing::ScopedDriveMap> drives_;
  BatchSettings settings_;
};

TEST_F(BatchBodyTest, CommandLinesWithTemplateAndParameters) {
  settings_.szTemplate = "d:\\save%P%%S%";
  settings_.szParameters = "/v";
  EXPECT_EQ(Body({"Files Matching Search Criteria:", "C:\\dir\\A.EXE", "  Last Write:  1.1.2024"}),
            (std::vector<std::string>{"REM Files Matching Search Criteria:",
                                      "copy \"C:\\dir\\A.EXE\" \"D:\\SAVE\\dir\\A.EXE\" /v",
                                      "REM   Last Write:  1.1.2024"}));
  settings_.iTemplateOnly = 1;
  settings_.szParameters.clear();
  // With iTemplateOnly the filled template stands alone as the operand. The blank before the empty
  // parameters remains.
  EXPECT_EQ(Body({"C:\\dir\\A.EXE"}), (std::vector<std::string>{"copy \"D:\\SAVE\\dir\\A.EXE\" "}));
  settings_.szCommand.clear();
  settings_.szTemplate.clear();
  // iTemplateOnly is still set, but with no template the entry itself is written; the empty
  // command leaves just its blank.
  EXPECT_EQ(Body({"C:\\dir\\A.EXE"}), (std::vector<std::string>{" \"C:\\dir\\A.EXE\" "}));
}

TEST_F(BatchBodyTest, QuotesPercentsAndRexxStrings) {
  settings_.szTemplate = "E:\\%S%";
  const std::string name = "C:\\dir\\it's \"100%\".txt";
  EXPECT_EQ(Body({name}),
            (std::vector<std::string>{"copy \"C:\\dir\\it's \"\"100%%\"\".txt\" \"E:\\it's \"\"100%%\"\".txt\" "}));
  settings_.iRexx = 1;
  // The REXX line is a string in apostrophes, so the apostrophe in the name is doubled, while the
  // percent sign stays single.
  EXPECT_EQ(Body({name}),
            (std::vector<std::string>{"'copy \"C:\\dir\\it''s \"\"100%\"\".txt\" \"E:\\it''s \"\"100%\"\".txt\" '"}));
}

TEST_F(BatchBodyTest, EntriesNoDosPathNamesExactlyAreLeftOut) {
  // Add is called directly because these host paths differ on purpose from what Body would derive
  // from the shown text.
  BatchBody body(settings_, kCmdMakerFiles);
  // In a DOS path the backslash of "a\b.txt" would read as a directory separator and lead to
  // another file.
  body.Add("C:\\dir\\a\\b.txt", tree_.Path("c/dir/a\\b.txt"));  // a backslash in the host name
  body.Add("C:\\dir\\new?line", tree_.Path("c/dir/new\nline"));
  body.Add("C:\\dir\\..\\x", tree_.Path("c/dir/..\\x"));
  body.Add("C:\\dir\\ok.txt", tree_.Path("c/dir/ok.txt"));
  EXPECT_EQ(Lines(body.text()),
            (std::vector<std::string>{"REM Left out, no DOS path names this file exactly: C:\\dir\\a\\b.txt",
                                      "REM Left out, no DOS path names this file exactly: C:\\dir\\new?line",
                                      "REM Left out, no DOS path names this file exactly: C:\\dir\\..\\x",
                                      "copy \"C:\\dir\\ok.txt\" "}));
  // Entries that are left out still produce a comment line but don't count as commands.
  EXPECT_EQ(body.command_lines(), 1u);
}

TEST_F(BatchBodyTest, InPathMarkersCommentUntilCleared) {
  settings_.iCommentInPath = 1;
  EXPECT_EQ(Body({"?? Files ARE included in a search path.", "C:\\dir\\a", "C:\\dir\\b",
                  "!! Files NOT included in a search path.", "C:\\dir\\c"}),
            (std::vector<std::string>{"REM ?? Files ARE included in a search path.", "REM copy \"C:\\dir\\a\" ",
                                      "REM copy \"C:\\dir\\b\" ", "REM !! Files NOT included in a search path.",
                                      "copy \"C:\\dir\\c\" "}));
  settings_.iCommentInPath = 0;  // off: the markers are only report lines
  EXPECT_EQ(Body({"?? File   IS included in a search path.", "C:\\dir\\a"}),
            (std::vector<std::string>{"REM ?? File   IS included in a search path.", "copy \"C:\\dir\\a\" "}));
}

TEST_F(BatchBodyTest, IdenticalCommentsExactlyOneFollowingFileLine) {
  settings_.iCommentIdentical = 1;
  settings_.iRexx = 1;
  // The report line after the first file comments out b alone; c is a command again.
  const std::vector<std::string> lines =
      Body({"C:\\dir\\a", "  Identical (contents): 1   b Size: 3", "C:\\dir\\b", "C:\\dir\\c"});
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "'copy \"C:\\dir\\a\" '");
  EXPECT_TRUE(lines[1].starts_with("/*   Identical (contents): 1   b Size: 3")) << lines[1];
  const std::string commented = "/* copy \"C:\\dir\\b\" ";
  // A commented command is padded to column 72 like any other REXX comment.
  EXPECT_EQ(lines[2], commented + std::string(72 - commented.size(), ' ') + "*/");
  EXPECT_EQ(lines[3], "'copy \"C:\\dir\\c\" '");
}

TEST_F(BatchBodyTest, DirectoryEntries) {
  // For a directory entry %P% is "\dir" without a trailing backslash, so the template brings its
  // own: "D:" + "\dir" + "\NEW".
  settings_.szTemplate = "D:%P%\\new";
  EXPECT_EQ(Body({"C:\\dir"}, kCmdMakerDirectories),
            (std::vector<std::string>{"copy \"C:\\dir\" \"D:\\dir\\NEW\" "}));
}

}  // namespace
}  // namespace vyx
