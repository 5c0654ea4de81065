/*
 * Moves the keyboard focus through an ordered list of widgets and decides what Enter does in the
 * focused one. Moving and pressing both start from FocusedEntry, which turns the application's
 * focus widget into a ring index, and do nothing when it gives -1.
 */
#include "shell/focus_ring.h"

#include <QAbstractButton>
#include <QApplication>

#include <algorithm>

#include "shell/output_list_view.h"

namespace vyx {

void FocusRing::SetRing(std::vector<QWidget*> ring, QWidget* leave_watch, std::function<void()> before_leaving) {
  // The entries are QPointers: a destroyed widget turns into a null entry, which CanTakeFocus
  // refuses, and the other indexes stay valid.
  ring_.assign(ring.begin(), ring.end());
  leave_watch_ = leave_watch;
  before_leaving_ = std::move(before_leaving);
}

int FocusRing::FocusedEntry() const {
  const QWidget* focused = QApplication::focusWidget();
  // Climbs through the parents, so focus on a widget inside a ring entry counts as that entry.
  for (const QWidget* w = focused; w; w = w->parentWidget()) {
    for (std::size_t i = 0; i < ring_.size(); ++i) {
      if (ring_[i] == w) return static_cast<int>(i);
    }
  }
  return -1;
}

bool FocusRing::CanTakeFocus(const QWidget* w) const {
  // A hidden control (big list mode) cannot take the focus either; moving
  // to one would leave the focus where it is for good.
  if (!w || !w->isEnabled() || !w->isVisible()) return false;
  if (const auto* list = qobject_cast<const OutputListView*>(w)) return list->ItemCount() > 0;
  return true;
}

void FocusRing::Move(int step) {
  const int from = FocusedEntry();
  if (from < 0) return;
  const int n = static_cast<int>(ring_.size());
  for (int k = 1; k < n; ++k) {
    // Adding n before the second % keeps the index from going negative: with 5 entries, from 0 and
    // step -1, -1 becomes 4. k stops before n, so the search ends after one round.
    QWidget* candidate = ring_[static_cast<std::size_t>(((from + step * k) % n + n) % n)];
    if (CanTakeFocus(candidate)) {
      candidate->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return;
    }
  }
}

void FocusRing::FocusNext() {
  const int from = FocusedEntry();
  // Runs before Move, while the watched field still has the focus; FocusPrevious does not run it.
  if (from >= 0 && leave_watch_ && ring_[static_cast<std::size_t>(from)] == leave_watch_ && before_leaving_) {
    before_leaving_();
  }
  Move(+1);
}

void FocusRing::FocusPrevious() { Move(-1); }

void FocusRing::SetEnterAction(std::vector<QWidget*> fields, std::function<void()> action) {
  enter_fields_.assign(fields.begin(), fields.end());
  enter_action_ = std::move(action);
}

void FocusRing::PressFocused() {
  const int from = FocusedEntry();
  if (from < 0) return;
  QWidget* focused = ring_[static_cast<std::size_t>(from)].data();
  if (auto* button = qobject_cast<QAbstractButton*>(focused)) {
    if (button->isEnabled()) button->click();
    return;
  }
  if (focused && focused->isEnabled() && enter_action_ &&
      std::find(enter_fields_.begin(), enter_fields_.end(), focused) != enter_fields_.end()) {
    enter_action_();
  }
}

}  // namespace vyx
