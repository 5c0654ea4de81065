// Writing the command file of the command maker from the output list.
#pragma once

#include <string_view>

#include "commands/command_records.h"

namespace vyx {

class OutputList;

struct BatchWriteResult {
  int rc = 1;           // 0 when the file was written (WriteBatchFile's result)
  bool existed = false; // a file of that name was found (the dialog enables Edit)
};

// WriteBatchFile: checks the name and the list, asks before replacing an
// existing file, and writes szFullPath + ".CMD" from every item of output
// (the count taken once at the start): the head, one command or comment
// line per item, the last line. The file is written to a temporary file
// and renamed over the name, so a failed write leaves an existing file as
// it was. Every refusal and failure reaches the user through the Desktop
// port. szBatchFile (and batch_host) name the file once the checks have
// passed (also when an existing file is kept), and are empty when a check
// or the write failed. entry_kind is pszCmdMakerText.
BatchWriteResult WriteBatchFile(BatchSettings& settings, const OutputList& output, std::string_view entry_kind);

// szFullPath from szDirectory and szFileName; with separator, a backslash
// goes between them when szDirectory does not end in one.
void BuildFullPath(BatchSettings& settings, bool separator);

}  // namespace vyx
