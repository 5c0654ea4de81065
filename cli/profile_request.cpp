#include "cli/profile_request.h"

#include "platform/drives.h"
#include "search/search_session.h"
#include "settings/profile_access.h"
#include "settings/profile_keys.h"
#include "settings/profile_working_options.h"

namespace vyx {

void LoadRequestFromProfile(const Profile& profile, SearchSession& session) {
  SearchState& st = session.state;
  const std::string pattern = ReadString(profile, profile_keys::kDosPattern);
  if (!pattern.empty()) st.pszDosPattern = pattern;

  // "Drives" holds the selected items of the drive list, "[-C-]" each; a
  // drive that is no longer mapped is skipped.
  const std::string drives = ReadString(profile, profile_keys::kDrives);
  session.selection.drives.clear();
  for (std::size_t i = 0; i + 5 <= drives.size(); i += 5) {
    const char letter = drives[i + 2];
    if (FindDrive(letter)) session.selection.drives.push_back(letter);
  }
  st.options = LoadWorkingOptions(profile);
}

}  // namespace vyx
