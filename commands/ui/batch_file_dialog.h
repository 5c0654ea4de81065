// The command maker (template 103): writes a command file with one command
// per entry of the output list, then edits or runs it.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vyx {

class DialogContext;

class BatchFileDialog final : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kTemplateOnlyBox = 5000;
  static constexpr int kTemplateField = 5001;
  static constexpr int kDefaultsButton = 5002;
  static constexpr int kCommandField = 5003;
  static constexpr int kParametersField = 5004;
  static constexpr int kFileNameField = 5005;
  static constexpr int kWriteButton = 5006;
  static constexpr int kEditButton = 5007;
  static constexpr int kRunButton = 5008;
  static constexpr int kCloseButton = 5009;
  static constexpr int kRexxBox = 5012;
  static constexpr int kCommentInPathBox = 5013;
  static constexpr int kCommentIdenticalBox = 5014;
  static constexpr int kHelpPanel = 103;

  // Shows the last values (or, without a file name, the defaults of the
  // profile); the comment options only with the duplicate finder's modes.
  BatchFileDialog(DialogContext& m, QWidget& owner);
  // Leaves the bubble help.
  ~BatchFileDialog() override;

  // Defaults: empties command, parameters and template, loads the default
  // name and directory, clears the options.
  void Defaults();
  // Write: the fields into the record, then WriteBatchFile.
  void Write();

 private:
  void BuildControls();
  void ReadBoxes();

  DialogContext& m_;
  QCheckBox* template_only_ = nullptr;
  QCheckBox* rexx_ = nullptr;
  QCheckBox* in_path_ = nullptr;
  QCheckBox* identical_ = nullptr;
  QLineEdit* template_ = nullptr;
  QLineEdit* command_ = nullptr;
  QLineEdit* parameters_ = nullptr;
  QLineEdit* file_name_ = nullptr;
  QPushButton* edit_ = nullptr;
  QPushButton* run_ = nullptr;
};

}  // namespace vyx
