/*
 * Turns the output list into a command file: checks on the name and the list come first, then the
 * question about replacing, and only then is the whole text composed in memory and written in one
 * call. The settings record carries both input and outcome, so szFullPath must be filled, for
 * instance by BuildFullPath, before WriteBatchFile runs. Each early return leaves rc at its
 * initial 1.
 */
#include "commands/batch_writer.h"

#include <optional>
#include <string>

#include "commands/batch_format.h"
#include "platform/atomic_write.h"
#include "platform/desktop_port.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "results/output_list.h"
#include "settings/common_routines.h"
#include "settings/national_dates.h"

namespace vyx {
namespace {

constexpr std::string_view kTitle = "VYX V7.5c";

bool AnyFileLine(const OutputList& output, std::size_t count) {
  bool any = false;
  output.ForEachLine(0, [&, index = std::size_t{0}](std::string_view line) mutable {
    // The size test comes before line[1], so empty and one-character lines are skipped. A line
    // such as "C:\A.TXT" counts because its second character is a colon.
    if (index++ < count && line.size() >= 2 && line[1] == ':') any = true;
  });
  return any;
}

}  // namespace

void BuildFullPath(BatchSettings& s, bool separator) {
  s.szFullPath = s.szDirectory;
  // "C:\DOCS" and "LIST" become "C:\DOCS\LIST", while "C:\" gets no second backslash. An empty
  // directory gets none either, so a bare name is later refused for its missing drive.
  if (separator && !s.szFullPath.empty() && !s.szFullPath.ends_with('\\')) s.szFullPath += '\\';
  s.szFullPath += s.szFileName;
}

BatchWriteResult WriteBatchFile(BatchSettings& s, const OutputList& output, std::string_view entry_kind) {
  BatchWriteResult result;
  s.szBatchFile.clear();
  s.batch_host.clear();
  if (s.szFullPath.empty()) {
    ErrorBox("Please give a filename (without extension)");
    return result;
  }
  if (s.szFullPath.find('.') != std::string::npos) {
    ErrorBox("Don't give an extension. VYX V7.5c does it for you.");
    return result;
  }
  if (s.szFullPath.size() < 2 || s.szFullPath[1] != ':') {
    ErrorBox("Please give PATH and filename (without an extension)");
    return result;
  }
  if (s.szCommand.empty() &&
      Desktop().Ask(kTitle, "You didn't enter a command, e.g. \"copy\". This will generate a \"list\" file.",
                    Buttons::OkCancel, Look(BoxIcon::Warning)) != Answer::Ok) {
    return result;
  }
  const std::size_t count = output.ItemCount();
  if (!AnyFileLine(output, count)) {
    Desktop().Ask(kTitle, "No Files in Output of last Search", Buttons::Ok, Look(BoxIcon::Warning));
    return result;
  }
  const std::string batch_file = s.szFullPath + ".CMD";
  const std::optional<std::string> host = DosToHost(batch_file);
  if (!host) {
    // No system call has failed at this point, so the message supplies its own code for a name
    // that maps to no host path.
    ErrorBoxFormat("DosOpenError %u. Can't open file %s. Please check.", static_cast<unsigned>(ERROR_INVALID_DRIVE),
                   batch_file.c_str());
    return result;
  }
  // From here on the file has this name: an existing one can be edited even
  // when it is not replaced.
  s.szBatchFile = batch_file;
  s.batch_host = *host;
  if (QueryPathInfo(*host)) {
    result.existed = true;
    if (Desktop().Ask(kTitle, "File already exists. Overrwrite?", Buttons::YesNo, Look(BoxIcon::Warning)) !=
        Answer::Yes) {
      return result;
    }
  }

  ShowWaitPointer();
  const BatchStyle style = s.iRexx != 0 ? BatchStyle::Rexx : BatchStyle::Rem;
  std::string text = BatchHead(style, MakeTimeStamp("").stamp, s.szTemplate);
  BatchBody body(s, entry_kind);
  output.ForEachEntry(0, [&, index = std::size_t{0}](std::string_view line, std::string_view host_path) mutable {
    // The same count bounds the earlier check and this loop, so items beyond it are in neither.
    if (index++ < count) body.Add(line, host_path);
  });
  text += body.text();
  text += BatchTail(style);
  const APIRET rc = WriteFileAtomically(*host, text);
  RestorePointer();
  if (rc != NO_ERROR) {
    s.szBatchFile.clear();  // no file to edit or run
    s.batch_host.clear();
    ErrorBoxFormat("DosOpenError %u. Can't open file %s. Please check.", static_cast<unsigned>(rc), batch_file.c_str());
    return result;
  }
  Desktop().Ask(kTitle, "Batch File " + batch_file + " is written. EDIT or RUN it.", Buttons::Ok);
  result.rc = 0;
  return result;
}

}  // namespace vyx
