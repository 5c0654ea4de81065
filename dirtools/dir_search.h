// The directory search ("Dirs only"): on every selected drive, the tree
// below the main window's path is walked and every directory whose name
// matches the main DOS pattern is listed, with its host path kept beside
// its line. It runs in place of the file search (DirSearch_Proc), shares
// the file search's drive loop and path check, and stops on sErr.
#pragma once

#include <cstdint>
#include <string_view>

namespace vyx {

class SearchSession;
struct ToolActivity;

// Makes the session's Search run the directory search when iDirSearch is 1
// (session.directory_search and session.search_drive_directories); tools
// must outlive the session's runs.
void InstallDirectorySearch(SearchSession& session, ToolActivity& tools);

// DirSearch_Proc's whole work in the calling thread.
void RunDirectorySearch(SearchSession& session, ToolActivity& tools);

// One drive ("X:") below path (with a trailing backslash, or empty for the
// root): lists the matching directories and inserts the drive's count
// line. Returns the number of directories found.
uint64_t SearchDriveDirectories(SearchSession& session, ToolActivity& tools, std::string_view drive,
                                std::string_view path);

}  // namespace vyx
