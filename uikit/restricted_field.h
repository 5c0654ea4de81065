// What the restricted entry fields (UDDate, UDNumeric, UDHex) share: a
// one-line entry field that refuses some keys. A refused key is swallowed
// and sounds the alarm; the field's keys stay with it rather than
// triggering the window's shortcuts.
#pragma once

#include <QLineEdit>

class QKeyEvent;

namespace vyx {

class RestrictedField : public QLineEdit {
  Q_OBJECT
 public:
  explicit RestrictedField(QWidget* parent = nullptr);

 signals:
  // A key, a mouse button or a pasted text was refused; the alarm has sounded.
  void refused();

 protected:
  // Sounds the alarm and tells refused().
  void Refuse();

  // The character a key types, when it types one: a printable character
  // without Ctrl, Alt or Meta, or a Ctrl/Alt combination (which types a
  // control character the field never takes). Null for the keys that move,
  // delete, confirm or leave (arrows, Home, End, Delete, Backspace, Tab,
  // Enter, Escape, function keys) and for the standard editing shortcuts
  // (copy, cut, paste, select all, undo, redo).
  static QChar TypedCharacter(const QKeyEvent& e);
  // True for a Ctrl/Alt/Meta combination of a printable key that is not a
  // standard editing shortcut.
  static bool IsControlCombination(const QKeyEvent& e);
  // True for copy, cut, paste, select all, undo and redo.
  static bool IsEditShortcut(const QKeyEvent& e);

  // Keeps every key without Alt that is not a function key with the field,
  // so that a window shortcut never takes it away.
  bool event(QEvent* e) override;
};

}  // namespace vyx
