/*
 * Builds the menu bar from a constant table and keeps a map from command id to action. Choosing an
 * item passes its id to the dispatcher, while the program switches enabled and check states
 * through the same ids. Lookups of an unknown id end quietly, so callers need not test for an item
 * first.
 */
#include "shell/main_menu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "shell/control_ids.h"

namespace vyx {
namespace {

// One table row. The text is null only for a separator, and a null shortcut means the item has
// none.
struct ItemSpec {
  int id;  // 0: a separator
  const char* text;
  bool checkable;
  const char* shortcut;
};

// The initializer_list does not own its rows, so a MenuSpec must not be kept beyond the table it
// was made in.
struct MenuSpec {
  const char* title;
  std::initializer_list<ItemSpec> items;
};

}  // namespace

MainMenu::MainMenu(QMenuBar& bar, std::function<void(int)> dispatch) {
  const MenuSpec menus[] = {
      {"&File",
       {{ids::kMenuUndoReplacement, "&Undo last replacement...", false, nullptr},
        {0, nullptr, false, nullptr},
        {ids::kMenuExit, "E&xit", false, "F3"}}},
      {"&Search",
       {{ids::kMenuCriteria, "Size, date and &name criteria...", true, nullptr},
        {ids::kMenuPatterns, "More DOS &patterns...", true, nullptr},
        {ids::kMenuAttributes, "&Attributes...", true, nullptr},
        {ids::kMenuTextStrings, "&Text strings 2-5...", true, nullptr},
        {ids::kMenuMetaCharacters, "&Metacharacters...", false, nullptr},
        {0, nullptr, false, nullptr},
        {ids::kMenuDuplicates, "&Duplicate files...", true, nullptr},
        {ids::kMenuExtremes, "N &smallest, largest, oldest, newest...", true, nullptr},
        {ids::kMenuConfigSysCheck, "&CONFIG.SYS path check...", true, nullptr}}},
      {"&Options",
       {{ids::kMenuWorkingOptions, "&Working options...", false, nullptr},
        {ids::kMenuEditorSettings, "&Editor...", false, nullptr},
        {ids::kMenuBatchFileName, "&Batch file name...", false, nullptr},
        {ids::kMenuFolderPath, "Results &folder path...", false, nullptr},
        {ids::kMenuListFont, "Output list f&ont...", false, nullptr}}},
      {"&Tools", {{ids::kMenuKiller, "&Application killer", false, nullptr}}},
      {"&Help",
       {{ids::kMenuHelp, "&Help", false, "F1"}, {ids::kMenuProductInfo, "&Product information...", false, nullptr}}},
  };
  for (const MenuSpec& spec : menus) {
    QMenu* menu = bar.addMenu(QString::fromLatin1(spec.title));
    for (const ItemSpec& item : spec.items) {
      // Handled before the text is read, as a separator has none; it gets no entry in the map
      // either.
      if (item.id == 0) {
        menu->addSeparator();
        continue;
      }
      QAction* action = menu->addAction(QString::fromLatin1(item.text));
      action->setCheckable(item.checkable);
      // Lets the command id be read back from the action itself.
      action->setProperty("vyxId", item.id);
      if (item.shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
      const int id = item.id;
      // A checkable item keeps the check mark the program gives it, not the
      // one a click would toggle: the dialog behind it decides.
      QObject::connect(action, &QAction::triggered, action, [action, dispatch, id](bool) {
        // Qt has already toggled the item when triggered arrives, so toggling again restores it: a
        // checked item is briefly unchecked, then checked when dispatch runs. setChecked does not
        // emit triggered, so this cannot call itself.
        if (action->isCheckable()) action->setChecked(!action->isChecked());
        dispatch(id);
      });
      // The id is the key, so it must be unique in the table; a second item with the same id would
      // replace the first in the map.
      items_[id] = action;
    }
  }
}

QAction* MainMenu::Item(int id) const {
  const auto it = items_.find(id);
  return it == items_.end() ? nullptr : it->second;
}

void MainMenu::Enable(int id, bool enabled) {
  if (QAction* a = Item(id)) a->setEnabled(enabled);
}

void MainMenu::Check(int id, bool checked) {
  if (QAction* a = Item(id)) a->setChecked(checked);
}

// A missing id reads as disabled, and likewise as unchecked in IsChecked.
bool MainMenu::IsEnabled(int id) const {
  const QAction* a = Item(id);
  return a && a->isEnabled();
}

bool MainMenu::IsChecked(int id) const {
  const QAction* a = Item(id);
  return a && a->isChecked();
}

}  // namespace vyx
