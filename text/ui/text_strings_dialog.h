// The text strings dialog (template 115): strings 2-5 with their
// replacements, options and the AND/OR operators that join them to the
// strings before, the "use" box that switches them on, and the table of the
// pattern metacharacters in force. It works directly on the TextSearch
// record of the main window; string 1 keeps its controls in the main window.
#pragma once

#include <QDialog>

#include <array>
#include <cstddef>

#include "text/ui/string_fields.h"

class QCheckBox;
class QLabel;
class QRadioButton;

namespace vyx {

class DialogContext;

class TextStringsDialog final : public QDialog {
  Q_OBJECT
 public:
  // Item ids. The per-string ones are those of string 2; string n (2-5)
  // uses the id + n - 2.
  static constexpr int kNotBox = 17009;
  static constexpr int kCaseBox = 17013;
  static constexpr int kAndButton = 17017;
  static constexpr int kOrButton = 17021;
  static constexpr int kAllBox = 17025;
  static constexpr int kWordBox = 17029;
  static constexpr int kStringField = 17033;
  static constexpr int kSpecialBox = 17037;
  static constexpr int kReplacementField = 17046;
  static constexpr int kHexBox = 17056;
  static constexpr int kUseBox = 17044;
  static constexpr int kOkButton = 17041;
  static constexpr int kCancelButton = 17042;
  static constexpr int kClearButton = 17043;
  static constexpr int kHelpPanel = 115;  // F1
  static constexpr std::array<int, 4> kTableLines{17000, 17001, 17054, 17055};

  // Reads string 1 from the main window, loads the metacharacters from the
  // profile and shows the record; m must outlive the dialog. Centred over
  // owner.
  TextStringsDialog(DialogContext& m, QWidget& owner);

  // OK: takes every control into the record (strings 1-5), refreshes the
  // menu check marks and closes, unless strings 2-5 are on and one of them
  // would be replaced endlessly (then a message and the dialog stays open).
  void accept() override;

  // Clear: every string 1-5 emptied with its options, operators back to OR,
  // strings 2-5 off. Acts on the record at once; the dialog stays open.
  void Clear();

 private:
  static constexpr std::size_t kFirst = 1;  // record index of string 2
  static constexpr std::size_t kLast = 5;   // one past string 5

  StringFields& FieldsOf(std::size_t index) { return fields_[index - kFirst]; }
  void BuildControls();
  void ConnectNotifications(std::size_t index);
  void ShowRecord();
  void ShowMetaCharacterTable();
  void LockForExclusiveModes();
  // The options of string index follow whether its field has text; "Case" and
  // "Regular expr." are off while it is in hex, "Hex" while either is on.
  void EnableOptions(std::size_t index);
  void UpdateUseBox();

  DialogContext& m_;
  std::array<StringFields, 4> fields_{};
  std::array<QRadioButton*, 4> and_{};
  std::array<QRadioButton*, 4> or_{};
  QCheckBox* use_ = nullptr;
  std::array<QLabel*, 4> table_{};
};

}  // namespace vyx
