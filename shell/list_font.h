// The output list's font, kept under "ListboxFont": the stored font, or a
// monospaced system font (stored at once) when none is stored; the font
// command changes it with the font dialog.
#pragma once

#include <QFont>

namespace vyx {

class Profile;
struct MainContext;

// The stored list font; without one, the system's fixed-width font, which
// is then stored.
QFont LoadListFont(Profile& profile);

// Command 520: the font dialog on the list font; a chosen font is stored
// and the list is drawn in it at once.
void ChooseListFont(MainContext& m);

}  // namespace vyx
