#include "uikit/ud_numeric.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace vyx {

UDNumeric::UDNumeric(QWidget* parent, bool signed_number) : RestrictedField(parent), signed_(signed_number) {
  // Guards what keys do not bring in: pasted and dropped text.
  const QString number = signed_ ? QStringLiteral("-?[0-9]*") : QStringLiteral("[0-9]*");
  setValidator(new QRegularExpressionValidator(QRegularExpression(number), this));
}

void UDNumeric::keyPressEvent(QKeyEvent* e) {
  const QChar c = TypedCharacter(*e);
  if (c.isNull()) {
    RestrictedField::keyPressEvent(e);  // moving, deleting and editing keys
    return;
  }
  const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
  const bool sign = signed_ && c == QLatin1Char('-') && cursorPosition() == 0;
  if (digit || sign) {
    RestrictedField::keyPressEvent(e);
  } else {
    Refuse();
  }
}

}  // namespace vyx
