// The main window's own keyboard focus ring. Tab moves to the next enabled
// control of the ring, Backtab to the previous one, wrapping at either end;
// Enter clicks the focused button or check box, and in an entry field of
// the ring that has an Enter action, runs that action. The output list
// counts only while it holds a line; the drive list is not in the ring.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace vyx {

class OutputListView;

class FocusRing {
 public:
  FocusRing() = default;

  // The ring in order. before_leaving runs first when FocusNext leaves
  // `leave_watch` (the path field stores its path in the history).
  void SetRing(std::vector<QWidget*> ring, QWidget* leave_watch = nullptr, std::function<void()> before_leaving = {});

  // Moves the focus; nothing when the focused control is not in the ring.
  void FocusNext();
  void FocusPrevious();
  // Enter in one of fields (entries of the ring) runs action.
  void SetEnterAction(std::vector<QWidget*> fields, std::function<void()> action);

  // Clicks the focused control when it is a button or check box of the
  // ring, or runs the Enter action of the focused field.
  void PressFocused();

  const std::vector<QPointer<QWidget>>& ring() const { return ring_; }

 private:
  int FocusedEntry() const;
  bool CanTakeFocus(const QWidget* w) const;
  void Move(int step);

  std::vector<QPointer<QWidget>> ring_;
  QPointer<QWidget> leave_watch_;
  std::function<void()> before_leaving_;
  std::vector<QPointer<QWidget>> enter_fields_;
  std::function<void()> enter_action_;
};

}  // namespace vyx
