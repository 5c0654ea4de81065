/*
 * Turns a DOS start directory into a host path, runs Qt's own directory dialog there, and turns
 * the chosen path back into DOS form.
 */
#include "uikit/choose_directory.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include "platform/current_dir.h"
#include "platform/drives.h"
#include "platform/paths.h"

namespace vyx {

std::optional<std::string> ChooseDosDirectory(QWidget& parent, const QString& title, std::string_view start,
                                              const QString& ok_text) {
  std::optional<std::string> start_host = start.empty() ? std::nullopt : DosToHost(start);
  // An empty, unmappable or missing start falls back to the current drive's root. When
  // CurrentDrive() gives 0 there is no start at all, and the dialog gets an empty string, which
  // leaves the directory to Qt.
  if (!start_host || !QFileInfo(QFile::decodeName(QByteArray::fromStdString(*start_host))).isDir()) {
    const char drive = CurrentDrive();
    start_host = drive ? DriveRoot(drive) : std::nullopt;
  }
  QFileDialog dialog(&parent, title, start_host ? QFile::decodeName(QByteArray::fromStdString(*start_host)) : QString());
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  dialog.setOption(QFileDialog::DontUseNativeDialog);  // the same dialog on every desktop, its labels set here
  if (!ok_text.isEmpty()) dialog.setLabelText(QFileDialog::Accept, ok_text);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return HostToDos(QFile::encodeName(dialog.selectedFiles().front()).toStdString());
}

}  // namespace vyx
