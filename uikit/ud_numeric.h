// UDNumeric: an entry field for a whole number. Digits are typed anywhere;
// a "-" only as the first character of a signed field; a space and every
// other character are refused. A paste or drop that would not leave a
// number is refused too.
#pragma once

#include "uikit/restricted_field.h"

namespace vyx {

class UDNumeric final : public RestrictedField {
  Q_OBJECT
 public:
  // signed_number false: a field for a count or size, which takes no "-".
  explicit UDNumeric(QWidget* parent = nullptr, bool signed_number = true);

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  bool signed_ = true;
};

}  // namespace vyx
