// The path combo box of the main window and its history: at most 100 full
// paths ("C:\dir"), newest first, each made of the one selected drive and
// the typed path.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vyx {

struct MainContext;

inline constexpr int kPathHistoryMax = 100;

// The typed path (the combo box's text) as bytes.
std::string PathText(const MainContext& m);

// Stores "<drive>:\<path>" at the top of the history unless an entry of
// exactly that text exists; entries beyond the 100th are dropped. Nothing
// for an empty path. Exactly one drive must be selected; with more or with
// none a message says why nothing was stored.
void StorePathInHistory(MainContext& m);

// A history entry was chosen: its drive becomes the only selected drive and
// the path field shows the entry without "X:\".
void TakeHistoryEntry(MainContext& m, int index);

// The path selection dialog (Path button): a directory of the first
// selected drive (else the current drive); when accepted the path field
// shows it without "X:\" and its drive is selected. True when accepted.
bool ChoosePath(MainContext& m);

// The history, newest first.
std::vector<std::string> HistoryEntries(const MainContext& m);

// Puts entries into the history list as they are (profile order), at most 100.
void SetHistoryEntries(MainContext& m, const std::vector<std::string>& entries);

}  // namespace vyx
