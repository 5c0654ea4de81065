/*
 * Fits the shared directory dialog to the report: besides ids, titles and a remembered path, it
 * adds one option box that is passed along at Run and reset at Clear.
 */
#include "dirtools/ui/dir_report_dialog.h"

#include <QCheckBox>

#include "uikit/dialog_items.h"
#include "dirtools/dir_report.h"
#include "uikit/dialog_context.h"

namespace vyx {
namespace {

std::string& DirReportPath() {
  static std::string path;  // szDirReportPath: kept while the program runs
  return path;
}

}  // namespace

DirReportDialog::DirReportDialog(DialogContext& m, QWidget& owner)
    : DirectoryToolDialog(m, owner, QStringLiteral("VYX V7.5c Directory Report"),
                          {kStopButton, kClearButton, kRunButton, kCloseButton, kPathEntry, kBrowseButton, kHelpPanel},
                          DirReportPath(), QStringLiteral("VYX V72.c Directory size - Directory selection")) {
  // Unlike the path, the box is not kept: each new dialog starts with it unchecked.
  empty_only_ = WithItemId(new QCheckBox(QStringLiteral("Only empty directories"), this), kEmptyOnlyBox);
  LockWhileRunning(empty_only_);
  // Finish comes after the lock registration because it applies the running state to the
  // registered controls at once.
  Finish(empty_only_);
}

void DirReportDialog::StartTool(const std::string& typed) {
  StartDirReport(m_.session, m_.tools, typed, empty_only_->isChecked());
}

void DirReportDialog::StopTool() { m_.state().stop.sDirSizeErr = 1; }

void DirReportDialog::ClearMore() { empty_only_->setChecked(false); }

}  // namespace vyx
