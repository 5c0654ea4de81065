// The parts of VYX.INI a console search starts from: the stored request
// (pattern, drives) and the working options.
#pragma once

namespace vyx {

class Profile;
class SearchSession;

// Fills the session's request from the profile: "DosPattern", the drives
// of "Drives" that are mapped (groups "[-C-]"), and the working options.
void LoadRequestFromProfile(const Profile& profile, SearchSession& session);

}  // namespace vyx
