// Printing from the console front end: the output list of the search just
// run, or a file, into a PDF file, with the print settings of the profile
// (page title, left margin, tab width, printer font). The printing system
// is the printing module, loaded only now (print/print_module.h).
#pragma once

#include <string_view>

#include "results/output_list.h"
#include "settings/profile_file.h"

namespace vyx {

// 0 when printed; 1 after a message (printing not available, nothing to
// print, a failed job).
int ConsolePrintList(const Profile& profile, const OutputList& output, std::string_view pdf);
int ConsolePrintFile(const Profile& profile, std::string_view dos_path, std::string_view pdf);

}  // namespace vyx
