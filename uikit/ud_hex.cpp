#include "uikit/ud_hex.h"

#include <QKeyEvent>
#include <QValidator>

#include <utility>

#include "uikit/fixed_font.h"

namespace vyx {
namespace {

bool IsHexDigit(QChar c) {
  return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
         (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// In hex mode a text of hex digits only (what a paste or drop may bring);
// otherwise anything. Never "intermediate", so the field's editing-finished
// notification is never held back.
class HexModeValidator final : public QValidator {
 public:
  HexModeValidator(const UDHex& field, QObject* parent) : QValidator(parent), field_(field) {}
  State validate(QString& input, int&) const override {
    if (!field_.HexMode()) return Acceptable;
    for (QChar c : input) {
      if (!IsHexDigit(c)) return Invalid;
    }
    return Acceptable;
  }

 private:
  const UDHex& field_;
};

}  // namespace

UDHex::UDHex(std::function<bool()> hex_mode, QWidget* parent)
    : RestrictedField(parent), hex_mode_(std::move(hex_mode)) {
  setFont(FixedWidthFont());
  setValidator(new HexModeValidator(*this, this));
}

void UDHex::keyPressEvent(QKeyEvent* e) {
  if (!HexMode()) {
    RestrictedField::keyPressEvent(e);
    return;
  }
  const QChar c = TypedCharacter(*e);
  if (c.isNull() || IsHexDigit(c)) {
    RestrictedField::keyPressEvent(e);
  } else {
    Refuse();  // a space, a letter beyond F, any other character
  }
}

}  // namespace vyx
