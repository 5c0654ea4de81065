// The command executor (template 110): one typed command run on the entry
// selected in the output list, with an optional second operand, in a
// command processor session. It stays open for further commands.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vyx {

class DialogContext;

class CommandExecutorDialog final : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kClearButton = 12000;
  static constexpr int kExecuteButton = 12001;
  static constexpr int kCloseButton = 12002;
  static constexpr int kOperandField = 12003;
  static constexpr int kEntryText = 12005;
  static constexpr int kCommandField = 12007;
  static constexpr int kKindText = 12009;
  static constexpr int kPickFileButton = 12013;
  static constexpr int kPickDirectoryButton = 12014;
  static constexpr int kHelpPanel = 110;

  // Takes the selected entry of the output list (and its exact file) into
  // the record and shows the stored command and operand.
  CommandExecutorDialog(DialogContext& m, QWidget& owner);

  // Execute: reads both fields and starts the session.
  void Execute();

 private:
  void FollowFields();

  DialogContext& m_;
  QLineEdit* command_ = nullptr;
  QLineEdit* operand_ = nullptr;
  QPushButton* execute_ = nullptr;
  QPushButton* clear_ = nullptr;
};

}  // namespace vyx
