// The directory deleter dialog (template 114): a directory, and Run, Stop,
// Clear, Close and browse.
#pragma once

#include "dirtools/ui/directory_tool_dialog.h"

namespace vyx {

class DirDeleterDialog final : public DirectoryToolDialog {
  Q_OBJECT
 public:
  static constexpr int kRunningLockedLabel = 16000;  // disabled while a search or tool runs
  static constexpr int kStopButton = 16001;
  static constexpr int kClearButton = 16002;
  static constexpr int kRunButton = 16003;
  static constexpr int kCloseButton = 16004;
  static constexpr int kPathEntry = 16007;
  static constexpr int kBrowseButton = 16009;
  static constexpr int kHelpPanel = 114;

  // m must outlive the dialog; centred over owner.
  DirDeleterDialog(DialogContext& m, QWidget& owner);

 private:
  void StartTool(const std::string& typed) override;
  void StopTool() override;
};

}  // namespace vyx
