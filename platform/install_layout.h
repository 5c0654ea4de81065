// Where the parts of VYX are found beside a program. The build tree puts
// programs, libraries and data side by side in one directory; an
// installation puts the programs into <prefix>/bin, the libraries into
// <prefix>/<libdir>/vyx and the data into <prefix>/share/vyx. Both places
// are found from the program's own directory, so an installation that is
// moved elsewhere as a whole keeps working.
#pragma once

#include <string>
#include <string_view>

namespace vyx {

// The installation's directories relative to its program directory, as the
// build's install rules place them ("../lib/vyx", "../share/vyx").
struct InstallLayout {
  std::string library_dir;
  std::string data_dir;
};
const InstallLayout& BuiltInInstallLayout();

// True when program_directory is the program directory of an installation:
// the library directory of the layout exists beside it (and is not the
// program directory itself, as in the build tree).
bool IsInstalledProgramDirectory(const std::string& program_directory,
                                 const InstallLayout& layout = BuiltInInstallLayout());

// The file to open for one of the program's own libraries (file_name, as
// "libVYXRES.so"): the copy beside the program (the build tree), else the
// installation's copy, else file_name alone, which the dynamic loader looks
// up along the program's run path and the system's library path.
std::string ProgramLibraryFile(std::string_view file_name, const std::string& program_directory,
                               const InstallLayout& layout = BuiltInInstallLayout());
std::string ProgramLibraryFile(std::string_view file_name);  // for this program

// A data file of the program (as "VYX.HLP"): beside the program, else in
// the installation's data directory; empty when neither holds it.
std::string ProgramDataFile(std::string_view file_name, const std::string& program_directory,
                            const InstallLayout& layout = BuiltInInstallLayout());
std::string ProgramDataFile(std::string_view file_name);  // for this program

}  // namespace vyx
