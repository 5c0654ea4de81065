/*
 * Moves the search request between the window's controls and the profile. RestoreRequest fills the
 * fields, history, drives and boxes from the stored keys, and SaveRequest reads the same controls
 * back and commits them together. History entries begin with a drive such as C:\, while the path
 * field shows the rest, so both functions must agree on that prefix of three characters. They must
 * also agree on the width of a drive item.
 */
#include "shell/request_persistence.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <string>
#include <vector>

#include "settings/profile_access.h"
#include "settings/profile_records.h"
#include "settings/profile_settings.h"
#include "uikit/display_text.h"
#include "shell/drive_list.h"
#include "shell/main_context.h"
#include "shell/output_list_view.h"
#include "shell/path_history.h"

namespace vyx {
namespace {

// Stands for no current entry: it fails the bounds test in RestoreRequest, which then leaves the
// path field alone.
constexpr uint16_t kNoHistoryEntry = 0xFFFF;
constexpr std::size_t kStoredTextMax = 259;  // characters of string 1 and its replacement kept

}  // namespace

void RestoreRequest(MainContext& m) {
  const MainControls& c = m.c;
  const std::string pattern = ReadString(m.profile, profile_keys::kDosPattern);
  if (!pattern.empty()) c.hwndDosPatEfield->setText(FieldText(pattern));

  const PathItemsBlock history = LoadPathItems(m.profile);
  SetHistoryEntries(m, history.names);
  if (history.current_index < history.names.size()) {
    const std::string& entry = history.names[history.current_index];
    // Drops the drive prefix: C:\src shows as src, and an entry of three characters or fewer gives
    // an empty path.
    c.hwndPathCB->setEditText(FieldText(entry.size() > 3 ? std::string_view(entry).substr(3) : std::string_view()));
  }

  const std::string text = ReadString(m.profile, profile_keys::kSearchText);
  if (!text.empty()) c.hwndSearchCritEfield->setText(FieldText(text));
  const std::string replacement = ReadString(m.profile, profile_keys::kReplaceText);
  if (!replacement.empty()) c.hwndRplTxtEfield->setText(FieldText(replacement));

  // The loop below adds to the selection, so drives selected earlier have to be cleared first.
  DeselectAllDrives(m);
  const std::string drives = ReadString(m.profile, profile_keys::kDrives);
  // Items are five characters wide, and an incomplete one at the end is ignored: 12 characters
  // give items at 0 and 5, then 10 + 5 exceeds 12.
  for (std::size_t i = 0; i + 5 <= drives.size(); i += 5) {
    AddDriveToSelection(m, std::string_view(drives).substr(i, 5));  // a drive no longer there is skipped
  }

  const int32_t icons = ReadInteger(m.profile, profile_keys::kIcons);
  c.hwndIconSelectCheckBox->setChecked(icons != 0);
  m.state().iShowIcons = static_cast<int16_t>(icons != 0 ? 1 : 0);
  c.hwndOutputLbox->SetShowIcons(icons != 0);
  const int32_t folder = ReadInteger(m.profile, profile_keys::kWPSFolder);
  c.hwndWPSFolderCheckBox->setChecked(folder != 0);
  m.state().iWpsFolder = folder != 0 ? 1 : 0;
}

APIRET SaveRequest(MainContext& m) {
  const MainControls& c = m.c;
  // Done first, so that the typed path can be among the entries searched for the index below.
  StorePathInHistory(m);

  std::string drive_items;
  const std::vector<char> drives = SelectedDrives(m);
  for (char letter : drives) drive_items += DriveItemText(letter);

  PathItemsBlock history;
  history.names = HistoryEntries(m);
  history.current_index = kNoHistoryEntry;
  if (!drives.empty()) {
    std::string path = PathText(m);
    // Leading backslashes go, because the prefix brings its own: \src becomes src and then C:\src.
    // For a path of backslashes alone the search gives npos, and min limits the erase to the whole
    // text.
    path.erase(0, std::min(path.find_first_not_of('\\'), path.size()));
    const std::string current = std::string{drives.front(), ':', '\\'} + path;
    const auto it = std::find(history.names.begin(), history.names.end(), current);
    if (it != history.names.end()) history.current_index = static_cast<uint16_t>(it - history.names.begin());
  }

  const auto cut = [](std::string text) {
    if (text.size() > kStoredTextMax) text.resize(kStoredTextMax);
    return text;
  };
  ProfileWrite write;
  write.Set(profile_keys::kDosPattern, FieldBytes(c.hwndDosPatEfield->text()))
      .Set(profile_keys::kSearchText, cut(FieldBytes(c.hwndSearchCritEfield->text())))
      .Set(profile_keys::kReplaceText, cut(FieldBytes(c.hwndRplTxtEfield->text())))
      .Set(profile_keys::kIcons, c.hwndIconSelectCheckBox->isChecked() ? 1 : 0)
      .Set(profile_keys::kWPSFolder, c.hwndWPSFolderCheckBox->isChecked() ? 1 : 0)
      .Set(profile_keys::kDrives, drive_items)
      .Set(profile_keys::kPathItems, PackPathItems(history));
  return write.Commit(m.profile);
}

}  // namespace vyx
