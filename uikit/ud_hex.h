// UDHex: the entry field of a text string or its replacement. While its
// string is in hex mode it takes only hexadecimal digits (0-9, a-f, A-F);
// otherwise every key. Shown in a fixed-width font, so that hex digit
// pairs line up.
#pragma once

#include <functional>

#include "uikit/restricted_field.h"

namespace vyx {

class UDHex final : public RestrictedField {
  Q_OBJECT
 public:
  // hex_mode tells, at each key, whether the field's string is in hex mode.
  explicit UDHex(std::function<bool()> hex_mode, QWidget* parent = nullptr);

  bool HexMode() const { return hex_mode_ && hex_mode_(); }

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  std::function<bool()> hex_mode_;
};

}  // namespace vyx
