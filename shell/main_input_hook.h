// The input hook of the main window's thread: key releases of Tab, Backtab
// and Enter inside the main window are turned into the focus ring's
// FocusNext, FocusPrevious and PressFocused, run after the key's own
// handling (posted, as a message would be). Only a key that also went down
// in the main window counts: the Enter that closes a message box comes up
// in the main window, and must not press its focused button again. The
// key itself is never swallowed.
#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>

namespace vyx {

class FocusRing;

class MainInputHook final : public QObject {
  Q_OBJECT
 public:
  // Watches key releases in window (and its children) for ring.
  MainInputHook(QWidget& window, FocusRing& ring, QObject* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> window_;
  FocusRing& ring_;
  QSet<int> pressed_here_;  // keys that went down in the main window and are not up yet
};

}  // namespace vyx
