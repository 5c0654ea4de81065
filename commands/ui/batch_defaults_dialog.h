// The command file defaults dialog (template 111): the default name and
// directory the command maker starts with, stored in the profile.
#pragma once

#include <QDialog>

class QLineEdit;

namespace vyx {

class DialogContext;

class BatchDefaultsDialog final : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kNameField = 13002;
  static constexpr int kDirectoryField = 13003;
  static constexpr int kOkButton = 13004;
  static constexpr int kCancelButton = 13005;
  static constexpr int kHelpPanel = 111;

  BatchDefaultsDialog(DialogContext& m, QWidget& owner);

  // OK: the name must have no "." and the directory must exist (the
  // message says why not, and the dialog stays); then both go to the
  // profile and the command maker loads them at its next opening.
  void accept() override;
  // Cancel and closing: the defaults record is emptied.
  void reject() override;

 private:
  DialogContext& m_;
  QLineEdit* name_ = nullptr;
  QLineEdit* directory_ = nullptr;
};

}  // namespace vyx
