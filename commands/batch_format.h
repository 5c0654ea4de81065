// The text of a generated command file, line by line, in its two styles:
// REXX (every comment "/* " + text padded to 72 columns and closed by "*/")
// and REM (comments "REM " + text). Every line ends in CR LF.
//
// Each command line is: the command, the quoted entry, the quoted template
// expansion (optional), the parameters. A quote inside an entry is written
// doubled, which the command processor stand-in reads back as one quote.
// In the REXX style the command line is a REXX string ('...', inner single
// quotes doubled), so the command reaches the command environment exactly
// as written; in the REM style a "%" of an entry is written "%%", so that
// it is not read as a command file argument. A comment can never end or
// open early: "/*" and "*/" inside its text are written "/ *" and "* /".
//
// The command lines are written for the command processor stand-in
// (vyxcmd), which hands every operand over as it is; a shell would expand
// "$(...)", back quotes and "$NAME" inside the double quotes. So each file
// stops at once under any other host: the REXX style checks on its second
// line that its commands go to the environment "CMD" (vyxcmd's; Regina's
// own "CMD" runs no shell either, while its default "SYSTEM" does) and
// otherwise says why and exits with 2; the REM style begins with a line
// that vyxcmd and the desktop's command processors skip as a label, while a
// shell running the file echoes a note and exits with 2 there.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "commands/command_records.h"

namespace vyx {

enum class BatchStyle { Rem, Rexx };

inline constexpr std::size_t kRexxCommentWidth = 72;

// The guard lines (without line end): REXX after the title, REM first.
inline constexpr std::string_view kRexxGuard =
    "IF ADDRESS() <> 'CMD' THEN DO; SAY 'This command file runs only under vyxcmd, the command processor of "
    "VYX V7.5c, not under' ADDRESS()'.'; EXIT 2; END";
inline constexpr std::string_view kRemGuard =
    ":;echo This command file runs only under vyxcmd, the command processor of VYX V7.5c, not in a shell.;exit 2 #";

// REXX style: spaces until the line is 72 characters long (none for a longer
// line), "*/", and with line_end CR LF. REM style: nothing.
void CloseRexxComment(std::string& line, bool line_end, BatchStyle style = BatchStyle::Rexx);

// A whole comment line with its CR LF.
std::string CommentLine(BatchStyle style, std::string_view text);

// The head: the guard line and title line(s) (REXX: title first, for its
// opening comment), "Generated:     " with the time stamp, and the template
// line. stamp: the national date and time text ("Date: ...").
std::string BatchHead(BatchStyle style, std::string_view stamp, std::string_view templ);

// The last line.
std::string BatchTail(BatchStyle style);

// True for an output list item that the command file carries as a comment.
bool IsBatchReportLine(std::string_view item);

// The markers that switch commenting of files in a search path on and off.
inline constexpr std::string_view kInPathFile = "?? File   IS included in a search path.";
inline constexpr std::string_view kInPathFiles = "?? Files ARE included in a search path.";
inline constexpr std::string_view kNotInPathFile = "!! File  NOT included in a search path.";
inline constexpr std::string_view kNotInPathFiles = "!! Files NOT included in a search path.";

// The note of an entry whose text does not name its file exactly.
inline constexpr std::string_view kUnnamedNote = "Left out, no DOS path names this file exactly: ";

// Builds the body of a command file item by item, keeping the in-path and
// identical flags between items.
class BatchBody {
 public:
  // settings and entry_kind must outlive the body.
  BatchBody(const BatchSettings& settings, std::string_view entry_kind);

  // One output list item and the host path kept beside it ("" for none).
  void Add(std::string_view item, std::string_view host_path);

  const std::string& text() const { return text_; }
  std::size_t command_lines() const { return command_lines_; }

 private:
  void AddFileLine(std::string_view item, std::string_view host_path);

  const BatchSettings& s_;
  std::string_view entry_kind_;
  BatchStyle style_;
  bool in_path_ = false;
  bool identical_ = false;
  std::string text_;
  std::size_t command_lines_ = 0;
};

// The command line of one entry as the REM style writes it, without line
// end (exposed for the tests): command, quoted entry, quoted expansion,
// parameters.
std::string CommandLineFor(const BatchSettings& settings, std::string_view entry, std::string_view entry_kind,
                           BatchStyle style);

}  // namespace vyx
