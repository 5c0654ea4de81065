// The help window: the panels of the help library, a list of their titles
// beside the text of the one shown. Made once and shown again on request.
#pragma once

#include <QWidget>

#include "shell/help_library.h"

class QListWidget;
class QTextBrowser;

namespace vyx {

class HelpWindow final : public QWidget {
  Q_OBJECT
 public:
  explicit HelpWindow(HelpLibrary library, QWidget* parent = nullptr);

  // Shows the panel with this id and brings the window up; false (nothing
  // shown) when the library has no such panel.
  bool ShowPanel(int id);

  // The id of the panel shown; 0 before the first.
  int CurrentPanel() const { return current_; }
  // Its title; empty before the first.
  QString CurrentTitle() const;

 private:
  void ShowRow(int row);

  HelpLibrary library_;
  QListWidget* titles_;
  QTextBrowser* text_;
  int current_ = 0;
};

}  // namespace vyx
