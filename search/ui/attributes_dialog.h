// The attribute dialog (template 109): whether files must have, must not
// have, or may have each of the read-only, hidden, system and archive
// attributes, and the "on" box that makes the criterion apply. It edits
// the AttributeCriteria record of the search.
#pragma once

#include <QDialog>

#include <array>

class QCheckBox;

namespace vyx {

class DialogContext;

class AttributesDialog final : public QDialog {
  Q_OBJECT
 public:
  // Item ids.
  static constexpr int kOnBox = 11000;
  static constexpr std::array<int, 4> kAttributeBoxes{11001, 11002, 11003, 11004};  // read-only, hidden, system, archive
  static constexpr int kOkButton = 11006;
  static constexpr int kResetButton = 11007;
  static constexpr int kCancelButton = 11008;
  static constexpr int kHelpPanel = 109;

  // Shows the record; m must outlive the dialog. Centred over owner.
  AttributesDialog(DialogContext& m, QWidget& owner);

  // OK: the five boxes into the record (checked: must be set, unchecked:
  // must be clear, undetermined: either), the menu check marks; closes.
  void accept() override;

  // Reset: "on" unchecked and the four boxes undetermined, not stored.
  void Reset();

 private:
  DialogContext& m_;
  QCheckBox* on_ = nullptr;
  std::array<QCheckBox*, 4> boxes_{};
};

}  // namespace vyx
