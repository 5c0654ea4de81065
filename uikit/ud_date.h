// UDDate: a date field in the national date order with fixed separators.
// The field always shows its ten-character template ("  .  .    " for
// day-month-year with "."): a typed digit replaces the place under the
// cursor, the cursor steps over separators, and only digits that can begin
// or continue a real day or month are taken. Everything else it refuses.
#pragma once

#include <QString>

#include "uikit/restricted_field.h"
#include "settings/national.h"

class QContextMenuEvent;
class QFocusEvent;
class QMouseEvent;

namespace vyx {

class UDDate final : public RestrictedField {
  Q_OBJECT
 public:
  // The template of the process-wide national settings.
  explicit UDDate(QWidget* parent = nullptr);
  // The template of s (order and date separator).
  explicit UDDate(const NationalSettings& s, QWidget* parent = nullptr);

  // The blank template: blanks on every digit place, separators between.
  const QString& Mask() const { return mask_; }

  // Shows text when it has the template's shape (ten characters, the
  // separators in their places, a digit or a blank on every other place);
  // any other text shows the blank template. The cursor goes to the start.
  void SetDateText(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  bool IsSeparatorPlace(int pos) const;
  bool DigitFits(int pos, QChar digit) const;
  void TypeDigit(QChar digit);
  void MoveLeft(bool mark);
  void MoveRight(bool mark);

  NationalSettings settings_;
  QString mask_;
};

}  // namespace vyx
