// The arguments of a command file run from the output list (template 112).
#pragma once

#include <QDialog>

#include <string>
#include <string_view>

class QLineEdit;

namespace vyx {

class DialogContext;

class BatchArgumentsDialog final : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kCancelButton = 14000;
  static constexpr int kClearButton = 14001;
  static constexpr int kOkButton = 14002;
  static constexpr int kArgumentsField = 14003;
  static constexpr int kFileName = 14004;
  static constexpr int kHelpPanel = 112;

  // The field starts empty; centred over owner.
  BatchArgumentsDialog(DialogContext& m, std::string_view file, QWidget& owner);

  // The typed arguments (after OK).
  std::string Arguments() const;

 private:
  QLineEdit* arguments_ = nullptr;
};

}  // namespace vyx
