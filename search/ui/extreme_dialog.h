// The N-extreme dialog (template 128): lists the N smallest, largest, oldest
// or newest files instead of every found file. It edits the ExtremeFiles
// record of the search; while the mode is on, text strings are locked out.
#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QSpinBox;

namespace vyx {

class DialogContext;

class ExtremeDialog final : public QDialog {
  Q_OBJECT
 public:
  // Item ids.
  static constexpr int kOkButton = 27000;
  static constexpr int kCancelButton = 27001;
  static constexpr int kCountSpin = 27003;
  static constexpr int kOldestBox = 27006;
  static constexpr int kNewestBox = 27008;
  static constexpr int kSmallestBox = 27010;
  static constexpr int kLargestBox = 27011;
  static constexpr int kOnBox = 27012;
  static constexpr int kCriteriaButton = 27015;
  static constexpr int kHelpPanel = 128;

  // Shows the record; m must outlive the dialog. Centred over owner.
  ExtremeDialog(DialogContext& m, QWidget& owner);

  // OK: the four kinds, "on" and N into the record, the menu check marks
  // and the text string lock for the mode as it now stands; closes.
  void accept() override;

 private:
  DialogContext& m_;
  QCheckBox* on_ = nullptr;
  std::array<QCheckBox*, 4> kinds_{};  // smallest, largest, oldest, newest
  QSpinBox* count_ = nullptr;
};

}  // namespace vyx
