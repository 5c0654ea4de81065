/*
 * Writes the text of a command file in REM or REXX style: a head, a body and a tail, each returned
 * as a string for the caller to join. The body grows one output list item at a time; an item
 * becomes a command, a comment or nothing. Marker items set flags that turn later commands into
 * comments, so items must arrive in list order.
 */
#include "commands/batch_format.h"

#include "commands/entry_naming.h"
#include "commands/template_expansion.h"

namespace vyx {
namespace {

constexpr std::string_view kCrLf = "\r\n";

// "/*" and "*/" split by a blank, so that a text never opens or closes a
// REXX comment.
std::string InertCommentText(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 4);
  for (std::size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (i + 1 < text.size() && ((text[i] == '/' && text[i + 1] == '*') || (text[i] == '*' && text[i + 1] == '/'))) {
      out += ' ';
    }
  }
  return out;
}

// An entry or expansion as a quoted operand of the style.
std::string Operand(std::string_view text, BatchStyle style) {
  std::string out = "\"";
  for (const char c : text) {
    out += c;
    if (c == '"') out += '"';
    if (c == '%' && style == BatchStyle::Rem) out += '%';
  }
  out += '"';
  return out;
}

std::string RexxString(std::string_view text) {
  std::string out = "'";
  for (const char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  out += '\'';
  return out;
}

}  // namespace

void CloseRexxComment(std::string& line, bool line_end, BatchStyle style) {
  if (style != BatchStyle::Rexx) return;
  if (line.size() < kRexxCommentWidth) {
    line.append(kRexxCommentWidth - line.size(), ' ');
  } else if (line.ends_with('/')) {
    line += ' ';  // "/" followed by "*/" would open a comment
  }
  line += "*/";
  if (line_end) line += kCrLf;
}

std::string CommentLine(BatchStyle style, std::string_view text) {
  if (style == BatchStyle::Rem) return "REM " + std::string(text) + std::string(kCrLf);
  std::string line = "/* " + InertCommentText(text);
  CloseRexxComment(line, true);
  return line;
}

std::string BatchHead(BatchStyle style, std::string_view stamp, std::string_view templ) {
  std::string head;
  if (style == BatchStyle::Rexx) {
    head += CommentLine(style, "Rexx VYX V7.5c Generated Batch File");
    head += std::string(kRexxGuard) + std::string(kCrLf);
  } else {
    head += std::string(kRemGuard) + std::string(kCrLf);
    head += "REM @ECHO OFF\r\n";
    head += CommentLine(style, "VYX V7.5c Generated Batch File");
  }
  head += CommentLine(style, "Generated:     " + std::string(stamp));
  if (!templ.empty()) {
    head += CommentLine(style, "Template: " + std::string(templ));
  } else {
    head += CommentLine(style, style == BatchStyle::Rexx ? "No template specified." : "No Template specified.");
  }
  return head;
}

std::string BatchTail(BatchStyle style) {
  return style == BatchStyle::Rexx ? CommentLine(style, "REXX script done.") : std::string("REM @ECHO ON\r\n");
}

bool IsBatchReportLine(std::string_view item) {
  if (item.empty()) return true;
  static constexpr std::string_view kLeads[] = {"Se", "To", "Te", "Ge", "wi", "Pa", "St", "Do", "Su", "Fi",
                                                "At", "Ca", "Re", "Ru", "Di", "ch", "Co", "!!", "??"};
  const std::string_view lead = item.substr(0, 2);
  for (std::string_view known : kLeads) {
    if (lead == known) return true;
  }
  // Two leading blanks mark a report line unless a drive path follows: "  Identical" has "d" at
  // index 3 and counts, "  C:\A" has ":" there and does not.
  return lead == "  " && (item.size() < 4 || item[3] != ':');
}

std::string CommandLineFor(const BatchSettings& s, std::string_view entry, std::string_view entry_kind,
                           BatchStyle style) {
  // Command and parameters go in unescaped; only entry and expansion are quoted. With command DEL,
  // no template and no parameters, C:\50%.TXT in REM style gives DEL "C:\50%%.TXT" and a trailing
  // blank.
  std::string line = s.szCommand + " ";
  if (s.szTemplate.empty()) {
    line += Operand(entry, style);
  } else {
    const std::string expansion = ExpandTemplate(s.szTemplate, entry, entry_kind);
    if (s.iTemplateOnly == 0) line += Operand(entry, style) + " ";
    line += Operand(expansion, style);
  }
  line += " ";
  line += s.szParameters;
  return line;
}

BatchBody::BatchBody(const BatchSettings& settings, std::string_view entry_kind)
    : s_(settings), entry_kind_(entry_kind), style_(settings.iRexx != 0 ? BatchStyle::Rexx : BatchStyle::Rem) {}

void BatchBody::AddFileLine(std::string_view item, std::string_view host_path) {
  const bool flagged = in_path_ || identical_;
  // The identical flag covers one file line and is used up here, even if that entry is then left
  // out below. The in-path flag stays until a "NOT included" marker.
  if (flagged && s_.iCommentIdentical != 0) identical_ = false;
  if (!DosTextNamesExactly(item, host_path)) {
    text_ += CommentLine(style_, std::string(kUnnamedNote) + std::string(item));
    return;
  }
  const std::string line = CommandLineFor(s_, item, entry_kind_, style_);
  if (flagged) {
    if (style_ == BatchStyle::Rem) {
      text_ += "REM " + line + std::string(kCrLf);
    } else {
      // Inside a comment the line is not made a REXX string; only its comment marks need
      // splitting.
      std::string comment = "/* " + InertCommentText(line);
      CloseRexxComment(comment, false);
      text_ += comment + std::string(kCrLf);
    }
    return;
  }
  text_ += (style_ == BatchStyle::Rexx ? RexxString(line) : line) + std::string(kCrLf);
  // Counts live commands only; commented and left-out entries return earlier.
  ++command_lines_;
}

void BatchBody::Add(std::string_view item, std::string_view host_path) {
  // No lead in the report table has a colon as its second character, so an item written here is
  // not repeated as a comment below.
  if (item.size() >= 2 && item[1] == ':') AddFileLine(item, host_path);
  if (IsBatchReportLine(item)) text_ += CommentLine(style_, item);
  if (s_.iCommentInPath != 0) {
    if (item == kInPathFile || item == kInPathFiles) in_path_ = true;
    if (item == kNotInPathFile || item == kNotInPathFiles) in_path_ = false;
  }
  // This item was already written as a comment above; the flag acts on the next file line.
  if (s_.iCommentIdentical != 0 && item.starts_with("  Identical")) identical_ = true;
}

}  // namespace vyx
