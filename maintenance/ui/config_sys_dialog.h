// The CONFIG.SYS path maintenance dialog (template 131): switches the check
// mode on and off, chooses the statements to check, whether missing
// directories are removed, and whether the new file goes to a file of its
// own or over CONFIG.SYS after the old one was saved.
#pragma once

#include <QDialog>

#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace vyx {

class DialogContext;

class ConfigSysDialog final : public QDialog {
  Q_OBJECT
 public:
  // Item ids.
  static constexpr int kChangeBox = 30000;
  static constexpr int kStatementList = 30001;
  static constexpr int kAllItemsBox = 30002;
  static constexpr int kMaintenanceBox = 30003;
  static constexpr int kFileLabel = 30004;
  static constexpr int kFileButton = 30005;
  static constexpr int kFileField = 30006;
  static constexpr int kOverwriteBox = 30007;
  static constexpr int kOkButton = 30008;
  static constexpr int kResetButton = 30009;
  static constexpr int kHelpPanel = 131;  // F1

  static constexpr int kFileMax = 260;

  // Shows the session's ConfigSysRequest, lists the SET statements of
  // CONFIG.SYS whose values look like path lists and selects those stored
  // under "ConfigPathItems"; the file field shows "ConfigSysSaveFile". When
  // the statements come from the environment, overwriting is not offered.
  // m must outlive the dialog. Centred over owner.
  ConfigSysDialog(DialogContext& m, QWidget& owner);

  // OK, and every other way of closing: takes the boxes and the file field
  // into the record, asks before an existing file is replaced (No keeps the
  // dialog open), stores the file and the selected statements (list order,
  // at most 100) in the profile, applies the check mode to the main window
  // and closes (Accepted).
  void accept() override;
  void reject() override { accept(); }

  // Reset: unchecks the boxes and deselects every statement; the record
  // changes only at OK.
  void Reset();

  // The file dialog of the file field; a chosen file is shown in the field.
  void ChooseFile();

 private:
  void BuildControls();
  void FillStatementList();
  void FollowChangeBox();
  void FollowOverwriteBox();

  DialogContext& m_;
  bool from_environment_ = false;
  QCheckBox* change_ = nullptr;
  QCheckBox* all_items_ = nullptr;
  QCheckBox* maintenance_ = nullptr;
  QCheckBox* overwrite_ = nullptr;
  QListWidget* list_ = nullptr;
  QLabel* file_label_ = nullptr;
  QLineEdit* file_ = nullptr;
};

}  // namespace vyx
