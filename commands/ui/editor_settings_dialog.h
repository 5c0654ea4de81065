// The editor settings dialog (template 102): the editor's program name,
// its directory and its invocation, stored in the profile.
#pragma once

#include <QDialog>

class QLineEdit;

namespace vyx {

class DialogContext;

class EditorSettingsDialog final : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kDirectoryField = 4005;
  static constexpr int kCancelButton = 4006;
  static constexpr int kOkButton = 4007;
  static constexpr int kInvocationField = 4009;
  static constexpr int kNameField = 4010;
  static constexpr int kBrowseButton = 4011;
  static constexpr int kHelpPanel = 102;

  // Shows the profile's editor settings; centred over owner.
  EditorSettingsDialog(DialogContext& m, QWidget& owner);

  // OK: a given directory must exist and hold the editor; then the three
  // keys are written and the dialog ends. Otherwise a message and it stays.
  void accept() override;
  // Cancel and closing: the record forgets the texts.
  void reject() override;

  // Browse: the file dialog; the chosen directory and name go to the fields.
  void Browse();

 private:
  DialogContext& m_;
  QLineEdit* name_ = nullptr;
  QLineEdit* directory_ = nullptr;
  QLineEdit* invocation_ = nullptr;
};

}  // namespace vyx
