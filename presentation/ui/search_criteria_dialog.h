// The search criteria dialog (template 101): files of a given size (equal
// to, greater or less than a number of bytes), files whose last-write,
// last-access or creation date is on, after, before or between dates typed
// in the national format, and files whose names break the 8.3 convention.
// It edits the SizeDateCriteria record of the search, which lasts for the
// program's run: every run starts with the criteria off.
#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLabel;

namespace vyx {

class DialogContext;
class UDDate;
class UDNumeric;

class SearchCriteriaDialog final : public QDialog {
  Q_OBJECT
 public:
  // Item ids; the radio buttons' ids are the relation and kind values stored.
  static constexpr int kSecondDateLabel = 3000;
  static constexpr int kBetweenButton = 3002;
  static constexpr int kSecondDateField = 3003;
  static constexpr int kNot83Box = 3004;
  static constexpr int kDateBox = 3005;
  static constexpr int kSizeLessButton = 3007;
  static constexpr int kSizeGreaterButton = 3008;
  static constexpr int kDateBeforeButton = 3009;
  static constexpr int kDateOnButton = 3010;
  static constexpr int kDateAfterButton = 3011;
  static constexpr int kSizeEqualButton = 3013;
  static constexpr int kFormatHint = 3014;
  static constexpr int kSizeField = 3020;
  static constexpr int kFirstDateField = 3021;
  static constexpr int kOkButton = 3022;
  static constexpr int kSizeBox = 3023;
  static constexpr int kDefaultsButton = 3024;
  static constexpr int kLastWriteButton = 3027;
  static constexpr int kLastAccessButton = 3028;
  static constexpr int kCreationButton = 3029;
  static constexpr int kHelpPanel = 101;

  // Shows the record; m must outlive the dialog. Centred over owner.
  SearchCriteriaDialog(DialogContext& m, QWidget& owner);

  // OK: takes the controls into the record, checks them (a size without a
  // value, a date that is not a complete real date, a range without its end
  // or ending before it begins: a message, and the dialog stays open),
  // converts the dates and the size, refreshes the menu check marks and
  // closes.
  void accept() override;

  // Defaults: every criterion off, the relations and kind back to theirs,
  // size "0" and a blank first date; written into the record at once.
  void Defaults();

 private:
  void BuildControls();
  void ShowRecord();
  // The relation and kind buttons follow their boxes, the second date
  // follows "between".
  void ApplyEnablingRule();
  // The second date with its label; disabled, it shows the blank template.
  void EnableSecondDate(bool on);

  DialogContext& m_;
  QCheckBox* size_box_ = nullptr;
  QCheckBox* date_box_ = nullptr;
  QCheckBox* not83_box_ = nullptr;
  QButtonGroup* size_relation_ = nullptr;
  QButtonGroup* date_relation_ = nullptr;
  QButtonGroup* date_kind_ = nullptr;
  UDNumeric* size_ = nullptr;
  UDDate* first_date_ = nullptr;
  UDDate* second_date_ = nullptr;
  QLabel* second_label_ = nullptr;
};

}  // namespace vyx
