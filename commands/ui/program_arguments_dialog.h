// The arguments dialog of a program start (template 107): arguments, an
// environment and a working directory for the program.
#pragma once

#include <QDialog>

#include <string_view>

class QLineEdit;

namespace vyx {

struct ProgramStartRecord;

class ProgramArgumentsDialog final : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kCancelButton = 9000;
  static constexpr int kClearButton = 9001;
  static constexpr int kWorkDirField = 9002;
  static constexpr int kOkButton = 9003;
  static constexpr int kEnvironmentField = 9004;
  static constexpr int kArgumentsField = 9005;
  static constexpr int kHelpPanel = 107;

  // environment_allowed: the environment field is disabled for DOS and
  // Windows programs. record must outlive the dialog.
  ProgramArgumentsDialog(ProgramStartRecord& record, std::string_view program, bool environment_allowed,
                         QWidget& owner);

  // OK: the three fields into the record, sProceed 1.
  void accept() override;
  // Cancel and closing: sProceed 0.
  void reject() override;

 private:
  ProgramStartRecord& record_;
  QLineEdit* arguments_ = nullptr;
  QLineEdit* environment_ = nullptr;
  QLineEdit* work_dir_ = nullptr;
};

}  // namespace vyx
