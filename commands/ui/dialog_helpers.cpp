/*
 * Lets the user pick a file or directory while the callers deal in DOS paths only. Pick does the
 * work for both pickers: StartDirectory turns the DOS directory into a host path for Qt's dialog,
 * and ChosenPath turns the choice back. Cancelling and a choice on no drive both end as nullopt.
 */
#include "commands/ui/dialog_helpers.h"

#include <QDialog>
#include <QFileDialog>
#include <QShortcut>

#include "platform/current_dir.h"
#include "platform/paths.h"
#include "settings/common_routines.h"
#include "uikit/dialog_context.h"
#include "uikit/display_text.h"

namespace vyx {
namespace {

// An empty argument means the current directory of the current drive. When no host path comes out,
// the empty result leaves the starting place to Qt.
QString StartDirectory(const std::string& dos_dir) {
  std::optional<std::string> dir = dos_dir.empty() ? CurrentDirectory(CurrentDrive()) : std::optional(dos_dir);
  const std::optional<std::string> host = dir ? DosToHost(*dir) : std::nullopt;
  return host ? QString::fromStdString(*host) : QString();
}

// The DOS form of a chosen host path; a message when no drive maps it.
std::optional<std::string> ChosenPath(const QString& chosen) {
  const std::string host = chosen.toStdString();
  const std::optional<std::string> dos = HostToDos(host);
  // The user sees the reason here, so callers can treat nullopt as a cancel and stay silent.
  if (!dos) ErrorBoxFormat("%s lies on no drive of VYX V7.5c.", host.c_str());
  return dos;
}

std::optional<std::string> Pick(QWidget& parent, const QString& title, const QString& ok_text,
                                const std::string& start_dir, bool directory) {
  QFileDialog dialog(&parent, title, StartDirectory(start_dir), QStringLiteral("*"));
  // The program's own dialog, so that the OK text is its own everywhere.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setFileMode(directory ? QFileDialog::Directory : QFileDialog::ExistingFile);
  if (directory) dialog.setOption(QFileDialog::ShowDirsOnly, true);
  if (!ok_text.isEmpty()) dialog.setLabelText(QFileDialog::Accept, ok_text);
  // front() needs a non-empty list, so an accepted dialog without a selection counts as cancelled.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return ChosenPath(dialog.selectedFiles().front());
}

}  // namespace

CommandContext CommandContextOf(DialogContext& m) {
  return CommandContext{m.session, m.profile, m.tools, m.Commands(), m.Launchers()};
}

void AddHelpKey(QDialog& dialog, DialogContext& m, int panel) {
  auto* key = new QShortcut(QKeySequence(Qt::Key_F1), &dialog);
  // The dialog owns the shortcut, so the key goes with it; m is held by reference and must outlive
  // the dialog.
  QObject::connect(key, &QShortcut::activated, &dialog, [&m, panel] { m.ShowHelp(panel); });
}

std::optional<std::string> PickFile(QWidget& parent, const QString& title, const QString& ok_text,
                                    const std::string& start_dir) {
  return Pick(parent, title, ok_text, start_dir, false);
}

std::optional<std::string> PickDirectory(QWidget& parent, const QString& title, const QString& ok_text) {
  return Pick(parent, title, ok_text, {}, true);
}

}  // namespace vyx
