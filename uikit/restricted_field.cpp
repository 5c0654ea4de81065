/*
 * Sorts key events into typed characters, refused combinations and keys that type nothing, and
 * gives refusals one path: Refuse beeps, then emits refused(). The standard editing shortcuts are
 * exempt from the combination test, so copy or paste is not classed as a refused key.
 */
#include "uikit/restricted_field.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>

namespace vyx {

RestrictedField::RestrictedField(QWidget* parent) : QLineEdit(parent) {
  // A paste or drop a validator refuses sounds the alarm like a refused key.
  connect(this, &QLineEdit::inputRejected, this, &RestrictedField::Refuse);
}

void RestrictedField::Refuse() {
  QApplication::beep();
  emit refused();
}

bool RestrictedField::IsEditShortcut(const QKeyEvent& e) {
  for (QKeySequence::StandardKey key : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                                        QKeySequence::SelectAll, QKeySequence::Undo, QKeySequence::Redo}) {
    if (e.matches(key)) return true;
  }
  return false;
}

bool RestrictedField::IsControlCombination(const QKeyEvent& e) {
  const bool combined = (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
  return combined && e.key() >= Qt::Key_Space && e.key() <= Qt::Key_AsciiTilde && !IsEditShortcut(e);
}

QChar RestrictedField::TypedCharacter(const QKeyEvent& e) {
  // Comes before the look at the text, because Alt+B may carry the plain text "b" and would then
  // pass as a typed letter.
  if (IsControlCombination(e)) return QChar(0x1A);  // a control character no field takes
  const QString text = e.text();
  if (text.size() != 1 || IsEditShortcut(e)) return QChar();
  const QChar c = text.front();
  return c.isPrint() ? c : QChar();
}

bool RestrictedField::event(QEvent* e) {
  if (e->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(e);
    const bool function_key = key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35;
    if (!(key->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) && !function_key) {
      // Accepting the override makes Qt deliver the key as an ordinary key press instead of
      // matching it against shortcuts.
      e->accept();
      return true;
    }
  }
  return QLineEdit::event(e);
}

}  // namespace vyx
