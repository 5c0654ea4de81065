/*
 * Keeps the path combo box's list and its typed text apart while moving values between them. An
 * item shows its entry as field text and carries the entry's bytes as item data; comparing and
 * reading back use the bytes. Entries hold drive and path together, so choosing one splits it into
 * a drive selection and the rest for the field, and storing joins the two again.
 */
#include "shell/path_history.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "platform/current_dir.h"
#include "settings/common_routines.h"
#include "uikit/display_text.h"
#include "uikit/file_picker.h"
#include "shell/drive_list.h"
#include "shell/main_context.h"

namespace vyx {
namespace {

constexpr int kEntryRole = Qt::UserRole;

std::string EntryAt(const QComboBox* combo, int index) {
  return combo->itemData(index, kEntryRole).toByteArray().toStdString();
}

void AddEntry(QComboBox* combo, int position, const std::string& entry) {
  combo->insertItem(position, FieldText(entry), QByteArray::fromStdString(entry));
}

// The path field shows an entry's path without its "X:\".
void ShowEntryPath(MainContext& m, std::string_view entry) {
  // "C:\src" shows as "src"; a bare "C:\" has nothing after its three characters and empties the
  // field.
  const std::string_view path = entry.size() > 3 ? entry.substr(3) : std::string_view();
  m.c.hwndPathCB->setEditText(FieldText(path));
}

}  // namespace

std::string PathText(const MainContext& m) { return FieldBytes(m.c.hwndPathCB->currentText()); }

std::vector<std::string> HistoryEntries(const MainContext& m) {
  std::vector<std::string> entries;
  for (int i = 0; i < m.c.hwndPathCB->count(); ++i) entries.push_back(EntryAt(m.c.hwndPathCB, i));
  return entries;
}

void SetHistoryEntries(MainContext& m, const std::vector<std::string>& entries) {
  QComboBox* combo = m.c.hwndPathCB;
  const QSignalBlocker block(combo);
  // clear() empties the edit field too, so the typed text is put aside and restored at the end.
  const QString typed = combo->currentText();
  combo->clear();
  for (const std::string& entry : entries) {
    if (combo->count() >= kPathHistoryMax) break;
    AddEntry(combo, combo->count(), entry);
  }
  // Adding to an empty combo box makes the first item current; -1 undoes that. It also blanks the
  // field, so the text has to be set after it.
  combo->setCurrentIndex(-1);
  combo->setEditText(typed);
}

void StorePathInHistory(MainContext& m) {
  std::string path = PathText(m);
  if (path.empty()) return;
  const std::vector<char> drives = SelectedDrives(m);
  if (drives.size() > 1) {
    ErrorBox(
        "You selected more then one drive in the drives listbox. The searchpath will be stored if you select one "
        "drive from the drives listbox.");
    return;
  }
  if (drives.empty()) {
    ErrorBox(
        "You didn't specify a drive to search on. The searchpath will be stored if you select a drive from the "
        "drives listbox.");
    return;
  }
  // "\dir" and "dir" name the same directory below the drive's root.
  const std::size_t start = path.find_first_not_of('\\');
  // With drive C, "\src\lib" is stored as "C:\src\lib"; a path of backslashes alone is cut to
  // nothing and gives "C:\".
  path.erase(0, start == std::string::npos ? path.size() : start);
  const std::string entry = std::string{drives.front(), ':', '\\'} + path;

  QComboBox* combo = m.c.hwndPathCB;
  // Compared byte for byte, so a path in different case makes a second entry; a known one keeps
  // its place in the list.
  for (int i = 0; i < combo->count(); ++i) {
    if (EntryAt(combo, i) == entry) return;
  }
  const QSignalBlocker block(combo);
  const QString typed = combo->currentText();
  AddEntry(combo, 0, entry);
  while (combo->count() > kPathHistoryMax) combo->removeItem(combo->count() - 1);
  combo->setCurrentIndex(-1);
  combo->setEditText(typed);
}

void TakeHistoryEntry(MainContext& m, int index) {
  if (index < 0 || index >= m.c.hwndPathCB->count()) return;
  const std::string entry = EntryAt(m.c.hwndPathCB, index);
  if (entry.size() < 2) return;
  SelectDrive(m, DriveItemText(entry[0]));
  ShowEntryPath(m, entry);
}

bool ChoosePath(MainContext& m) {
  const std::vector<char> drives = SelectedDrives(m);
  const char letter = drives.empty() ? CurrentDrive() : drives.front();
  const std::string drive = letter ? std::string{letter, ':'} : std::string();
  const std::optional<std::string> chosen =
      PickDirectory(*m.c.hwndPathCB->window(), "VYX V7.5c Search path selection", {}, drive);
  // A result shorter than "X:\" has no drive and root to split off and counts as not accepted.
  if (!chosen || chosen->size() < 3) return false;
  ShowEntryPath(m, *chosen);
  SelectDrive(m, DriveItemText((*chosen)[0]));
  return true;
}

}  // namespace vyx
