// Edit or run a command file opened from the output list (template 108).
#pragma once

#include <QDialog>

#include <string_view>

namespace vyx {

class DialogContext;

class BatchChoiceDialog final : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kCancelButton = 10000;  // result 0
  static constexpr int kEditButton = 10001;    // result 1
  static constexpr int kRunButton = 10002;     // result 2
  static constexpr int kFileName = 10005;
  static constexpr int kHelpPanel = 108;

  BatchChoiceDialog(DialogContext& m, std::string_view file, QWidget& owner);
};

}  // namespace vyx
