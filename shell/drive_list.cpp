/*
 * Fills the drive list and keeps the selection in the list widget itself, so there is no second
 * copy to hold in step. FillDriveList builds each item with DriveItemText; the other functions
 * look an item up by that exact text or take the letter back out of it, so a change of the format
 * must reach both sides.
 */
#include "shell/drive_list.h"

#include <QListWidget>

#include "platform/drives.h"
#include "shell/main_context.h"

namespace vyx {
namespace {

QListWidgetItem* FindItem(const MainContext& m, std::string_view text) {
  // The length is passed because a string_view need not end in a null character.
  const QString wanted = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
  for (int i = 0; i < m.c.hwndDrivesLbox->count(); ++i) {
    QListWidgetItem* item = m.c.hwndDrivesLbox->item(i);
    if (item->text() == wanted) return item;
  }
  return nullptr;
}

}  // namespace

std::string DriveItemText(char letter) { return std::string("[-") + letter + "-]"; }

void FillDriveList(MainContext& m) {
  m.c.hwndDrivesLbox->clear();
  m.session.output.Clear();
  for (const DriveInfo& drive : ListDrives()) {
    m.c.hwndDrivesLbox->addItem(QString::fromStdString(DriveItemText(drive.letter)));
  }
}

void SelectFixedDisks(MainContext& m, bool on) {
  QListWidget* list = m.c.hwndDrivesLbox;
  if (!on) {
    list->clearSelection();
    return;
  }
  for (int i = 0; i < list->count(); ++i) {
    const std::string text = list->item(i)->text().toStdString();
    // "[-C-]" has 5 characters with the letter at index 2; a text of another length is skipped.
    // The loop itself deselects nothing.
    if (text.size() == 5 && IsFixedDisk(text[2])) list->item(i)->setSelected(true);
  }
}

void SelectDrive(MainContext& m, std::string_view item_text) {
  // Deselecting comes first, so a text that matches no item leaves an empty selection.
  DeselectAllDrives(m);
  AddDriveToSelection(m, item_text);
}

bool AddDriveToSelection(MainContext& m, std::string_view item_text) {
  QListWidgetItem* item = FindItem(m, item_text);
  if (!item) return false;
  item->setSelected(true);
  return true;
}

std::vector<char> SelectedDrives(const MainContext& m) {
  std::vector<char> letters;
  const QListWidget* list = m.c.hwndDrivesLbox;
  for (int i = 0; i < list->count(); ++i) {
    const QListWidgetItem* item = list->item(i);
    const QString text = item->text();
    if (item->isSelected() && text.size() == 5) letters.push_back(text[2].toLatin1());
  }
  return letters;
}

void DeselectAllDrives(MainContext& m) { m.c.hwndDrivesLbox->clearSelection(); }

}  // namespace vyx
