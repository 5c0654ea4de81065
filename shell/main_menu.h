// The main window's menu bar: every menu command with its id. Choosing an
// item calls the dispatcher with the id, as the window's command handler.
#pragma once

#include <functional>
#include <map>

class QAction;
class QMenuBar;

namespace vyx {

class MainMenu {
 public:
  // Fills bar; dispatch(id) runs when an item is chosen.
  MainMenu(QMenuBar& bar, std::function<void(int)> dispatch);

  // The item with this id; nullptr for an id the menu does not hold.
  QAction* Item(int id) const;

  // The item's enabled and checked states (ignored for a missing id).
  void Enable(int id, bool enabled);
  void Check(int id, bool checked);
  bool IsEnabled(int id) const;
  bool IsChecked(int id) const;

 private:
  std::map<int, QAction*> items_;
};

}  // namespace vyx
