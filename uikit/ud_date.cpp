#include "uikit/ud_date.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "uikit/fixed_font.h"
#include "settings/typed_dates.h"

namespace vyx {

UDDate::UDDate(QWidget* parent) : UDDate(National(), parent) {}

UDDate::UDDate(const NationalSettings& s, QWidget* parent) : RestrictedField(parent), settings_(s) {
  mask_ = QString::fromLatin1(BlankDateMask(s));
  // The template's blanks and separators line up with the digits typed
  // over them only in a fixed-width font.
  setFont(FixedWidthFont());
  setMaxLength(static_cast<int>(kTypedDateLength));
  setAcceptDrops(false);
  setDragEnabled(false);
  setText(mask_);
  setCursorPosition(0);
}

void UDDate::SetDateText(const QString& text) {
  bool fits = text.size() == mask_.size();
  for (int i = 0; fits && i < text.size(); ++i) {
    fits = IsSeparatorPlace(i) ? text[i] == mask_[i] : text[i] == QLatin1Char(' ') || text[i].isDigit();
  }
  setText(fits ? text : mask_);
  setCursorPosition(0);
}

bool UDDate::IsSeparatorPlace(int pos) const {
  return pos >= 0 && IsDateSeparatorPlace(settings_, static_cast<std::size_t>(pos));
}

// The rules for the two places of the day and of the month: the first place
// of a day takes 0-3 and of a month 0-1; after a 3 a day takes only 0-1,
// after a 1 a month only 0-2; and neither takes a second 0 after a blank
// or a 0.
bool UDDate::DigitFits(int pos, QChar digit) const {
  if (pos < 0 || pos >= mask_.size() || IsSeparatorPlace(pos)) return false;
  const TypedDateLayout at = TypedDateLayoutFor(settings_.uGlobalDateFmt);
  const int day = static_cast<int>(at.day), month = static_cast<int>(at.month);
  const QString shown = text();
  const auto first = [&shown](int place) { return place < shown.size() ? shown[place] : QChar(u' '); };
  const char d = digit.toLatin1();
  if (pos == day) return d <= '3';
  if (pos == month) return d <= '1';
  if (pos == day + 1 || pos == month + 1) {
    const QChar before = first(pos - 1);
    const char highest = pos == day + 1 ? '3' : '1';
    if (before == QLatin1Char(highest)) return pos == day + 1 ? d <= '1' : d <= '2';
    if (d == '0' && (before == QLatin1Char(' ') || before == QLatin1Char('0'))) return false;
  }
  return true;
}

void UDDate::TypeDigit(QChar digit) {
  if (hasSelectedText()) deselect();
  const int pos = cursorPosition();
  if (!DigitFits(pos, digit)) {
    Refuse();
    return;
  }
  if (text().size() != mask_.size()) setText(mask_);
  // The digit replaces the place under the cursor, then the cursor steps
  // over the separators that follow.
  setSelection(pos, 1);
  insert(QString(digit));
  int next = pos + 1;
  while (next < mask_.size() && IsSeparatorPlace(next)) ++next;
  setCursorPosition(next);
}

void UDDate::MoveLeft(bool mark) {
  const int pos = cursorPosition();
  cursorBackward(mark, IsSeparatorPlace(pos - 1) ? 2 : 1);
}

void UDDate::MoveRight(bool mark) {
  const int pos = cursorPosition();
  cursorForward(mark, IsSeparatorPlace(pos + 1) ? 2 : 1);
}

void UDDate::keyPressEvent(QKeyEvent* e) {
  const bool mark = (e->modifiers() & Qt::ShiftModifier) != 0;
  switch (e->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Insert: Refuse(); return;
    case Qt::Key_Backspace: MoveLeft(false); return;
    case Qt::Key_Left: MoveLeft(mark); return;
    case Qt::Key_Right: MoveRight(mark); return;
    default: break;
  }
  const QChar c = TypedCharacter(*e);
  if (c.isNull() && !IsEditShortcut(*e)) {
    RestrictedField::keyPressEvent(e);  // Tab, Enter, Escape, Home, End and the other moving keys
    return;
  }
  if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
    TypeDigit(c);
  } else {
    Refuse();  // any other character, and the editing shortcuts that would break the template
  }
}

void UDDate::focusInEvent(QFocusEvent* e) {
  RestrictedField::focusInEvent(e);
  setCursorPosition(0);
}

void UDDate::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    Refuse();
    return;
  }
  RestrictedField::mousePressEvent(e);
}

void UDDate::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    Refuse();
    return;
  }
  RestrictedField::mouseReleaseEvent(e);
  setCursorPosition(0);
}

void UDDate::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    Refuse();
    return;
  }
  RestrictedField::mouseDoubleClickEvent(e);
}

void UDDate::contextMenuEvent(QContextMenuEvent* e) { e->accept(); }

}  // namespace vyx
