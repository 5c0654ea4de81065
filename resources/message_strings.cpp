// Message and title texts of the string table.
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace vyx::res {

namespace {

// The program name and version are written out inside each text that shows them, so a change of
// either has to be made in every such entry. kStrTitleStartup and kStrTitle hold the same text
// under separate ids, and editing one leaves the other as it was.
constexpr ResString kMessageStrings[] = {
    {kStrMainWindowNotCreated, "Can't create the main window of VYX V7.5c."},
    {kStrMainWindowNotPlaced, "Can't size and position the main window of VYX V7.5c."},
    {kStrHelpNotAvailable, "Help is not available. Make sure VYX.HLP is located in the directory of VYX V7.5c."},
    {kStrHelpLoadError, "Error loading the help library VYX.HLP. Help is switched off."},
    {kStrHelpError, "An error occurred while showing help. The requested help panel is not available."},
    {kStrHelpErrorTitle, "VYX V7.5c Help Error"},
    {kStrMainClassName, "VYXMain"},
    {kStrHookTitle, "VYX V7.5c Application Killer"},
    {kStrTitleStartup, "VYX V7.5c"},
    {kStrFrameTitle, "VYX V7.5c Text+File searcher Command maker"},
    {kStrAlreadyRunning, "VYX V7.5c is already running. Only one copy of VYX V7.5c can run at a time."},
    {kStrFontDialogTitle, "VYX V7.5c Font selection"},
    {kStrDirDialogTitle, "VYX V7.5c Directory selection"},
    {kStrFileDialogTitle, "VYX V7.5c File selection"},
    {kStrDirDialogOk, "Use Dir!"},
    {kStrFileDialogOk, "Use File!"},
    {kStrTitle, "VYX V7.5c"},
};

}  // namespace

// The span covers the whole static array and takes its length from it, so new entries are included
// without further change.
std::span<const ResString> MessageStrings() { return kMessageStrings; }

}  // namespace vyx::res
