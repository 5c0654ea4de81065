// The fields and option boxes of one text string, as a dialog or the main
// window holds them; the text strings' own code (text/ui/string_fields.h)
// reads and writes them.
#pragma once

class QCheckBox;
class QLineEdit;

namespace vyx {

// The fields and option boxes of one text string.
struct StringFields {
  QLineEdit* text = nullptr;
  QLineEdit* replacement = nullptr;
  QCheckBox* case_sensitive = nullptr;
  QCheckBox* word = nullptr;
  QCheckBox* all = nullptr;
  QCheckBox* negate = nullptr;
  QCheckBox* hex = nullptr;
  QCheckBox* special = nullptr;  // "Regular expr.?": the pattern language
};

}  // namespace vyx
