/*
 * Fits the shared directory dialog to deletion: it passes in the item ids, titles and a remembered
 * path, adds a locked note, and forwards Run and Stop to the deleter.
 */
#include "dirtools/ui/dir_deleter_dialog.h"

#include <QLabel>

#include "uikit/dialog_items.h"
#include "dirtools/dir_deleter.h"
#include "uikit/dialog_context.h"

namespace vyx {
namespace {

std::string& DelDirPath() {
  // The base dialog keeps a reference to this string, so it must outlive every dialog object.
  static std::string path;  // szDelDirPath: kept while the program runs
  return path;
}

}  // namespace

DirDeleterDialog::DirDeleterDialog(DialogContext& m, QWidget& owner)
    : DirectoryToolDialog(m, owner, QStringLiteral("VYX V7.5c Directory Deleter"),
                          {kStopButton, kClearButton, kRunButton, kCloseButton, kPathEntry, kBrowseButton, kHelpPanel},
                          DelDirPath(), QStringLiteral("VYX V7.5c Directory deleter - Directory selection")) {
  auto* note = WithItemId(
      new QLabel(QStringLiteral("Run removes the directory with all files and directories in it, after one question."),
                 this),
      kRunningLockedLabel);
  note->setWordWrap(true);
  LockWhileRunning(note);
  Finish(note);
}

void DirDeleterDialog::StartTool(const std::string& typed) { StartDirDeleter(m_.session, m_.tools, typed); }

// Sets a flag and returns without waiting; the controls unlock later, when iSearchState is 0
// again.
void DirDeleterDialog::StopTool() { m_.state().stop.sDelDirErr = 1; }

}  // namespace vyx
