// The drive list of the main window: one item "[-C-]" per mapped drive.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vyx {

struct MainContext;

// The item text of a drive letter: "[-C-]".
std::string DriveItemText(char letter);

// Empties the drive list and the output list, then lists every mapped drive.
void FillDriveList(MainContext& m);

// On: selects every fixed disk (a drive not on a removable device); off:
// deselects every drive.
void SelectFixedDisks(MainContext& m, bool on);

// Deselects all drives, then selects the item with exactly this text; a
// drive not in the list leaves none selected.
void SelectDrive(MainContext& m, std::string_view item_text);

// Adds the item with exactly this text to the selection; false when the list
// has no such item.
bool AddDriveToSelection(MainContext& m, std::string_view item_text);

// The selected drives' letters in list order.
std::vector<char> SelectedDrives(const MainContext& m);

// Deselects every drive.
void DeselectAllDrives(MainContext& m);

}  // namespace vyx
