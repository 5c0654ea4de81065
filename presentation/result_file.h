// The results file (Save list): every line of the output list, each
// followed by a single line feed, written to a text file named by its DOS
// path. The file is replaced as a whole: it is written beside its place
// and renamed over it, so that a failure leaves what was there before.
#pragma once

#include <string_view>

namespace vyx {

class OutputList;

// Checks the name, asks before replacing an existing file, writes the file
// and says so. Every refusal and failure is shown with its message; 1 when
// the file was written, else 0.
int WriteResultFile(const OutputList& list, std::string_view dos_name);

}  // namespace vyx
