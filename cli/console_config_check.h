// The console's CONFIG.SYS check: the file a new CONFIG.SYS goes to, in its
// DOS form, and the checks made before an overwrite may start.
#pragma once

#include <expected>
#include <string>
#include <string_view>

namespace vyx {

class Profile;
class SearchSession;
struct CliOptions;

// The DOS name of a file typed on the command line: "X:..." as typed, a
// host path (absolute, or relative to the working directory) through the
// drive map. An error text when no drive holds it.
std::expected<std::string, std::string> TypedFileToDos(std::string_view typed);

// Completes session.config_sys for --config-write / --config-overwrite: the
// output file, or the save file from the profile ("ConfigSysSaveFile"). An
// overwrite is refused when the statements come from the environment. True
// when the run may start; false after the reason was shown.
bool PrepareConfigCheck(const CliOptions& options, const Profile& profile, SearchSession& session);

}  // namespace vyx
