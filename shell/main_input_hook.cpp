/*
 * Watches key events across the application and turns a completed press and release of Tab,
 * Backtab or Return in one window into a focus ring action. The set of pressed keys links the two
 * halves, and the actions are queued so that the control handles its key first.
 */
#include "shell/main_input_hook.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QWidget>

#include "shell/focus_ring.h"

namespace vyx {

MainInputHook::MainInputHook(QWidget& window, FocusRing& ring, QObject* parent)
    : QObject(parent), window_(&window), ring_(ring) {}

bool MainInputHook::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !window_) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  // An ignored key event travels on to the parents; take it once, where it
  // was first delivered: at the focused control.
  if (!widget || widget != QApplication::focusWidget()) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  // A held key can produce repeated release events; skipping them leaves one action for the real
  // release.
  if (key->isAutoRepeat()) return false;
  const bool here = widget->window() == window_;
  if (type == QEvent::KeyPress) {
    if (here) {
      pressed_here_.insert(key->key());
    } else {
      pressed_here_.remove(key->key());  // went down in another window (a message box)
    }
    return false;
  }
  // Removing the key both tests and clears its press, so one press gives at most one action.
  if (!here || !pressed_here_.remove(key->key())) return false;
  // The queued calls capture the ring itself, not the hook. With the window as their context
  // object, Qt drops them if it is destroyed first; the ring must live as long as the window.
  FocusRing* ring = &ring_;
  switch (key->key()) {
    case Qt::Key_Tab:
      if (key->modifiers() & Qt::ShiftModifier) {
        QMetaObject::invokeMethod(window_, [ring] { ring->FocusPrevious(); }, Qt::QueuedConnection);
      } else {
        QMetaObject::invokeMethod(window_, [ring] { ring->FocusNext(); }, Qt::QueuedConnection);
      }
      break;
    case Qt::Key_Backtab:
      QMetaObject::invokeMethod(window_, [ring] { ring->FocusPrevious(); }, Qt::QueuedConnection);
      break;
    case Qt::Key_Return:
      QMetaObject::invokeMethod(window_, [ring] { ring->PressFocused(); }, Qt::QueuedConnection);
      break;
    default:
      break;
  }
  return false;
}

}  // namespace vyx
