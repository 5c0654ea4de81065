// The directory report dialog (template 104): a directory, "Only empty
// directories", and Run, Stop, Clear, Close and browse.
#pragma once

#include "dirtools/ui/directory_tool_dialog.h"

class QCheckBox;

namespace vyx {

class DirReportDialog final : public DirectoryToolDialog {
  Q_OBJECT
 public:
  static constexpr int kEmptyOnlyBox = 6000;
  static constexpr int kStopButton = 6001;
  static constexpr int kClearButton = 6002;
  static constexpr int kRunButton = 6003;
  static constexpr int kCloseButton = 6004;
  static constexpr int kPathEntry = 6006;
  static constexpr int kBrowseButton = 6008;
  static constexpr int kHelpPanel = 104;

  // m must outlive the dialog; centred over owner.
  DirReportDialog(DialogContext& m, QWidget& owner);

 private:
  void StartTool(const std::string& typed) override;
  void StopTool() override;
  void ClearMore() override;

  QCheckBox* empty_only_ = nullptr;
};

}  // namespace vyx
