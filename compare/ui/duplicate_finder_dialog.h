// The duplicate finder dialog (template 126): switches the duplicate mode
// on and off and chooses what makes files duplicates (same name, also the
// same size, also the same contents) and whether each listed file is
// checked against the path lists of chosen CONFIG.SYS statements.
#pragma once

#include <QDialog>

class QCheckBox;
class QListWidget;

namespace vyx {

class DialogContext;

class DuplicateFinderDialog final : public QDialog {
  Q_OBJECT
 public:
  // Item ids.
  static constexpr int kSameSizeBox = 25000;
  static constexpr int kSameContentsBox = 25001;
  static constexpr int kOkButton = 25002;
  static constexpr int kOnBox = 25003;
  static constexpr int kClearButton = 25004;
  static constexpr int kPathList = 25006;
  static constexpr int kPathCheckBox = 25007;
  static constexpr int kSelectAllBox = 25008;
  static constexpr int kHelpPanel = 126;  // F1

  // Shows the session's DuplicateState, lists the path-like variables of
  // CONFIG.SYS and selects those stored under "EnvPathItems"; m must
  // outlive the dialog. Centred over owner.
  DuplicateFinderDialog(DialogContext& m, QWidget& owner);

  // OK and every other way of closing: stores the boxes, applies the text
  // string lock for the mode, refreshes the menu check marks, stores the
  // selected statements (list order, at most 100) in the record and under
  // "EnvPathItems", and closes (Accepted). The "on" box takes effect at once
  // when clicked, so no way out may leave the lock unapplied.
  void accept() override;
  void reject() override { accept(); }

  // Clear: unchecks every box, switches the mode off and deselects every
  // statement; the dialog stays open.
  void Clear();

 private:
  void BuildControls();
  void FillPathList();
  void FollowSameContents();
  void FollowPathCheck();

  DialogContext& m_;
  QCheckBox* on_ = nullptr;
  QCheckBox* same_size_ = nullptr;
  QCheckBox* same_contents_ = nullptr;
  QCheckBox* path_check_ = nullptr;
  QCheckBox* select_all_ = nullptr;
  QListWidget* list_ = nullptr;
};

}  // namespace vyx
