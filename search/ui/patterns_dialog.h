// The further DOS patterns dialog (template 105): patterns 2 to 5, each up
// to 32 characters, and the "use" box that makes them take part in the
// file matching. It edits the PatternSet record of the search.
#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QLineEdit;

namespace vyx {

class DialogContext;

class PatternsDialog final : public QDialog {
  Q_OBJECT
 public:
  // Item ids: the fields of patterns 2, 3, 4 and 5, in that order.
  static constexpr std::array<int, 4> kPatternFields{7000, 7004, 7003, 7002};
  static constexpr int kUseBox = 7013;
  static constexpr int kOkButton = 7014;
  static constexpr int kClearButton = 7015;
  static constexpr int kHelpPanel = 105;

  // Shows the record; m must outlive the dialog. Centred over owner.
  PatternsDialog(DialogContext& m, QWidget& owner);

  // OK: the four fields upper-cased into the record with the box state,
  // whether the patterns are used, the menu check marks; then closes.
  void accept() override;

  // Clear: every field and stored pattern emptied, the patterns unused; the
  // dialog stays open.
  void Clear();

 private:
  // The box is usable while a field holds text. A checked box with text
  // switches the patterns on; all fields empty switch them off; an
  // unchecked box with text leaves them as they were.
  void Evaluate();

  DialogContext& m_;
  std::array<QLineEdit*, 4> fields_{};
  QCheckBox* use_ = nullptr;
};

}  // namespace vyx
